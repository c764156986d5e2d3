/*
 * Runs a dialog's opening and closing by switching its object on and off and playing named
 * timelines. Showing gives pointer input back, starts the open timeline and activates the object;
 * hiding deactivates it at once or leaves it on for the close timeline. The director is looked up
 * on first use and kept for later plays.
 */
#include "shell/dialogs/DialogBase.h"

#include "engine/animation/AnimationClip.h"
#include "engine/ui/Canvas.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

std::string DialogBase::Id() const {
    return GetGameObject().Name;
}

void DialogBase::Show(UISystem::IDialog* /*child*/) {
    SetTakesInput(true);
    PlayTimeline(_openTimeline);
    GetGameObject().SetActive(true);
}

void DialogBase::Hide() {
    if (_closeTimeline.empty()) {
        GetGameObject().SetActive(false);
        return;
    }
    // It stays on screen while it closes, but no longer answers the pointer.
    SetTakesInput(false);
    PlayTimeline(_closeTimeline);
}

void DialogBase::SetTakesInput(bool takesInput) {
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (!group) {
        // With no group on the object there is no pointer blocking to restore, so one is added
        // only when input has to be switched off.
        if (takesInput) {
            return;
        }
        group = &GetGameObject().AddComponent<Engine::CanvasGroup>();
    }
    group->BlocksRaycasts = takesInput;
}

Engine::PlayableDirector* DialogBase::Director() {
    // The flag remembers the lookup even when it found nothing, so an object without a director is
    // not searched again on every play.
    if (!_directorLookedUp) {
        _timelineDirector = GetComponent<Engine::PlayableDirector>();
        _directorLookedUp = true;
    }
    return _timelineDirector.Get();
}

void DialogBase::PlayTimeline(const std::string& timelineName) {
    auto* director = Director();
    if (!director || timelineName.empty()) {
        return;
    }
    if (auto timeline = Engine::AnimationLibrary::Shared().FindTimeline(timelineName)) {
        director->Play(std::move(timeline));
    }
}

void ConnectionLostDialog::Describe(Engine::Fields<ConnectionLostDialog>& fields) {
    DescribeDialog(fields);
    fields.Add("_retryButton", &ConnectionLostDialog::_retryButton);
}

void ConnectionLostDialog::OnCreated() {
    if (auto* button = _retryButton.Get()) {
        button->Clicked.Subscribe(*this, [] { Log::Instance().Info("Clicked retry!"); });
    }
}

}  // namespace Zentor::Tidereach::Game
