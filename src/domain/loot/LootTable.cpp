/*
 * Joins two loot results by appending list to list, so a resource found in both appears twice.
 */
#include "domain/loot/LootTable.h"

namespace Zentor::Tidereach {

namespace LootTableFile {

template <typename T>
std::optional<std::vector<T>> Concatenate(const std::optional<std::vector<T>>& first,
                                          const std::optional<std::vector<T>>& second) {
    // Absent and empty stay distinct: the joined list is absent only when both inputs are.
    if (!first) {
        return second;
    }
    std::vector<T> joined = *first;
    if (second) {
        joined.insert(joined.end(), second->begin(), second->end());
    }
    return joined;
}

}  // namespace LootTableFile

LootResults LootResults::Merge(const LootResults& first, const LootResults& second) {
    LootResults merged;
    merged.Rewards = LootTableFile::Concatenate(first.Rewards, second.Rewards);
    merged.AffectedResources = LootTableFile::Concatenate(first.AffectedResources, second.AffectedResources);
    return merged;
}

}  // namespace Zentor::Tidereach
