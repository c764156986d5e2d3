/*
 * Turns the controller records that content writes into the checked, index-based form that
 * animators share. The constructor checks parameter names, builds the controller's own clips, then
 * has a builder convert each layer, its states and their transitions in turn. Names are looked up
 * in the raw record, and because the built lists keep the record's order, the indices found there
 * stay valid afterwards. Any mismatch throws a FormatException, so a half-built controller never
 * reaches a caller.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <set>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

// Both hooks do nothing by default, so a behaviour overrides just the one it needs.
void StateMachineBehaviour::OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
void StateMachineBehaviour::OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}

// The registry is created on the first call, so code that registers types during static
// initialisation can use it whatever the order. A type has to be registered before a controller
// naming it is built, because the build checks for it.
TypeRegistry<StateMachineBehaviour>& StateBehaviourTypes() {
    static TypeRegistry<StateMachineBehaviour> types;
    return types;
}

namespace AnimatorControllerBuild {

// Holds references to the record and library, so both must outlive it; the constructor keeps it as
// a local for that reason.
struct Builder {
    const AnimatorControllerData& Data;
    const AnimationLibrary& Library;
    std::vector<std::shared_ptr<const AnimationClip>> OwnClips;

    [[noreturn]] void Fail(const std::string& reason) const {
        throw Commons::FormatException("The animator controller '" + Data.Name + "': " + reason);
    }

    // Gives -1 for an unknown name and leaves the error to the caller, which can say where the
    // name was used.
    int Parameter(std::string_view name) const {
        for (std::size_t index = 0; index < Data.Parameters.size(); ++index) {
            if (Data.Parameters[index].Name == name) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }

    // The controller's own clips come first, so one of them hides a library clip of the same name.
    // OwnClips must be filled before any state is built.
    std::shared_ptr<const AnimationClip> Clip(const std::string& name) const {
        for (const auto& clip : OwnClips) {
            if (clip->Name() == name) {
                return clip;
            }
        }
        auto found = Library.FindClip(name);
        if (!found) {
            Fail("no clip named '" + name + "'.");
        }
        return found;
    }

    // Searches the record rather than the built states, so a transition can lead to a state listed
    // later in the layer, or to its own.
    static int StateIndex(const AnimatorLayerData& layer, std::string_view name) {
        for (std::size_t index = 0; index < layer.States.size(); ++index) {
            if (layer.States[index].Name == name) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }

    void CheckCondition(const TransitionConditionData& condition, int parameter) const {
        if (parameter < 0) {
            Fail("a transition tests the unknown parameter '" + condition.Parameter + "'.");
        }
        auto type = Data.Parameters[static_cast<std::size_t>(parameter)].Type;
        bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
        bool test = condition.Mode == ConditionMode::If || condition.Mode == ConditionMode::IfNot;
        bool equality = condition.Mode == ConditionMode::Equals || condition.Mode == ConditionMode::NotEqual;
        // Bools and triggers take just If and IfNot, numbers just the other modes. Greater on a
        // bool fails as flag is true and test false; Equals on a float passes that first part but
        // fails the second, while Equals on an int is accepted.
        if (flag != test || (equality && type == ParameterType::Float)) {
            Fail("a condition on '" + condition.Parameter + "' does not fit the parameter's type.");
        }
    }

    AnimatorController::Transition Transition(const AnimatorLayerData& layer, const TransitionData& data) const {
        AnimatorController::Transition transition;
        transition.To = StateIndex(layer, data.To);
        if (transition.To < 0) {
            Fail("a transition leads to the unknown state '" + data.To + "'.");
        }
        // Written as a negated comparison so that NaN is rejected too; zero is allowed.
        if (!(data.Duration >= 0.0f)) {
            Fail("a transition to '" + data.To + "' has a negative duration.");
        }
        transition.Conditions = data.Conditions;
        for (const auto& condition : data.Conditions) {
            int parameter = Parameter(condition.Parameter);
            CheckCondition(condition, parameter);
            // Stays parallel to Conditions: entry i is the parameter index for condition i.
            transition.ConditionParameters.push_back(parameter);
        }
        transition.HasExitTime = data.HasExitTime;
        transition.ExitTime = data.ExitTime;
        transition.Duration = data.Duration;
        transition.FixedDuration = data.FixedDuration;
        transition.Offset = data.Offset;
        transition.CanTransitionToSelf = data.CanTransitionToSelf;
        return transition;
    }

    AnimatorController::State State(const AnimatorLayerData& layer, const AnimatorStateData& data) const {
        AnimatorController::State state;
        state.Name = data.Name;
        if (!data.Clip.empty()) {
            // A state without a clip name keeps a null clip, which users of the state must expect.
            state.Clip = Clip(data.Clip);
        }
        state.Speed = data.Speed;
        if (!data.SpeedParameter.empty()) {
            state.SpeedParameter = Parameter(data.SpeedParameter);
            if (state.SpeedParameter < 0 ||
                Data.Parameters[static_cast<std::size_t>(state.SpeedParameter)].Type != ParameterType::Float) {
                Fail("the state '" + data.Name + "' takes its speed from '" + data.SpeedParameter +
                     "', which is no float parameter.");
            }
        }
        for (const auto& transition : data.Transitions) {
            state.Transitions.push_back(Transition(layer, transition));
        }
        for (const auto& behaviour : data.Behaviours) {
            // Checks just the type name; the settings are copied on as they are.
            if (!StateBehaviourTypes().Contains(behaviour.Type)) {
                Fail("the state '" + data.Name + "' has a behaviour of the unknown type '" + behaviour.Type + "'.");
            }
        }
        state.Behaviours = data.Behaviours;
        return state;
    }

    AnimatorController::Layer Layer(const AnimatorLayerData& data) const {
        if (data.States.empty()) {
            Fail("the layer '" + data.Name + "' has no states.");
        }
        std::set<std::string, std::less<>> names;
        AnimatorController::Layer layer;
        layer.Name = data.Name;
        layer.Blending = data.Blending;
        layer.Weight = data.Weight;
        for (const auto& state : data.States) {
            // Names must be unique because StateIndex returns the first match, which would leave a
            // second state of that name unreachable by name.
            if (!names.insert(state.Name).second) {
                Fail("the layer '" + data.Name + "' has two states named '" + state.Name + "'.");
            }
            layer.States.push_back(State(data, state));
        }
        // Index 0 is valid here because a layer without states was refused above. An unknown name
        // gives -1 and fails below.
        layer.DefaultState = data.DefaultState.empty() ? 0 : StateIndex(data, data.DefaultState);
        if (layer.DefaultState < 0) {
            Fail("the layer '" + data.Name + "' starts in the unknown state '" + data.DefaultState + "'.");
        }
        for (const auto& transition : data.AnyStateTransitions) {
            layer.AnyStateTransitions.push_back(Transition(data, transition));
        }
        return layer;
    }
};

}  // namespace AnimatorControllerBuild

AnimatorController::AnimatorController(const AnimatorControllerData& data, const AnimationLibrary& library)
    : _name(data.Name), _parameters(data.Parameters) {
    // The clip list starts empty and is filled below, before the layers that look clips up in it.
    AnimatorControllerBuild::Builder builder{data, library, {}};
    std::set<std::string, std::less<>> names;
    for (const auto& parameter : data.Parameters) {
        if (!names.insert(parameter.Name).second) {
            builder.Fail("two parameters are named '" + parameter.Name + "'.");
        }
    }
    for (const auto& clip : data.Clips) {
        builder.OwnClips.push_back(std::make_shared<const AnimationClip>(clip));
    }
    for (const auto& layer : data.Layers) {
        _layers.push_back(builder.Layer(layer));
    }
}

// The index also fits the ConditionParameters and SpeedParameter values, since _parameters copies
// the record's list in order.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t index = 0; index < _parameters.size(); ++index) {
        if (_parameters[index].Name == name) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Compares clips by pointer, not name, and lists them in order of first use. Own clips that no
// state plays are left out.
std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::Clips() const {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const auto& layer : _layers) {
        for (const auto& state : layer.States) {
            if (state.Clip && std::find(clips.begin(), clips.end(), state.Clip) == clips.end()) {
                clips.push_back(state.Clip);
            }
        }
    }
    return clips;
}

}  // namespace Zentor::Engine
