// Animator: runs an animator controller on its object and everything below it, at the frame's animators stage.
//
//     auto& animator = hero.AddComponent<Animator>();
//     animator.SetController(AnimationLibrary::Shared().FindController("Hero"));
//     animator.SetTrigger("HurtTrigger");   // a name the controller doesn't have is ignored
//
// Time runs on the game's scaled time, or on the named clock ClockName ("Combat"), times Speed. Parameters that
// clips key are written after the pose, so transitions see them from the next frame. Clip events are raised from
// every state that plays with some weight, as its time passes them. Works the same on UI objects: clips key their
// components' fields by name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "foundation/events/Event.h"

namespace Zentor::Engine {

template <class T>
class Fields;

class Animator : public Component {
public:
    static void Describe(Fields<Animator>& fields);  // "Controller" (a name in the library), "ClockName", "Speed"

    /// Restarts every layer in its default state with the controller's default parameters; null stops animating.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    std::string ClockName;
    float Speed = 1.0f;

    // Parameters. Unknown names, and names of another type, are ignored; getters give 0 or false for them.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    /// Whether the controller has a parameter of that name and that kind.
    bool HasParameter(std::string_view name, ParameterType type) const { return ParameterIndex(name, type) >= 0; }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    /// Out-of-range layers are ignored (weight 0 for the getter).
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    /// Jumps to the state at a normalised time, ending any cross-fade; an unknown state is ignored.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    /// Cross-fades to the state over seconds; an unknown state is ignored.
    void CrossFade(std::string_view state, float seconds, int layer = 0);

    /// The state being played (the source while cross-fading); empty info for a layer that doesn't exist.
    AnimatorStateInfo CurrentState(int layer = 0) const;
    /// The state being faded to, or nothing.
    std::optional<AnimatorStateInfo> NextState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// How far the cross-fade has come, 0 to 1; 0 when not fading.
    float TransitionProgress(int layer = 0) const;

    /// Moves the state machines on by seconds and poses at once, outside the frame (the photo studio, tests).
    void Advance(float seconds);

    /// A clip event reached during playback.
    Commons::Event<const AnimationEventData&> EventFired;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct PlayingState {
        int Index = -1;
        /// Seconds of the clip played (speed applied).
        float Time = 0.0f;
        /// Not stepped since it was entered: events at its very start are still due.
        bool Fresh = true;
    };
    struct LayerState {
        PlayingState Current;
        std::optional<PlayingState> Next;
        float TransitionDuration = 0.0f;
        float TransitionElapsed = 0.0f;
        float Weight = 1.0f;
    };
    struct Parameter {
        float Value = 0.0f;
    };

    void Frame();
    void Step(float seconds);
    void StepLayer(int layer, float seconds);
    bool TryTransitions(int layer, float previousTime);
    bool ExitTimeReached(const AnimatorController::Transition& transition, const AnimatorController::State& state,
                         float previousTime, float time, float& overshoot) const;
    bool ConditionsHold(const AnimatorController::Transition& transition) const;
    void ConsumeTriggers(const AnimatorController::Transition& transition);
    void StartTransition(int layer, const AnimatorController::Transition& transition, float elapsed);
    void Enter(int layer, int state);
    void Exit(int layer, int state, float time);
    void FireEvents(const AnimatorController::State& state, float from, float to, bool fromStart);
    void Pose();
    float StateSpeed(const AnimatorController::State& state) const;
    static float StateLength(const AnimatorController::State& state);
    AnimatorStateInfo Info(int layer, const PlayingState& playing) const;
    int ParameterIndex(std::string_view name, ParameterType type) const;
    const AnimatorController::State& StateAt(int layer, int index) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::string _controllerName;
    std::vector<Parameter> _parameters;
    std::vector<LayerState> _layers;
    /// The behaviours of each layer's states, made for this animator.
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> _behaviours;
    std::unique_ptr<AnimationPose> _pose;
    Commons::Subscription _frame;
    bool _entered = false;
    bool _stepping = false;
    std::optional<std::shared_ptr<const AnimatorController>> _pendingController;
};

}  // namespace Zentor::Engine
