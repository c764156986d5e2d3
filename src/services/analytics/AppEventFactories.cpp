/*
 * Turns the arguments of one app event into its record by plain copying, holding no state except
 * the version that tutorial records share.
 */
#include "services/analytics/AppEventFactories.h"

#include "backend/authentication/AuthService.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

AppStartEvent AppStartEventFactory::Create(const AuthService& authService) {
    return AppStartEvent{authService.AuthRetryCount(), authService.AuthElapsedMilliseconds()};
}

ChestOpenedEvent ChestOpenedEventFactory::Create(const Gacha* gacha, AnalyticsEventSource source) {
    if (gacha == nullptr) {
        throw Commons::ArgumentNullException("gacha");
    }
    // Type takes the id of the resource the gacha costs; it isn't optional, so a gacha without a
    // cost gets an empty text.
    return ChestOpenedEvent{gacha->Name, source, gacha->Cost.has_value() ? gacha->Cost->ResourceId : std::string()};
}

PlayerStateChangedEvent PlayerStateChangedFactory::Create(std::int32_t level, AnalyticsEventSource source) {
    const char* name = boost::describe::enum_to_string(source, nullptr);
    // A value outside the described enumerators goes out as its number: LevelComplete gives
    // "LevelComplete", an undescribed 42 gives "42".
    return PlayerStateChangedEvent{level, name == nullptr ? std::to_string(static_cast<std::int32_t>(source)) : name};
}

TutorialStepEventFactory::TutorialStepEventFactory(std::string version) : _version(std::move(version)) {}

TutorialStepEvent TutorialStepEventFactory::Create(std::int32_t stepId, const std::string& details) const {
    // The enumeration overload passes an empty text for a value without a name, so that value ends
    // here too.
    if (details.empty()) {
        throw Commons::ArgumentException("The tutorial step needs details.", "details");
    }
    return TutorialStepEvent{stepId, details, _version};
}

}  // namespace Zentor::Tidereach::Game
