/*
 * Matches figures to spawn points by rank: both lists are sorted in descending order as indices,
 * and the figure at each rank takes the spawn point at the same rank.
 */
#include "combat/waves/TeamFormation.h"

#include "battle/state/StableSort.h"
#include "foundation/errors/Exceptions.h"

#include <numeric>

namespace Zentor::Tidereach::Game {

namespace TeamFormationDetail {
/// Indices 0 to n - 1, ordered by value descending; equal values keep their order.
std::vector<std::size_t> ByDescendingValue(const std::vector<float>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort moves indices, not values, so each rank still leads back to its place in the
    // caller's list.
    StableSort(order, [&values](std::size_t left, std::size_t right) { return values[left] > values[right]; });
    return order;
}
}  // namespace TeamFormationDetail

std::vector<std::size_t> SeatBySize(const std::vector<float>& figureSizes, const std::vector<float>& spawnPositionsX) {
    if (spawnPositionsX.size() < figureSizes.size()) {
        throw Commons::ArgumentOutOfRangeException("spawnPositionsX", "The team has more heroes than spawn points.");
    }
    const auto spawns = TeamFormationDetail::ByDescendingValue(spawnPositionsX);
    const auto figures = TeamFormationDetail::ByDescendingValue(figureSizes);
    std::vector<std::size_t> seats(figureSizes.size());
    for (std::size_t rank = 0; rank < figures.size(); ++rank) {
        // Sizes {1, 3, 2} on x {4, 2, 6} give figures {1, 2, 0} and spawns {2, 0, 1}, so seats
        // becomes {1, 2, 0}.
        seats[figures[rank]] = spawns[rank];
    }
    return seats;
}

}  // namespace Zentor::Tidereach::Game
