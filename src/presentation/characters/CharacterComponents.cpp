/*
 * Ties the type names stored in content to C++ classes, so that a loaded object can be given the
 * right components. The component names go into the registry passed in; one timeline clip type,
 * one animator state type and the figure shaders go into registries shared by the whole process.
 * The shaders are made from the engine's own matcap source: one plain copy, and one with a define
 * added that feeds its pixel drop-out from the stealth value.
 */
#include "presentation/characters/CharacterComponents.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/render/Shader.h"
#include "presentation/characters/CharacterEffectManager.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/CharacterViewLocator.h"
#include "presentation/characters/CharacterWeaponController.h"
#include "presentation/characters/DropShadow.h"
#include "presentation/characters/GachaView.h"
#include "presentation/characters/LevelUpEffect.h"
#include "presentation/characters/MeshTransfer.h"
#include "presentation/characters/RecolorableEffect.h"
#include "presentation/characters/SetRandomNumberOnAnimator.h"
#include "presentation/characters/ToggleStaticAtRuntime.h"
#include "presentation/clocks/ClockBinding.h"
#include "presentation/clocks/ClockRegistry.h"

namespace Zentor::Tidereach::Game {

namespace CharacterComponentsDetail {

/// The figures' two looks: the matcap of every figure part, and the same with half its pixels left out while the
/// figure is in stealth ("_Stealth", 0.5 in battle). Figure materials name the first.
void RegisterFigureShaders() {
    auto matcap = Engine::ShaderLibrary::BuiltinSource("Matcap");
    // Without the built-in source neither name is registered here, and CharacterView::SetStealth
    // then fades a figure instead of swapping its shader.
    if (!matcap) {
        return;
    }
    auto& library = Engine::ShaderLibrary::Instance();
    library.Register(std::string(CharacterView::CHARACTER_SHADER), *matcap);
    // The engine's matcap leaves out a share of its pixels by "_ScreenDoor": here that share is the stealth value.
    auto stealth = *matcap;
    // The define goes in below the first line, so whatever stands there stays first. If the source
    // has no line break, find gives npos, and npos + 1 wraps to 0, which puts the define at the
    // very top.
    auto firstLineEnd = stealth.Fragment.find('\n') + 1;
    stealth.Fragment.insert(firstLineEnd, "#define _ScreenDoor " + std::string(CharacterView::STEALTH_PROPERTY) + "\n");
    library.Register(std::string(CharacterView::STEALTH_SHADER), std::move(stealth));
}

}  // namespace CharacterComponentsDetail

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
    types.Register<ToggleStaticAtRuntime>("ToggleStaticAtRuntime");

    // These two registries outlive the one passed in, so a second call with a fresh component
    // registry must not add the same name again.
    auto& clips = Engine::TimelineTypes::Shared().Clips;
    if (!clips.Contains("ShadowControlAsset")) {
        clips.Register<ShadowControlAsset>("ShadowControlAsset");
    }
    auto& behaviours = Engine::StateBehaviourTypes();
    if (!behaviours.Contains("SetRandomCycleOffset")) {
        behaviours.Register<SetRandomCycleOffset>("SetRandomCycleOffset");
    }
    CharacterComponentsDetail::RegisterFigureShaders();
}

}  // namespace Zentor::Tidereach::Game
