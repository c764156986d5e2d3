// The tracks that group a character's, an effect's or a screen's clips by kind: character motion, cues, tweens,
// effects, object control, the camera and the duration markers. They have no behaviour and bind nothing; each takes
// only its kinds of clip, so that a timeline that puts a clip on the wrong track fails when it is built (and so
// when the content is packed).
//
// The duration markers are read, not played: the end of a TimelineDurationAsset is how long the ability's action
// really lasts, and an AutoCombatDurationAsset marks the ability's window for automatic combat.
#pragma once

#include "engine/animation/TimelineAsset.h"

#include <boost/describe/class.hpp>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

/// A track without behaviour that takes the clip types it names.
class GroupingTrack : public Engine::TrackAsset {
public:
    bool AcceptsClip(std::string_view clipType) const override;

protected:
    explicit GroupingTrack(std::initializer_list<std::string_view> accepted) : _accepted(accepted) {}

private:
    std::vector<std::string_view> _accepted;
};

struct CameraTrack : GroupingTrack {
    CameraTrack() : GroupingTrack({"CameraFollowAsset"}) {}
};
struct CharacterControlTrack : GroupingTrack {
    CharacterControlTrack()
        : GroupingTrack({"CharacterRotationControlAsset", "CharacterLookAtPositionAsset", "MoveToOtherCharacterAsset",
                         "LandingSkillAsset", "WeaponVisibilityAsset"}) {}
};
struct CodeTrack : GroupingTrack {
    CodeTrack()
        : GroupingTrack({"TriggerDamageOnTarget", "TriggerMultipleDamageOnTarget", "TriggerShowGachaResult",
                         "TriggerActiveGachaCloseButton", "SendAnimationEventAsset", "InstantiateEffectAsset"}) {}
};
struct TweenTrack : GroupingTrack {
    TweenTrack() : GroupingTrack({"TweenLocalPositionAsset", "TweenScaleAsset", "TweenStartAsset"}) {}
};
struct EffectsTrack : GroupingTrack {
    EffectsTrack()
        : GroupingTrack({"EffectMaterialAsset", "InstantiateProjectileAsset", "InstantiateEffectAsset",
                         "ProjectileControlAsset", "BeamControlAsset", "ShadowControlAsset"}) {}
};
struct ObjectControlTrack : GroupingTrack {
    ObjectControlTrack()
        : GroupingTrack({"TweenPositionAsset", "TweenTransformAsset", "LookAtPositionAsset", "ParentConstraintAsset",
                         "TimelineControlledObjectAsset", "MoveObjectToOtherCharacterAsset"}) {}
};
struct TimelineDurationTrack : GroupingTrack {
    TimelineDurationTrack() : GroupingTrack({"TimelineDurationAsset", "AutoCombatDurationAsset"}) {}
};

struct TimelineDurationBehaviour : Engine::PlayableBehaviour {};
struct AutoCombatDurationBehaviour : Engine::PlayableBehaviour {};

/// Its end is the length of the ability's action.
struct TimelineDurationAsset : Engine::ClipAsset {
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(TimelineDurationAsset, (), ())

/// Its start and length are the ability's window for automatic combat.
struct AutoCombatDurationAsset : Engine::ClipAsset {
    bool RangedAttack = false;
    bool Defensive = false;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(AutoCombatDurationAsset, (), (RangedAttack, Defensive))

namespace TimelineExtensions {

/// A timeline's timing, in seconds.
struct TimelineData {
    float Duration = 0.0f;
    float AutoCombatStart = 0.0f;
    float AutoCombatDuration = 0.0f;
    bool RangedAttack = false;
    bool Defensive = false;
};

/// Reads the last marker of each kind on the root duration tracks; without a duration marker the duration is the
/// timeline's, and without an automatic-combat window the window is the whole duration from 0. Null gives zeros.
TimelineData GetTidemarkData(const Engine::TimelineAsset* timeline);

}  // namespace TimelineExtensions

}  // namespace Zentor::Tidereach::Game
