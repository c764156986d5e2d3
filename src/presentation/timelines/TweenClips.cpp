/*
 * Moves objects from timeline clips: by a tween held at the clip's time, by a pose written once a
 * play, or by following other objects. CreatePlayable fills a behaviour with its objects and
 * settings and puts it in the graph; ProcessFrame then acts on the object. The tween and
 * start-pose behaviours are re-armed by OnBehaviourPlay and set up on the next processed frame,
 * while the others keep no progress and work from the objects' current state each frame.
 */
#include "presentation/timelines/TweenClips.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/gtx/euler_angles.hpp>

namespace Zentor::Tidereach::Game {

// A quaternion and its negative are the same rotation, so a negative dot product means the other
// sign is nearer. Halfway between 0 and 90 degrees about one axis gives 45. Unit inputs with an
// amount from 0 to 1 cannot reach length 0; the check keeps degenerate input from dividing by it.
glm::quat BlendRotation(const glm::quat& from, const glm::quat& to, float amount) {
    glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    glm::quat blended = from * (1.0f - amount) + target * amount;
    float length = glm::length(blended);
    return length > 0.0f ? blended / length : from;
}

glm::quat EulerRotation(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    // The angles go in as y, x, z, not in the vector's order: (0, 90, 0) is a quarter turn about
    // y.
    return glm::quat_cast(glm::eulerAngleYXZ(radians.y, radians.x, radians.z));
}

// ---- tweens of the director's object ----

void TweenPropertyBehaviour::Initialize(Engine::GameObject& owner, std::optional<glm::vec3> original, glm::vec3 target,
                                        Engine::Ease easingFunction, Engine::AnimationCurve customEasingFunction) {
    _owner = owner;
    _original = original;
    _target = target;
    _easingFunction = easingFunction;
    _customEasingFunction = std::move(customEasingFunction);
}

void TweenPropertyBehaviour::OnBehaviourPlay(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/) {
    // The tween is made on the next processed frame, so it starts from the object's state at that
    // moment.
    _hasStarted = false;
}

void TweenPropertyBehaviour::Write(const glm::vec3& value) const {
    if (auto* owner = _owner.Get()) {
        auto& transform = owner->GetTransform();
        (Property == TweenedProperty::LocalPosition ? transform.LocalPosition : transform.LocalScale) = value;
    }
}

void TweenPropertyBehaviour::SetStarted(const Engine::Playable& playable) {
    // A play that broke off before its end can leave its paused tween, which must go before
    // another drives the same property.
    _tweener.Kill();
    auto* owner = _owner.Get();
    if (!owner) {
        return;
    }
    // Written before the tween is made, so that the tween runs from here and not from the current
    // value.
    if (_original) {
        Write(*_original);
    }
    _duration = playable.Duration;
    auto& transform = owner->GetTransform();
    _tweener = Property == TweenedProperty::LocalPosition ? Engine::Tweens::MoveLocal(transform, _target, _duration)
                                                          : Engine::Tweens::Scale(transform, _target, _duration);
    if (_customEasingFunction.Keys().size() > 1) {
        _tweener.SetEase(_customEasingFunction);
    } else {
        _tweener.SetEase(_easingFunction);
    }
    _tweener.Pause();
    _hasStarted = true;
}

void TweenPropertyBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameData& /*frame*/,
                                          Engine::GameObject* /*bound*/) {
    if (!_owner) {
        return;
    }
    if (!_hasStarted) {
        SetStarted(playable);
    }
    _time = static_cast<float>(playable.Time);
    // The timeline decides where the tween stands: it never runs on its own clock.
    _tweener.Goto(_time);
    _tweener.Pause();
    // Both sides in the time's own precision: a length such as 0.9 s rounds down as a float, and the last
    // sample (exactly the clip's length) would otherwise fall short of the end.
    if (static_cast<float>(_duration) <= _time) {
        _tweener.Kill();
        // The exact target is written at the end, whatever the easing gives there.
        Write(_target);
    }
}

void TweenPropertyBehaviour::OnGraphStop(Engine::Playable& /*playable*/) {
    // A graph stopped before the clip's end would otherwise leave the paused tween behind.
    _tweener.Kill();
}

// ---- start pose ----

void TweenStartBehaviour::Initialize(Engine::GameObject& owner, std::optional<glm::vec3> localPosition,
                                     std::optional<glm::vec3> position, std::optional<glm::vec3> rotation,
                                     std::optional<glm::vec3> scale) {
    _owner = owner;
    _localPosition = localPosition;
    _position = position;
    _rotation = rotation;
    _scale = scale;
}

void TweenStartBehaviour::OnBehaviourPlay(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/) {
    _hasStarted = false;
}

void TweenStartBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                       Engine::GameObject* /*bound*/) {
    auto* owner = _owner.Get();
    // Later frames of the same play leave the object alone, so it can be moved on from its start
    // pose.
    if (_hasStarted || !owner) {
        return;
    }
    auto& transform = owner->GetTransform();
    if (_localPosition) {
        transform.LocalPosition = *_localPosition;
    }
    // The world position is written after the local one, so it wins when both are set.
    if (_position) {
        transform.SetPosition(*_position);
    }
    if (_rotation) {
        transform.SetRotation(EulerRotation(*_rotation));
    }
    if (_scale) {
        transform.LocalScale = *_scale;
    }
    _hasStarted = true;
}

Engine::Playable* TweenStartAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) {
    // A value whose switch is off becomes empty and that property stays as it is: _scale without
    // _setScale has no effect.
    auto when = [](bool set, const glm::vec3& value) { return set ? std::optional<glm::vec3>(value) : std::nullopt; };
    TweenStartBehaviour behaviour;
    behaviour.Initialize(owner, when(_setLocalPosition, _localPosition), when(_setPosition, _position),
                         when(_setRotation, _rotation), when(_setScale, _scale));
    return &graph.Create(behaviour);
}

// ---- blends between objects ----

void LookAtPositionBehaviour::SetValues(Engine::GameObject* affectedObject, Engine::GameObject* targetPosition) {
    _affectedObject = affectedObject;
    _targetPosition = targetPosition;
}

void LookAtPositionBehaviour::SetNeutral(Engine::GameObject* neutralRotation) {
    _neutralRotation = neutralRotation;
}

void LookAtPositionBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                           Engine::GameObject* /*bound*/) {
    auto* affected = _affectedObject.Get();
    auto* target = _targetPosition.Get();
    auto* neutral = _neutralRotation.Get();
    if (!affected || !target || !neutral) {
        return;
    }
    auto& transform = affected->GetTransform();
    // The object is first turned fully to the target, and that rotation is read back as the far
    // end of the blend. Value 0 gives the neutral rotation, 1 the full turn, and 0.5 with the
    // target 90 degrees away from neutral gives 45.
    transform.LookAt(target->GetTransform().Position());
    transform.SetRotation(BlendRotation(neutral->GetTransform().Rotation(), transform.Rotation(), value));
}

Engine::Playable* LookAtPositionAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    // Working on a copy keeps the resolved objects out of the asset's template. The keys are
    // resolved here, so the director's references must be set before this runs.
    LookAtPositionBehaviour behaviour = Template;
    behaviour.SetValues(affectedObject.Resolve(graph), target.Resolve(graph));
    behaviour.SetNeutral(neutralRotationObject.Resolve(graph));
    return &graph.Create(behaviour);
}

void ParentConstraintBehaviour::SetValues(Engine::GameObject* affectedObject, Engine::GameObject* originalParent,
                                          Engine::GameObject* targetParent) {
    _affectedObject = affectedObject;
    _originalParent = originalParent;
    _targetParent = targetParent;
}

void ParentConstraintBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                             Engine::GameObject* /*bound*/) {
    auto* affected = _affectedObject.Get();
    auto* original = _originalParent.Get();
    auto* target = _targetParent.Get();
    if (!affected || !original || !target) {
        return;
    }
    auto* parent = active ? target : original;
    // Comparing first means the parent is set only when active flips or something else has moved
    // the object.
    if (affected->Parent() != parent) {
        affected->SetParent(parent, true);
    }
}

Engine::Playable* ParentConstraintAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    ParentConstraintBehaviour behaviour = Template;
    behaviour.SetValues(affectedObject.Resolve(graph), originalParent.Resolve(graph), targetParent.Resolve(graph));
    return &graph.Create(behaviour);
}

namespace TweenClipsDetail {

void PlaceBetween(Engine::GameObject* affected, Engine::GameObject* from, Engine::GameObject* to, float value,
                  bool wholeTransform) {
    if (!affected || !from || !to) {
        return;
    }
    auto& transform = affected->GetTransform();
    const auto& start = from->GetTransform();
    const auto& end = to->GetTransform();
    // Both ends are read afresh each frame, so moving ones are followed. Nothing clamps the value:
    // between x 2 and x 6, 0.25 gives 3 and 1.5 gives 8.
    transform.SetPosition(glm::mix(start.Position(), end.Position(), value));
    if (wholeTransform) {
        transform.SetRotation(BlendRotation(start.Rotation(), end.Rotation(), value));
        // The scale is blended in local terms, so the parents' scales do not enter.
        transform.LocalScale = glm::mix(start.LocalScale, end.LocalScale, value);
    }
}

}  // namespace TweenClipsDetail

void TweenBetweenBehaviour::SetValues(Engine::GameObject* affectedObject, Engine::GameObject* originalPosition,
                                      Engine::GameObject* targetPosition) {
    _affectedObject = affectedObject;
    _originalPosition = originalPosition;
    _targetPosition = targetPosition;
}

void TweenBetweenBehaviour::Place(float value, bool wholeTransform) const {
    TweenClipsDetail::PlaceBetween(_affectedObject.Get(), _originalPosition.Get(), _targetPosition.Get(), value,
                                   wholeTransform);
}

}  // namespace Zentor::Tidereach::Game
