/*
 * Keeps clocks by name in one list and moves them on together.
 */
#include "engine/time/NamedClock.h"

#include <algorithm>

namespace Zentor::Engine {

NamedClock& NamedClocks::Get(std::string_view name) {
    if (auto* clock = Find(name)) {
        return *clock;
    }
    // Growing a deque at its end leaves references to its elements intact.
    auto& clock = _clocks.emplace_back();
    clock.Name = std::string(name);
    return clock;
}

NamedClock* NamedClocks::Find(std::string_view name) {
    auto found =
        std::find_if(_clocks.begin(), _clocks.end(), [&](const NamedClock& clock) { return clock.Name == name; });
    return found == _clocks.end() ? nullptr : &*found;
}

void NamedClocks::Advance(double scaledDelta) {
    for (auto& clock : _clocks) {
        // Delta 0.02 with scale 1.5 gives 0.03; scale -1 gives 0.
        clock.DeltaTime = scaledDelta * std::max(0.0, clock.Scale);
        clock.Time += clock.DeltaTime;
    }
}

}  // namespace Zentor::Engine
