/*
 * Moves and turns characters, their weapons and other objects from timeline clips. Each asset's
 * CreatePlayable copies its Template, looks up the objects it needs through the owner's
 * CharacterView or the graph, and stores them in the copy before creating the playable.
 * ProcessFrame then fetches those objects through their handles on every frame and does nothing if
 * a required one is null. Some behaviours write transforms directly; others pass a pose or a blend
 * value to a component such as TimelineMovedObject, the camera rotator or the weapon controller.
 * The sweep also publishes damage and shake cues.
 */
#include "presentation/timelines/CharacterMotionClips.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/camera/CameraMessages.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/CharacterWeaponController.h"
#include "presentation/cues/CueMessages.h"
#include "presentation/effects/MotionComponents.h"
#include "presentation/timelines/CueClips.h"
#include "presentation/widgets/RotateTowardsCamera.h"

#include <algorithm>
#include <cmath>

namespace Zentor::Tidereach::Game {

namespace CharacterMotionDetail {

// Null when the owner has no CharacterView. Callers must check before they reach for components or
// locators.
CharacterView* ViewOf(Engine::GameObject& owner) {
    return owner.GetComponent<CharacterView>();
}

Engine::GameObject* LocatorObject(const Engine::Handle<CharacterViewLocator>& locator) {
    auto* found = locator.Get();
    return found ? &found->GetGameObject() : nullptr;
}

/// The object the character's model root moves: the parent of its camera-turning node.
Engine::GameObject* RootOf(const CharacterView& view) {
    auto* turning = view.CharacterRoot();
    return turning ? turning->Parent() : nullptr;
}

// Accepts null, so the result of resolving a reference can be passed straight in.
TimelineMovedObject* MovedObjectOf(Engine::GameObject* object) {
    return object ? object->GetComponent<TimelineMovedObject>() : nullptr;
}

}  // namespace CharacterMotionDetail

// Builds the rotation that turns +Z towards forward. Neither vector has to be of unit length, as
// both are normalised here.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 direction = Engine::NormalizeOrZero(forward);
    if (direction == glm::vec3(0.0f)) {
        // GLM's constructor takes w first, so this is the identity: without a direction there is
        // no turn.
        return {1.0f, 0.0f, 0.0f, 0.0f};
    }
    glm::vec3 upward = Engine::NormalizeOrZero(up);
    // An up vector that is zero or nearly parallel to the direction gives no usable sideways axis,
    // so another is chosen. Looking along +Y switches to Z as up; looking along +Z with up also Z
    // switches to X, since the direction's z is not below 0.9.
    if (upward == glm::vec3(0.0f) || std::abs(glm::dot(direction, upward)) > 0.9999f) {
        upward = std::abs(direction.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    }
    return glm::quatLookAtLH(direction, upward);
}

// ---- turning ----

void CharacterLookAtPositionBehaviour::SetValues(Engine::GameObject* targetPosition, CharacterView* characterView) {
    _targetPosition = targetPosition;
    _characterView = characterView;
}

void CharacterLookAtPositionBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                                    Engine::GameObject* /*bound*/) {
    auto* view = _characterView.Get();
    auto* target = _targetPosition.Get();
    auto* rotator = view ? view->Components().RotateTowardsCamera.Get() : nullptr;
    if (!target || !rotator) {
        return;
    }
    // The target's position is read anew on each frame, so a target that moves is followed.
    rotator->SetTimelineAffected(target->GetTransform().Position(), value);
}

Engine::Playable* CharacterLookAtPositionAsset::CreatePlayable(Engine::PlayableGraph& graph,
                                                               Engine::GameObject& owner) {
    CharacterLookAtPositionBehaviour behaviour = Template;
    behaviour.SetValues(target.Resolve(graph), CharacterMotionDetail::ViewOf(owner));
    return &graph.Create(behaviour);
}

void CharacterRotationControlBehaviour::Setup(RotateTowardsCamera* rotateTowardsCamera) {
    _rotateTowardsCamera = rotateTowardsCamera;
}

void CharacterRotationControlBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                                     Engine::GameObject* /*bound*/) {
    if (auto* rotator = _rotateTowardsCamera.Get()) {
        // Both settings are passed on every processed frame, so a change of value or fullyDisable
        // during the clip reaches the rotator.
        rotator->SetDisableByTimeline(value);
        rotator->SetFullyDisabled(fullyDisable);
    }
}

Engine::Playable* CharacterRotationControlAsset::CreatePlayable(Engine::PlayableGraph& graph,
                                                                Engine::GameObject& owner) {
    CharacterRotationControlBehaviour behaviour = Template;
    auto* view = CharacterMotionDetail::ViewOf(owner);
    // Without a view the rotator is null; the playable is still created and its ProcessFrame does
    // nothing.
    behaviour.Setup(view ? view->Components().RotateTowardsCamera.Get() : nullptr);
    return &graph.Create(behaviour);
}

// ---- the landing ----

void LandingSkillBehaviour::SetValues(CharacterView* characterView, Engine::GameObject* root,
                                      Engine::GameObject* startLocator, Engine::GameObject* targetLocator) {
    _characterView = characterView;
    _root = root;
    _startLocator = startLocator;
    _targetLocator = targetLocator;
}

// Takes the root along two legs: from the start locator to the target for _movement 0 to 0.5, then
// from the target to the character's own position for 0.5 to 1. At 0.25 the root is halfway along
// the first leg, at 0.75 halfway along the second. Both legs give the target's position at 0.5, so
// there is no jump between them.
void LandingSkillBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                         Engine::GameObject* /*bound*/) {
    auto* view = _characterView.Get();
    auto* root = _root.Get();
    auto* start = _startLocator.Get();
    auto* target = _targetLocator.Get();
    if (!view || !root || !start || !target) {
        return;
    }
    glm::vec3 targetPosition = target->GetTransform().Position();
    glm::vec3 position;
    if (_movement < 0.5f) {
        position = glm::mix(start->GetTransform().Position(), targetPosition, 2.0f * _movement);
    } else {
        // The second half is stretched to 0..1, so 0.75 gives 0.5. The clamp holds the root at the
        // character's position when _movement goes past 1.
        float onwards = std::clamp((_movement - 0.5f) / 0.5f, 0.0f, 1.0f);
        position = glm::mix(targetPosition, view->GetTransform().Position(), onwards);
    }
    // The extra movement is added after the blend, so it shifts the end points of the path as
    // well.
    root->GetTransform().SetPosition(position + _additionalMovement);
}

Engine::Playable* LandingSkillAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) {
    LandingSkillBehaviour behaviour = Template;
    // The root and both locators are reached through the view, so without one SetValues is
    // skipped, yet a playable is still returned.
    if (auto* view = CharacterMotionDetail::ViewOf(owner)) {
        behaviour.SetValues(view, CharacterMotionDetail::RootOf(*view),
                            CharacterMotionDetail::LocatorObject(view->Locators().LandingSkillStartLocator),
                            CharacterMotionDetail::LocatorObject(view->Locators().TargetLocator));
    }
    return &graph.Create(behaviour);
}

// ---- moving towards the target ----

void MoveObjectToOtherCharacterBehaviour::SetValues(CharacterView* characterView, TimelineMovedObject* affectedObject,
                                                    Engine::GameObject* targetPosition, float distanceToTarget,
                                                    bool zeroTransformWhenUnaffected) {
    _characterView = characterView;
    _affectedObject = affectedObject;
    _targetPosition = targetPosition;
    _distanceToTarget = distanceToTarget;
    _zeroTransformWhenUnaffected = zeroTransformWhenUnaffected;
}

void MoveObjectToOtherCharacterBehaviour::ProcessFrame(Engine::Playable& /*playable*/,
                                                       const Engine::FrameData& /*frame*/,
                                                       Engine::GameObject* /*bound*/) {
    auto* view = _characterView.Get();
    auto* moved = _affectedObject.Get();
    auto* target = _targetPosition.Get();
    if (!view || !moved || !target) {
        return;
    }
    glm::vec3 targetPosition = target->GetTransform().Position();
    // Points from the target back to the character. If both are at the same place it is zero; the
    // point below is then the target plus additionalPosition, and LookRotation gives the identity.
    glm::vec3 towardsCharacter = Engine::NormalizeOrZero(view->GetTransform().Position() - targetPosition);
    // Stops short of the target on the character's side. With the target at x = 10, the character
    // at x = 0 and a distance of 2, the point is x = 8 before additionalPosition is added.
    glm::vec3 point = targetPosition + towardsCharacter * _distanceToTarget + additionalPosition;
    // rotate sets how much of the turn is applied: 0 keeps the identity, 1 faces fully from the
    // target towards the character.
    glm::quat turn = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), LookRotation(towardsCharacter), rotate);
    moved->SetTimeLineObjectValues(point, turn);
    moved->SetLerp(value);
    // Only a value of exactly 0 resets the local pose. This comes after the calls on the moved
    // object, so the reset is the last thing written here.
    if (value == 0.0f && _zeroTransformWhenUnaffected) {
        auto& transform = moved->GetTransform();
        transform.LocalPosition = glm::vec3(0.0f);
        transform.LocalRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
}

Engine::Playable* MoveObjectToOtherCharacterAsset::CreatePlayable(Engine::PlayableGraph& graph,
                                                                  Engine::GameObject& owner) {
    MoveObjectToOtherCharacterBehaviour behaviour = Template;
    auto* view = CharacterMotionDetail::ViewOf(owner);
    // The asset's target names the object that is moved, not the place it goes to. The destination
    // is the target locator of the owner's view.
    behaviour.SetValues(view, CharacterMotionDetail::MovedObjectOf(target.Resolve(graph)),
                        view ? CharacterMotionDetail::LocatorObject(view->Locators().TargetLocator) : nullptr,
                        DistanceToTarget, ZeroTranformWhenUnaffected);
    return &graph.Create(behaviour);
}

void MoveToOtherCharacterBehaviour::SetValues(CharacterView* characterView, Engine::GameObject* targetPosition,
                                              Engine::GameObject* affectedObject, float distanceToTarget,
                                              bool useRotation, bool reverse) {
    _characterView = characterView;
    _targetPosition = targetPosition;
    _affectedObject = affectedObject;
    _distanceToTarget = distanceToTarget;
    _useRotation = useRotation;
    _reverse = reverse;
}

void MoveToOtherCharacterBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                                 Engine::GameObject* /*bound*/) {
    auto* view = _characterView.Get();
    auto* target = _targetPosition.Get();
    auto* moved = _affectedObject.Get();
    if (!view || !target || !moved) {
        return;
    }
    // The target is measured in the character's own space, because the result is written as a
    // local position. The two agree when the moved object's parent shares the view's pose.
    glm::vec3 local = view->GetTransform().InverseTransformPoint(target->GetTransform().Position());
    glm::vec3 direction = Engine::NormalizeOrZero(local);
    auto& transform = moved->GetTransform();
    // With the target 5 units away, a distance of 1.5 and a value of 0.5, the object moves (5 -
    // 1.5) * 0.5 = 1.75 units towards it. A value of 0 puts it back at its local origin.
    transform.LocalPosition = glm::mix(glm::vec3(0.0f), local - direction * _distanceToTarget, value);
    if (_useRotation) {
        // The two modes turn in opposite senses. With the target straight ahead on +Z, rotate
        // going from 0 to 1 leads from the identity to a half turn about Y, and with _reverse from
        // that half turn back to the identity.
        glm::quat base = _reverse ? glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f))
                                  : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        glm::quat look = LookRotation(_reverse ? direction : -direction);
        transform.LocalRotation = glm::slerp(base, look, rotate);
    }
}

Engine::Playable* MoveToOtherCharacterAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) {
    MoveToOtherCharacterBehaviour behaviour = Template;
    if (auto* view = CharacterMotionDetail::ViewOf(owner)) {
        auto* animator = view->GetAnimator();
        // It is the animator's object that moves, not the view's. Without an animator the handle
        // is null and ProcessFrame leaves everything as it is.
        behaviour.SetValues(view, CharacterMotionDetail::LocatorObject(view->Locators().TargetLocator),
                            animator ? &animator->GetGameObject() : nullptr, DistanceToTarget, UseRotation, Reverse);
    }
    return &graph.Create(behaviour);
}

// ---- the run along the targets ----

void SweepByMultipleCharactersBehaviour::SetValues(CharacterView* character, Engine::GameObject* root) {
    _character = character;
    _root = root;
}

void SweepByMultipleCharactersBehaviour::OnBehaviourPlay(Engine::Playable& /*playable*/,
                                                         const Engine::FrameData& /*frame*/) {
    // Indices start at 0, so -1 lets the first target through the check in TriggerDamage.
    // Resetting it on each play lets a repeated clip deal its damage again.
    _currentTarget = -1;
}

void SweepByMultipleCharactersBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& frame,
                                                      Engine::GameObject* /*bound*/) {
    auto* view = _character.Get();
    auto* root = _root.Get();
    if (!view || !root) {
        return;
    }
    // The targets are asked for on every frame, so the row may change in length while the clip
    // runs.
    auto targets = view->AbilityTargets();
    if (targets.empty()) {
        return;
    }
    // A curve that overshoots 0..1 still names a target of the row.
    float along = std::clamp(_moveOverTargets, 0.0f, 1.0f);
    auto count = static_cast<int>(targets.size());
    // Maps 0..1 onto the row of targets. With four targets, 0.5 gives place 1.5, so low is 1, high
    // is 2 and the root is midway between them. As along is clamped, both indices stay within the
    // row.
    float place = along * static_cast<float>(count - 1);
    int low = count == 1 ? 0 : static_cast<int>(std::floor(place));
    int high = count == 1 ? 0 : static_cast<int>(std::ceil(place));
    // Below 0.95 the damage goes to the last target reached, from there on to the one ahead. With
    // four targets, 0.95 gives place 2.85 and index 3, so the last one is hit without the curve
    // having to reach 1. This comes before the null check, so the cue does not depend on the
    // target objects being present.
    TriggerDamage(along < 0.95f ? low : high, frame);
    auto* from = targets[static_cast<std::size_t>(low)].Get();
    auto* to = targets[static_cast<std::size_t>(high)].Get();
    if (!from || !to) {
        return;
    }
    glm::vec3 point =
        glm::mix(from->GetTransform().Position(), to->GetTransform().Position(), place - static_cast<float>(low));
    // _approachTargets blends between the character's own position at 0 and the point on the row
    // at 1, so one curve can lead the root out and back while the other runs along the row.
    root->GetTransform().SetPosition(glm::mix(view->GetTransform().Position(), point, _approachTargets));
}

void SweepByMultipleCharactersBehaviour::TriggerDamage(int index, const Engine::FrameData& frame) {
    // Indices must rise within one play, so staying at a target or moving back does not repeat its
    // damage. While _dealingDamage is false _currentTarget is left alone, so the target can still
    // be hit once the flag turns on.
    if (!_dealingDamage || index <= _currentTarget) {
        return;
    }
    _currentTarget = index;
    PublishCue(TriggerDamageOnTargetMessage(index), frame);
    // A strength of 0 deals the damage without a shake.
    if (_cameraShakeStrength > 0.0f) {
        PublishCue(TriggerCameraShakeMessage(_cameraShakeStrength, _cameraShakeDuration), frame);
    }
}

Engine::Playable* SweepByMultipleCharactersAsset::CreatePlayable(Engine::PlayableGraph& graph,
                                                                 Engine::GameObject& owner) {
    SweepByMultipleCharactersBehaviour behaviour = Template;
    if (auto* view = CharacterMotionDetail::ViewOf(owner)) {
        behaviour.SetValues(view, CharacterMotionDetail::RootOf(*view));
    }
    return &graph.Create(behaviour);
}

// ---- followers and weapons ----

void TimelineControlledObjectBehaviour::SetValues(TimelineMovedObject* affectedObject, Engine::GameObject* controller) {
    _affectedObject = affectedObject;
    _controller = controller;
}

void TimelineControlledObjectBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                                     Engine::GameObject* /*bound*/) {
    auto* moved = _affectedObject.Get();
    auto* controller = _controller.Get();
    if (!moved || !controller) {
        return;
    }
    const auto& pose = controller->GetTransform();
    // The controller's pose is copied on each frame, so the moved object follows it through the
    // clip; value sets the blend separately.
    moved->SetTimeLineObjectValues(pose.Position(), pose.Rotation(), pose.LocalScale);
    moved->SetLerp(value);
}

Engine::Playable* TimelineControlledObjectAsset::CreatePlayable(Engine::PlayableGraph& graph,
                                                                Engine::GameObject& /*owner*/) {
    TimelineControlledObjectBehaviour behaviour = Template;
    // target is the object that is moved and needs a TimelineMovedObject; controlObject is the one
    // that leads it.
    behaviour.SetValues(CharacterMotionDetail::MovedObjectOf(target.Resolve(graph)), controlObject.Resolve(graph));
    return &graph.Create(behaviour);
}

void WeaponControlBehaviour::Setup(CharacterWeaponController* characterWeaponController, bool placeWorldNodeAtStart) {
    _characterWeaponController = characterWeaponController;
    _placeWorldNodeAtStart = placeWorldNodeAtStart;
}

void WeaponControlBehaviour::OnBehaviourPlay(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/) {
    auto* controller = _characterWeaponController.Get();
    // The world nodes are placed once, as the clip starts to play, and only if the asset asks for
    // it. Otherwise ProcessFrame blends towards wherever they already are.
    if (!_placeWorldNodeAtStart || !controller) {
        return;
    }
    // The bool picks the weapon: false is the left one, true the right. Each test excludes the
    // opposite side, so a setting that is neither Left nor Right passes both and affects both
    // weapons.
    if (_affects != Weapon::Right) {
        controller->SetToWorldSpace(false);
    }
    if (_affects != Weapon::Left) {
        controller->SetToWorldSpace(true);
    }
}

void WeaponControlBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                          Engine::GameObject* /*bound*/) {
    auto* controller = _characterWeaponController.Get();
    if (!controller) {
        return;
    }
    // Chooses the sides in the same way as OnBehaviourPlay; the two must agree, or a weapon would
    // be blended towards a node that was not placed for it.
    if (_affects != Weapon::Right) {
        controller->LerpTowardsWorld(false, value);
    }
    if (_affects != Weapon::Left) {
        controller->LerpTowardsWorld(true, value);
    }
}

Engine::Playable* WeaponControlAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) {
    WeaponControlBehaviour behaviour = Template;
    auto* view = CharacterMotionDetail::ViewOf(owner);
    // Without a view the controller is null, and both OnBehaviourPlay and ProcessFrame return
    // early.
    behaviour.Setup(view ? view->Components().WeaponController.Get() : nullptr, PlaceWorldNodeAtStart);
    return &graph.Create(behaviour);
}

void WeaponVisibilityBehaviour::Setup(CharacterWeaponController* characterWeaponController) {
    _characterWeaponController = characterWeaponController;
}

void WeaponVisibilityBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                             Engine::GameObject* /*bound*/) {
    if (auto* controller = _characterWeaponController.Get()) {
        // Set on every processed frame for the controller as a whole, with no choice of side as in
        // WeaponControlBehaviour.
        controller->SetWeaponArtActive(active);
    }
}

Engine::Playable* WeaponVisibilityAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) {
    WeaponVisibilityBehaviour behaviour = Template;
    auto* view = CharacterMotionDetail::ViewOf(owner);
    behaviour.Setup(view ? view->Components().WeaponController.Get() : nullptr);
    return &graph.Create(behaviour);
}

}  // namespace Zentor::Tidereach::Game
