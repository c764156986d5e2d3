// The session's start and end: sent when the application is resumed, paused and quit.
#pragma once

#include "engine/scene/Component.h"
#include "shell/analytics/AnalyticsAdapter.h"

#include <boost/describe.hpp>

#include <memory>

namespace Zentor::Tidereach::Game {

/// Carries nothing of its own: a session event holds just the player's snapshot.
struct SessionEvent {};
BOOST_DESCRIBE_STRUCT(SessionEvent, (), ())

struct SessionEventFactory {
    static SessionEvent Create() { return {}; }
};

class ISessionAnalytics {
public:
    virtual ~ISessionAnalytics() = default;
    virtual void LogSessionStarted() = 0;
    virtual void LogSessionEnded() = 0;
};

class SessionAnalytics final : public ISessionAnalytics {
public:
    static constexpr std::string_view SessionStarted = "SessionStarted";
    static constexpr std::string_view SessionEnded = "SessionEnded";

    /// ArgumentNullException ("analyticsAdapter").
    explicit SessionAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter);

    void LogSessionStarted() override;
    void LogSessionEnded() override;

private:
    std::shared_ptr<IAnalyticsAdapter> _analyticsAdapter;
};

/// Lives on its own persistent object from the analytics module's start on. At quit, after logging the session's
/// end, it sends everything still queued, since no frame comes after.
class SessionAnalyticsController final : public Engine::Component {
public:
    /// The session analytics in use; tests give their own before the first frame.
    void SetSessionAnalytics(std::shared_ptr<ISessionAnalytics> sessionAnalytics);

protected:
    /// Builds the session analytics over the registered adapter: the adapter must be registered by then.
    void OnCreated() override;

private:
    void Quit();

    std::shared_ptr<ISessionAnalytics> _sessionAnalytics;
};

}  // namespace Zentor::Tidereach::Game
