/*
 * Turns a pending pip in the service into at most one badge under this object, and removes the
 * badge when the button is pressed. Enabling subscribes to newly added pips and also checks at
 * once; both paths lead to the same check, which consumes the pip and clones the template.
 * _pipSignal holds the current badge and decides whether another may be made.
 */
#include "presentation/widgets/SimplePipSignalView.h"

#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/pips/PipService.h"

namespace Zentor::Tidereach::Game {

void SimplePipSignalView::Describe(Engine::Fields<SimplePipSignalView>& fields) {
    fields.Add("_pipSignalTemplate", &SimplePipSignalView::_pipSignalTemplate)
        .Add("_button", &SimplePipSignalView::_button);
}

void SimplePipSignalView::OnCreated() {
    _pipService = Commons::ServiceLocator<PipService>::TryService();
}

void SimplePipSignalView::OnEnabled() {
    if (!_pipService) {
        return;
    }
    _pipAdded.Unsubscribe();
    _pipAdded = _pipService->SimplePipsNotificationsPendingAdded.Subscribe(
        *this, [this](const auto& /*previous*/, const auto& /*current*/) { CheckShowPipSignal(); });
    // Picks up a pip added while the view was off, when nothing was subscribed.
    CheckShowPipSignal();
}

void SimplePipSignalView::OnDisabled() {
    _pipAdded.Unsubscribe();
}

void SimplePipSignalView::CheckShowPipSignal() {
    if (!_pipService) {
        return;
    }
    // Taken first: a pip that comes while a badge already shows is used up without a second badge.
    const bool pending = _pipService->ConsumeSimplePipNotification(SimplePipEnum::NewCharacterAvailableToUnlock);
    if (pending && !_pipSignal) {
        InstantiatePipSignal();
    }
}

void SimplePipSignalView::InstantiatePipSignal() {
    auto* badge = _pipSignalTemplate.Get();
    if (!badge) {
        return;
    }
    auto& copy = GetGameObject().GetWorld().Clone(*badge, &GetGameObject());
    copy.SetActive(true);
    _pipSignal = &copy;
    if (auto* button = _button.Get()) {
        _buttonClicked.Unsubscribe();
        _buttonClicked = button->Clicked.Subscribe(*this, [this] { HidePipSignal(); });
    }
}

void SimplePipSignalView::HidePipSignal() {
    _buttonClicked.Unsubscribe();
    auto* badge = _pipSignal.Get();
    // Cleared before the delayed destruction, so a pip that arrives during the delay can show a
    // new badge.
    _pipSignal.Reset();
    if (!badge) {
        return;
    }
    badge->SetActive(false);
    // The delayed call keeps a handle and looks the badge up again, because it may already be gone
    // by then.
    Engine::Handle<Engine::GameObject> dying(*badge);
    _destroy = Engine::Tweens::Delayed(DESTROY_DELAY, [dying] {
                   if (auto* object = dying.Get()) {
                       object->GetWorld().Destroy(*object);
                   }
               }).SetLink(*this);
}

}  // namespace Zentor::Tidereach::Game
