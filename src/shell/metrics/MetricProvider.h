// What analytics reads of the device: the frame rate, counted over half-second periods of real time, and the size of
// the system's memory.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Zentor::Tidereach::Game {

class IMetricProvider {
public:
    virtual ~IMetricProvider() = default;
    virtual int GetCurrentFps() const = 0;
};

/// Counts the frames of each half second of real time. A period ends where it was due, not where the frame that
/// noticed it fell, so a long frame is followed by shorter periods; scaled game time plays no part.
class MetricProvider final : public Engine::Component, public IMetricProvider {
public:
    static constexpr double FpsMeasurePeriod = 0.5;

    static void Describe(Engine::Fields<MetricProvider>& /*fields*/) {}

    /// 0 until the first period has ended.
    int GetCurrentFps() const override { return _currentFps; }

protected:
    void Start() override;
    void Update() override;

private:
    int _accumulator = 0;
    double _nextPeriod = 0.0;
    int _currentFps = 0;
};

class ISystemInfoAdapter {
public:
    virtual ~ISystemInfoAdapter() = default;
    /// Megabytes.
    virtual std::int64_t GetSystemMemorySize() const = 0;
};

class SystemInfoAdapter final : public ISystemInfoAdapter {
public:
    std::int64_t GetSystemMemorySize() const override;
};

}  // namespace Zentor::Tidereach::Game
