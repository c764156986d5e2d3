/*
 * One behaviour type plays two parts: as a clip's node it holds a config and a value, as the mixer
 * it gathers its inputs into Entries and writes them to the shared shader globals. The input count
 * tells the two apart.
 */
#include "presentation/timelines/ShaderGlobalTrack.h"

#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace Zentor::Tidereach::Game {

Engine::Playable* ShaderGlobalClip::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    return &graph.Create(data);
}

void ShaderGlobalBehaviour::PrepareFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/) {
    Entries.clear();
}

void ShaderGlobalBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameData& /*frame*/,
                                         Engine::GameObject* /*bound*/) {
    if (playable.InputCount() == 0) {
        return;  // a clip's own node: only the track's mixer writes
    }
    Entries.clear();
    for (int index = 0; index < playable.InputCount(); ++index) {
        const auto* clip = playable.InputBehaviour<ShaderGlobalBehaviour>(index);
        if (!clip || !clip->config) {
            continue;
        }
        const auto& name = clip->config->shaderParamName;
        auto found =
            std::find_if(Entries.begin(), Entries.end(), [&](const Entry& entry) { return entry.Name == name; });
        if (found == Entries.end()) {
            // The sum starts at zero, and the iterator is taken anew because push_back may move
            // the entries.
            Entries.push_back({name, glm::vec4(0.0f), clip->config->valueType});
            found = Entries.end() - 1;
        }
        // Values 2 and 4 at weights 0.25 and 0.75 give 3.5. A clip at weight zero adds nothing but
        // still keeps its name in the list.
        found->Sum += playable.InputWeight(index) * clip->value;
        // When clips of one name differ in type, the last input decides.
        found->Type = clip->config->valueType;
    }
    auto& globals = Engine::ShaderGlobals::Shared();
    for (const auto& entry : Entries) {
        using Type = ShaderGlobalConfig::ValueType;
        if (entry.Type == Type::Int) {
            // Shaders read whole numbers from the float store.
            globals.SetFloat(entry.Name, std::trunc(entry.Sum.x));
        } else if (entry.Type == Type::Float) {
            globals.SetFloat(entry.Name, entry.Sum.x);
        }
        // Written for Float and Int too, and with the sum before truncation: 3.5 here where an
        // Int's float is 3.
        globals.SetVector(entry.Name, entry.Sum);
    }
}

Engine::Playable& PlayerShaderGlobalTrack::CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* /*bound*/,
                                                       std::span<const Engine::TimelineClip> /*clips*/) {
    return graph.Create(ShaderGlobalBehaviour{});
}

}  // namespace Zentor::Tidereach::Game
