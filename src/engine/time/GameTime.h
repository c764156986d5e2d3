// The frame's view of time. The world writes it at the start of every frame; game code reads it.
#pragma once

#include <cstdint>

namespace Zentor::Engine {

struct GameTime {
    /// Seconds of game time this frame: the unscaled delta times TimeScale.
    double DeltaTime = 0.0;
    /// Seconds this frame as the frame was run (capped at MaximumDeltaTime), before scaling.
    double UnscaledDeltaTime = 0.0;
    /// Seconds of the clock between the starts of this frame and the last one, uncapped.
    double RealDeltaTime = 0.0;

    /// Sums of the deltas above since the world started.
    double Time = 0.0;
    double UnscaledTime = 0.0;
    double RealTime = 0.0;

    /// How fast game time runs; 0 freezes it. Negative values count as 0.
    double TimeScale = 1.0;
    /// The length of one fixed step; the world raises its fixed-step event as often as these fit into game time.
    double FixedDeltaTime = 0.02;
    /// A longer frame (a stall, a debugger) counts as this long, so that the game does not jump ahead.
    double MaximumDeltaTime = 1.0;

    /// Frames started since the world began; the first frame is 1.
    std::uint64_t FrameCount = 0;
};

}  // namespace Zentor::Engine
