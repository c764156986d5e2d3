/*
 * Runs a ring of panels that can be swiped, tapped or moved on by a call. The visible motion comes
 * from shifting one holder: SetCurrentPanels centres it on an index and lays the neighbours one
 * width to each side, Drag shifts it, and Drop or ForceGoToNextPanel starts a slide. When the
 * slide completes, SetCurrentPanels runs again for the new index and returns the holder to zero.
 * While _waitingForAnimation is set, drags and further slides are ignored. The dots below are
 * matched to the panels by position.
 */
#include "screens/carousel/CarouselPanelView.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "foundation/time/DateTimeProvider.h"

#include <algorithm>
#include <cmath>

namespace Zentor::Tidereach::Game {

void CarouselIndicatorView::Describe(Engine::Fields<CarouselIndicatorView>& fields) {
    fields.Add("_indicator", &CarouselIndicatorView::_indicator)
        .Add("_background", &CarouselIndicatorView::_background);
}

void CarouselIndicatorView::ShowIndicator(bool show) {
    // SetIndicator calls this on each dot every time, so an unchanged state returns here and does
    // not restart the scaling.
    if (show == _isShowing || !_indicator) {
        return;
    }
    _isShowing = show;
    // The earlier tween has to go first, or two tweens would write the same scale.
    _scale.Kill();
    const glm::vec3 scale = show ? glm::vec3(1.0f) : glm::vec3(0.0f);
    _scale = Engine::Tweens::Scale(_indicator->GetTransform(), scale, ANIMATION_TIME).SetLink(*this);
}

// Leaves _isShowing and the scale alone, so a dot that is hidden and shown again still knows its
// state.
void CarouselIndicatorView::ShowGraphics(bool show) {
    for (const auto& part : {_indicator, _background}) {
        if (auto* rect = part.Get()) {
            rect->GetGameObject().SetActive(show);
        }
    }
}

void CarouselPanelView::Describe(Engine::Fields<CarouselPanelView>& fields) {
    fields.Add("_pixelAmountToConsiderSwipe", &CarouselPanelView::_pixelAmountToConsiderSwipe)
        .Add("_panelsHolder", &CarouselPanelView::_panelsHolder)
        .Add("_indexIndicatorTemplate", &CarouselPanelView::_indexIndicatorTemplate);
}

void CarouselPanelView::Start() {
    SetCurrentPanels(0);
    SetIndicator(0);
}

void CarouselPanelView::AddPanel(Engine::RectTransform& panel, std::string identifier) {
    // Clears any offset, rotation or scale the panel brought along. Its parent is not changed
    // here, so it must already sit under the holder to move with it.
    panel.AnchoredPosition = glm::vec2(0.0f);
    panel.GetTransform().LocalRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    panel.GetTransform().LocalScale = glm::vec3(1.0f);
    _panels.push_back({Engine::Handle<Engine::RectTransform>(panel), std::move(identifier)});
    // A new panel can change the neighbours: with two panels the one before index 0 is index 1,
    // with three it is index 2.
    SetCurrentPanels(_carouselIndex);
    // The new dot must exist before SetIndicator runs, because the dots appear only from the
    // second one on.
    CreateIndicator();
    SetIndicator(_carouselIndex);
}

void CarouselPanelView::RemovePanel(const std::string& identifier) {
    // Finds the first panel with that identifier; if several share it, the others stay.
    auto found = std::ranges::find(_panels, identifier, &Panel::Identifier);
    if (found == _panels.end()) {
        return;
    }
    if (auto* rect = found->Rect.Get()) {
        GetGameObject().GetWorld().Destroy(rect->GetGameObject());
    }
    _panels.erase(found);
    // Which dot goes does not matter: SetIndicator below assigns the remaining ones anew by
    // position.
    RemoveIndicator();
    // A slide that was under way would land on a panel that may be gone: lay out what is left at once instead.
    StopSlide();
    if (_panels.empty()) {
        // SetCurrentPanels returns at once for an empty list, so the index and the three handles
        // are reset here.
        _carouselIndex = 0;
        _currentPanel.Reset();
        _nextPanel.Reset();
        _previousPanel.Reset();
    } else {
        // Keeps the index in range: at index 2 of three panels, a removal leaves two and the index
        // becomes 1.
        SetCurrentPanels(std::min(_carouselIndex, static_cast<int>(_panels.size()) - 1));
    }
    SetIndicator(_carouselIndex);
}

int CarouselPanelView::GetNextIndex() const {
    const int next = _carouselIndex + 1;
    return next < static_cast<int>(_panels.size()) ? next : 0;
}

// Wraps backwards: with four panels index 0 leads to 3. With no panels it gives -1, which PanelAt
// answers with null.
int CarouselPanelView::GetPreviousIndex() const {
    const int previous = _carouselIndex - 1;
    return previous < 0 ? static_cast<int>(_panels.size()) - 1 : previous;
}

Engine::RectTransform* CarouselPanelView::PanelAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_panels.size())) {
        return nullptr;
    }
    return _panels[static_cast<std::size_t>(index)].Rect.Get();
}

// The offset is the neighbour's own width: a next panel 800 wide sits at x 800, and a missing one
// gives 0.
glm::vec2 CarouselPanelView::NextPanelPosition() const {
    auto* next = _nextPanel.Get();
    return {next ? next->Size().x : 0.0f, 0.0f};
}

glm::vec2 CarouselPanelView::PreviousPanelPosition() const {
    auto* previous = _previousPanel.Get();
    return {previous ? -previous->Size().x : 0.0f, 0.0f};
}

void CarouselPanelView::SetCurrentPanels(int index) {
    if (_panels.empty() || !_panelsHolder) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(_panels.size()) - 1);
    for (const auto& panel : _panels) {
        if (auto* rect = panel.Rect.Get()) {
            rect->GetGameObject().SetActive(false);
        }
    }
    // Stamped here as well as in Drag, so the time since the last interaction also starts over
    // when a slide lands.
    _lastInteractionTimer = Commons::DateTimeProvider::UtcNow();
    _waitingForAnimation = false;
    _carouselIndex = index;
    const bool single = _panels.size() <= 1;
    _currentPanel = PanelAt(index);
    _nextPanel = single ? PanelAt(0) : PanelAt(GetNextIndex());
    _previousPanel = single ? PanelAt(0) : PanelAt(GetPreviousIndex());
    for (const auto& panel : {_currentPanel, _nextPanel, _previousPanel}) {
        if (auto* rect = panel.Get()) {
            rect->GetGameObject().SetActive(true);
        }
    }
    // After a slide to the next panel of width 800 the holder stands at -800 and that panel at
    // 800, which is the centre on screen. Setting both to 0 within this call keeps the picture
    // still.
    _panelsHolder->AnchoredPosition = glm::vec2(0.0f);
    // The order matters: with two panels the other one ends on the previous side, with one all three are the centre.
    if (auto* next = _nextPanel.Get()) {
        next->AnchoredPosition = NextPanelPosition();
    }
    if (auto* previous = _previousPanel.Get()) {
        previous->AnchoredPosition = PreviousPanelPosition();
    }
    if (auto* current = _currentPanel.Get()) {
        current->AnchoredPosition = glm::vec2(0.0f);
    }
}

void CarouselPanelView::CreateIndicator() {
    auto* dotTemplate = _indexIndicatorTemplate.Get();
    if (!dotTemplate) {
        return;
    }
    auto& original = dotTemplate->GetGameObject();
    // The template is switched on just for the copy, so that the clone starts active, and then off
    // again so that it does not appear as a dot itself.
    original.SetActive(true);
    auto& copy = GetGameObject().GetWorld().Clone(original, original.Parent());
    copy.GetTransform().LocalScale = glm::vec3(1.0f);
    original.SetActive(false);
    if (auto* dot = copy.GetComponent<CarouselIndicatorView>()) {
        _indicators.emplace_back(*dot);
    }
}

void CarouselPanelView::RemoveIndicator() {
    if (_indicators.empty()) {
        return;
    }
    if (auto* dot = _indicators.front().Get()) {
        GetGameObject().GetWorld().Destroy(dot->GetGameObject());
    }
    _indicators.erase(_indicators.begin());
}

void CarouselPanelView::SetIndicator(int index) {
    // A single panel needs no dots, so they show from two on.
    const bool show = _indicators.size() >= 2;
    for (std::size_t position = 0; position < _indicators.size(); ++position) {
        auto* dot = _indicators[position].Get();
        if (!dot) {
            continue;
        }
        dot->ShowGraphics(show);
        if (show) {
            dot->ShowIndicator(static_cast<int>(position) == index);
        }
    }
}

// Slides the holder to the target and then lays out indexToGo. The flag is cleared by
// SetCurrentPanels or StopSlide, so killing _slide alone could leave input blocked.
void CarouselPanelView::AnimatePanel(glm::vec2 target, int indexToGo) {
    _waitingForAnimation = true;
    _slide.Kill();
    Engine::Handle<Engine::RectTransform> holder(_panelsHolder);
    _slide = Engine::Tweens::To([holder] { return holder ? holder->AnchoredPosition : glm::vec2(0.0f); },
                                [holder](const glm::vec2& value) {
                                    if (auto* rect = holder.Get()) {
                                        rect->AnchoredPosition = value;
                                    }
                                },
                                target, CAROUSEL_ANIMATION_TIME)
                 .SetLink(*this)
                 .OnComplete([this, indexToGo] { SetCurrentPanels(indexToGo); });
}

// Leaves the holder wherever the slide had got to; the caller has to lay the panels out again, as
// RemovePanel does.
void CarouselPanelView::StopSlide() {
    _slide.Kill();
    _waitingForAnimation = false;
}

void CarouselPanelView::ForceGoToNextPanel() {
    if (_panels.size() <= 1 || _waitingForAnimation) {
        return;
    }
    if (_panels.size() == 2) {
        // The other panel waits on the previous side; the slide brings in the next side, so it goes there first.
        if (auto* other = _nextPanel.Get()) {
            other->AnchoredPosition = NextPanelPosition();
        }
    }
    const int next = GetNextIndex();
    // The dots change as the slide starts, while _carouselIndex follows only when it completes.
    SetIndicator(next);
    // The holder moves against the panel it brings in: a next panel at 800 reaches the centre when
    // the holder is at -800.
    AnimatePanel(-NextPanelPosition(), next);
}

void CarouselPanelView::BeginDrag() {
    if (_panels.size() > 1 && !_waitingForAnimation) {
        // Starts the drag from a holder at zero with both neighbours in place.
        SetCurrentPanels(_carouselIndex);
    }
}

void CarouselPanelView::Drag(glm::vec2 delta) {
    if (_panels.size() < 2 || _waitingForAnimation || !_panelsHolder) {
        return;
    }
    _lastInteractionTimer = Commons::DateTimeProvider::UtcNow();
    auto& holder = *_panelsHolder;
    holder.AnchoredPosition.x += delta.x * INPUT_DELTA_MULTIPLIER;
    holder.AnchoredPosition.y = 0.0f;
    if (_panels.size() == 2) {
        if (auto* other = _nextPanel.Get()) {
            // With two panels the same one serves as next and previous, so it jumps to the side
            // being uncovered: right when the holder moves left, left when it moves right.
            if (holder.AnchoredPosition.x < 0.0f) {
                other->AnchoredPosition = NextPanelPosition();
            } else if (holder.AnchoredPosition.x > 0.0f) {
                other->AnchoredPosition = PreviousPanelPosition();
            }
        }
    }
    const float nextWidth = NextPanelPosition().x;
    const float previousWidth = -PreviousPanelPosition().x;
    // One drag uncovers one neighbour at most: with panels 800 wide the holder stays between -800
    // and 800.
    holder.AnchoredPosition.x = std::clamp(holder.AnchoredPosition.x, -nextWidth, previousWidth);
}

void CarouselPanelView::Drop() {
    if (_waitingForAnimation || !_panelsHolder) {
        return;
    }
    // With three or more panels of width 800, a drag to the right targets the next panel's 800,
    // which brings the previous panel from -800 to the centre. With two, Drag has left the other
    // panel at -800, so the sign turns that into 800.
    const float sign = _panels.size() > 2 ? 1.0f : -1.0f;
    const float offset = _panelsHolder->AnchoredPosition.x;
    glm::vec2 target(0.0f);
    int index = _carouselIndex;
    // The offset must exceed the threshold; at or below it the target stays 0 and the holder
    // slides back to the same index.
    if (offset > _pixelAmountToConsiderSwipe && _nextPanel) {
        target = sign * _nextPanel->AnchoredPosition;
        index = GetPreviousIndex();
    } else if (offset < -_pixelAmountToConsiderSwipe && _previousPanel) {
        target = sign * _previousPanel->AnchoredPosition;
        index = GetNextIndex();
    }
    if (index != _carouselIndex) {
        SetIndicator(index);
    }
    AnimatePanel(target, index);
}

void CarouselPanelView::Click() {
    if (_panels.empty() || !_panelsHolder || !_currentPanel) {
        return;
    }
    // More than one unit off centre means a drag or slide is under way, so the click is not taken
    // as a choice of panel.
    if (std::abs(_panelsHolder->AnchoredPosition.x) > 1.0f) {
        return;
    }
    const auto current = std::ranges::find(_panels, _currentPanel, &Panel::Rect);
    if (current != _panels.end()) {
        OnPanelClickEvent.Raise(current->Identifier);
    }
}

float CarouselPanelView::PixelsToUnits(float pixels) const {
    auto* canvas = _panelsHolder ? _panelsHolder->GetCanvas() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // At a scale of 2, 30 pixels become 15 units. Without a canvas the scale counts as 1, and a
    // scale of 0 returns the pixels unchanged instead of dividing by it.
    return scale > 0.0f ? pixels / scale : pixels;
}

void CarouselPanelView::OnBeginDrag(Engine::PointerEventData& /*event*/) {
    BeginDrag();
}

void CarouselPanelView::OnDrag(Engine::PointerEventData& event) {
    // The pointer moves in screen pixels, the holder in canvas units: the panel stays under the finger at any size.
    Drag({PixelsToUnits(event.Delta.x), PixelsToUnits(event.Delta.y)});
}

void CarouselPanelView::OnEndDrag(Engine::PointerEventData& /*event*/) {
    Drop();
}

void CarouselPanelView::OnPointerClick(Engine::PointerEventData& /*event*/) {
    Click();
}

}  // namespace Zentor::Tidereach::Game
