// Slider: a value between a minimum and a maximum, shown by a fill rectangle and a handle, set by pressing or
// dragging along it when interactable. Progress bars are sliders that don't take input.
#pragma once

#include <boost/describe/enum.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Zentor::Engine {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
BOOST_DESCRIBE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable,
               public InitializePotentialDragHandler,
               public BeginDragHandler,
               public DragHandler,
               public EndDragHandler {
public:
    /// Selectable's fields and "MinValue", "MaxValue", "Value", "WholeNumbers", "Direction", "FillRect",
    /// "HandleRect".
    static void Describe(Fields<Slider>& fields);

    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    SliderDirection Direction = SliderDirection::LeftToRight;
    /// Stretched from the start to the value (its anchors are set along the slider's axis).
    Handle<RectTransform> FillRect;
    /// Placed at the value.
    Handle<RectTransform> HandleRect;

    float Value() const;
    /// Clamps (and rounds, with WholeNumbers), then tells ValueChanged when the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0 to 1.
    float NormalizedValue() const;
    /// Sets the value from a fraction of the range (tells ValueChanged).
    void SetNormalizedValue(float fraction);

    Commons::Event<float> ValueChanged;

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& /*event*/) override {}
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& /*event*/) override {}

protected:
    void AfterAnimation() override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(const PointerEventData& event);
    void UpdateVisuals();

    float _value = 0.0f;
};

}  // namespace Zentor::Engine
