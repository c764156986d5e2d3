// Named clocks: game-wide time scales with their own time, such as "Combat", which speeds up combat animations
// without touching the menus. Objects, tweens and routines can follow one by name.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace Zentor::Engine {

struct NamedClock {
    std::string Name;
    /// Multiplies the game's scaled time; 0 stops this clock. Negative values count as 0.
    double Scale = 1.0;
    /// Seconds of this clock this frame, and since it was made.
    double DeltaTime = 0.0;
    double Time = 0.0;
};

class NamedClocks {
public:
    /// The clock of that name, made (with scale 1) on first use. References stay valid for the world's life.
    NamedClock& Get(std::string_view name);
    /// The clock of that name, or null if nobody has made it.
    NamedClock* Find(std::string_view name);

    /// Moves every clock on by scaledDelta seconds of game time.
    void Advance(double scaledDelta);

private:
    std::deque<NamedClock> _clocks;
};

}  // namespace Zentor::Engine
