/*
 * Moves objects by a blend, a write-back or a damped spring, and fires animator triggers on
 * request. The blend and the write-back run in AfterAnimation, while the spring and the trigger
 * switch run in Update. The blend reads a separate pose object that SetTimeLineObjectValues fills,
 * so the pose and the blend amount must be set before AfterAnimation to count in that frame.
 */
#include "presentation/effects/MotionComponents.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "presentation/effects/MotionMath.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

void TimelineMovedObject::Describe(Engine::Fields<TimelineMovedObject>& fields) {
    fields.Add("_timelineObject", &TimelineMovedObject::_timelineObject);
    fields.AddSetter<float>("_lerp", [](TimelineMovedObject& moved, float lerp) { moved._lerp = lerp; });
}

void TimelineMovedObject::SetTimeLineObjectValues(const glm::vec3& position, const glm::quat& rotation) {
    if (auto* pose = _timelineObject.Get()) {
        pose->GetTransform().SetPosition(position);
        pose->GetTransform().SetRotation(rotation);
    }
}

// The shorter overload leaves the pose object's scale as it was; this one replaces it as well.
void TimelineMovedObject::SetTimeLineObjectValues(const glm::vec3& position, const glm::quat& rotation,
                                                  const glm::vec3& localScale) {
    SetTimeLineObjectValues(position, rotation);
    if (auto* pose = _timelineObject.Get()) {
        pose->GetTransform().LocalScale = localScale;
    }
}

void TimelineMovedObject::AfterAnimation() {
    auto* pose = _timelineObject.Get();
    if (_lerp <= 0.0f || !pose) {
        return;
    }
    auto& own = GetTransform();
    const auto& goal = pose->GetTransform();
    // Past 1 the object takes the pose outright; it never overshoots it.
    float lerp = std::min(_lerp, 1.0f);
    // The blend starts from the object's present pose, not from a stored start. With an amount of
    // 0.25 and a goal of 8, an object at 0 goes to 2, and to 3.5 the next frame if nothing else
    // moves it.
    own.SetPosition(glm::mix(own.Position(), goal.Position(), lerp));
    own.SetRotation(glm::slerp(own.Rotation(), goal.Rotation(), lerp));
    own.LocalScale = glm::mix(own.LocalScale, goal.LocalScale, lerp);
}

void MoveAfterTimeline::AfterAnimation() {
    auto& own = GetTransform();
    glm::vec3 position = own.Position();
    glm::quat rotation = own.Rotation();
    glm::vec3 scale = own.LocalScale;
    // All three values were read before this first write, so what is written is the pose on entry.
    own.SetPosition(position);
    own.SetRotation(rotation);
    own.LocalScale = scale;
}

void LaggingMovement::Describe(Engine::Fields<LaggingMovement>& fields) {
    fields.Add("target", &LaggingMovement::target).Add("smoothTime", &LaggingMovement::smoothTime);
}

// The caller must keep velocity between steps, as it is both read and updated. From 0 towards 10
// at rest, with smoothTime 0.3 and deltaTime 0.1, x is about 0.67 and decay about 0.51, which
// gives a position of about 1.45 and a velocity of about 22.8. A deltaTime of 0 changes neither.
glm::vec3 LaggingMovement::SmoothDamp(const glm::vec3& current, const glm::vec3& goal, glm::vec3& velocity,
                                      float smoothTime, float deltaTime) {
    // The usual closed-form step of a critically damped spring, with a rational approximation of exp(-x).
    float time = std::max(0.0001f, smoothTime);
    // The lower bound on time keeps this division finite when smoothTime is zero or negative.
    float omega = 2.0f / time;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - goal;
    glm::vec3 temporary = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temporary) * decay;
    glm::vec3 result = goal + (change + temporary) * decay;
    // Never overshoot the goal.
    if (glm::dot(goal - current, result - goal) > 0.0f) {
        result = goal;
        // The velocity ends at zero here, so the next step starts from rest.
        velocity = deltaTime > 0.0f ? (result - goal) / deltaTime : glm::vec3(0.0f);
    }
    return result;
}

void LaggingMovement::Update() {
    auto* followed = target.Get();
    // Without a target the position and the velocity both stay, and a later target picks up from
    // them.
    if (!followed) {
        return;
    }
    auto deltaTime = static_cast<float>(GetGameObject().GetWorld().Time().DeltaTime);
    auto& own = GetTransform();
    own.SetPosition(SmoothDamp(own.Position(), followed->GetTransform().Position(), velocity, smoothTime, deltaTime));
}

std::string_view SetAnimation::TriggerName(Animation animation) {
    // The enum value is the index, so the order here must match the enum: Ability_1 is 3 and takes
    // the fourth entry. A new value needs its trigger at the same place.
    static constexpr std::array<std::string_view, 18> triggers = {
        "HurtTrigger",
        "BuffTrigger",
        "AttackTrigger",
        "Ability_1Trigger",
        "Ability_2Trigger",
        "Ability_3Trigger",
        "PassiveTrigger",
        "VictoryTrigger",
        "DeathTrigger",
        "RunTrigger",
        "ArriveTrigger",
        "LandingSkillTrigger",
        "IncapacitatedTrigger",
        "IdleReady_GestureTrigger",
        "IdleStand_GestureTrigger",
        "IdleStand_TouchTrigger",
        "LevelUpTrigger",
        "ReviveTrigger",
    };
    auto index = static_cast<std::size_t>(animation);
    return index < triggers.size() ? triggers[index] : "BuffTrigger";
}

void SetAnimation::Describe(Engine::Fields<SetAnimation>& fields) {
    fields.Add("model", &SetAnimation::model).Add("anim", &SetAnimation::anim).Add("Play", &SetAnimation::Play);
}

void SetAnimation::Update() {
    if (!Play) {
        return;
    }
    // Cleared before the lookup, so a missing model or animator logs one warning per tick of Play
    // instead of one every frame.
    Play = false;
    auto* shown = model.Get();
    // Looked up anew each time, so a changed model takes effect and a failed lookup clears the
    // previous animator.
    animator = shown ? shown->GetComponent<Engine::Animator>() : nullptr;
    if (!animator) {
        Log::Instance().Warning("SetAnimation on '" + GetGameObject().Name +
                                "' has no model with an animator to play '" + std::string(TriggerName(anim)) + "' on.");
        return;
    }
    animator->SetTrigger(TriggerName(anim));
}

}  // namespace Zentor::Tidereach::Game
