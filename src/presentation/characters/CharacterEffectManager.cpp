/*
 * Gathers the recolourable effects under a figure, keeps handles to them so that a colour change
 * reaches them later, and offers the figure's effect templates to the scene's pool service.
 * Initialize has to run before SetColor, which otherwise finds an empty list.
 */
#include "presentation/characters/CharacterEffectManager.h"

#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/RecolorableEffect.h"
#include "shell/pools/SceneObjectPoolService.h"

namespace Zentor::Tidereach::Game {

void CharacterEffectManager::Describe(Engine::Fields<CharacterEffectManager>& fields) {
    fields.Add("_effectTemplates", &CharacterEffectManager::_effectTemplates);
}

void CharacterEffectManager::Initialize(CharacterView& view) {
    // Starting from an empty list keeps a repeated call from holding each effect twice.
    _recolorableEffects.clear();
    for (auto* effect : view.GetGameObject().GetComponentsInChildren<RecolorableEffect>(true)) {
        effect->Setup();
        _recolorableEffects.emplace_back(effect);
    }
    // Without a pool service the effects can still be recoloured; just the pools are left out.
    auto* pools = Commons::ServiceLocator<SceneObjectPoolService>::TryService();
    if (!pools) {
        return;
    }
    for (const auto& effect : _effectTemplates) {
        auto source = effect.Shared();
        if (!source || source->Nodes().empty() || source->Nodes().front().Components.empty()) {
            continue;
        }
        // Clips ask for the most general component kind under the effect's own name.
        pools->AddPool<Engine::Component>(source, source->Nodes().front().Name, 0);
    }
}

void CharacterEffectManager::SetColor(CharacterColor color) {
    for (const auto& effect : _recolorableEffects) {
        // An effect may have been destroyed since Initialize, so each handle is tested before use.
        if (effect && !effect->IsDestroyed()) {
            effect->SetColor(color);
        }
    }
}

}  // namespace Zentor::Tidereach::Game
