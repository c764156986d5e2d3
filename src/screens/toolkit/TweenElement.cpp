/*
 * Blends controls between two captured looks as a scroll view moves. ScrollViewTweenController
 * turns its own object's screen x into a share from 0 to 1 and passes it to its living elements.
 * Each element eases the share through its curve and writes the result to its original control,
 * not to the target. The end points are read once in OnCreated, so later changes to either
 * control's layout do not move them.
 */
#include "screens/toolkit/TweenElement.h"

#include "engine/ui/Canvas.h"
#include "foundation/errors/Exceptions.h"
#include "screens/toolkit/CurveField.h"

#include <glm/common.hpp>

namespace Zentor::Tidereach::Game {

void TweenButton::Describe(Engine::Fields<TweenButton>& fields) {
    fields.Add("_original", &TweenButton::_original).Add("_target", &TweenButton::_target);
    fields.AddSetter<std::vector<glm::vec2>>("_animationCurve",
                                             [](TweenButton& element, const std::vector<glm::vec2>& keys) {
                                                 element._animationCurve = CurveFromKeys(keys);
                                             });
}

namespace TweenElementDetail {

// A missing button gives a context with a null Rect and zero size and position; Refresh stops on
// the original's null Rect.
ElementContext CaptureTweenButton(const Engine::Handle<Engine::Button>& button) {
    ElementContext context;
    if (auto* alive = button.Get()) {
        auto& rect = Engine::RectOf(alive->GetGameObject());
        context.Rect = &rect;
        context.Size = rect.Size();
        context.Position = rect.AnchoredPosition;
    }
    return context;
}

}  // namespace TweenElementDetail

void TweenButton::OnCreated() {
    _originalContext = TweenElementDetail::CaptureTweenButton(_original);
    _targetContext = TweenElementDetail::CaptureTweenButton(_target);
    // What is equal in both looks is left alone by Refresh, so other code can set it without being
    // overwritten.
    _shouldUpdateSize = _originalContext.Size != _targetContext.Size;
    _shouldTranslate = _originalContext.Position != _targetContext.Position;
}

void TweenButton::Refresh(float percentage) {
    auto* rect = _originalContext.Rect.Get();
    if (!rect) {
        return;
    }
    // The target comes first in the mix, so an eased 0 gives the target and 1 the original: a
    // target width of 200 and an original of 300 give 225 at 0.25. The mix does not clamp, so a
    // curve that leaves 0 to 1 overshoots the end points.
    float eased = _animationCurve.Evaluate(percentage);
    if (_shouldUpdateSize) {
        rect->SetSize(glm::mix(_targetContext.Size, _originalContext.Size, eased));
    }
    if (_shouldTranslate) {
        rect->AnchoredPosition = glm::mix(_targetContext.Position, _originalContext.Position, eased);
    }
}

void TweenLabel::Describe(Engine::Fields<TweenLabel>& fields) {
    fields.Add("_original", &TweenLabel::_original).Add("_target", &TweenLabel::_target);
    fields.AddSetter<std::vector<glm::vec2>>(
        "_animationCurve",
        [](TweenLabel& element, const std::vector<glm::vec2>& keys) { element._animationCurve = CurveFromKeys(keys); });
}

void TweenLabel::OnCreated() {
    // Has to be read before the first Refresh, which overwrites this very font size.
    if (auto* original = _original.Get()) {
        _originalSize = original->FontSize;
    }
    if (auto* target = _target.Get()) {
        _targetSize = target->FontSize;
    }
}

void TweenLabel::Refresh(float percentage) {
    if (auto* original = _original.Get()) {
        original->FontSize = glm::mix(_targetSize, _originalSize, _animationCurve.Evaluate(percentage));
    }
}

void ScrollViewTweenController::Describe(Engine::Fields<ScrollViewTweenController>& fields) {
    fields.Add("_scrollRect", &ScrollViewTweenController::_scrollRect)
        .Add("_leftPositionX", &ScrollViewTweenController::_leftPositionX)
        .Add("_rightPositionX", &ScrollViewTweenController::_rightPositionX)
        .Add("_elements", &ScrollViewTweenController::_elements);
}

void ScrollViewTweenController::OnCreated() {
    // PercentageAt divides by this width, so it must be above 0. Equal bounds throw, and so do the
    // defaults of 0 and 0 when the layout sets neither.
    _tweenWidth = _rightPositionX - _leftPositionX;
    if (_tweenWidth <= 0.0f) {
        throw Commons::ArgumentException("Left position can not be equal or higher than then right position",
                                         "_leftPositionX");
    }
    if (auto* scroll = _scrollRect.Get()) {
        scroll->ValueChanged.Subscribe(*this, [this](glm::vec2 /*position*/) { OnScrolled(); });
    }
}

float ScrollViewTweenController::PercentageAt(float screenX) const {
    if (screenX <= _leftPositionX) {
        return 0.0f;
    }
    if (screenX >= _rightPositionX) {
        return 1.0f;
    }
    // With bounds of 200 and 600, an x of 300 gives 100 / 400 = 0.25.
    return (screenX - _leftPositionX) / _tweenWidth;
}

void ScrollViewTweenController::OnScrolled() {
    if (_elements.empty()) {
        return;
    }
    auto& rect = Engine::RectOf(GetGameObject());
    float screenX = rect.ScreenPosition().x;
    // The bounds are written in the canvas's units, so that one layout holds at every window size.
    if (const auto* canvas = rect.GetCanvas(); canvas && canvas->ScaleFactor() > 0.0f) {
        // At a scale factor of 2, pixel 600 is unit 300.
        screenX /= canvas->ScaleFactor();
    }
    float percentage = PercentageAt(screenX);
    // Beyond either bound the share stays at exactly 0 or 1, so scrolling on out there refreshes
    // nothing. The starting value is the lowest float, which no share equals, so the first one is
    // applied.
    if (percentage == _previousPercentage) {
        return;
    }
    for (const auto& handle : _elements) {
        if (auto* element = handle.Get()) {
            element->Refresh(percentage);
        }
    }
    _previousPercentage = percentage;
}

}  // namespace Zentor::Tidereach::Game
