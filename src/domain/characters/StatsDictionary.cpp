/*
 * Reads single stats out of a fixed record and does the slower part of the battle stat map.
 * Declared stats sit in arrays indexed by their enum number, other numbers in ordered maps, and
 * reads, writes and resets keep to that split. A modification updates both the value and a running
 * delta, which lasts until the next reset.
 */
#include "domain/characters/StatsDictionary.h"

#include "foundation/errors/Exceptions.h"

#include <algorithm>

namespace Zentor::Tidereach {

using Commons::FixedPoint;

FixedPoint StatExtensions::Get(const Stats& stats, Stat stat) {
    switch (stat) {
        case Stat::Health:
            return stats.Health;
        case Stat::Attack:
            return stats.Attack;
        case Stat::Spirit:
            return stats.Spirit;
        case Stat::Critical:
            return stats.Critical;
        case Stat::Speed:
            return stats.Speed;
        case Stat::Shield:
            return stats.Shield;
        // Listed rather than caught by a default, so that a compiler can warn when a newly added
        // stat is not handled.
        case Stat::Exhaustion:
        case Stat::TargetConstraint:
        case Stat::HealFactor:
            break;
    }
    throw Commons::NotSupportedException("Stat " + std::to_string(static_cast<int>(stat)) +
                                         " is not part of a stats record.");
}

FixedPoint StatsDictionary::GetUndeclared(const std::map<Stat, FixedPoint>& map, Stat stat) {
    auto found = map.find(stat);
    return found == map.end() ? FixedPoint::Zero : found->second;
}

void StatsDictionary::Set(Stat stat, FixedPoint amount) {
    // A negative number would become a huge index here and so go to the map, not in front of the
    // array.
    const auto index = static_cast<size_t>(stat);
    if (index < DeclaredStats) {
        _values[index] = amount;
    } else {
        _otherValues[stat] = amount;
    }
}

FixedPoint StatsDictionary::ModifyUndeclared(Stat stat, FixedPoint amount, FixedPoint min, FixedPoint max,
                                             FixedPoint& delta) {
    const FixedPoint old = Get(stat);
    const FixedPoint updated = std::min(std::max(old + amount, min), max);
    // Holds what the bounds let through: 30 plus 50 with a max of 60 stores 60 and gives a delta
    // of 30.
    delta = updated - old;
    _otherValues[stat] = updated;
    // The entry is made even for a delta of zero, and its presence is what marks the stat as
    // dirty.
    _otherDeltas[stat] = GetDelta(stat) + delta;
    return updated;
}

void StatsDictionary::ResetDeltas() {
    if (_dirty == 0 && _otherDeltas.empty()) {
        return;  // the deltas change only together with the marks
    }
    _deltas.fill(FixedPoint::Zero);
    _dirty = 0;
    _otherDeltas.clear();
}

}  // namespace Zentor::Tidereach
