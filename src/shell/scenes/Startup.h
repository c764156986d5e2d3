// Whether start-up has got through its modules' start pass and the clean-up after it. Scene controllers that were
// not loaded through the scene service wait for it before they set themselves up.
#pragma once

#include <atomic>

namespace Zentor::Tidereach::Game {

class Startup {
public:
    static bool IsStarted() { return _isStarted.load(std::memory_order_acquire); }
    /// Set by the start-up sequence; tests set and clear it themselves.
    static void SetStarted(bool started) { _isStarted.store(started, std::memory_order_release); }

private:
    static inline std::atomic<bool> _isStarted{false};
};

}  // namespace Zentor::Tidereach::Game
