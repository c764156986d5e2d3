// Interleaves two kinds of items, keeping the order within each kind. The battle's turn order uses it to alternate
// players and enemies of equal speed, player first; the result is part of the replayed battle, so every step counts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

namespace Zentor::Commons {

/// Items whose key equals oddValue belong at positions 0, 2, 4, ... (the first, third, fifth: odd when counted from
/// one), items whose key equals evenValue at positions 1, 3, 5, .... Items with any other key never move on their own.
template <class T, class TKey>
class OddEvenSorter {
public:
    OddEvenSorter(std::function<TKey(const T&)> getValue, TKey oddValue, TKey evenValue)
        : _getValue(std::move(getValue)), _oddValue(std::move(oddValue)), _evenValue(std::move(evenValue)) {}

    /// Rearranges a random-access list in place, in one pass: the first item out of place is swapped forward with
    /// the nearest later item of the other kind by rotating the items between; when one kind runs out, the rest keep
    /// their order.
    template <class List>
    void Sort(List& list) const {
        std::ptrdiff_t lookAhead = -1;
        for (std::ptrdiff_t index = 0; index < static_cast<std::ptrdiff_t>(list.size()); ++index) {
            if (lookAhead >= 0) {
                lookAhead = Sort(list, index, lookAhead);
            }
            if (lookAhead == -1 && OddElementAtEvenOrEvenElementAtOdd(list[index], index)) {
                lookAhead = index;
            }
        }
    }

private:
    bool OddElementAtEvenOrEvenElementAtOdd(const T& element, std::ptrdiff_t index) const {
        const bool evenIndex = index % 2 == 0;
        return evenIndex ? _getValue(element) == _evenValue : _getValue(element) == _oddValue;
    }

    bool CurrentIsOppositeToLookAhead(const T& current, const T& lookAhead) const {
        const TKey currentKey = _getValue(current);
        const TKey lookAheadKey = _getValue(lookAhead);
        return (currentKey == _evenValue && lookAheadKey == _oddValue) ||
               (currentKey == _oddValue && lookAheadKey == _evenValue);
    }

    template <class List>
    std::ptrdiff_t Sort(List& list, std::ptrdiff_t current, std::ptrdiff_t lookAhead) const {
        if (!CurrentIsOppositeToLookAhead(list[current], list[lookAhead])) {
            return lookAhead;
        }
        RightRotateBetween(list, current, lookAhead);
        return NextLookAhead(current, lookAhead);
    }

    /// Moves the item at startIndex down to endIndex (startIndex > endIndex), shifting the items between up by one.
    template <class List>
    static void RightRotateBetween(List& list, std::ptrdiff_t startIndex, std::ptrdiff_t endIndex) {
        auto begin = list.begin();
        std::rotate(begin + endIndex, begin + startIndex, begin + startIndex + 1);
    }

    /// After a rotation over three or more places the items between were all of the misplaced kind, so the next
    /// misplaced one stands two places after the old one. After a shorter one, nothing is known: the caller looks at
    /// the current position afresh.
    static std::ptrdiff_t NextLookAhead(std::ptrdiff_t index, std::ptrdiff_t disarranged) {
        return index - disarranged < 3 ? -1 : disarranged + 2;
    }

    std::function<TKey(const T&)> _getValue;
    TKey _oddValue;
    TKey _evenValue;
};

}  // namespace Zentor::Commons
