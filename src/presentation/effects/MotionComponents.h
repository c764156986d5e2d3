// Components that move objects after animation: a follower blended towards a pose that timeline clips set, a holder
// that keeps the pose it was left in, a smoothed follower, and a test switch that fires an animator trigger.
#pragma once

#include <cstdint>
#include <string_view>

#include <boost/describe/enum.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

namespace Zentor::Tidereach::Game {

/// Each frame after animation blends its object towards the pose of _timelineObject by _lerp (0 leaves it alone,
/// 1 takes the pose outright). The clips that move objects set that pose and the amount every frame.
class TimelineMovedObject : public Engine::Component {
public:
    /// "_timelineObject", "_lerp".
    static void Describe(Engine::Fields<TimelineMovedObject>& fields);

    void SetTimeLineObjectValues(const glm::vec3& position, const glm::quat& rotation);
    void SetTimeLineObjectValues(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& localScale);
    void SetLerp(float lerp) { _lerp = lerp; }
    float Lerp() const { return _lerp; }

    Engine::Handle<Engine::GameObject> _timelineObject;

protected:
    void AfterAnimation() override;

private:
    float _lerp = 0.0f;
};

/// Writes its object's pose back unchanged after animation, so that the pose a timeline left stays put.
class MoveAfterTimeline : public Engine::Component {
protected:
    void AfterAnimation() override;
};

/// Follows target's world position with a critically damped spring that takes about smoothTime seconds.
class LaggingMovement : public Engine::Component {
public:
    /// "target", "smoothTime".
    static void Describe(Engine::Fields<LaggingMovement>& fields);

    /// One step of a critically damped spring from current towards goal over deltaTime, carrying velocity.
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& goal, glm::vec3& velocity, float smoothTime,
                                float deltaTime);

    // NOLINTBEGIN(readability-identifier-naming): the names layouts use
    Engine::Handle<Engine::GameObject> target;
    float smoothTime = 0.3f;
    glm::vec3 velocity{0.0f};
    // NOLINTEND(readability-identifier-naming)

protected:
    void Update() override;
};

/// A test switch for the editing tools: each time Play is ticked, the next frame fires the trigger of anim once on
/// the animator of model and clears Play. The preview room sets it from its keys.
class SetAnimation : public Engine::Component {
public:
    enum class Animation : std::uint8_t {
        Hurt = 0,
        Buff = 1,
        Attack = 2,
        Ability_1 = 3,
        Ability_2 = 4,
        Ability_3 = 5,
        Passive = 6,
        Victory = 7,
        Death = 8,
        Run = 9,
        Arrive = 10,
        LandingSkill = 11,
        Incapacited = 12,
        IdleReady_Gesture = 13,
        IdleStand_Gesture = 14,
        IdleStand_Touch = 15,
        LevelUp = 16,
        Revive = 17,
    };
    BOOST_DESCRIBE_NESTED_ENUM(Animation, Hurt, Buff, Attack, Ability_1, Ability_2, Ability_3, Passive, Victory, Death,
                               Run, Arrive, LandingSkill, Incapacited, IdleReady_Gesture, IdleStand_Gesture,
                               IdleStand_Touch, LevelUp, Revive)
    static constexpr int AnimationCount = 18;

    /// "model", "anim", "Play".
    static void Describe(Engine::Fields<SetAnimation>& fields);

    /// The trigger each value fires; "BuffTrigger" for a value outside the list. Incapacited fires
    /// "IncapacitatedTrigger", the name the figures' controllers know.
    static std::string_view TriggerName(Animation animation);

    // NOLINTBEGIN(readability-identifier-naming): the names the editing tools show
    Engine::Handle<Engine::GameObject> model;
    Animation anim = Animation::Hurt;
    bool Play = false;
    /// The animator found on model at the last tick.
    Engine::Handle<Engine::Animator> animator;
    // NOLINTEND(readability-identifier-naming)

protected:
    void Update() override;
};

}  // namespace Zentor::Tidereach::Game
