// The one sort the battle uses where order shows: stable, so that equal keys keep their order (turn order, the
// team's order, the design data's order).
#pragma once

#include <utility>
#include <vector>

namespace Zentor::Tidereach {

/// Sorts in place; equal elements keep their relative order. The battle's lists are a handful of elements, so an
/// insertion sort serves and allocates nothing.
template <typename T, typename Less>
void StableSort(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        size_t j = i;
        while (j > 0 && less(item, items[j - 1])) {
            items[j] = std::move(items[j - 1]);
            j -= 1;
        }
        items[j] = std::move(item);
    }
}

}  // namespace Zentor::Tidereach
