// Small helpers over lists, sequences and maps that the ability interpreter and the rules share.
#pragma once

#include "foundation/errors/Exceptions.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>

namespace Zentor::Commons {

template <class List>
concept IndexedList = std::ranges::random_access_range<List> && std::ranges::sized_range<List>;

/// True for a missing or empty list, collection or map.
template <class Pointer>
    requires requires(const Pointer& source) {
        source == nullptr;
        source->empty();
    }
bool IsNullOrEmpty(const Pointer& source) {
    return source == nullptr || source->empty();
}

template <std::ranges::sized_range Source>
bool IsEmpty(const Source& source) {
    return std::ranges::empty(source);
}

/// The list, or a new empty one when it is missing.
template <class Collection>
std::shared_ptr<Collection> NotNull(std::shared_ptr<Collection> source) {
    return source ? std::move(source) : std::make_shared<Collection>();
}

/// The items from the last to the first, without a copy.
template <IndexedList List>
auto Reverse(const List& list) {
    return std::views::reverse(list);
}

/// source[index], with an index at or past the end taken as the last. ArgumentOutOfRangeException for a negative
/// index and for an empty list, which has no last item.
template <IndexedList List>
decltype(auto) ElementAtOrLast(const List& source, std::ptrdiff_t index) {
    const auto count = static_cast<std::ptrdiff_t>(std::ranges::size(source));
    if (index < 0 || count == 0) {
        throw ArgumentOutOfRangeException("index");
    }
    return std::ranges::begin(source)[std::min(index, count - 1)];
}

/// Pairs the items of two lists of any lengths, the shorter one repeating its last item, and yields
/// resultSelector(first item, second item) for as many steps as the longer list has items. Nothing is computed until
/// the pairs are walked; the lengths are read when the walk starts. An empty list paired with a longer one fails at the
/// first step.
template <IndexedList First, IndexedList Second, class Selector>
class ZipTailView {
public:
    ZipTailView(const First& first, const Second& second, Selector resultSelector)
        : _first(&first), _second(&second), _resultSelector(std::move(resultSelector)) {}

    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = std::remove_cvref_t<
            std::invoke_result_t<const Selector&, decltype(ElementAtOrLast(std::declval<const First&>(), 0)),
                                 decltype(ElementAtOrLast(std::declval<const Second&>(), 0))>>;

        Iterator() = default;
        Iterator(const ZipTailView* view, std::ptrdiff_t count) : _view(view), _count(count) {}

        value_type operator*() const {
            return _view->_resultSelector(ElementAtOrLast(*_view->_first, _index),
                                          ElementAtOrLast(*_view->_second, _index));
        }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        void operator++(int) { ++_index; }
        bool operator==(std::default_sentinel_t /*end*/) const { return _index >= _count; }

    private:
        const ZipTailView* _view = nullptr;
        std::ptrdiff_t _index = 0;
        std::ptrdiff_t _count = 0;
    };

    Iterator begin() const {
        const auto count = std::max(std::ranges::ssize(*_first), std::ranges::ssize(*_second));
        return Iterator(this, count);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    const First* _first;
    const Second* _second;
    Selector _resultSelector;
};

/// The lists must outlive the walk over the result.
template <IndexedList First, IndexedList Second, class Selector>
ZipTailView<First, Second, Selector> ZipTail(const First& first, const Second& second, Selector resultSelector) {
    return {first, second, std::move(resultSelector)};
}

/// Same length and equal item by item.
template <std::ranges::input_range Source, class Item>
bool SequenceEqual(const Source& source, std::initializer_list<Item> elements) {
    return std::ranges::equal(source, elements);
}

/// The items' texts, as {fmt} writes them, joined with separator.
template <std::ranges::input_range Source>
std::string JoinToString(const Source& source, std::string_view separator) {
    return fmt::format("{}", fmt::join(source, separator));
}

/// The position of the first item equal to value, or -1.
template <std::ranges::input_range Source, class Value>
std::ptrdiff_t IndexOf(const Source& source, const Value& value) {
    std::ptrdiff_t position = 0;
    for (const auto& item : source) {
        if (item == value) {
            return position;
        }
        ++position;
    }
    return -1;
}

}  // namespace Zentor::Commons
