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
        case Stat::Exhaustion:
        case Stat::TargetConstraint:
        case Stat::HealFactor:
            break;
    }
    throw Commons::NotSupportedException("Stat " + std::to_string(static_cast<int>(stat)) +
                                         " is not part of a stats record.");
}

FixedPoint StatExtensions::GetMinValue(Stat stat) {
    return stat == Stat::TargetConstraint ? -FixedPoint::One : FixedPoint::Zero;
}

FixedPoint StatExtensions::GetMaxValue(Stat stat) {
    return stat == Stat::TargetConstraint ? FixedPoint::One : FixedPoint::MaxValue;
}

FixedPoint StatsDictionary::Get(Stat stat) const {
    auto found = _values.find(stat);
    return found == _values.end() ? FixedPoint::Zero : found->second;
}

FixedPoint StatsDictionary::GetDelta(Stat stat) const {
    auto found = _deltas.find(stat);
    return found == _deltas.end() ? FixedPoint::Zero : found->second;
}

void StatsDictionary::Set(Stat stat, FixedPoint amount) {
    _values[stat] = amount;
}

FixedPoint StatsDictionary::Modify(Stat stat, FixedPoint amount, FixedPoint min, FixedPoint max, FixedPoint& delta) {
    FixedPoint old = Get(stat);
    // Written out rather than std::clamp: when min exceeds max the result is max, which std::clamp leaves undefined.
    FixedPoint updated = std::min(std::max(old + amount, min), max);
    delta = updated - old;
    _values[stat] = updated;
    _deltas[stat] = GetDelta(stat) + delta;
    return updated;
}

}  // namespace Zentor::Tidereach
