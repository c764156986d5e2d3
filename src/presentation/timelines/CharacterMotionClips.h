// Clips that move, turn and arm the character whose timeline plays: the lunge at a target and back, the run along a
// row of targets that deals their hits, the landing leap into the arena, turning towards a point, and weapons that
// leave the hand. They find the character as the CharacterView on the object that carries the director, and do
// nothing in a frame in which anything they read is missing or destroyed. What they write stays when the clip ends.
#pragma once

#include "engine/animation/TimelineAsset.h"
#include "engine/animation/VectorJson.h"
#include "engine/scene/Handle.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace Zentor::Tidereach::Game {

class CharacterView;
class CharacterWeaponController;
class RotateTowardsCamera;
class TimelineMovedObject;

/// The rotation whose +z faces forward, with up kept as near vertical as it can be; identity for a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

struct CharacterLookAtPositionBehaviour : Engine::PlayableBehaviour {
    float value = 0.0f;

    void SetValues(Engine::GameObject* targetPosition, CharacterView* characterView);
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

private:
    Engine::Handle<Engine::GameObject> _targetPosition;
    Engine::Handle<CharacterView> _characterView;
};
BOOST_DESCRIBE_STRUCT(CharacterLookAtPositionBehaviour, (), (value))

struct CharacterLookAtPositionAsset : Engine::ClipAsset {
    Engine::ExposedReference target;
    CharacterLookAtPositionBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(CharacterLookAtPositionAsset, (), (target, Template))

struct CharacterRotationControlBehaviour : Engine::PlayableBehaviour {
    float value = 0.0f;
    bool fullyDisable = false;

    void Setup(RotateTowardsCamera* rotateTowardsCamera);
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

private:
    Engine::Handle<RotateTowardsCamera> _rotateTowardsCamera;
};
BOOST_DESCRIBE_STRUCT(CharacterRotationControlBehaviour, (), (value, fullyDisable))

struct CharacterRotationControlAsset : Engine::ClipAsset {
    CharacterRotationControlBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(CharacterRotationControlAsset, (), (Template))

/// The leap into the arena: from the start locator to the target locator over the first half of _movement, then
/// on to where the character stands.
struct LandingSkillBehaviour : Engine::PlayableBehaviour {
    float _movement = 0.0f;
    glm::vec3 _additionalMovement{0.0f};

    void SetValues(CharacterView* characterView, Engine::GameObject* root, Engine::GameObject* startLocator,
                   Engine::GameObject* targetLocator);
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

private:
    Engine::Handle<CharacterView> _characterView;
    Engine::Handle<Engine::GameObject> _root;
    Engine::Handle<Engine::GameObject> _startLocator;
    Engine::Handle<Engine::GameObject> _targetLocator;
};
BOOST_DESCRIBE_STRUCT(LandingSkillBehaviour, (), (_movement, _additionalMovement))

struct LandingSkillAsset : Engine::ClipAsset {
    LandingSkillBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(LandingSkillAsset, (), (Template))

/// Puts a follower object in front of the target, DistanceToTarget towards the character.
struct MoveObjectToOtherCharacterBehaviour : Engine::PlayableBehaviour {
    float value = 0.0f;
    float rotate = 0.0f;
    glm::vec3 additionalPosition{0.0f};

    void SetValues(CharacterView* characterView, TimelineMovedObject* affectedObject,
                   Engine::GameObject* targetPosition, float distanceToTarget, bool zeroTransformWhenUnaffected);
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

private:
    Engine::Handle<CharacterView> _characterView;
    Engine::Handle<TimelineMovedObject> _affectedObject;
    Engine::Handle<Engine::GameObject> _targetPosition;
    float _distanceToTarget = 0.0f;
    bool _zeroTransformWhenUnaffected = false;
};
BOOST_DESCRIBE_STRUCT(MoveObjectToOtherCharacterBehaviour, (), (value, rotate, additionalPosition))

struct MoveObjectToOtherCharacterAsset : Engine::ClipAsset {
    Engine::ExposedReference target;
    float DistanceToTarget = 0.0f;
    bool ZeroTranformWhenUnaffected = false;
    MoveObjectToOtherCharacterBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(MoveObjectToOtherCharacterAsset, (),
                      (target, DistanceToTarget, ZeroTranformWhenUnaffected, Template))

/// The lunge: the model moves from its place towards the target locator, stopping DistanceToTarget short.
struct MoveToOtherCharacterBehaviour : Engine::PlayableBehaviour {
    float value = 0.0f;
    float rotate = 0.0f;

    void SetValues(CharacterView* characterView, Engine::GameObject* targetPosition, Engine::GameObject* affectedObject,
                   float distanceToTarget, bool useRotation, bool reverse);
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

private:
    Engine::Handle<CharacterView> _characterView;
    Engine::Handle<Engine::GameObject> _targetPosition;
    Engine::Handle<Engine::GameObject> _affectedObject;
    float _distanceToTarget = 0.0f;
    bool _useRotation = false;
    bool _reverse = false;
};
BOOST_DESCRIBE_STRUCT(MoveToOtherCharacterBehaviour, (), (value, rotate))

struct MoveToOtherCharacterAsset : Engine::ClipAsset {
    float DistanceToTarget = 0.0f;
    bool UseRotation = false;
    bool Reverse = false;
    MoveToOtherCharacterBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(MoveToOtherCharacterAsset, (), (DistanceToTarget, UseRotation, Reverse, Template))

/// Runs along the ability's targets by _moveOverTargets (0 the first, 1 the last) and deals each target's hit once,
/// in order, as it reaches it.
struct SweepByMultipleCharactersBehaviour : Engine::PlayableBehaviour {
    float _approachTargets = 0.0f;
    float _moveOverTargets = 0.0f;
    bool _dealingDamage = false;
    float _cameraShakeStrength = 0.0f;
    float _cameraShakeDuration = 0.0f;

    void SetValues(CharacterView* character, Engine::GameObject* root);
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
    /// The highest target index hit during this play; -1 before the first.
    int CurrentTarget() const { return _currentTarget; }

private:
    void TriggerDamage(int index, const Engine::FrameData& frame);

    Engine::Handle<CharacterView> _character;
    Engine::Handle<Engine::GameObject> _root;
    int _currentTarget = -1;
};
BOOST_DESCRIBE_STRUCT(SweepByMultipleCharactersBehaviour, (),
                      (_approachTargets, _moveOverTargets, _dealingDamage, _cameraShakeStrength, _cameraShakeDuration))

struct SweepByMultipleCharactersAsset : Engine::ClipAsset {
    SweepByMultipleCharactersBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(SweepByMultipleCharactersAsset, (), (Template))

/// A follower object takes the pose of a control object, by value.
struct TimelineControlledObjectBehaviour : Engine::PlayableBehaviour {
    float value = 0.0f;

    void SetValues(TimelineMovedObject* affectedObject, Engine::GameObject* controller);
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

private:
    Engine::Handle<TimelineMovedObject> _affectedObject;
    Engine::Handle<Engine::GameObject> _controller;
};
BOOST_DESCRIBE_STRUCT(TimelineControlledObjectBehaviour, (), (value))

struct TimelineControlledObjectAsset : Engine::ClipAsset {
    Engine::ExposedReference target;
    Engine::ExposedReference controlObject;
    TimelineControlledObjectBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(TimelineControlledObjectAsset, (), (target, controlObject, Template))

enum class Weapon : std::uint8_t { Right, Left, Both };
BOOST_DESCRIBE_ENUM(Weapon, Right, Left, Both)

/// Blends the chosen weapons from the hand (value 0) to their world nodes (value 1), wherever those were placed.
struct WeaponControlBehaviour : Engine::PlayableBehaviour {
    float value = 0.0f;
    Weapon _affects = Weapon::Right;

    void Setup(CharacterWeaponController* characterWeaponController, bool placeWorldNodeAtStart);
    /// With the clip's PlaceWorldNodeAtStart: puts the world nodes of the chosen weapons at the weapons' current
    /// poses, so that the weapon leaves the hand there and stays put while the body moves on.
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

private:
    Engine::Handle<CharacterWeaponController> _characterWeaponController;
    bool _placeWorldNodeAtStart = false;
};
BOOST_DESCRIBE_STRUCT(WeaponControlBehaviour, (), (value, _affects))

struct WeaponControlAsset : Engine::ClipAsset {
    /// Off: the weapon goes to a world node that something else placed beforehand (a throw to a point). On: the
    /// world node is put at the weapon as the clip starts ("let go here").
    bool PlaceWorldNodeAtStart = false;
    WeaponControlBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(WeaponControlAsset, (), (PlaceWorldNodeAtStart, Template))

struct WeaponVisibilityBehaviour : Engine::PlayableBehaviour {
    bool active = true;

    void Setup(CharacterWeaponController* characterWeaponController);
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

private:
    Engine::Handle<CharacterWeaponController> _characterWeaponController;
};
BOOST_DESCRIBE_STRUCT(WeaponVisibilityBehaviour, (), (active))

struct WeaponVisibilityAsset : Engine::ClipAsset {
    WeaponVisibilityBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(WeaponVisibilityAsset, (), (Template))

}  // namespace Zentor::Tidereach::Game
