// Runs the world's frames in real time, for the game itself. Tests and the play-through driver call
// World::RunFrame with their own deltas instead.
#pragma once

#include <cstdint>
#include <functional>

namespace Zentor::Engine {

class World;

class FrameLoop {
public:
    explicit FrameLoop(World& world);

    /// Frames a second at most; the loop sleeps away what is left of a faster frame. 0 runs without a cap.
    int TargetFrameRate = 60;
    /// Asked before every frame whether to draw it (the window may be hidden); draws every frame when empty.
    std::function<bool()> ShouldDraw;

    /// Runs frames until the world is asked to quit.
    void Run();
    /// Runs one frame with the clock's time since the last one as its delta, then sleeps to the cap.
    void RunOneFrame();

private:
    World& _world;
    std::int64_t _lastTicks;
};

}  // namespace Zentor::Engine
