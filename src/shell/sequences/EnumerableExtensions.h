// Searching sequences.
#pragma once

#include <functional>

namespace Zentor::Tidereach::Game {

/// The position of the first item the predicate accepts, -1 when none does.
template <class Range, class Predicate>
int IndexOf(const Range& items, Predicate&& predicate) {
    int index = 0;
    for (const auto& item : items) {
        if (std::invoke(predicate, item)) {
            return index;
        }
        ++index;
    }
    return -1;
}

}  // namespace Zentor::Tidereach::Game
