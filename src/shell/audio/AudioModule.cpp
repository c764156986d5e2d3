/*
 * Instantiates the global audio template into the world, then hands the bank folders and the
 * default bank to the wrapper. The folders go in first because the bank load searches them.
 */
#include "shell/audio/AudioModule.h"

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "shell/audio/MiddlewareAudioWrapper.h"

namespace Zentor::Tidereach::Game {

AudioModule::AudioModule(Engine::World& world, TemplateLoader loader) : _world(&world), _loader(std::move(loader)) {
    if (!_loader) {
        _loader = [] { return Engine::Resources::Load<Engine::Template>(ResourcePath); };
    }
}

void AudioModule::Initialize() {
    auto source = _loader();
    if (!source) {
        throw Commons::ItemNotFoundException("The global audio object '" + std::string(ResourcePath) +
                                             "' loads nothing.");
    }
    auto& global = source->Instantiate(*_world);
    global.MarkPersistent();
    // Without a wrapper the folders and the bank are skipped silently, and Initialize still
    // succeeds.
    if (auto* audio = AudioWrapper::Instance()) {
        for (const auto& folder : BasePaths) {
            audio->AddBasePath(folder);
        }
        audio->LoadBank(std::string(DefaultBank));
    }
}

}  // namespace Zentor::Tidereach::Game
