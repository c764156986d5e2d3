// The enumerations analytics events send by name.
#pragma once

#include <boost/describe.hpp>

#include <cstdint>

namespace Zentor::Tidereach::Game {

/// What caused a resource change; every call that applies the backend's resource results passes one.
enum class AnalyticsEventSource : std::int32_t {
    None = 0,
    GachaShop = 1,
    HeroUnlocking = 2,
    MerchantShop = 3,
    ScMysteryBox = 4,
    HcMysteryBox = 5,
    AbilityUpgrade = 6,
    LevelComplete = 7,
    HeroLevelUp = 8,
    PlayerLevelUp = 9,
    HeroRankUpgrade = 10,
    HeroAscend = 11,
};
BOOST_DESCRIBE_ENUM(AnalyticsEventSource, None, GachaShop, HeroUnlocking, MerchantShop, ScMysteryBox, HcMysteryBox,
                    AbilityUpgrade, LevelComplete, HeroLevelUp, PlayerLevelUp, HeroRankUpgrade, HeroAscend)

enum class ResourceChangeType : std::int32_t { Gained = 0, Spent = 1 };
BOOST_DESCRIBE_ENUM(ResourceChangeType, Gained, Spent)

enum class CurrencyChangedCategory : std::int32_t { None = 0, HeroUpgrade = 1 };
BOOST_DESCRIBE_ENUM(CurrencyChangedCategory, None, HeroUpgrade)

enum class LevelStateEventOutCome : std::int32_t { None = 0, Win = 1, Lose = 2, Forfeit = 3 };
BOOST_DESCRIBE_ENUM(LevelStateEventOutCome, None, Win, Lose, Forfeit)

}  // namespace Zentor::Tidereach::Game
