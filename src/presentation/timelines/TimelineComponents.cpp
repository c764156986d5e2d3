/*
 * Ties type names to the classes behind them, so that timelines and component lists can be built
 * from names. RegisterTimelineComponents is the entry point: it fills the component list it is
 * given on every call, and on the first call also fills the shared registries of clips, tracks and
 * animator state behaviours. RegisterTimelineTypes does the clip and track part for whichever
 * registry it is passed.
 */
#include "presentation/timelines/TimelineComponents.h"

#include "engine/animation/AnimatorController.h"
#include "presentation/characters/DropShadow.h"
#include "presentation/timelines/BlendTracks.h"
#include "presentation/timelines/CameraEventTrack.h"
#include "presentation/timelines/CharacterMotionClips.h"
#include "presentation/timelines/CueClips.h"
#include "presentation/timelines/CueTracks.h"
#include "presentation/timelines/ShaderGlobalTrack.h"
#include "presentation/timelines/TimelineChooser.h"
#include "presentation/timelines/TimelinePlayer.h"
#include "presentation/timelines/TrackTypes.h"
#include "presentation/timelines/TweenClips.h"

#include <mutex>

namespace Zentor::Tidereach::Game {

// Apart from the drop shadow's clip, names are registered without asking whether they are there
// already, so this expects a registry that has not been through it before. The strings are
// separate from the class names: renaming a class leaves its string, and whatever refers to it,
// unchanged until the string is edited too.
void RegisterTimelineTypes(Engine::TimelineTypes& types) {
    auto& clips = types.Clips;
    clips.Register<TriggerDamageOnTarget>("TriggerDamageOnTarget");
    clips.Register<TriggerMultipleDamageOnTarget>("TriggerMultipleDamageOnTarget");
    clips.Register<TriggerFullScreenFlash>("TriggerFullScreenFlash");
    clips.Register<TriggerShowGachaResult>("TriggerShowGachaResult");
    clips.Register<TriggerActiveGachaCloseButton>("TriggerActiveGachaCloseButton");
    clips.Register<SendAnimationEventAsset>("SendAnimationEventAsset");
    clips.Register<TweenLocalPositionAsset>("TweenLocalPositionAsset");
    clips.Register<TweenScaleAsset>("TweenScaleAsset");
    clips.Register<TweenStartAsset>("TweenStartAsset");
    clips.Register<LookAtPositionAsset>("LookAtPositionAsset");
    clips.Register<ParentConstraintAsset>("ParentConstraintAsset");
    clips.Register<TweenPositionAsset>("TweenPositionAsset");
    clips.Register<TweenTransformAsset>("TweenTransformAsset");
    clips.Register<TimelineDurationAsset>("TimelineDurationAsset");
    clips.Register<AutoCombatDurationAsset>("AutoCombatDurationAsset");
    // These two strings are the ones EventTrack::AcceptsClip compares with, so a change to either
    // must be made in both places. Their base class EventTrackClip is not registered, as it only
    // logs.
    clips.Register<JumpToTimeEvent>("JumpToTimeEvent");
    clips.Register<RestartEvent>("RestartEvent");
    // SpawnPropTrack accepts exactly this name.
    clips.Register<SpawnPropAsset>("SpawnPropAsset");
    clips.Register<PointlightControlAsset>("PointlightControlAsset");
    clips.Register<FloatMaterialControlAsset>("FloatMaterialControlAsset");
    clips.Register<ColorMaterialControlAsset>("ColorMaterialControlAsset");
    clips.Register<VectorMaterialControlAsset>("VectorMaterialControlAsset");
    clips.Register<PositionControlAsset>("PositionControlAsset");
    clips.Register<UiControlAsset>("UiControlAsset");
    clips.Register<CameraEvent>("CameraEvent");
    clips.Register<CameraShakeEvent>("CameraShakeEvent");
    // PlayerShaderGlobalTrack accepts exactly this name.
    clips.Register<ShaderGlobalClip>("ShaderGlobalClip");
    clips.Register<CharacterLookAtPositionAsset>("CharacterLookAtPositionAsset");
    clips.Register<CharacterRotationControlAsset>("CharacterRotationControlAsset");
    clips.Register<LandingSkillAsset>("LandingSkillAsset");
    clips.Register<MoveObjectToOtherCharacterAsset>("MoveObjectToOtherCharacterAsset");
    clips.Register<MoveToOtherCharacterAsset>("MoveToOtherCharacterAsset");
    clips.Register<SweepByMultipleCharactersAsset>("SweepByMultipleCharactersAsset");
    clips.Register<TimelineControlledObjectAsset>("TimelineControlledObjectAsset");
    clips.Register<WeaponControlAsset>("WeaponControlAsset");
    clips.Register<WeaponVisibilityAsset>("WeaponVisibilityAsset");
    // The drop shadow's clip belongs with the figures' helpers, which register it too; timelines need it whichever
    // registers first.
    if (!clips.Contains("ShadowControlAsset")) {
        clips.Register<ShadowControlAsset>("ShadowControlAsset");
    }

    // Tracks have a registry of their own, apart from the clips. A new track needs an entry here,
    // and its clips need theirs above; which clips a track takes is settled by its AcceptsClip,
    // not by the order or grouping of these lists.
    auto& tracks = types.Tracks;
    tracks.Register<CameraTrack>("CameraTrack");
    tracks.Register<CharacterControlTrack>("CharacterControlTrack");
    tracks.Register<CodeTrack>("CodeTrack");
    tracks.Register<TweenTrack>("TweenTrack");
    tracks.Register<EffectsTrack>("EffectsTrack");
    tracks.Register<ObjectControlTrack>("ObjectControlTrack");
    tracks.Register<TimelineDurationTrack>("TimelineDurationTrack");
    tracks.Register<EventTrack>("EventTrack");
    tracks.Register<SpawnPropTrack>("SpawnPropTrack");
    tracks.Register<PointLightControlTrack>("PointLightControlTrack");
    tracks.Register<MaterialControlTrack>("MaterialControlTrack");
    tracks.Register<PositionControlTrack>("PositionControlTrack");
    tracks.Register<UiControlTrack>("UiControlTrack");
    tracks.Register<CameraEventTrack>("CameraEventTrack");
    tracks.Register<PlayerShaderGlobalTrack>("PlayerShaderGlobalTrack");
}

// The four component types go into the caller's list each time, outside the once block, because
// every list needs its own entries.
void RegisterTimelineComponents(Engine::ComponentTypes& types) {
    types.Register<TimelineChooser>("TimelineChooser");
    types.Register<TimelinePlayer>("TimelinePlayer");
    types.Register<AnimationTriggerMessageReceiver>("AnimationTriggerMessageReceiver");
    types.Register<AnimatorTriggerMessageReceiver>("AnimatorTriggerMessageReceiver");

    // Component lists are made per world or tool; the shared type registries only once.
    static std::once_flag registered;
    // The flag is shared by all calls in the process. If two threads arrive together, one runs the
    // block and the other waits until it is done, so both return with the shared registries
    // filled. Should the block throw, the flag stays unset and the next call runs it again from
    // the top. The lambda captures nothing, so the caller's list plays no part in it.
    std::call_once(registered, [] {
        RegisterTimelineTypes(Engine::TimelineTypes::Shared());
        // The state behaviours also live in a registry shared by all worlds, taken by reference,
        // which is why they are registered inside the block and not beside the components.
        auto& states = Engine::StateBehaviourTypes();
        states.Register<TriggerEventOnEnterState>("TriggerEventOnEnterState");
        states.Register<TriggerEventOnExitState>("TriggerEventOnExitState");
    });
}

}  // namespace Zentor::Tidereach::Game
