/*
 * Counts updates until a real-time deadline passes, then turns the count into a frame rate; the
 * memory size comes directly from the engine.
 */
#include "shell/metrics/MetricProvider.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace Zentor::Tidereach::Game {

void MetricProvider::Start() {
    _nextPeriod = GetGameObject().GetWorld().Time().RealTime + FpsMeasurePeriod;
}

void MetricProvider::Update() {
    ++_accumulator;
    double now = GetGameObject().GetWorld().Time().RealTime;
    if (now > _nextPeriod) {
        // Dividing by the period scales to a second: 30 frames give 60.
        _currentFps = static_cast<int>(_accumulator / FpsMeasurePeriod);
        _accumulator = 0;
        _nextPeriod += FpsMeasurePeriod;
    }
}

std::int64_t SystemInfoAdapter::GetSystemMemorySize() const {
    return Engine::ApplicationInfo::Current().SystemMemoryMegabytes;
}

}  // namespace Zentor::Tidereach::Game
