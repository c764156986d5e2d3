/*
 * Measures the gap between a container and its child once at creation, then restores that gap on
 * each scroll event by resizing the container and rebuilding the content's layout.
 */
#include "screens/events/ScrollViewElementContainerScaler.h"

#include "engine/ui/Layout.h"

namespace Zentor::Tidereach::Game {

void ScrollViewElementContainerScaler::Describe(Engine::Fields<ScrollViewElementContainerScaler>& fields) {
    fields.Add("_scrollRect", &ScrollViewElementContainerScaler::_scrollRect)
        .Add("_scrollRectContent", &ScrollViewElementContainerScaler::_scrollRectContent)
        .Add("_parent", &ScrollViewElementContainerScaler::_parent)
        .Add("_child", &ScrollViewElementContainerScaler::_child);
}

void ScrollViewElementContainerScaler::OnCreated() {
    auto* parent = _parent.Get();
    auto* child = _child.Get();
    if (parent && child) {
        // A container of 500 around a child of 460 gives 40; when the child grows to 600, the
        // container becomes 640. With either one unset the gap stays 0.
        _rightEdgeSpacing = parent->Size().x - child->Size().x;
    }
    if (auto* scroll = _scrollRect.Get()) {
        scroll->ValueChanged.Subscribe(*this, [this](glm::vec2 position) { OnScrolling(position); });
    }
}

void ScrollViewElementContainerScaler::OnScrolling(glm::vec2 /*scrollPercentage*/) {
    auto* parent = _parent.Get();
    auto* child = _child.Get();
    if (!parent || !child) {
        return;
    }
    parent->SetSize({child->Size().x + _rightEdgeSpacing, parent->Size().y});
    if (auto* content = _scrollRectContent.Get()) {
        // Comes after the resize, so that the layout is computed with the new width.
        Engine::RebuildLayoutNow(*content);
    }
}

}  // namespace Zentor::Tidereach::Game
