// The player's account record; its id is the player id that every other player record refers to.
#pragma once

#include "domain/resources/PlayerResource.h"
#include "domain/resources/Resource.h"
#include "foundation/data/repositories/RepositoryItem.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {

struct PlayerProfile : Commons::RepositoryItemBase<Commons::Guid> {
    /// The player's id at the remote service.
    std::string LanternId;
    /// The current session id at the remote service.
    std::string LanternSessionId;
    /// The device account id the profile was created for.
    std::string DeviceId;
    std::string Name;
    std::int32_t Level = 1;
};
BOOST_DESCRIBE_STRUCT(PlayerProfile, (Commons::RepositoryItemBase<Commons::Guid>),
                      (LanternId, LanternSessionId, DeviceId, Name, Level))

/// One row of the level table.
struct PlayerLevel {
    std::int32_t Level = 0;
    /// Total experience needed to reach this level, counted from the start.
    std::int64_t XpRequired = 0;
    std::vector<ResourceQuantity> Rewards;
};
BOOST_DESCRIBE_STRUCT(PlayerLevel, (), (Level, XpRequired, Rewards))

struct PlayerLevelingConfig {
    static constexpr std::string_view ConfigKey = "PlayerLevelingConfig";

    std::vector<PlayerLevel> Levels;

    /// The single row of that level; InvalidOperationException for none or several.
    const PlayerLevel& GetLevel(std::int32_t level) const;
    /// The level of the last row; InvalidOperationException for an empty table.
    std::int32_t GetMaxLevel() const;
};
BOOST_DESCRIBE_STRUCT(PlayerLevelingConfig, (), (Levels))

struct PlayerLevelingResult {
    PlayerProfile Profile;
    std::vector<ResourceQuantity> Rewards;
    std::vector<PlayerResource> AffectedResources;
};
BOOST_DESCRIBE_STRUCT(PlayerLevelingResult, (), (Profile, Rewards, AffectedResources))

}  // namespace Zentor::Tidereach
