// Where every analytics event of the game enters: a described record, under its type's name or a given one.
#pragma once

#include "foundation/text/StringExtensions.h"
#include "shell/analytics/AnalyticsController.h"

#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

/// The game's entry to the analytics chain; emitters find it in the service locator. Naming and conversion run on the
/// caller's thread and their errors reach the caller; past that, a failing event is only a warning.
class IAnalyticsAdapter {
public:
    virtual ~IAnalyticsAdapter() = default;

    /// Sent under the record type's name without "Event", in snake case: AppStartEvent is sent as "app_start".
    template <class T>
    void LogEvent(const T& analyticsEvent) {
        LogParameters(EventNameOf<T>(), _converter.Convert(analyticsEvent));
    }

    /// Sent under name in snake case, every letter kept: "HeroAbilityUpgrade" is sent as "hero_ability_upgrade".
    /// ArgumentNullException ("name") for an empty name.
    template <class T>
    void LogEvent(std::string_view name, const T& analyticsEvent) {
        if (name.empty()) {
            throw Commons::ArgumentNullException("name");
        }
        LogParameters(Commons::ToSnakeCase(name), _converter.Convert(analyticsEvent));
    }

    /// An event already named and converted.
    virtual void LogParameters(const std::string& eventName, const AnalyticsParameters& eventParams) = 0;

private:
    EventPropertiesConverter _converter;
};

class AnalyticsAdapter final : public IAnalyticsAdapter {
public:
    static constexpr std::string_view EventSuffix = "Event";

    /// ArgumentNullException ("next") without a next link.
    explicit AnalyticsAdapter(AnalyticsControllerPointer next);
    void LogParameters(const std::string& eventName, const AnalyticsParameters& eventParams) override;

private:
    AnalyticsControllerPointer _next;
};

}  // namespace Zentor::Tidereach::Game
