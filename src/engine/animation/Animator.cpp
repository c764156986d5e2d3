/*
 * Runs a controller's state machine for one object and poses the object from it. Each frame goes
 * from Frame through Advance to Step, which moves every layer's time, fires clip events and starts
 * or ends transitions, and then to Pose, which blends the playing clips. The controller is shared
 * and only read; parameter values, layer states and behaviours live here in lists that run
 * parallel to the controller's, so SetController rebuilds them together. While a step runs, a
 * controller change is put off, because the code holds references into the current one.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "foundation/errors/ErrorReporter.h"

namespace Zentor::Engine {

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("Controller", &Animator::_controllerName)
        .Add("ClockName", &Animator::ClockName)
        .Add("Speed", &Animator::Speed);
}

void Animator::OnEnabled() {
    // The name is looked up only while there is no controller, so one set by code, and the running
    // state across switching off and on, is kept. A name not found leaves it null, and the next
    // enabling tries again.
    if (!_controller && !_controllerName.empty()) {
        SetController(AnimationLibrary::Shared().FindController(_controllerName));
    }
    _frame = GetGameObject().GetWorld().StageEvent(FrameStage::Animators).Subscribe(*this, [this] { Frame(); });
}

void Animator::OnDisabled() {
    _frame.Unsubscribe();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (_stepping) {
        // A behaviour or event handler swaps the controller: the layers being stepped must stay until the step ends.
        _pendingController = std::move(controller);
        return;
    }
    _controller = std::move(controller);
    _parameters.clear();
    _layers.clear();
    _behaviours.clear();
    _entered = false;
    // The old pose has bindings keyed by the old controller's clips, so it goes with them.
    _pose.reset();
    if (!_controller) {
        return;
    }
    // Values are stored by the parameter's index in the controller, the same index that conditions
    // and speed parameters use.
    for (const auto& parameter : _controller->Parameters()) {
        _parameters.push_back({parameter.Default});
    }
    for (const auto& layer : _controller->Layers()) {
        LayerState state;
        state.Current.Index = layer.DefaultState;
        state.Weight = layer.Weight;
        _layers.push_back(state);
        // Behaviours are listed by layer, then by state, since Enter and Exit index them that way;
        // a state without any still gets its empty list.
        auto& made = _behaviours.emplace_back();
        for (const auto& stateData : layer.States) {
            auto& list = made.emplace_back();
            for (const auto& behaviour : stateData.Behaviours) {
                list.push_back(StateBehaviourTypes().Create(behaviour.Type, behaviour.Settings));
            }
        }
    }
    // Curves that key a parameter arrive here during Pose, after the step, so transitions see the
    // value in the next step. Names that aren't float parameters are ignored.
    _pose = std::make_unique<AnimationPose>(GetGameObject(), [this](std::string_view name, float value) {
        if (int index = ParameterIndex(name, ParameterType::Float); index >= 0) {
            _parameters[static_cast<std::size_t>(index)].Value = value;
        }
    });
}

// ---- parameters ----

int Animator::ParameterIndex(std::string_view name, ParameterType type) const {
    // No controller, an unknown name and a parameter of another type all give -1. Setters then do
    // nothing, and getters return false or 0.
    if (!_controller) {
        return -1;
    }
    int index = _controller->FindParameter(name);
    if (index < 0 || _controller->Parameters()[static_cast<std::size_t>(index)].Type != type) {
        return -1;
    }
    return index;
}

// The trigger stays set until a transition that tests it starts, or ResetTrigger clears it.
// Setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
    if (int index = ParameterIndex(name, ParameterType::Trigger); index >= 0) {
        _parameters[static_cast<std::size_t>(index)].Value = 1.0f;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (int index = ParameterIndex(name, ParameterType::Trigger); index >= 0) {
        _parameters[static_cast<std::size_t>(index)].Value = 0.0f;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int index = ParameterIndex(name, ParameterType::Bool); index >= 0) {
        _parameters[static_cast<std::size_t>(index)].Value = value ? 1.0f : 0.0f;
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int index = ParameterIndex(name, ParameterType::Int); index >= 0) {
        // All parameter types share one float value, which holds whole numbers exactly up to
        // 16777216.
        _parameters[static_cast<std::size_t>(index)].Value = static_cast<float>(value);
    }
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int index = ParameterIndex(name, ParameterType::Float); index >= 0) {
        _parameters[static_cast<std::size_t>(index)].Value = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    int index = ParameterIndex(name, ParameterType::Bool);
    return index >= 0 && _parameters[static_cast<std::size_t>(index)].Value != 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    int index = ParameterIndex(name, ParameterType::Int);
    return index >= 0 ? static_cast<int>(_parameters[static_cast<std::size_t>(index)].Value) : 0;
}

float Animator::GetFloat(std::string_view name) const {
    int index = ParameterIndex(name, ParameterType::Float);
    return index >= 0 ? _parameters[static_cast<std::size_t>(index)].Value : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    // Looks at the name alone: a parameter can exist here and still be missed by a getter of
    // another type.
    return _controller && _controller->FindParameter(name) >= 0;
}

// ---- layers and states ----

void Animator::SetLayerWeight(int layer, float weight) {
    // Pose gives layer 0 full weight whatever is stored here. The value is kept as given and
    // clamped to 0 to 1 only when the layer is blended.
    if (layer >= 0 && layer < LayerCount()) {
        _layers[static_cast<std::size_t>(layer)].Weight = weight;
    }
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? _layers[static_cast<std::size_t>(layer)].Weight : 0.0f;
}

// Does no checks: there must be a controller, and both indices must be in range.
const AnimatorController::State& Animator::StateAt(int layer, int index) const {
    return _controller->Layers()[static_cast<std::size_t>(layer)].States[static_cast<std::size_t>(index)];
}

float Animator::StateLength(const AnimatorController::State& state) {
    // A state without a clip counts as one second long, so that exit times still mean something.
    return state.Clip && state.Clip->Length() > 0.0f ? state.Clip->Length() : 1.0f;
}

float Animator::StateSpeed(const AnimatorController::State& state) const {
    float speed = state.Speed;
    // A negative index means no speed parameter. Otherwise the two multiply: speed 1.5 with a
    // parameter of 2 plays at 3, and a negative product runs time backwards.
    if (state.SpeedParameter >= 0) {
        speed *= _parameters[static_cast<std::size_t>(state.SpeedParameter)].Value;
    }
    return speed;
}

AnimatorStateInfo Animator::Info(int layer, const PlayingState& playing) const {
    AnimatorStateInfo info;
    info.Layer = layer;
    if (playing.Index < 0) {
        return info;
    }
    const auto& state = StateAt(layer, playing.Index);
    info.Name = state.Name;
    info.Length = StateLength(state);
    // Time isn't wrapped, so the whole part counts loops: 2.5 seconds into a 2 second clip is
    // 1.25. StateLength is above zero, so the division holds.
    info.NormalizedTime = playing.Time / info.Length;
    return info;
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    return Info(layer, _layers[static_cast<std::size_t>(layer)].Current);
}

std::optional<AnimatorStateInfo> Animator::NextState(int layer) const {
    if (layer < 0 || layer >= LayerCount() || !_layers[static_cast<std::size_t>(layer)].Next) {
        return std::nullopt;
    }
    return Info(layer, *_layers[static_cast<std::size_t>(layer)].Next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[static_cast<std::size_t>(layer)].Next.has_value();
}

float Animator::TransitionProgress(int layer) const {
    if (!IsInTransition(layer)) {
        return 0.0f;
    }
    const auto& state = _layers[static_cast<std::size_t>(layer)];
    // A transition without duration counts as complete, which also avoids dividing by zero.
    return state.TransitionDuration > 0.0f ? std::min(1.0f, state.TransitionElapsed / state.TransitionDuration) : 1.0f;
}

namespace AnimatorStates {

// The first state of that name wins. The caller checks the layer index.
int FindState(const AnimatorController& controller, int layer, std::string_view name) {
    const auto& states = controller.Layers()[static_cast<std::size_t>(layer)].States;
    for (std::size_t index = 0; index < states.size(); ++index) {
        if (states[index].Name == name) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

}  // namespace AnimatorStates

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer < 0 || layer >= LayerCount()) {
        return;
    }
    int index = AnimatorStates::FindState(*_controller, layer, state);
    if (index < 0) {
        return;
    }
    auto& playing = _layers[static_cast<std::size_t>(layer)];
    // A fade under way is closed first: its source exits and its target becomes current, to exit
    // in turn below. Both states' behaviours so hear that they ended.
    if (playing.Next) {
        Exit(layer, playing.Current.Index, playing.Current.Time);
        playing.Current = *playing.Next;
        playing.Next.reset();
    }
    Exit(layer, playing.Current.Index, playing.Current.Time);
    // The start is a fraction of the state's length: 0.5 in a 2 second state is 1 second. The last
    // value marks it fresh, so events lying exactly there still fire in the next step.
    playing.Current = {index, normalizedTime * StateLength(StateAt(layer, index)), true};
    Enter(layer, index);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    if (layer < 0 || layer >= LayerCount()) {
        return;
    }
    int index = AnimatorStates::FindState(*_controller, layer, state);
    if (index < 0) {
        return;
    }
    AnimatorController::Transition transition;
    transition.To = index;
    // Zero or negative seconds switch at once, because StartTransition completes a fade whose
    // elapsed time has reached its duration.
    transition.Duration = std::max(0.0f, seconds);
    StartTransition(layer, transition, 0.0f);
}

// The state entered must already be in its layer: as Next when a fade starts, as Current after
// Play. The info is taken from there, Next first.
void Animator::Enter(int layer, int state) {
    auto info =
        Info(layer,
             _layers[static_cast<std::size_t>(layer)].Next.value_or(_layers[static_cast<std::size_t>(layer)].Current));
    for (auto& behaviour : _behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)]) {
        behaviour->OnStateEnter(*this, info);
    }
}

// The time is passed in so that behaviours learn how far the state had got when it was left.
void Animator::Exit(int layer, int state, float time) {
    auto info = Info(layer, {state, time, false});
    for (auto& behaviour : _behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)]) {
        behaviour->OnStateExit(*this, info);
    }
}

// ---- transitions ----

bool Animator::ConditionsHold(const AnimatorController::Transition& transition) const {
    // Every condition must hold, and a transition without conditions passes. ConditionParameters
    // runs parallel to Conditions and gives the index of each one's parameter.
    for (std::size_t index = 0; index < transition.Conditions.size(); ++index) {
        const auto& condition = transition.Conditions[index];
        float value = _parameters[static_cast<std::size_t>(transition.ConditionParameters[index])].Value;
        bool holds = false;
        switch (condition.Mode) {
            case ConditionMode::If:
                holds = value != 0.0f;
                break;
            case ConditionMode::IfNot:
                holds = value == 0.0f;
                break;
            case ConditionMode::Greater:
                holds = value > condition.Threshold;
                break;
            case ConditionMode::Less:
                holds = value < condition.Threshold;
                break;
            case ConditionMode::Equals:
                holds = value == condition.Threshold;
                break;
            case ConditionMode::NotEqual:
                holds = value != condition.Threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Only triggers this transition tests are cleared, and only once it starts, so a trigger waits
// while an exit time holds the transition back.
void Animator::ConsumeTriggers(const AnimatorController::Transition& transition) {
    for (int parameter : transition.ConditionParameters) {
        if (_controller->Parameters()[static_cast<std::size_t>(parameter)].Type == ParameterType::Trigger) {
            _parameters[static_cast<std::size_t>(parameter)].Value = 0.0f;
        }
    }
}

bool Animator::ExitTimeReached(const AnimatorController::Transition& transition, const AnimatorController::State& state,
                               float previousTime, float time, float& overshoot) const {
    overshoot = 0.0f;
    if (!transition.HasExitTime) {
        return true;
    }
    // Times are compared in lengths of the state. The step must cross the exit point, not just lie
    // past it; when the conditions fail at the crossing, an exit time of 1 or more is missed,
    // while one below 1 comes up again a length later.
    float length = StateLength(state);
    float before = previousTime / length;
    float now = time / length;
    float exit = transition.ExitTime;
    float crossing = 0.0f;
    if (exit < 1.0f) {
        // Below 1 the exit time comes round again in every loop.
        float passesBefore = std::floor(before - exit);
        float passesNow = std::floor(now - exit);
        // With exit 0.75, before 1.70 and now 1.80, the floors go from 0 to 1 and the crossing is
        // at 1.75. The test on now keeps out rises of the floor at negative times, before the
        // first pass.
        if (now < exit || passesNow <= passesBefore) {
            return false;
        }
        crossing = exit + passesNow;
    } else {
        if (!(before < exit && exit <= now)) {
            return false;
        }
        crossing = exit;
    }
    float speed = std::abs(StateSpeed(state));
    // Turns the excess back into seconds: 0.05 of a 2 second state at speed 1 is 0.1 seconds. At
    // speed 0 there is nothing to divide by, so it stays 0.
    overshoot = speed > 0.0f ? (now - crossing) * length / speed : 0.0f;
    return true;
}

// Any-state transitions go before the state's own, each in listed order, and the first that passes
// is the only one started in this step. StepLayer calls this only when no fade was under way.
bool Animator::TryTransitions(int layer, float previousTime) {
    const auto& layerData = _controller->Layers()[static_cast<std::size_t>(layer)];
    auto& playing = _layers[static_cast<std::size_t>(layer)];
    const auto& state = StateAt(layer, playing.Current.Index);
    for (const auto& transition : layerData.AnyStateTransitions) {
        // Without this a lasting condition, such as a bool left on, would restart the current
        // state again and again.
        if (transition.To == playing.Current.Index && !transition.CanTransitionToSelf) {
            continue;
        }
        float overshoot = 0.0f;
        if (ExitTimeReached(transition, state, previousTime, playing.Current.Time, overshoot) &&
            ConditionsHold(transition)) {
            StartTransition(layer, transition, overshoot);
            return true;
        }
    }
    for (const auto& transition : state.Transitions) {
        float overshoot = 0.0f;
        if (ExitTimeReached(transition, state, previousTime, playing.Current.Time, overshoot) &&
            ConditionsHold(transition)) {
            StartTransition(layer, transition, overshoot);
            return true;
        }
    }
    return false;
}

// elapsed is the time by which the step ran past the exit point. Both the target's clock and the
// fade start with it, so that the timing doesn't depend on the frame length.
void Animator::StartTransition(int layer, const AnimatorController::Transition& transition, float elapsed) {
    ConsumeTriggers(transition);
    auto& playing = _layers[static_cast<std::size_t>(layer)];
    if (playing.Next) {
        // A new fade replaces one under way: what was being faded to becomes the source.
        Exit(layer, playing.Current.Index, playing.Current.Time);
        playing.Current = *playing.Next;
        playing.Next.reset();
    }
    const auto& source = StateAt(layer, playing.Current.Index);
    const auto& target = StateAt(layer, transition.To);
    // A duration that isn't fixed is a fraction of the source's length: 0.25 of a 2 second state
    // is 0.5 seconds. The offset is a fraction of the target's length.
    float duration = transition.FixedDuration ? transition.Duration : transition.Duration * StateLength(source);
    float start = transition.Offset * StateLength(target);
    // With a target 2 seconds long, offset 0.5, speed 1 and elapsed 0.1, the target starts at 1.1
    // seconds.
    playing.Next = PlayingState{transition.To, start + elapsed * StateSpeed(target), true};
    playing.TransitionDuration = duration;
    playing.TransitionElapsed = elapsed;
    Enter(layer, transition.To);
    // The overshoot may already cover the whole fade, and does so for a duration of 0; the target
    // then takes over at once.
    if (elapsed >= duration) {
        Exit(layer, playing.Current.Index, playing.Current.Time);
        playing.Current = *playing.Next;
        playing.Next.reset();
    }
}

// ---- stepping ----

void Animator::FireEvents(const AnimatorController::State& state, float from, float to, bool fromStart) {
    if (!state.Clip) {
        return;
    }
    // The list is complete before the first handler runs. A state playing backwards fires nothing,
    // as EventsBetween returns no events for a falling time.
    for (const auto& event : state.Clip->EventsBetween(from, to, fromStart)) {
        EventFired.Raise(event);
    }
}

void Animator::StepLayer(int layer, float seconds) {
    auto& playing = _layers[static_cast<std::size_t>(layer)];
    const auto& current = StateAt(layer, playing.Current.Index);
    float previous = playing.Current.Time;
    // Fresh is read and cleared before events fire, so an event at exactly the start time is taken
    // in the first step and not again in the next. The new time is stored by then too, so a
    // handler that asks for the state sees it.
    bool currentFresh = playing.Current.Fresh;
    playing.Current.Time += seconds * StateSpeed(current);
    playing.Current.Fresh = false;
    FireEvents(current, previous, playing.Current.Time, currentFresh);
    // During a fade both states keep running and firing events, each at its own speed, while the
    // fade itself counts plain seconds.
    if (playing.Next) {
        const auto& next = StateAt(layer, playing.Next->Index);
        float nextPrevious = playing.Next->Time;
        bool nextFresh = playing.Next->Fresh;
        playing.Next->Time += seconds * StateSpeed(next);
        playing.Next->Fresh = false;
        FireEvents(next, nextPrevious, playing.Next->Time, nextFresh);
        playing.TransitionElapsed += seconds;
        if (playing.TransitionElapsed >= playing.TransitionDuration) {
            Exit(layer, playing.Current.Index, playing.Current.Time);
            playing.Current = *playing.Next;
            playing.Next.reset();
        }
        // No transition is tried in a step that began with a fade, so the controller's own
        // transitions don't interrupt one; Play and CrossFade can.
        return;
    }
    // The time before this step goes along so that a crossed exit point can be told from one
    // passed long ago.
    TryTransitions(layer, previous);
}

void Animator::Step(float seconds) {
    _stepping = true;
    // Default states are entered in the first step rather than in SetController, and on all layers
    // before any layer moves.
    if (!_entered) {
        _entered = true;
        for (int layer = 0; layer < LayerCount(); ++layer) {
            Enter(layer, _layers[static_cast<std::size_t>(layer)].Current.Index);
        }
    }
    // A handler or behaviour may destroy the animator, so this is asked again before every layer.
    for (int layer = 0; layer < LayerCount() && !IsDestroyed(); ++layer) {
        StepLayer(layer, seconds);
    }
    _stepping = false;
}

// Needs the pose that SetController builds along with a controller. Layers go in order, since each
// blends over the result of those below it.
void Animator::Pose() {
    _pose->Begin();
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const auto& playing = _layers[static_cast<std::size_t>(layer)];
        const auto& data = _controller->Layers()[static_cast<std::size_t>(layer)];
        _pose->BeginLayer(data.Blending, layer == 0 ? 1.0f : playing.Weight);
        float progress = TransitionProgress(layer);
        const auto& current = StateAt(layer, playing.Current.Index);
        if (current.Clip) {
            // The two weights of a fade add up to 1. When one state has no clip, the other covers
            // only its share, and the rest comes from the layers below or the rest pose.
            _pose->Sample(*current.Clip, playing.Current.Time, 1.0f - progress);
        }
        if (playing.Next) {
            const auto& next = StateAt(layer, playing.Next->Index);
            if (next.Clip) {
                _pose->Sample(*next.Clip, playing.Next->Time, progress);
            }
        }
        _pose->EndLayer();
    }
    _pose->Apply();
}

void Animator::Advance(float seconds) {
    if (!_controller) {
        return;
    }
    Step(seconds);
    // Tests whether a change is waiting, not whether it holds a controller, so a null one waiting
    // here removes the current one. The new controller is first stepped and posed in the next
    // call.
    if (_pendingController) {
        auto controller = std::move(*_pendingController);
        _pendingController.reset();
        SetController(std::move(controller));
        return;
    }
    // A handler may have destroyed the animator during the step, and then nothing more is posed.
    if (_controller && !IsDestroyed()) {
        Pose();
    }
}

void Animator::Frame() {
    try {
        auto& world = GetGameObject().GetWorld();
        // An empty name means the world's own time; otherwise the named clock decides how fast
        // time passes. Speed multiplies either.
        double delta = ClockName.empty() ? world.Time().DeltaTime : world.Clocks().Get(ClockName).DeltaTime;
        Advance(static_cast<float>(delta) * Speed);
    } catch (...) {
        // An exception leaves Step before it clears this flag; left set, it would make
        // SetController only put its argument aside.
        _stepping = false;
        Commons::ReportError(std::current_exception(), "Animator");
    }
}

}  // namespace Zentor::Engine
