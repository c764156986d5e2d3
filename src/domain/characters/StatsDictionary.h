// The mutable per-battle stat map, with the changes accumulated since the last reset.
#pragma once

#include "domain/characters/Character.h"
#include "foundation/math/FixedPoint.h"

#include <map>

namespace Zentor::Tidereach {

/// Reading and bounding the stats of a `Stats` record.
struct StatExtensions {
    /// The member of that name; the battle-only stats raise NotSupportedException.
    static Commons::FixedPoint Get(const Stats& stats, Stat stat);
    /// Minus one for `TargetConstraint`, zero for every other stat.
    static Commons::FixedPoint GetMinValue(Stat stat);
    /// One for `TargetConstraint`, the largest `FixedPoint` for every other stat.
    static Commons::FixedPoint GetMaxValue(Stat stat);
};

class StatsDictionary {
public:
    /// Zero for a stat without a value.
    Commons::FixedPoint Get(Stat stat) const;
    /// Zero for a stat that has not changed since the last reset.
    Commons::FixedPoint GetDelta(Stat stat) const;
    /// Stores the value without counting it as a change.
    void Set(Stat stat, Commons::FixedPoint amount);
    /// Adds amount, keeps the result within [min, max] (max wins when min exceeds it), records the change actually
    /// made in delta and in the accumulated deltas, and returns the new value.
    Commons::FixedPoint Modify(Stat stat, Commons::FixedPoint amount, Commons::FixedPoint min, Commons::FixedPoint max,
                               Commons::FixedPoint& delta);
    void ResetDeltas() { _deltas.clear(); }
    bool IsDirty() const { return !_deltas.empty(); }
    /// True only when this very stat has changed since the last reset.
    bool IsDirty(Stat stat) const { return _deltas.contains(stat); }

private:
    std::map<Stat, Commons::FixedPoint> _values;
    std::map<Stat, Commons::FixedPoint> _deltas;
};

}  // namespace Zentor::Tidereach
