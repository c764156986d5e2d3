// The mutable per-battle stat map, with the changes accumulated since the last reset.
#pragma once

#include "domain/characters/Character.h"
#include "foundation/math/FixedPoint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace Zentor::Tidereach {

/// Reading and bounding the stats of a `Stats` record.
struct StatExtensions {
    /// The member of that name; the battle-only stats raise NotSupportedException.
    static Commons::FixedPoint Get(const Stats& stats, Stat stat);
    /// Minus one for `TargetConstraint`, zero for every other stat.
    static Commons::FixedPoint GetMinValue(Stat stat) {
        return stat == Stat::TargetConstraint ? -Commons::FixedPoint::One : Commons::FixedPoint::Zero;
    }
    /// One for `TargetConstraint`, the largest `FixedPoint` for every other stat.
    static Commons::FixedPoint GetMaxValue(Stat stat) {
        return stat == Stat::TargetConstraint ? Commons::FixedPoint::One : Commons::FixedPoint::MaxValue;
    }
};

/// Kept flat, one entry a declared stat, since a battle reads and changes stats at every node. A stat number outside
/// the enumeration (design data may name one) still works, through a small map beside the array.
class StatsDictionary {
public:
    static constexpr size_t DeclaredStats = static_cast<size_t>(Stat::HealFactor) + 1;

    /// Zero for a stat without a value.
    Commons::FixedPoint Get(Stat stat) const {
        const auto index = static_cast<size_t>(stat);
        return index < DeclaredStats ? _values[index] : GetUndeclared(_otherValues, stat);
    }
    /// Zero for a stat that has not changed since the last reset.
    Commons::FixedPoint GetDelta(Stat stat) const {
        const auto index = static_cast<size_t>(stat);
        return index < DeclaredStats ? _deltas[index] : GetUndeclared(_otherDeltas, stat);
    }
    /// Stores the value without counting it as a change.
    void Set(Stat stat, Commons::FixedPoint amount);
    /// Adds amount, keeps the result within [min, max] (max wins when min exceeds it), records the change actually
    /// made in delta and in the accumulated deltas, and returns the new value.
    Commons::FixedPoint Modify(Stat stat, Commons::FixedPoint amount, Commons::FixedPoint min, Commons::FixedPoint max,
                               Commons::FixedPoint& delta) {
        const auto index = static_cast<size_t>(stat);
        if (index >= DeclaredStats) {
            return ModifyUndeclared(stat, amount, min, max, delta);
        }
        const Commons::FixedPoint old = _values[index];
        // Written out rather than std::clamp: when min exceeds max the result is max, which std::clamp leaves
        // undefined.
        const Commons::FixedPoint updated = std::min(std::max(old + amount, min), max);
        delta = updated - old;
        _values[index] = updated;
        _deltas[index] = _deltas[index] + delta;
        _dirty |= 1U << index;
        return updated;
    }
    void ResetDeltas();
    bool IsDirty() const { return _dirty != 0 || !_otherDeltas.empty(); }
    /// True only when this very stat has changed since the last reset (even by nothing, within its bounds).
    bool IsDirty(Stat stat) const {
        const auto index = static_cast<size_t>(stat);
        return index < DeclaredStats ? (_dirty & (1U << index)) != 0 : _otherDeltas.contains(stat);
    }

private:
    Commons::FixedPoint ModifyUndeclared(Stat stat, Commons::FixedPoint amount, Commons::FixedPoint min,
                                         Commons::FixedPoint max, Commons::FixedPoint& delta);
    static Commons::FixedPoint GetUndeclared(const std::map<Stat, Commons::FixedPoint>& map, Stat stat);

    std::array<Commons::FixedPoint, DeclaredStats> _values{};
    std::array<Commons::FixedPoint, DeclaredStats> _deltas{};
    uint32_t _dirty = 0;  // one bit a declared stat changed since the last reset
    std::map<Stat, Commons::FixedPoint> _otherValues;
    std::map<Stat, Commons::FixedPoint> _otherDeltas;
};

}  // namespace Zentor::Tidereach
