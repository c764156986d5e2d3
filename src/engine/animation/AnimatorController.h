// Animator controllers: the state machines that animators run, as records content writes and as the shared,
// checked form built from them.
//
// A controller has parameters (floats, ints, bools and triggers) and layers. Each layer is a state machine: states
// play a clip at a speed, and transitions lead from a state (or from any state) to another when their conditions
// hold, optionally only once the source state has played to its exit time, cross-fading over a duration. Layer 0 is
// the base; a later layer either overrides what the layers below it pose, by its weight, or adds its clips' motion
// on top (Additive: a clip's difference from its first frame). Behaviours attached to a state are told when the
// animator enters and leaves it; game code registers them by name in `StateBehaviourTypes()`.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/json/value.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/TypeRegistry.h"

namespace Zentor::Engine {

class Animator;

enum class ParameterType : std::uint8_t { Float, Int, Bool, Trigger };
BOOST_DESCRIBE_ENUM(ParameterType, Float, Int, Bool, Trigger)

struct AnimatorParameterData {
    std::string Name;
    ParameterType Type = ParameterType::Float;
    /// The starting value; for a bool or trigger, non-zero is set.
    float Default = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AnimatorParameterData, (), (Name, Type, Default))

enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
BOOST_DESCRIBE_ENUM(ConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

/// If / IfNot test a bool or trigger; the others compare a float or int parameter with Threshold.
struct TransitionConditionData {
    std::string Parameter;
    ConditionMode Mode = ConditionMode::If;
    float Threshold = 0.0f;
};
BOOST_DESCRIBE_STRUCT(TransitionConditionData, (), (Parameter, Mode, Threshold))

struct TransitionData {
    std::string To;
    std::vector<TransitionConditionData> Conditions;
    /// With an exit time the transition waits until the source state's normalised time passes ExitTime (below 1:
    /// in every loop; 1 or more: once).
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    /// The cross-fade: seconds, or a fraction of the source state's length when FixedDuration is off.
    float Duration = 0.25f;
    bool FixedDuration = true;
    /// Where the target state starts, as a fraction of its length.
    float Offset = 0.0f;
    /// For transitions from any state: whether it may restart the state it leads to.
    bool CanTransitionToSelf = false;
};
BOOST_DESCRIBE_STRUCT(TransitionData, (),
                      (To, Conditions, HasExitTime, ExitTime, Duration, FixedDuration, Offset, CanTransitionToSelf))

/// A behaviour attached to a state: a registered type name and its settings.
struct StateBehaviourData {
    std::string Type;
    boost::json::value Settings;
};
BOOST_DESCRIBE_STRUCT(StateBehaviourData, (), (Type, Settings))

struct AnimatorStateData {
    std::string Name;
    /// A clip of the controller's own, else of the animation library; empty for a state that poses nothing.
    std::string Clip;
    float Speed = 1.0f;
    /// A float parameter that multiplies Speed.
    std::string SpeedParameter;
    std::vector<TransitionData> Transitions;
    std::vector<StateBehaviourData> Behaviours;
};
BOOST_DESCRIBE_STRUCT(AnimatorStateData, (), (Name, Clip, Speed, SpeedParameter, Transitions, Behaviours))

enum class LayerBlending : std::uint8_t { Override, Additive };
BOOST_DESCRIBE_ENUM(LayerBlending, Override, Additive)

struct AnimatorLayerData {
    std::string Name;
    LayerBlending Blending = LayerBlending::Override;
    float Weight = 1.0f;
    /// The state the layer starts in; empty for the first state.
    std::string DefaultState;
    std::vector<AnimatorStateData> States;
    std::vector<TransitionData> AnyStateTransitions;
};
BOOST_DESCRIBE_STRUCT(AnimatorLayerData, (), (Name, Blending, Weight, DefaultState, States, AnyStateTransitions))

struct AnimatorControllerData {
    /// The kind of record a bundle lists it as.
    static constexpr std::string_view RecordType = "AnimatorController";

    std::string Name;
    std::vector<AnimatorParameterData> Parameters;
    std::vector<AnimatorLayerData> Layers;
    /// Clips that belong to this controller; states find other clips in the animation library.
    std::vector<AnimationClipData> Clips;
};
BOOST_DESCRIBE_STRUCT(AnimatorControllerData, (), (Name, Parameters, Layers, Clips))

/// What a state behaviour is told about the state.
struct AnimatorStateInfo {
    std::string_view Name;
    int Layer = 0;
    /// Played length over clip length: 1.5 is half-way through the second loop.
    float NormalizedTime = 0.0f;
    /// Seconds of one pass at speed 1.
    float Length = 0.0f;
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    /// When a transition into the state begins (or the animator starts in it).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state);
    /// When the transition out of the state ends.
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state);
};

/// The state behaviour types content may attach, by name.
TypeRegistry<StateMachineBehaviour>& StateBehaviourTypes();

/// A controller checked and indexed: names resolved to indices, clips to shared clips.
class AnimatorController {
public:
    struct Transition {
        int To = -1;
        std::vector<TransitionConditionData> Conditions;
        std::vector<int> ConditionParameters;
        bool HasExitTime = false;
        float ExitTime = 1.0f;
        float Duration = 0.0f;
        bool FixedDuration = true;
        float Offset = 0.0f;
        bool CanTransitionToSelf = false;
    };
    struct State {
        std::string Name;
        std::shared_ptr<const AnimationClip> Clip;
        float Speed = 1.0f;
        int SpeedParameter = -1;
        std::vector<Transition> Transitions;
        std::vector<StateBehaviourData> Behaviours;
    };
    struct Layer {
        std::string Name;
        LayerBlending Blending = LayerBlending::Override;
        float Weight = 1.0f;
        int DefaultState = 0;
        std::vector<State> States;
        std::vector<Transition> AnyStateTransitions;
    };

    /// FormatException naming the controller for an unknown state, clip, parameter or behaviour type, a condition
    /// that doesn't fit its parameter's type, a layer without states, or two parameters or states of one name.
    explicit AnimatorController(const AnimatorControllerData& data,
                                const AnimationLibrary& library = AnimationLibrary::Shared());

    const std::string& Name() const { return _name; }
    const std::vector<AnimatorParameterData>& Parameters() const { return _parameters; }
    const std::vector<Layer>& Layers() const { return _layers; }
    /// The index of the parameter of that name, or -1.
    int FindParameter(std::string_view name) const;
    /// Every clip the states play, once each.
    std::vector<std::shared_ptr<const AnimationClip>> Clips() const;

private:
    std::string _name;
    std::vector<AnimatorParameterData> _parameters;
    std::vector<Layer> _layers;
};

}  // namespace Zentor::Engine
