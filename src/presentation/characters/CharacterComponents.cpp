#include "presentation/characters/CharacterComponents.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/TimelineAsset.h"
#include "presentation/characters/AnimatorHelpers.h"
#include "presentation/characters/CharacterEffectManager.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/CharacterViewLocator.h"
#include "presentation/characters/CharacterWeaponController.h"
#include "presentation/characters/GachaView.h"
#include "presentation/characters/RecolorableEffect.h"
#include "presentation/clocks/ClockBinding.h"
#include "presentation/clocks/ClockRegistry.h"

namespace Zentor::Tidereach::Game {

void RegisterCharacterComponents(Engine::ComponentTypes& types) {
    types.Register<CharacterView>("CharacterView");
    types.Register<GachaView>("GachaView");
    types.Register<CharacterViewLocator>("CharacterViewLocator");
    types.Register<CharacterWeaponController>("CharacterWeaponController");
    types.Register<CharacterEffectManager>("CharacterEffectManager");
    types.Register<RecolorEffectByGradientMap>("RecolorEffectByGradientMap");
    types.Register<RecolorEffectLight>("RecolorEffectLight");
    types.Register<RotateEffectWhenMirrored>("RotateEffectWhenMirrored");
    types.Register<ClockRegistry>("ClockRegistry");
    types.Register<ClockBinding>("ClockBinding");
    types.Register<LocalClock>("LocalClock");
    types.Register<LevelUpEffect>("LevelUpEffect");
    types.Register<DropShadow>("DropShadow");
    types.Register<CharacterAnimationEventReciever>("CharacterAnimationEventReciever");
    types.Register<SetRandomNumberOnAnimator>("SetRandomNumberOnAnimator");
    types.Register<MeshTransfer>("MeshTransfer");

    auto& clips = Engine::TimelineTypes::Shared().Clips;
    if (!clips.Contains("ShadowControlAsset")) {
        clips.Register<ShadowControlAsset>("ShadowControlAsset");
    }
    auto& behaviours = Engine::StateBehaviourTypes();
    if (!behaviours.Contains("SetRandomCycleOffset")) {
        behaviours.Register<SetRandomCycleOffset>("SetRandomCycleOffset");
    }
}

}  // namespace Zentor::Tidereach::Game
