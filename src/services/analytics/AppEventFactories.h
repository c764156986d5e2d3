// Factories of the events that need no player model: they run on the emitter's thread, and their argument errors
// reach the emitter.
#pragma once

#include "services/analytics/AnalyticsEvents.h"

#include "domain/gachas/Gacha.h"

#include <boost/describe.hpp>

#include <string>

namespace Zentor::Tidereach {
class AuthService;
}

namespace Zentor::Tidereach::Game {

struct AppStartEventFactory {
    /// The sign-in's tries and time.
    static AppStartEvent Create(const AuthService& authService);
};

struct ChestOpenedEventFactory {
    /// ArgumentNullException ("gacha").
    static ChestOpenedEvent Create(const Gacha* gacha, AnalyticsEventSource source);
};

struct MerchantShopVisitedEventFactory {
    static MerchantShopVisitedEvent Create() { return {}; }
};

struct PlayerStateChangedFactory {
    static PlayerStateChangedEvent Create(std::int32_t level, AnalyticsEventSource source);
};

/// Tutorial steps carry the build's version, read once when the factory is made.
class TutorialStepEventFactory {
public:
    explicit TutorialStepEventFactory(std::string version);

    /// ArgumentException ("details") for an empty text.
    TutorialStepEvent Create(std::int32_t stepId, const std::string& details) const;

    /// details is the description's name, such as "FunnelInitialized".
    template <class Description>
        requires boost::describe::has_describe_enumerators<Description>::value
    TutorialStepEvent Create(std::int32_t stepId, Description description) const {
        const char* name = boost::describe::enum_to_string(description, nullptr);
        return Create(stepId, std::string(name == nullptr ? "" : name));
    }

private:
    std::string _version;
};

}  // namespace Zentor::Tidereach::Game
