// Merges a snapshot of the player into every event on its way to the queue.
#pragma once

#include "shell/analytics/AnalyticsController.h"

#include <deque>
#include <functional>
#include <mutex>

namespace Zentor::Tidereach::Game {

/// Makes the player's snapshot as parameters, anew for every event.
using AnalyticsSnapshot = std::function<AnalyticsParameters()>;

/// The snapshot reads the backend, which answers only once the player is signed in. Until `Open`, events are held
/// here in the order they came; `Open` gives each its snapshot and passes it on, and later events pass at once.
class PlayerProfileInjectorProxy final : public IAnalyticsController {
public:
    /// createSnapshot runs once, on the first snapshot, from the services registered by then. ArgumentNullException
    /// ("next", "createSnapshot").
    PlayerProfileInjectorProxy(AnalyticsControllerPointer next, std::function<AnalyticsSnapshot()> createSnapshot);

    /// The event's entries, then the snapshot's. InvalidOperationException when both name one key, and whatever the
    /// snapshot raises (both only before the queue, inside the chain's error guard).
    void LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) override;

    /// Called once the player is signed in. A held event whose snapshot fails is written as a warning and dropped;
    /// the others still go.
    void Open();
    bool IsOpen() const;
    std::size_t HeldCount() const;

private:
    struct HeldEvent {
        std::string Name;
        AnalyticsParameters Parameters;
    };

    void Forward(const std::string& eventName, const AnalyticsParameters& eventParams);

    AnalyticsControllerPointer _next;
    std::function<AnalyticsSnapshot()> _createSnapshot;
    std::once_flag _snapshotCreated;
    AnalyticsSnapshot _snapshot;

    mutable std::mutex _mutex;
    std::deque<HeldEvent> _held;
    bool _open = false;
};

}  // namespace Zentor::Tidereach::Game
