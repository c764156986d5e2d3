/*
 * Drives a World in real time: a frame measures the clock since the last one, hands that delta to
 * World::RunFrame, then sleeps off unused frame budget.
 */
#include "engine/core/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "foundation/time/Clock.h"

namespace Zentor::Engine {

FrameLoop::FrameLoop(World& world) : _world(world), _lastTicks(Commons::Clock::Current().UtcTicks()) {}

void FrameLoop::Run() {
    while (!_world.IsQuitRequested()) {
        RunOneFrame();
    }
}

void FrameLoop::RunOneFrame() {
    auto& clock = Commons::Clock::Current();
    auto start = clock.UtcTicks();
    double delta = static_cast<double>(start - _lastTicks) / Commons::Clock::TicksPerSecond;
    _lastTicks = start;
    _world.RunFrame(delta, !ShouldDraw || ShouldDraw());
    if (TargetFrameRate <= 0) {
        return;
    }
    auto budget = Commons::Clock::TicksPerSecond / TargetFrameRate;
    auto spent = clock.UtcTicks() - start;
    if (spent < budget) {
        // A tick is 100 ns here: at 60 frames the budget is 166,666 ticks, so 100,000 spent leaves
        // about 6.7 ms.
        std::this_thread::sleep_for(std::chrono::nanoseconds((budget - spent) * 100));
    }
}

}  // namespace Zentor::Engine
