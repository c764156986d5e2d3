// A scroll view over any number of data items with a fixed, small set of item widgets: enough to fill the viewport
// plus a few spare. As the player scrolls, widgets that leave the viewport on one side move to the other and are
// refilled with the next items, so no widget is made or destroyed after the first SetContext.
//
// A list is laid out from the top-left corner of the scroll view's content: a single row or column, or a grid that
// wraps (columns filled top to bottom when scrolling sideways, rows left to right when scrolling down). The widget at
// position k of the list shows data index CurrentWidgetIndex() + k.
//
// Content registers each kind of list it lays out under a name of its own:
//     types.Register<UIDynamicList<HeroItemWidget, HeroItemData>>("HeroItemList");
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "foundation/errors/Exceptions.h"
#include "presentation/widgets/WidgetBase.h"

#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

enum class ScrollOrientation : std::uint8_t { Horizontal = 0, Vertical = 1 };
// Makes the enumerator names available to Boost.Describe; a new enumerator has to be listed here
// as well.
BOOST_DESCRIBE_ENUM(ScrollOrientation, Horizontal, Vertical)

/// What a list shows: its items, a widget template that replaces the list's own when set, and an optional order.
template <class TWidget, class TWidgetData>
struct DynamicListContext {
    /// Less than zero when the first item goes before the second.
    using Comparer = std::function<int(const TWidgetData&, const TWidgetData&)>;

    DynamicListContext(std::vector<TWidgetData> data, TWidget* widgetTemplate = nullptr, Comparer sortComparer = {})
        : Template(widgetTemplate), Data(std::move(data)), SortComparer(std::move(sortComparer)) {}

    Engine::Handle<TWidget> Template;
    std::vector<TWidgetData> Data;
    // Must be a consistent ordering, since Sort passes it to std::sort. When empty, the items stay
    // in the order they were given.
    Comparer SortComparer;
};

// SetContext sorts the items, spawns the widgets and stretches the content; after that Recycle
// follows the scroll position each frame and moves widgets from one end of the list to the other.
// TWidgetData must be copyable and comparable with ==, and TWidget must accept it in its own
// SetContext.
template <class TWidget, class TWidgetData>
class UIDynamicList : public WidgetBaseOf<DynamicListContext<TWidget, TWidgetData>> {
public:
    using ListContext = DynamicListContext<TWidget, TWidgetData>;

    /// "_scrollOrientation", "_template", "_elementWidth", "_elementHeight", "_space", "_extraSlots",
    /// "_elementTweenTime", "_scrollAnimationDuration".
    static void Describe(Engine::Fields<UIDynamicList>& fields) {
        fields.Add("_scrollOrientation", &UIDynamicList::_scrollOrientation)
            .Add("_template", &UIDynamicList::_template)
            .Add("_elementWidth", &UIDynamicList::_elementWidth)
            .Add("_elementHeight", &UIDynamicList::_elementHeight)
            .Add("_space", &UIDynamicList::_space)
            .Add("_extraSlots", &UIDynamicList::_extraSlots)
            .Add("_elementTweenTime", &UIDynamicList::_elementTweenTime)
            .Add("_scrollAnimationDuration", &UIDynamicList::_scrollAnimationDuration);
    }

    /// Lays the list out for these items; only the first call has an effect. InvalidOperationException without a
    /// scroll view with content on the list's object, or without a widget template.
    void SetContext(const ListContext& context) override;

    /// Orders the items by the context's comparer, when it has one.
    void Sort();
    /// Scrolls along the list's axis to a normalised position, at once or over the scroll animation's time.
    void SetScrollPosition(float normalizedPosition, bool useAnimation);
    /// Adds an item (unless it is there already) and shows it in its sorted place. Nothing before SetContext.
    void AddElement(const TWidgetData& data);
    /// Refills every widget from the items and resizes the content; with withResetPosition, scrolls back to the start.
    void SyncWithData(bool withResetPosition);
    /// Scrolls so that item index comes into view. ArgumentOutOfRangeException for an index past the items.
    void GoToElement(std::size_t index, bool useAnimation);
    /// Where the item goes among the visible ones: before the first that does not order before it, else last.
    std::size_t InsertSorted(const TWidgetData& data);

    // In list order, front first; an entry is null where the widget no longer exists.
    const std::vector<TWidget*> Widgets() const;
    const std::vector<TWidgetData>& Items() const { return _scrollListData; }
    std::size_t CurrentWidgetIndex() const { return _currentWidgetIndex; }
    bool IsInitialized() const { return _wasInitialized; }
    /// The centre of item index's widget, from the content's top-left corner (y up).
    glm::vec2 PositionOf(std::size_t index) const;

protected:
    void AfterAnimation() override { Recycle(); }

private:
    void Spawn();
    void UpdateContentSize();
    void Fill(TWidget& widget, std::size_t index);
    void MoveForward(int count);
    void MoveBackward(int count);
    void Recycle();
    Engine::RectTransform& Content() const;
    float AxisNormalizedPosition() const;

    ScrollOrientation _scrollOrientation = ScrollOrientation::Vertical;
    Engine::Handle<TWidget> _template;
    // Zero or less means the full viewport width; SetContext then stores the real value here. The
    // height works the same way.
    float _elementWidth = 0.0f;
    float _elementHeight = 0.0f;
    // Added after every element, the last one included, both when counting how many fit and when
    // sizing the content.
    float _space = 0.0f;
    // Widgets beyond those that fill the viewport, which cover its edge while others are being
    // moved. A negative value counts as zero.
    std::int32_t _extraSlots = 2;
    // Length of the pop-in of each spawned widget, and also the base of its stagger; zero or less
    // turns the pop-in off.
    float _elementTweenTime = 0.2f;
    float _scrollAnimationDuration = 1.0f;

    Engine::Handle<Engine::ScrollView> _scrollRect;
    // The items in display order. Fill reads from here, and the content size and scroll limits
    // come from its length.
    std::vector<TWidgetData> _scrollListData;
    // A second copy of the items, which InsertSorted works on. SyncWithData uses its length to
    // decide which widgets are shown, so AddElement grows both lists together.
    std::vector<TWidgetData> _listVisibleData;
    // The widgets in display order. Entry k shows item _currentWidgetIndex + k, so rotating this
    // list and changing that index must go together.
    std::vector<Engine::Handle<TWidget>> _linkedListItems;
    typename ListContext::Comparer _sortFunction;
    // The content's size before it is stretched, which equals the size of the list's own object.
    // Recycle uses it as the viewport size, so it must not follow later content resizes.
    float _contentWidth = 0.0f;
    float _contentHeight = 0.0f;
    // How many columns and rows fit in the viewport, never less than 1, because PositionOf divides
    // by them in a grid.
    int _widthCapacity = 1;
    int _heightCapacity = 1;
    bool _wasInitialized = false;
    // 1 on the axis that scrolls and 0 on the other, so Recycle can multiply away movement across
    // the list.
    float _axisX = 0.0f;
    float _axisY = 1.0f;
    std::size_t _currentWidgetIndex = 0;
    // Content position that Recycle last dealt with; the difference from the present one gives the
    // scroll direction.
    glm::vec2 _lastContentPosition{0.0f};
    Engine::Tween _scrollTween;
};

// ---- implementation ----

template <class TWidget, class TWidgetData>
Engine::RectTransform& UIDynamicList<TWidget, TWidgetData>::Content() const {
    // Has no check of its own: callers must know that the scroll view and its content exist.
    return *_scrollRect->Content;
}

template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::SetContext(const ListContext& context) {
    if (_wasInitialized) {
        return;
    }
    // The checks below throw before _wasInitialized is set, so a failed call can be repeated once
    // the object is set up properly.
    _scrollRect = this->template GetComponent<Engine::ScrollView>();
    if (!_scrollRect || !_scrollRect->Content) {
        throw Commons::InvalidOperationException("A dynamic list needs a scroll view with content on its object.");
    }
    if (context.Template) {
        _template = context.Template;
    }
    if (!_template) {
        throw Commons::InvalidOperationException("A dynamic list needs a widget template.");
    }
    _sortFunction = context.SortComparer;
    bool horizontal = _scrollOrientation == ScrollOrientation::Horizontal;
    _scrollRect->Horizontal = horizontal;
    _scrollRect->Vertical = !horizontal;
    _axisX = horizontal ? 1.0f : 0.0f;
    _axisY = horizontal ? 0.0f : 1.0f;
    _scrollListData = context.Data;
    _listVisibleData = context.Data;
    _linkedListItems.clear();
    _currentWidgetIndex = 0;
    // Must come before Spawn, which fills the first widgets straight from the sorted items.
    Sort();

    auto& content = Content();
    // The content starts at viewport size because the default element size and the capacities in
    // Spawn are measured from it.
    content.SetSize(Engine::RectOf(this->GetGameObject()).Size());
    _contentWidth = content.Size().x;
    _contentHeight = content.Size().y;
    if (_elementHeight <= 0.0f) {
        _elementHeight = _contentHeight;
    }
    if (_elementWidth <= 0.0f) {
        _elementWidth = _contentWidth;
    }
    // Spawn has to run before UpdateContentSize: once the content is stretched to hold every item,
    // the capacities would count the whole list and a widget would be made for each item.
    Spawn();
    UpdateContentSize();
    _lastContentPosition = content.AnchoredPosition;
    _wasInitialized = true;
}

// Steps by element size plus space and adds half an element to reach the centre; y is negative
// because the list grows downwards. In a vertical grid of 3 columns with 100 by 50 elements and
// space 10, index 4 is column 1, row 1, so its centre is at x = 50 + 110 = 160 and y = -25 - 60 =
// -85.
template <class TWidget, class TWidgetData>
glm::vec2 UIDynamicList<TWidget, TWidgetData>::PositionOf(std::size_t index) const {
    float stepX = _elementWidth + _space;
    float stepY = _elementHeight + _space;
    float halfWidth = _elementWidth * 0.5f;
    float halfHeight = _elementHeight * 0.5f;
    auto i = static_cast<float>(index);
    if (_scrollOrientation == ScrollOrientation::Horizontal) {
        if (_heightCapacity <= 1) {
            return {halfWidth + stepX * i, -halfHeight};
        }
        auto rows = static_cast<std::size_t>(_heightCapacity);
        // A sideways grid fills columns first: with 2 rows, index 5 lands in column 2, row 1.
        std::size_t column = index / rows;
        std::size_t row = index % rows;
        return {halfWidth + stepX * static_cast<float>(column), -halfHeight - stepY * static_cast<float>(row)};
    }
    if (_widthCapacity <= 1) {
        return {halfWidth, -halfHeight - stepY * i};
    }
    auto columns = static_cast<std::size_t>(_widthCapacity);
    std::size_t column = index % columns;
    std::size_t row = index / columns;
    return {halfWidth + stepX * static_cast<float>(column), -halfHeight - stepY * static_cast<float>(row)};
}

template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::Spawn() {
    glm::vec2 size = Content().Size();
    // An element as wide as the viewport with any space gives a quotient below 1, which floors to
    // 0; the lower bound turns that into a single column.
    _widthCapacity = std::max(1, static_cast<int>(std::floor(size.x / (_elementWidth + _space))));
    _heightCapacity = std::max(1, static_cast<int>(std::floor(size.y / (_elementHeight + _space))));
    // A viewport of 330 by 240 with 100 by 50 elements and space 10 holds 3 columns and 4 rows, so
    // with 2 extra slots 14 widgets are made, whatever the number of items.
    int slots = _widthCapacity * _heightCapacity + std::max(0, _extraSlots);
    auto& world = this->GetGameObject().GetWorld();
    auto& contentObject = Content().GetGameObject();
    for (int slot = 0; slot < slots; ++slot) {
        auto& source = _template->GetGameObject();
        auto& copy = world.Clone(source, &contentObject);
        copy.Name = source.Name + "_" + std::to_string(slot);
        auto* widget = copy.template GetComponent<TWidget>();
        auto& rect = Engine::RectOf(copy);
        // With a centred pivot and both anchors at the content's top-left corner, AnchoredPosition
        // is exactly the value PositionOf returns, and it stays valid when the content is resized.
        rect.Pivot = glm::vec2(0.5f);
        rect.AnchorMin = glm::vec2(0.0f, 1.0f);
        rect.AnchorMax = glm::vec2(0.0f, 1.0f);
        rect.SizeDelta = glm::vec2(_elementWidth, _elementHeight);
        auto index = static_cast<std::size_t>(slot);
        rect.AnchoredPosition = PositionOf(index);
        if (index < _scrollListData.size()) {
            copy.SetActive(true);
            Fill(*widget, index);
        } else {
            // Spare widgets without an item are kept switched off in the list, ready for items
            // that AddElement brings later.
            copy.SetActive(false);
        }
        _linkedListItems.emplace_back(widget);
        if (_elementTweenTime > 0.0f) {
            copy.GetTransform().LocalScale = glm::vec3(0.0f);
            // Each slot starts half a tween time after the one before: with 0.2 seconds, slot 3
            // waits 0.2 * 3 * 0.5 + 0.2 = 0.5 seconds.
            Engine::Tweens::Scale(copy.GetTransform(), glm::vec3(1.0f), _elementTweenTime)
                .SetDelay(_elementTweenTime * static_cast<double>(slot) * 0.5 + 0.2)
                .SetEase(Engine::Ease::InBounce);
        }
    }
}

// Changes only the size along the scroll axis. The size across it stays at the viewport's, so the
// count per row or column agrees with the capacities from Spawn. With 7 items in 3 columns, height
// 50 and space 10, there are 3 rows and the content becomes 180 high; an empty list gives 0.
template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::UpdateContentSize() {
    auto& content = Content();
    glm::vec2 size = content.Size();
    auto count = static_cast<float>(_scrollListData.size());
    if (_scrollOrientation == ScrollOrientation::Vertical) {
        float perRow = std::max(1.0f, std::floor(size.x / (_elementWidth + _space)));
        size.y = (_elementHeight + _space) * std::ceil(count / perRow);
    } else {
        float perColumn = std::max(1.0f, std::floor(size.y / (_elementHeight + _space)));
        size.x = (_elementWidth + _space) * std::ceil(count / perColumn);
    }
    content.SetSize(size);
}

template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::Fill(TWidget& widget, std::size_t index) {
    // An index past the items leaves the widget as it is; hiding it is up to the caller.
    if (index >= _scrollListData.size()) {
        return;
    }
    widget.GetGameObject().SetActive(true);
    widget.SetContext(_scrollListData[index]);
}

template <class TWidget, class TWidgetData>
const std::vector<TWidget*> UIDynamicList<TWidget, TWidgetData>::Widgets() const {
    std::vector<TWidget*> widgets;
    for (const auto& widget : _linkedListItems) {
        widgets.push_back(widget.Get());
    }
    return widgets;
}

// Sorts a list of indices and then rebuilds the items from it. Only the data changes: widgets keep
// showing their old items until they are refilled, which AddElement does through SyncWithData.
template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::Sort() {
    if (!_sortFunction) {
        return;
    }
    // Equal items keep their order: the index breaks ties (std::stable_sort trips a deprecation in this standard
    // library).
    std::vector<std::size_t> order(_scrollListData.size());
    for (std::size_t index = 0; index < order.size(); ++index) {
        order[index] = index;
    }
    std::sort(order.begin(), order.end(), [this](std::size_t left, std::size_t right) {
        int compared = _sortFunction(_scrollListData[left], _scrollListData[right]);
        return compared != 0 ? compared < 0 : left < right;
    });
    std::vector<TWidgetData> sorted;
    sorted.reserve(order.size());
    for (std::size_t index : order) {
        // Moving is possible here because the comparisons are finished and each index occurs once,
        // so no item is read after it has been moved from.
        sorted.push_back(std::move(_scrollListData[index]));
    }
    _scrollListData = std::move(sorted);
}

template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::SetScrollPosition(float normalizedPosition, bool useAnimation) {
    if (!_scrollRect) {
        return;
    }
    bool vertical = _scrollRect->Vertical;
    // The setter below captures a handle by value and looks the scroll view up on each call, so a
    // running tween does nothing once the view is gone.
    Engine::Handle<Engine::ScrollView> scroll = _scrollRect;
    auto apply = [scroll, vertical](float position) {
        if (auto* alive = scroll.Get()) {
            if (vertical) {
                alive->SetVerticalNormalizedPosition(position);
            } else {
                alive->SetHorizontalNormalizedPosition(position);
            }
        }
    };
    // Ends a scroll still in progress, which would otherwise go on writing its own positions over
    // the new one.
    _scrollTween.Kill();
    if (!useAnimation || _scrollAnimationDuration <= 0.0f) {
        apply(normalizedPosition);
        return;
    }
    _scrollTween = Engine::Tweens::Value(AxisNormalizedPosition(), normalizedPosition, _scrollAnimationDuration, apply)
                       .SetLink(*this);
}

template <class TWidget, class TWidgetData>
float UIDynamicList<TWidget, TWidgetData>::AxisNormalizedPosition() const {
    return _scrollRect->Vertical ? _scrollRect->VerticalNormalizedPosition()
                                 : _scrollRect->HorizontalNormalizedPosition();
}

// Searches from the front and changes only _listVisibleData; no widget is touched. Among values
// 10, 20 and 30, a new 20 goes in at index 1, before its equal. Without a comparer, or when every
// item orders before the new one, it is appended.
template <class TWidget, class TWidgetData>
std::size_t UIDynamicList<TWidget, TWidgetData>::InsertSorted(const TWidgetData& data) {
    if (_sortFunction) {
        for (std::size_t index = 0; index < _listVisibleData.size(); ++index) {
            if (_sortFunction(_listVisibleData[index], data) >= 0) {
                _listVisibleData.insert(_listVisibleData.begin() + static_cast<std::ptrdiff_t>(index), data);
                return index;
            }
        }
    }
    _listVisibleData.push_back(data);
    return _listVisibleData.size() - 1;
}

// Widgets keep their places and their indices; only their contents are refreshed, and those whose
// index lies past the items are switched off.
template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::SyncWithData(bool withResetPosition) {
    for (std::size_t k = 0; k < _linkedListItems.size(); ++k) {
        auto* widget = _linkedListItems[k].Get();
        if (!widget) {
            continue;
        }
        std::size_t index = _currentWidgetIndex + k;
        if (index < _listVisibleData.size()) {
            Fill(*widget, index);
        } else {
            widget->GetGameObject().SetActive(false);
        }
    }
    UpdateContentSize();
    if (withResetPosition) {
        auto& content = Content();
        if (_scrollOrientation == ScrollOrientation::Horizontal) {
            // _lastContentPosition is left alone, so the next Recycle sees this reset as a scroll
            // towards the start and moves widgets back.
            content.AnchoredPosition.x = 0.0f;
        } else {
            content.AnchoredPosition.y = 0.0f;
        }
    }
}

template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::AddElement(const TWidgetData& data) {
    if (!_wasInitialized) {
        return;
    }
    // Duplicates are found with ==, not with the comparer, so different items that sort as equal
    // can both be added.
    if (std::find(_scrollListData.begin(), _scrollListData.end(), data) != _scrollListData.end()) {
        return;
    }
    _scrollListData.push_back(data);
    InsertSorted(data);
    // The item was appended at the end, so it has to be sorted into place before SyncWithData
    // refills the widgets by index.
    Sort();
    SyncWithData(false);
}

// Takes the front widget, puts it at the back and gives it the next item, once per step. With 6
// widgets at index 0 the first step shows item 6 and the index becomes 1. With 20 items it stops
// at index 14, where the last widget shows item 19, so the widgets never run past the end.
template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::MoveForward(int count) {
    for (int step = 0; step < count && !_linkedListItems.empty(); ++step) {
        std::size_t next = _currentWidgetIndex + _linkedListItems.size();
        if (next >= _scrollListData.size()) {
            return;
        }
        auto first = _linkedListItems.front();
        _linkedListItems.erase(_linkedListItems.begin());
        _linkedListItems.push_back(first);
        if (auto* widget = first.Get()) {
            Engine::RectOf(widget->GetGameObject()).AnchoredPosition = PositionOf(next);
            // Keeps the order of the child objects in line with the list order.
            widget->GetGameObject().SetSiblingIndex(static_cast<int>(Content().GetGameObject().Children().size()));
            Fill(*widget, next);
        }
        // Counted even when the widget is gone, because its entry has moved to the back all the
        // same and the index must match.
        ++_currentWidgetIndex;
    }
}

// The mirror of MoveForward: the back widget goes to the front and takes the item before the
// current first one. The index is lowered first because the new front widget is placed and filled
// by it; at 0 there is nothing earlier to show.
template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::MoveBackward(int count) {
    for (int step = 0; step < count && !_linkedListItems.empty(); ++step) {
        if (_currentWidgetIndex == 0) {
            return;
        }
        --_currentWidgetIndex;
        auto last = _linkedListItems.back();
        _linkedListItems.pop_back();
        _linkedListItems.insert(_linkedListItems.begin(), last);
        if (auto* widget = last.Get()) {
            Engine::RectOf(widget->GetGameObject()).AnchoredPosition = PositionOf(_currentWidgetIndex);
            widget->GetGameObject().SetSiblingIndex(0);
            Fill(*widget, _currentWidgetIndex);
        }
    }
}

// Compares the content position with the last one and moves as many widgets as have left the
// viewport on the trailing side. At most one of dx and dy is non-zero because of the axis factors.
// Content moving left or up means scrolling towards later items, so it moves widgets forward; the
// opposite direction moves them backward.
template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::Recycle() {
    if (!_wasInitialized || !_scrollRect || !_scrollRect->Content) {
        return;
    }
    glm::vec2 position = Content().AnchoredPosition;
    float dx = (position.x - _lastContentPosition.x) * _axisX;
    float dy = (position.y - _lastContentPosition.y) * _axisY;
    // The count is complete before any widget moves, since moving changes the positions tested. In
    // a grid the widgets of one row share their y, so a row that leaves is counted and moved as a
    // whole.
    auto countWidgets = [this](const std::function<bool(glm::vec2)>& test) {
        int count = 0;
        for (const auto& handle : _linkedListItems) {
            if (auto* widget = handle.Get(); widget && test(Engine::RectOf(widget->GetGameObject()).AnchoredPosition)) {
                ++count;
            }
        }
        return count;
    };
    if (dx < 0.0f) {
        // Adding the content position turns a widget's centre into viewport coordinates; it has to
        // be a full element width beyond the left edge to count.
        MoveForward(countWidgets([&](glm::vec2 w) { return w.x + position.x < -_elementWidth; }));
    } else if (dx > 0.0f) {
        MoveBackward(countWidgets([&](glm::vec2 w) { return w.x + position.x > _contentWidth + _elementWidth; }));
    }
    if (dy < 0.0f) {
        MoveBackward(countWidgets([&](glm::vec2 w) { return w.y + position.y < -(_contentHeight + _elementHeight); }));
    } else if (dy > 0.0f) {
        // With height 50 the first widget's centre is at -25, so it moves only when the content
        // has gone up by more than 75; its lower edge is then at least 25 above the viewport.
        MoveForward(countWidgets([&](glm::vec2 w) { return w.y + position.y > _elementHeight; }));
    }
    _lastContentPosition = position;
}

template <class TWidget, class TWidgetData>
void UIDynamicList<TWidget, TWidgetData>::GoToElement(std::size_t index, bool useAnimation) {
    if (index >= _scrollListData.size()) {
        throw Commons::ArgumentOutOfRangeException("index", "The list has no item at that index.");
    }
    // Compiled only for item types that can be compared with nullptr, such as pointers; a null
    // item is not scrolled to.
    if constexpr (requires(const TWidgetData& item) { item == nullptr; }) {
        if (_scrollListData[index] == nullptr) {
            return;
        }
    }
    glm::vec2 position = PositionOf(index);
    glm::vec2 contentSize = Content().Size();
    float target = 0.0f;
    if (_scrollOrientation == ScrollOrientation::Horizontal) {
        // Horizontal positions run from 0 at the start. With width 100, space 10 and 20 items in
        // one row the content is 2200 wide, and index 10 gives (1150 + 50) / 2200, about 0.55.
        target = index == 0 || contentSize.x <= 0.0f ? 0.0f : (position.x + _elementWidth * 0.5f) / contentSize.x;
    } else {
        // Vertical positions run from 1 at the top down to 0, hence the added 1. With height 50,
        // space 10 and 20 items in one column the content is 1200 high, and index 10 gives (-625 -
        // 25) / 1200 + 1, about 0.46.
        target =
            index == 0 || contentSize.y <= 0.0f ? 1.0f : (position.y - _elementHeight * 0.5f) / contentSize.y + 1.0f;
    }
    SetScrollPosition(std::abs(target), useAnimation);
    // A jump can pass more items than there are widgets, while Recycle moves at most one full set
    // a frame, so the widgets are brought along here. An animated scroll leaves this to Recycle.
    if (!useAnimation) {
        auto half = static_cast<long>(_linkedListItems.size() / 2);
        auto distance = std::abs(static_cast<long>(_currentWidgetIndex) - static_cast<long>(index));
        if (_currentWidgetIndex < index) {
            // Stops half a set short of the item: with 6 widgets at index 0 and item 10 wanted, 10
            // - 3 = 7 steps leave them showing items 7 to 12.
            MoveForward(static_cast<int>(std::max(0L, distance - half)));
        } else {
            // Goes half a set past the item: from index 12 to item 4, 8 + 3 = 11 steps leave the
            // widgets showing items 1 to 6.
            MoveBackward(static_cast<int>(std::max(0L, distance + half)));
        }
    }
    // Records the jump as dealt with, so the next Recycle does not take it for a scroll and move
    // the widgets again.
    _lastContentPosition = Content().AnchoredPosition;
}

}  // namespace Zentor::Tidereach::Game
