// The base of every element of the stack UI: it keeps the element's state, plays its show and hide timelines, and
// wires its close and home buttons to the service.
//
// Show and hide: a transition is animated when the mode (given, else the state's default) is Animate and the element
// has a director and that timeline; otherwise its completion runs at once. Any show cancels a running hide, so a hide
// that was started earlier can never switch off an element that has been shown again since. An animated show or hide
// replaces whatever transition runs; a skipped show leaves a running show (and its onDone) alone. While its hide
// plays, an element lets the pointer through.
#pragma once

#include "engine/animation/PlayableDirector.h"
#include "engine/core/Fields.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"
#include "shell/ui/UiTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

class UiBase : public Engine::Component {
public:
    using Done = std::function<void()>;

    /// "_transitionDirector", "_showTimeline", "_hideTimeline" (names in the animation library), "_closeButton",
    /// "_homeButton".
    static void Describe(Engine::Fields<UiBase>& fields);

    virtual void Initialize(std::shared_ptr<UiState> state);
    /// Destroys the element's object.
    virtual void Terminate();
    virtual void Show(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {});
    /// Runs onDone, then switches the object off, once the hide has finished.
    virtual void Hide(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {});
    /// Plays the timeline on the element's director and waits its length in game time.
    virtual Commons::Task<> PlayTimeline(std::shared_ptr<const Engine::TimelineAsset> timeline, Done onDone);
    virtual void RegisterCloseButton(Engine::Button& button);
    virtual void RegisterHomeButton(Engine::Button& button);
    virtual void OnCloseButtonClicked();
    /// True while the back key must leave this element and everything around it as it is, wherever the element
    /// stands on the stack: a page the player has to read through, which an overlay above it must not lose to a
    /// stray back press.
    virtual bool HoldsBackKey() const { return false; }

    const std::shared_ptr<UiState>& State() const { return _state; }
    bool IsShowing() const { return _transition == Transition::Show && _transitionRoutine.IsRunning(); }
    bool IsHiding() const { return _transition == Transition::Hide && _transitionRoutine.IsRunning(); }

protected:
    template <class T>
    static void DescribeBase(Engine::Fields<T>& fields);

    Engine::Handle<Engine::PlayableDirector> _transitionDirector;
    std::string _showTimeline;
    std::string _hideTimeline;
    Engine::Handle<Engine::Button> _closeButton;
    Engine::Handle<Engine::Button> _homeButton;
    std::shared_ptr<UiState> _state;

private:
    enum class Transition : std::uint8_t { None, Show, Hide };

    void RunTransition(Transition kind, UiTransitionMode mode, const std::string& timelineName, Done completion);
    void StopTransition();
    void PoseAsShown(const std::string& showTimeline);
    void SetPointerBlocking(bool blocks);

    Engine::RoutineHandle _transitionRoutine;
    Transition _transition = Transition::None;
    std::vector<std::pair<Engine::Handle<Engine::Button>, Commons::Subscription>> _closeSubscriptions;
    Commons::Subscription _homeSubscription;
};

/// An element with its own state type. Initialize with a state of another type is an InvalidCastException.
template <class TState>
class UiBaseOf : public UiBase {
public:
    void Initialize(std::shared_ptr<UiState> state) override {
        auto typed = std::dynamic_pointer_cast<TState>(state);
        if (!typed) {
            throw Commons::InvalidCastException("The state given to a UI element is not of the type it expects.");
        }
        _typedState = typed;
        InitializeInternal(*typed);
        UiBase::Initialize(std::move(state));
    }

protected:
    virtual void InitializeInternal(TState& state) = 0;
    TState& TypedState() const { return *_typedState; }

private:
    std::shared_ptr<TState> _typedState;
};

template <class T>
void UiBase::DescribeBase(Engine::Fields<T>& fields) {
    fields.Add("_transitionDirector", &T::_transitionDirector)
        .Add("_showTimeline", &T::_showTimeline)
        .Add("_hideTimeline", &T::_hideTimeline)
        .Add("_closeButton", &T::_closeButton)
        .Add("_homeButton", &T::_homeButton);
}

}  // namespace Zentor::Tidereach::Game
