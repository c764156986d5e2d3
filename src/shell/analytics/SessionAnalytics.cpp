/*
 * Logs the session's start and end through the analytics adapter, driven by the world's pause,
 * resume and quit signals. The controller builds its session analytics on creation and, at quit,
 * also empties the scheduler's queue.
 */
#include "shell/analytics/SessionAnalytics.h"

#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/analytics/AnalyticsEventScheduler.h"

namespace Zentor::Tidereach::Game {

SessionAnalytics::SessionAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter)
    : _analyticsAdapter(std::move(analyticsAdapter)) {
    if (!_analyticsAdapter) {
        throw Commons::ArgumentNullException("analyticsAdapter");
    }
}

void SessionAnalytics::LogSessionStarted() {
    _analyticsAdapter->LogEvent(SessionStarted, SessionEventFactory::Create());
}

void SessionAnalytics::LogSessionEnded() {
    _analyticsAdapter->LogEvent(SessionEnded, SessionEventFactory::Create());
}

void SessionAnalyticsController::SetSessionAnalytics(std::shared_ptr<ISessionAnalytics> sessionAnalytics) {
    _sessionAnalytics = std::move(sessionAnalytics);
}

void SessionAnalyticsController::OnCreated() {
    // Without a registered adapter the member stays as it was, possibly null, which is why each
    // handler tests it.
    if (auto adapter = Commons::ServiceLocator<IAnalyticsAdapter>::SharedService()) {
        _sessionAnalytics = std::make_shared<SessionAnalytics>(std::move(adapter));
    }
    auto& world = GetGameObject().GetWorld();
    // The handlers capture this and read the member when the signal fires, so session analytics
    // set after this point are used too.
    world.Paused.Subscribe(*this, [this] {
        if (_sessionAnalytics) {
            _sessionAnalytics->LogSessionEnded();
        }
    });
    world.Resumed.Subscribe(*this, [this] {
        if (_sessionAnalytics) {
            _sessionAnalytics->LogSessionStarted();
        }
    });
    world.Quitting.Subscribe(*this, [this] { Quit(); });
}

void SessionAnalyticsController::Quit() {
    if (_sessionAnalytics) {
        _sessionAnalytics->LogSessionEnded();
    }
    // Must follow the logging above, because SendAll counts the queue once at its start: with 3
    // events waiting and the end event queued behind them, it sends 4.
    if (auto* scheduler = Commons::ServiceLocator<AnalyticsEventScheduler>::TryService()) {
        scheduler->SendAll();
    }
}

}  // namespace Zentor::Tidereach::Game
