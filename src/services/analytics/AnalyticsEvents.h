// The records of the game's analytics events. Each member is a parameter under its name in snake case; a
// std::optional member is sent only when set. Their order is the order the parameters are sent in.
#pragma once

#include "services/analytics/AnalyticsEventSource.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

/// Sent once a launch, when the gateway has signed the player in.
struct AppStartEvent {
    std::int32_t LoginAttempt = 0;
    std::int64_t LoginTimeTaken = 0;
};
BOOST_DESCRIBE_STRUCT(AppStartEvent, (), (LoginAttempt, LoginTimeTaken))

struct ChestOpenedEvent {
    std::string Id;
    AnalyticsEventSource Source = AnalyticsEventSource::None;
    std::string Type;
};
BOOST_DESCRIBE_STRUCT(ChestOpenedEvent, (), (Id, Source, Type))

struct CurrencyChangedEvent {
    CurrencyChangedCategory Category = CurrencyChangedCategory::None;
    ResourceChangeType ChangeType = ResourceChangeType::Gained;
    std::string Type;
    std::int64_t Value = 0;
    AnalyticsEventSource Source = AnalyticsEventSource::None;
};
BOOST_DESCRIBE_STRUCT(CurrencyChangedEvent, (), (Category, ChangeType, Type, Value, Source))

struct ItemChangedEvent {
    std::optional<std::string> Tier;
    CurrencyChangedCategory Category = CurrencyChangedCategory::None;
    ResourceChangeType ChangeType = ResourceChangeType::Gained;
    std::int64_t Value = 0;
    std::string Type;
    AnalyticsEventSource Source = AnalyticsEventSource::None;
    std::string Id;
    std::optional<std::string> Details;
};
BOOST_DESCRIBE_STRUCT(ItemChangedEvent, (), (Tier, Category, ChangeType, Value, Type, Source, Id, Details))

struct TokenChangedEvent {
    std::string Id;
    ResourceChangeType ChangeType = ResourceChangeType::Gained;
    AnalyticsEventSource Source = AnalyticsEventSource::None;
    std::string Type = "hero_token";
    std::int64_t Value = 0;
};
BOOST_DESCRIBE_STRUCT(TokenChangedEvent, (), (Id, ChangeType, Source, Type, Value))

/// Every hero event, sent under its own name (hero_unlocked, hero_level_upgrade, ...).
struct HeroEvent {
    std::optional<std::string> ActiveAbility;
    std::optional<std::string> Category;
    std::optional<std::string> Details;
    std::int32_t HeroLevel = 0;
    std::optional<std::string> Id;
    std::int32_t Tier = 0;
    std::optional<std::string> Type;
    std::int32_t Star = 0;
    std::int32_t Value = 0;
    std::optional<std::int32_t> AbilityLevel;
    std::optional<std::string> Context;
    AnalyticsEventSource Source = AnalyticsEventSource::None;
};
BOOST_DESCRIBE_STRUCT(HeroEvent, (),
                      (ActiveAbility, Category, Details, HeroLevel, Id, Tier, Type, Star, Value, AbilityLevel, Context,
                       Source))

/// A level's start and end, sent as level_started and level_finished.
struct LevelStateEvent {
    /// Absent only when the campaign being played is one the design data does not know.
    std::optional<std::string> LevelType;
    std::optional<std::string> LevelId;
    std::optional<bool> QuickPlay;
    bool AutoEnabled = false;
    std::string TeamInfo;
    LevelStateEventOutCome LevelOutCome = LevelStateEventOutCome::None;
    std::optional<std::int32_t> HeroSurvived;
    /// The speed's number (4 for four times), not its name.
    std::int32_t CombatSpeed = 0;
};
BOOST_DESCRIBE_STRUCT(LevelStateEvent, (),
                      (LevelType, LevelId, QuickPlay, AutoEnabled, TeamInfo, LevelOutCome, HeroSurvived, CombatSpeed))

struct AutoPlayToggleEvent {
    std::optional<std::string> LevelId;
    std::optional<std::string> LevelType;
    bool Value = false;
};
BOOST_DESCRIBE_STRUCT(AutoPlayToggleEvent, (), (LevelId, LevelType, Value))

struct TutorialStepEvent {
    std::int32_t Id = 0;
    std::string Details;
    std::string Version;
};
BOOST_DESCRIBE_STRUCT(TutorialStepEvent, (), (Id, Details, Version))

/// Carries only the player's snapshot.
struct MerchantShopVisitedEvent {};
BOOST_DESCRIBE_STRUCT(MerchantShopVisitedEvent, (), ())

struct PlayerStateChangedEvent {
    std::int32_t Id = 0;
    std::string Details;
};
BOOST_DESCRIBE_STRUCT(PlayerStateChangedEvent, (), (Id, Details))

/// The player as every event sees it: merged into each one's parameters.
struct PlayerProfileEvent {
    std::int32_t HeroAtMaxRank = 0;
    std::int32_t PlayerLevel = 0;
    std::int32_t TotalHero = 0;
    std::int32_t TotalCollectivePower = 0;
    std::int64_t Energy = 0;
    std::int64_t Hc = 0;
    std::int64_t Sc = 0;
    std::int64_t Xp = 0;
    std::optional<std::string> PlayerId;
    std::optional<std::string> StrongestTeam;
    std::int64_t MemoryInfo = 0;
    std::int32_t Fps = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerProfileEvent, (),
                      (HeroAtMaxRank, PlayerLevel, TotalHero, TotalCollectivePower, Energy, Hc, Sc, Xp, PlayerId,
                       StrongestTeam, MemoryInfo, Fps))

}  // namespace Zentor::Tidereach::Game
