// Where the heroes stand: the biggest figure on the spawn point furthest along x, so that nobody stands hidden behind
// a larger one.
#pragma once

#include <cstddef>
#include <vector>

namespace Zentor::Tidereach::Game {

/// For each figure, in team order, the index of the spawn point it takes. Figures of equal size keep their team
/// order; so do spawn points at the same x. ArgumentOutOfRangeException when there are fewer spawn points than
/// figures.
std::vector<std::size_t> SeatBySize(const std::vector<float>& figureSizes, const std::vector<float>& spawnPositionsX);

}  // namespace Zentor::Tidereach::Game
