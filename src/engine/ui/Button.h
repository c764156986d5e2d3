// Controls that the player presses: the shared look of a control's states, and the button.
//
// A control shows four looks on its target graphic: normal, highlighted (the mouse over it), pressed and disabled,
// as a tint multiplied into the graphic's own (so the game may still tint it) and optionally a sprite of its own. It
// is disabled when Interactable is off or a CanvasGroup above it is not interactable.
#pragma once

#include <memory>

#include "engine/assets/AssetRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"

namespace Zentor::Engine {

enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

/// The looks of a control.
struct ControlLooks {
    Color Normal{1.0f};
    Color Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color Disabled{0.6f, 0.6f, 0.6f, 0.5f};
    /// Swapped into a UiImage target while pressed or disabled; null keeps its sprite.
    std::shared_ptr<Sprite> PressedSprite;
    std::shared_ptr<Sprite> DisabledSprite;
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    /// "Interactable", "TargetGraphic", "NormalColor", "HighlightedColor", "PressedColor", "DisabledColor",
    /// "PressedSprite", "DisabledSprite" (asset keys).
    template <class T>
    static void DescribeSelectable(Fields<T>& fields);

    bool Interactable = true;
    /// The graphic that shows the looks; the object's own graphic when unset.
    Handle<Graphic> TargetGraphic;
    ControlLooks Looks;

    /// Interactable, and allowed by the canvas groups above.
    bool IsInteractable() const;
    SelectionState State() const;

    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void AfterAnimation() override;
    /// Shows the current state on the target graphic.
    void ShowState();

private:
    Graphic* Target() const;

    bool _hovered = false;
    bool _pressed = false;
    std::shared_ptr<Sprite> _ownSprite;
    bool _spriteSwapped = false;
};

/// A button: Clicked on a click (or a submit) while interactable.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    static void Describe(Fields<Button>& fields);

    Commons::Event<> Clicked;

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;
};

template <class T>
void Selectable::DescribeSelectable(Fields<T>& fields) {
    fields.Add("Interactable", &T::Interactable)
        .Add("TargetGraphic", &T::TargetGraphic)
        .template AddSetter<Color>("NormalColor", [](T& control, Color value) { control.Looks.Normal = value; })
        .template AddSetter<Color>("HighlightedColor",
                                   [](T& control, Color value) { control.Looks.Highlighted = value; })
        .template AddSetter<Color>("PressedColor", [](T& control, Color value) { control.Looks.Pressed = value; })
        .template AddSetter<Color>("DisabledColor", [](T& control, Color value) { control.Looks.Disabled = value; })
        .template AddSetter<AssetRef<Sprite>>(
            "PressedSprite",
            [](T& control, const AssetRef<Sprite>& sprite) { control.Looks.PressedSprite = sprite.Shared(); })
        .template AddSetter<AssetRef<Sprite>>("DisabledSprite", [](T& control, const AssetRef<Sprite>& sprite) {
            control.Looks.DisabledSprite = sprite.Shared();
        });
}

}  // namespace Zentor::Engine
