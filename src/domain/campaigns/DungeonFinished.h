// The record that a player finished a dungeon, and with which star rating.
#pragma once

#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/identity/Guid.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>

namespace Zentor::Tidereach {

/// `CreatedAt` is the moment the dungeon was finished; unlock delays count from it.
struct DungeonFinished : Commons::RepositoryItemBase<Commons::Guid> {
    static constexpr std::int32_t MaxRating = 3;

    Commons::Guid PlayerId;
    std::string DungeonId;
    /// 1 to `MaxRating`.
    std::int32_t Rating = 0;
};
BOOST_DESCRIBE_STRUCT(DungeonFinished, (Commons::RepositoryItemBase<Commons::Guid>), (PlayerId, DungeonId, Rating))

struct PlayerDungeonCriteria {
    Commons::Guid PlayerId;
    /// Matched exactly; absent matches only records that name no dungeon.
    std::optional<std::string> DungeonId;
};
BOOST_DESCRIBE_STRUCT(PlayerDungeonCriteria, (), (PlayerId, DungeonId))

}  // namespace Zentor::Tidereach
