// Dialogs of the secondary UI that open and close with timelines of their own.
#pragma once

#include "engine/animation/PlayableDirector.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "shell/secondary/Dialogs.h"

#include <string>

namespace Zentor::Tidereach::Game {

/// Plays "_openTimeline" when shown and "_closeTimeline" when hidden (names in the animation library), on the
/// director of its own object. Without a close timeline a hide switches the object off; with one, the object stays
/// on for the timeline to play, and lets the pointer through meanwhile.
class DialogBase : public Engine::Component, public UISystem::IDialog {
public:
    /// "_openTimeline", "_closeTimeline".
    template <class T>
    static void DescribeDialog(Engine::Fields<T>& fields) {
        fields.Add("_openTimeline", &T::_openTimeline).Add("_closeTimeline", &T::_closeTimeline);
    }

    /// Its object's name.
    std::string Id() const override;
    void Show(UISystem::IDialog* child) override;
    void Focused() override {}
    void Unfocused(UISystem::IDialog* /*parent*/) override {}
    void Hide() override;

protected:
    /// Plays the timeline of that name when both it and the director exist; nothing otherwise.
    void PlayTimeline(const std::string& timelineName);

    std::string _openTimeline;
    std::string _closeTimeline;

private:
    Engine::PlayableDirector* Director();
    void SetTakesInput(bool takesInput);

    Engine::Handle<Engine::PlayableDirector> _timelineDirector;
    bool _directorLookedUp = false;
};

/// Shown when the connection is lost; its retry button is only logged for now.
class ConnectionLostDialog : public DialogBase {
public:
    /// "_openTimeline", "_closeTimeline", "_retryButton".
    static void Describe(Engine::Fields<ConnectionLostDialog>& fields);

protected:
    void OnCreated() override;

private:
    Engine::Handle<Engine::Button> _retryButton;
};

}  // namespace Zentor::Tidereach::Game
