// Random picks for the nodes that choose among combatants or effects at random.
#pragma once

#include <algorithm>
#include <vector>

#include "foundation/math/ListRandomizer.h"

namespace Zentor::Tidereach {

/// Draws the picks of Commons::ListRandomizer::GetRandom, one draw a pick and in the same order, from a pool that is
/// kept for the next node: those picks copy their source (twice for unique ones) at every node that uses them.
template <typename T>
class RandomPicker {
public:
    explicit RandomPicker(Commons::IRandom& random) : _random(random) {}

    /// Begins at most `maxCount` picks from a copy of `source`; nothing is drawn yet.
    void Start(const std::vector<T>& source, int32_t maxCount, Commons::RandomCondition condition) {
        _pool.assign(source.begin(), source.end());
        _left = maxCount;
        _unique = condition == Commons::RandomCondition::Unique;
    }

    /// Draws the next pick; false, without a draw, once `maxCount` are taken or nothing is left to pick. A unique
    /// pick takes the first item equal to it out of the pool.
    bool Next(T& picked) {
        if (_left <= 0 || _pool.empty()) {
            return false;
        }
        picked = _pool[Commons::ListRandomizer::DrawIndex(_random, _pool.size())];
        if (_unique) {
            _pool.erase(std::find(_pool.begin(), _pool.end(), picked));
        }
        _left -= 1;
        return true;
    }

private:
    Commons::IRandom& _random;
    std::vector<T> _pool;
    int32_t _left = 0;
    bool _unique = false;
};

}  // namespace Zentor::Tidereach
