/*
 * Turns pointer events into a control's look and a button's Clicked event. The handlers keep two
 * flags, hovered and pressed; State combines them with the interactable check, and ShowState
 * writes the matching tint and sprite to the target graphic. ShowState runs after each flag change
 * and again in AfterAnimation, so it must give the same result when repeated.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"

namespace Zentor::Engine {

void Selectable::OnCreated() {
    if (!TargetGraphic) {
        TargetGraphic = GetComponent<Graphic>();
    }
    ShowState();
}

bool Selectable::IsInteractable() const {
    return Interactable && GroupStateOf(GetGameObject()).Interactable;
}

SelectionState Selectable::State() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    // A press shows only while the pointer is over the control. Dragging off shows Normal, and
    // dragging back shows Pressed again, because _pressed lasts until the pointer is released or
    // the control disabled.
    if (_pressed && _hovered) {
        return SelectionState::Pressed;
    }
    return _hovered ? SelectionState::Highlighted : SelectionState::Normal;
}

Graphic* Selectable::Target() const {
    return TargetGraphic.Get();
}

void Selectable::ShowState() {
    auto* target = Target();
    if (!target) {
        return;
    }
    SelectionState state = State();
    switch (state) {
        case SelectionState::Normal:
            target->StateTint = Looks.Normal;
            break;
        case SelectionState::Highlighted:
            target->StateTint = Looks.Highlighted;
            break;
        case SelectionState::Pressed:
            target->StateTint = Looks.Pressed;
            break;
        case SelectionState::Disabled:
            target->StateTint = Looks.Disabled;
            break;
    }
    auto* image = dynamic_cast<UiImage*>(target);
    if (!image) {
        return;
    }
    std::shared_ptr<Sprite> swap;
    if (state == SelectionState::Pressed) {
        swap = Looks.PressedSprite;
    } else if (state == SelectionState::Disabled) {
        swap = Looks.DisabledSprite;
    }
    if (swap) {
        // The control's own sprite is saved on the first swap only. Going straight from pressed to
        // disabled would otherwise save the pressed sprite as its own.
        if (!_spriteSwapped) {
            _ownSprite = image->Picture;
            _spriteSwapped = true;
        }
        image->Picture = swap;
    } else if (_spriteSwapped) {
        image->Picture = _ownSprite;
        _ownSprite.reset();
        _spriteSwapped = false;
    }
}

void Selectable::AfterAnimation() {
    // Groups and Interactable are plain fields: show whatever they say now.
    ShowState();
}

// Both flags are cleared so that the control does not come back pressed or hovered when enabled
// again.
void Selectable::OnDisabled() {
    _pressed = false;
    _hovered = false;
    ShowState();
}

void Selectable::OnPointerEnter(PointerEventData& /*event*/) {
    _hovered = true;
    ShowState();
}

void Selectable::OnPointerExit(PointerEventData& /*event*/) {
    _hovered = false;
    ShowState();
}

void Selectable::OnPointerDown(PointerEventData& /*event*/) {
    // Hovered is set too, so that a press without an enter before it still shows as Pressed.
    if (IsInteractable()) {
        _pressed = true;
        _hovered = true;
    }
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData& /*event*/) {
    _pressed = false;
    ShowState();
}

void Button::Describe(Fields<Button>& fields) {
    DescribeSelectable(fields);
}

void Button::OnPointerClick(PointerEventData& /*event*/) {
    if (IsInteractable()) {
        Clicked.Raise();
    }
}

void Button::OnSubmit() {
    if (IsInteractable()) {
        Clicked.Raise();
    }
}

}  // namespace Zentor::Engine
