/*
 * A press starts one routine that waits out the hover delay and then marks the press as held.
 * Release, slide-off and disabling stop the routine and close an open hover. The _hovering flag
 * pairs the two events, while _held outlasts the release so that the click handler can swallow the
 * click.
 */
#include "presentation/widgets/HoverableButton.h"

namespace Zentor::Tidereach::Game {

void HoverableButton::Describe(Engine::Fields<HoverableButton>& fields) {
    DescribeSelectable(fields);
    fields.Add("_hoverDelay", &HoverableButton::_hoverDelay);
}

void HoverableButton::OnPointerDown(Engine::PointerEventData& event) {
    Button::OnPointerDown(event);
    EndHold();
    // A hold that ended without a click leaves this set; it must not swallow this press's click.
    _held = false;
    if (IsActiveAndEnabled()) {
        _hoverRoutine = StartRoutine(WaitForHover());
    }
}

void HoverableButton::OnPointerUp(Engine::PointerEventData& event) {
    Button::OnPointerUp(event);
    _hoverRoutine.Stop();
    EndHold();
}

void HoverableButton::OnPointerExit(Engine::PointerEventData& event) {
    Button::OnPointerExit(event);
    // A finger that slides off before the delay has passed has not held the button: the wait ends with it.
    _hoverRoutine.Stop();
    EndHold();
}

void HoverableButton::OnPointerClick(Engine::PointerEventData& event) {
    if (_held) {
        _held = false;
        return;
    }
    Button::OnPointerClick(event);
}

void HoverableButton::OnDisabled() {
    _hoverRoutine.Stop();
    EndHold();
    Button::OnDisabled();
}

Commons::Task<> HoverableButton::WaitForHover() {
    co_await Engine::Seconds(_hoverDelay);
    _held = true;
    _hovering = true;
    HoverStarted.Raise();
}

void HoverableButton::EndHold() {
    if (_hovering) {
        // Cleared before raising, so a second end of the same press stays silent.
        _hovering = false;
        HoverEnded.Raise();
    }
}

}  // namespace Zentor::Tidereach::Game
