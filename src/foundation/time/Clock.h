// The one source of time: frames, delays and the UTC date all read it, so that tests can drive time by hand.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Zentor::Commons {

/// Time in 100 ns ticks since 0001-01-01 00:00 UTC, the unit of `DateTime` and `TimeSpan`.
class Clock {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    virtual ~Clock() = default;
    virtual std::int64_t UtcTicks() const = 0;

    /// The clock in use: the system clock unless a test or tool has installed another.
    static Clock& Current();
    /// Installs clock for the whole process; null restores the system clock.
    static void Install(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
public:
    std::int64_t UtcTicks() const override;
};

/// A clock that moves only when told to.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t startTicks) : _ticks(startTicks) {}

    std::int64_t UtcTicks() const override { return _ticks.load(std::memory_order_acquire); }
    void Advance(std::int64_t ticks) { _ticks.fetch_add(ticks, std::memory_order_acq_rel); }
    void Set(std::int64_t ticks) { _ticks.store(ticks, std::memory_order_release); }

private:
    std::atomic<std::int64_t> _ticks;
};

}  // namespace Zentor::Commons
