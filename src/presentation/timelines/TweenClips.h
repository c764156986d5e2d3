// Clips that move objects which are not characters: props, helpers, UI and effect pieces.
//
// The tween clips (on a TweenTrack) make one tween over the clip's length and hold it paused at the clip's own time,
// so the tween library's easings serve on a timeline and scrubbing backwards moves back along the same path. They
// move the object that carries the director. The others (on an ObjectControlTrack) blend between objects the
// director supplies by key, by a value keyed over the clip.
#pragma once

#include "engine/animation/TimelineAsset.h"
#include "engine/animation/VectorJson.h"
#include "engine/scene/Handle.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

/// Which property a tween clip drives.
enum class TweenedProperty : std::uint8_t { LocalPosition, LocalScale };

/// The local-position and scale tweens: one tween a play, killed at the clip's end or when the next play starts.
struct TweenPropertyBehaviour : Engine::PlayableBehaviour {
    /// original empty: start from wherever the object is when the clip begins.
    void Initialize(Engine::GameObject& owner, std::optional<glm::vec3> original, glm::vec3 target,
                    Engine::Ease easingFunction, Engine::AnimationCurve customEasingFunction);

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
    void OnGraphStop(Engine::Playable& playable) override;

    TweenedProperty Property = TweenedProperty::LocalPosition;

private:
    void SetStarted(const Engine::Playable& playable);
    void Write(const glm::vec3& value) const;

    Engine::Handle<Engine::GameObject> _owner;
    std::optional<glm::vec3> _original;
    glm::vec3 _target{0.0f};
    Engine::Ease _easingFunction = Engine::Ease::Linear;
    Engine::AnimationCurve _customEasingFunction;
    double _duration = 0.0;
    bool _hasStarted = false;
    Engine::Tween _tweener;
    float _time = 0.0f;
};

struct TweenLocalPositionBehaviour : TweenPropertyBehaviour {
    TweenLocalPositionBehaviour() { Property = TweenedProperty::LocalPosition; }
};

struct TweenScaleBehaviour : TweenPropertyBehaviour {
    TweenScaleBehaviour() { Property = TweenedProperty::LocalScale; }
};

/// What the two property tween clips share: where the tween goes, its easing, and how the behaviour is made.
struct TweenPropertySettings {
    glm::vec3 _target{0.0f};
    Engine::Ease _easingFunction = Engine::Ease::Linear;
    /// Used instead of the easing kind when it has more than one key.
    std::vector<Engine::Keyframe> _customEasingFunction;

    /// original empty: start from wherever the object is when the clip begins.
    template <class Behaviour>
    Engine::Playable* Create(Engine::PlayableGraph& graph, Engine::GameObject& owner, Behaviour behaviour,
                             std::optional<glm::vec3> original) const {
        behaviour.Initialize(owner, original, _target, _easingFunction, Engine::AnimationCurve(_customEasingFunction));
        return &graph.Create(behaviour);
    }
};
BOOST_DESCRIBE_STRUCT(TweenPropertySettings, (), (_target, _easingFunction, _customEasingFunction))

struct TweenLocalPositionAsset : Engine::ClipAsset, TweenPropertySettings {
    bool _isRelativePosition = false;
    glm::vec3 _original{0.0f};

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override {
        return Create(graph, owner, TweenLocalPositionBehaviour(),
                      _isRelativePosition ? std::nullopt : std::optional<glm::vec3>(_original));
    }
};
BOOST_DESCRIBE_STRUCT(TweenLocalPositionAsset, (TweenPropertySettings), (_isRelativePosition, _original))

struct TweenScaleAsset : Engine::ClipAsset, TweenPropertySettings {
    TweenScaleAsset() { _target = glm::vec3(1.0f); }

    bool _isRelativeScale = false;
    glm::vec3 _original{1.0f};

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override {
        return Create(graph, owner, TweenScaleBehaviour(),
                      _isRelativeScale ? std::nullopt : std::optional<glm::vec3>(_original));
    }
};
BOOST_DESCRIBE_STRUCT(TweenScaleAsset, (TweenPropertySettings), (_isRelativeScale, _original))

/// Puts the object in a start pose on the first frame of each play.
struct TweenStartBehaviour : Engine::PlayableBehaviour {
    void Initialize(Engine::GameObject& owner, std::optional<glm::vec3> localPosition,
                    std::optional<glm::vec3> position, std::optional<glm::vec3> rotation,
                    std::optional<glm::vec3> scale);

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

private:
    Engine::Handle<Engine::GameObject> _owner;
    std::optional<glm::vec3> _localPosition;
    std::optional<glm::vec3> _position;
    std::optional<glm::vec3> _rotation;
    std::optional<glm::vec3> _scale;
    bool _hasStarted = false;
};

struct TweenStartAsset : Engine::ClipAsset {
    bool _setLocalPosition = false;
    bool _setPosition = false;
    bool _setRotation = false;
    bool _setScale = false;
    glm::vec3 _localPosition{0.0f};
    glm::vec3 _position{0.0f};
    /// Euler angles in degrees, in the world.
    glm::vec3 _rotation{0.0f};
    glm::vec3 _scale{1.0f};

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(TweenStartAsset, (),
                      (_setLocalPosition, _setPosition, _setRotation, _setScale, _localPosition, _position, _rotation,
                       _scale))

/// Turns the affected object from the neutral object's rotation towards looking at the target, by value.
struct LookAtPositionBehaviour : Engine::PlayableBehaviour {
    float value = 0.0f;

    void SetValues(Engine::GameObject* affectedObject, Engine::GameObject* targetPosition);
    void SetNeutral(Engine::GameObject* neutralRotation);
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

private:
    Engine::Handle<Engine::GameObject> _affectedObject;
    Engine::Handle<Engine::GameObject> _targetPosition;
    Engine::Handle<Engine::GameObject> _neutralRotation;
};
BOOST_DESCRIBE_STRUCT(LookAtPositionBehaviour, (), (value))

struct LookAtPositionAsset : Engine::ClipAsset {
    Engine::ExposedReference affectedObject;
    Engine::ExposedReference target;
    Engine::ExposedReference neutralRotationObject;
    LookAtPositionBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(LookAtPositionAsset, (), (affectedObject, target, neutralRotationObject, Template))

/// Keeps the affected object under the target parent while active, else under the original one, in place.
struct ParentConstraintBehaviour : Engine::PlayableBehaviour {
    bool active = false;

    void SetValues(Engine::GameObject* affectedObject, Engine::GameObject* originalParent,
                   Engine::GameObject* targetParent);
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

private:
    Engine::Handle<Engine::GameObject> _affectedObject;
    Engine::Handle<Engine::GameObject> _originalParent;
    Engine::Handle<Engine::GameObject> _targetParent;
};
BOOST_DESCRIBE_STRUCT(ParentConstraintBehaviour, (), (active))

struct ParentConstraintAsset : Engine::ClipAsset {
    Engine::ExposedReference affectedObject;
    Engine::ExposedReference originalParent;
    Engine::ExposedReference targetParent;
    ParentConstraintBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(ParentConstraintAsset, (), (affectedObject, originalParent, targetParent, Template))

/// Places the affected object between two objects by value: the world position, and for the transform tween also
/// the rotation and the local scale.
class TweenBetweenBehaviour : public Engine::PlayableBehaviour {
public:
    void SetValues(Engine::GameObject* affectedObject, Engine::GameObject* originalPosition,
                   Engine::GameObject* targetPosition);

protected:
    /// Nothing while any of the three objects is missing.
    void Place(float value, bool wholeTransform) const;

private:
    Engine::Handle<Engine::GameObject> _affectedObject;
    Engine::Handle<Engine::GameObject> _originalPosition;
    Engine::Handle<Engine::GameObject> _targetPosition;
};

struct TweenPositionBehaviour : TweenBetweenBehaviour {
    float value = 0.0f;

    void ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                      Engine::GameObject* /*bound*/) override {
        Place(value, false);
    }
};
BOOST_DESCRIBE_STRUCT(TweenPositionBehaviour, (), (value))

struct TweenTransformBehaviour : TweenBetweenBehaviour {
    float value = 0.0f;

    void ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                      Engine::GameObject* /*bound*/) override {
        Place(value, true);
    }
};
BOOST_DESCRIBE_STRUCT(TweenTransformBehaviour, (), (value))

/// The three objects a between-objects clip names by key.
struct TweenBetweenReferences {
    Engine::ExposedReference affectedObject;
    Engine::ExposedReference originalPosition;
    Engine::ExposedReference targetPosition;

    /// The template with the three objects resolved.
    template <class Behaviour>
    Engine::Playable* Create(Engine::PlayableGraph& graph, Behaviour behaviour) const {
        behaviour.SetValues(affectedObject.Resolve(graph), originalPosition.Resolve(graph),
                            targetPosition.Resolve(graph));
        return &graph.Create(behaviour);
    }
    /// The affected object's, the original position's and the target position's keys, in that order.
    std::vector<std::string> Keys() const { return {affectedObject.Key, originalPosition.Key, targetPosition.Key}; }
};
BOOST_DESCRIBE_STRUCT(TweenBetweenReferences, (), (affectedObject, originalPosition, targetPosition))

struct TweenPositionAsset : Engine::ClipAsset, TweenBetweenReferences {
    TweenPositionBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) override {
        return Create(graph, Template);
    }
    std::vector<std::string> ExposedReferenceKeys() const override { return Keys(); }
};
BOOST_DESCRIBE_STRUCT(TweenPositionAsset, (TweenBetweenReferences), (Template))

struct TweenTransformAsset : Engine::ClipAsset, TweenBetweenReferences {
    TweenTransformBehaviour Template;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) override {
        return Create(graph, Template);
    }
    std::vector<std::string> ExposedReferenceKeys() const override { return Keys(); }
};
BOOST_DESCRIBE_STRUCT(TweenTransformAsset, (TweenBetweenReferences), (Template))

/// The normalised linear blend of two rotations, taking the shorter way round.
glm::quat BlendRotation(const glm::quat& from, const glm::quat& to, float amount);

/// The rotation of Euler angles in degrees, turned as templates turn theirs: z, then x, then y.
glm::quat EulerRotation(const glm::vec3& degrees);

}  // namespace Zentor::Tidereach::Game
