/*
 * Drives a two-position switch. A player's flip arrives through the toggle's ValueChanged, slides
 * the knob, recolours the switch when the slide ends and raises OnAutoToggleChanged. ChangeToggle
 * reaches the same end state from code at once and without raising that event.
 */
#include "screens/levelselect/AutoCompleteToggle.h"

namespace Zentor::Tidereach::Game {

void AutoCompleteToggle::Describe(Engine::Fields<AutoCompleteToggle>& fields) {
    fields.Add("_toggle", &AutoCompleteToggle::_toggle)
        .Add("_toggleImage", &AutoCompleteToggle::_toggleImage)
        .Add("_targetImage", &AutoCompleteToggle::_targetImage)
        .Add("_target", &AutoCompleteToggle::_target)
        .Add("_duration", &AutoCompleteToggle::_duration)
        .Add("_onPosition", &AutoCompleteToggle::_onPosition)
        .Add("_offPosition", &AutoCompleteToggle::_offPosition)
        .Add("_onColor", &AutoCompleteToggle::_onColor)
        .Add("_offColor", &AutoCompleteToggle::_offColor)
        .Add("_disableColor", &AutoCompleteToggle::_disableColor);
}

void AutoCompleteToggle::OnCreated() {
    if (auto* toggle = _toggle.Get()) {
        _valueChanged = toggle->ValueChanged.Subscribe(*this, [this](bool on) { OnChangeToggle(on); });
    }
}

void AutoCompleteToggle::OnDestroyed() {
    OnAutoToggleChanged.Clear();
}

void AutoCompleteToggle::SetIsOn(bool on) {
    if (auto* toggle = _toggle.Get()) {
        toggle->SetIsOnWithoutNotify(on);
    }
}

// A slide still running is stopped first, or it would pull the knob away again. The flag is set
// before SwitchColor, which reads it back.
void AutoCompleteToggle::ChangeToggle(bool on) {
    _knobTween.Kill();
    PlaceKnob(on);
    SetIsOn(on);
    SwitchColor();
}

void AutoCompleteToggle::PlaceKnob(bool on) {
    if (auto* knob = _target.Get()) {
        const auto& position = on ? _onPosition : _offPosition;
        knob->AnchoredPosition = glm::vec2(position.x, position.y);
    }
}

void AutoCompleteToggle::SwitchColor() {
    // Not being usable outranks on and off.
    Colour(IsInteractive() ? (IsOn() ? _onColor : _offColor) : _disableColor);
}

void AutoCompleteToggle::Colour(const Engine::Color& color) {
    if (auto* image = _toggleImage.Get()) {
        image->Tint = color;
    }
    if (auto* image = _targetImage.Get()) {
        image->Tint = color;
    }
}

// Changes the flag only; the colours follow at the next SwitchColor or ChangeToggle.
void AutoCompleteToggle::SetToggleInteractive(bool interactive) {
    if (auto* toggle = _toggle.Get()) {
        toggle->Interactable = interactive;
    }
}

void AutoCompleteToggle::OnChangeToggle(bool on) {
    // On a quick second flip the old slide ends here, and the new one starts from wherever the
    // knob is.
    _knobTween.Kill();
    if (auto* knob = _target.Get()) {
        const auto& position = on ? _onPosition : _offPosition;
        // The tween holds a handle, not a pointer, so a knob destroyed during the slide is noticed
        // and skipped.
        Engine::Handle<Engine::RectTransform> handle(*knob);
        _knobTween =
            Engine::Tweens::To([handle]() -> glm::vec2 { return handle ? handle->AnchoredPosition : glm::vec2(0.0f); },
                               [handle](const glm::vec2& value) {
                                   if (auto* live = handle.Get()) {
                                       live->AnchoredPosition = value;
                                   }
                               },
                               glm::vec2(position.x, position.y), _duration)
                .SetLink(*this)
                .OnComplete([this] { SwitchColor(); });
    } else {
        // No knob means no slide to wait for, so the colour changes at once.
        SwitchColor();
    }
    // Listeners run when the slide has begun but, with a knob, usually before the colour has
    // changed.
    OnAutoToggleChanged.Raise(on);
}

}  // namespace Zentor::Tidereach::Game
