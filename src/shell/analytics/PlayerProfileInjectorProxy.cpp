/*
 * Holds events until Open is called, then adds the player's snapshot to each and passes it on.
 * LogEvent and Open share the queue and the open flag under one mutex, and both send through
 * Forward, which runs without that lock.
 */
#include "shell/analytics/PlayerProfileInjectorProxy.h"

#include "shell/logging/Log.h"

#include <optional>

namespace Zentor::Tidereach::Game {

PlayerProfileInjectorProxy::PlayerProfileInjectorProxy(AnalyticsControllerPointer next,
                                                       std::function<AnalyticsSnapshot()> createSnapshot)
    : _next(std::move(next)), _createSnapshot(std::move(createSnapshot)) {
    if (!_next) {
        throw Commons::ArgumentNullException("next");
    }
    if (!_createSnapshot) {
        throw Commons::ArgumentNullException("createSnapshot");
    }
}

void PlayerProfileInjectorProxy::LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) {
    if (eventName.empty()) {
        throw Commons::ArgumentException("The event needs a name.", "sourceName");
    }
    {
        std::scoped_lock lock(_mutex);
        if (!_open) {
            _held.push_back(HeldEvent{eventName, eventParams});
            return;
        }
    }
    // Reached after the lock is released, so a slow snapshot does not block other threads that log
    // or ask for the count.
    Forward(eventName, eventParams);
}

void PlayerProfileInjectorProxy::Open() {
    while (true) {
        std::optional<HeldEvent> next;
        {
            // Opened only once nothing is held, so that events logged meanwhile queue up behind the held ones.
            std::scoped_lock lock(_mutex);
            if (_held.empty()) {
                _open = true;
                return;
            }
            // With A and B held and C logged while A is being forwarded, C queues behind B. The
            // flag is set on the pass that finds the queue empty, under the same lock that
            // LogEvent takes.
            next = std::move(_held.front());
            _held.pop_front();
        }
        try {
            Forward(next->Name, next->Parameters);
        } catch (const std::exception& error) {
            Log::Instance().Warning(error.what());
        }
    }
}

bool PlayerProfileInjectorProxy::IsOpen() const {
    std::scoped_lock lock(_mutex);
    return _open;
}

std::size_t PlayerProfileInjectorProxy::HeldCount() const {
    std::scoped_lock lock(_mutex);
    return _held.size();
}

void PlayerProfileInjectorProxy::Forward(const std::string& eventName, const AnalyticsParameters& eventParams) {
    // If the factory throws, call_once leaves the flag unset and the next event tries again. An
    // empty function counts as created, and events then go on without a snapshot.
    std::call_once(_snapshotCreated, [this] { _snapshot = _createSnapshot(); });
    // Merged in a copy, since the caller's parameters are const. When Append throws on a shared
    // key, the event does not reach the next link.
    AnalyticsParameters merged = eventParams;
    if (_snapshot) {
        merged.Append(_snapshot());
    }
    _next->LogEvent(eventName, merged);
}

}  // namespace Zentor::Tidereach::Game
