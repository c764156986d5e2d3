/*
 * Keeps one raw number and derives the rest from it: reads clamp it to the range, and writes go
 * through Set, which stores the clamped result, moves the anchors of the fill and handle, and
 * raises the event. Pointer presses and drags are turned into a fraction of the track and take the
 * same path. The visuals are also refreshed after animation each time, which picks up fields
 * changed directly.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Zentor::Engine {

void Slider::Describe(Fields<Slider>& fields) {
    DescribeSelectable(fields);
    fields.Add("MinValue", &Slider::MinValue)
        .Add("MaxValue", &Slider::MaxValue)
        // Kept as given: the range may be set after it.
        .AddSetter<float>("Value", [](Slider& slider, float value) { slider._value = value; })
        .Add("WholeNumbers", &Slider::WholeNumbers)
        .Add("Direction", &Slider::Direction)
        .Add("FillRect", &Slider::FillRect)
        .Add("HandleRect", &Slider::HandleRect);
}

float Slider::Value() const {
    // Sorted first because std::clamp needs low <= high, while a range may run backwards, such as
    // 10 to 0.
    float low = std::min(MinValue, MaxValue);
    float high = std::max(MinValue, MaxValue);
    float value = std::clamp(_value, low, high);
    return WholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    // Both readings go through Value(), so raw input that clamps or rounds to the old value raises
    // nothing: with whole numbers, going from 3 to 3.2 stays silent.
    float before = Value();
    _value = value;
    float after = Value();
    _value = after;
    UpdateVisuals();
    if (notify && after != before) {
        ValueChanged.Raise(after);
    }
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below. A backwards range works: 4 in 10 to 0 gives (4 -
    // 10) / (0 - 10) = 0.6.
    if (MaxValue == MinValue) {
        return 0.0f;
    }
    return std::clamp((Value() - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(std::lerp(MinValue, MaxValue, std::clamp(fraction, 0.0f, 1.0f)));
}

void Slider::AfterAnimation() {
    Selectable::AfterAnimation();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    bool vertical = Direction == SliderDirection::BottomToTop || Direction == SliderDirection::TopToBottom;
    bool reversed = Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    float fraction = NormalizedValue();
    if (auto* fill = FillRect.Get()) {
        // Only the anchors on the slider's axis are written. At fraction 0.3, right to left, the
        // fill spans 0.7 to 1 and the handle sits at 0.7.
        fill->AnchorMin[axis] = reversed ? 1.0f - fraction : 0.0f;
        fill->AnchorMax[axis] = reversed ? 1.0f : fraction;
    }
    if (auto* handle = HandleRect.Get()) {
        float at = reversed ? 1.0f - fraction : fraction;
        handle->AnchorMin[axis] = at;
        handle->AnchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(const PointerEventData& event) {
    // Measured along the rectangle the fill or handle moves in, so that the handle ends up under the pointer.
    RectTransform* track = nullptr;
    if (auto* fill = FillRect.Get()) {
        track = fill->ParentRect();
    } else if (auto* handle = HandleRect.Get()) {
        track = handle->ParentRect();
    }
    if (!track) {
        track = &RectOf(GetGameObject());
    }
    auto local = track->ScreenToLocalPoint(event.Position);
    if (!local) {
        return;
    }
    Rect area = track->LocalRect();
    bool vertical = Direction == SliderDirection::BottomToTop || Direction == SliderDirection::TopToBottom;
    bool reversed = Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    float length = vertical ? area.Height : area.Width;
    if (length <= 0.0f) {
        return;
    }
    // With area.X = -100, a length of 200 and a local x of 50, this gives 150 / 200 = 0.75. Points
    // beyond the track are clamped by SetNormalizedValue.
    float fraction = vertical ? (local->y - area.Y) / length : (local->x - area.X) / length;
    SetNormalizedValue(reversed ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) {
        SetFromPointer(event);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& /*event*/) {}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) {
        SetFromPointer(event);
    }
}

}  // namespace Zentor::Engine
