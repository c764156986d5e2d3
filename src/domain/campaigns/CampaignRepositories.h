// The stores of campaigns, dungeons, entry requirements and the players' finished dungeons.
#pragma once

#include "domain/campaigns/Campaign.h"
#include "domain/campaigns/Dungeon.h"
#include "domain/campaigns/DungeonFinished.h"
#include "domain/requirements/EntryRequirements.h"
#include "foundation/data/blueprints/BlueprintRepository.h"
#include "foundation/data/repositories/Repository.h"

#include <optional>
#include <string>

namespace Zentor::Tidereach {

using IReadOnlyCampaignRepository = Commons::IBlueprintRepository<Campaign, std::string>;
using IReadOnlyDungeonRepository = Commons::IBlueprintRepository<Dungeon, std::string>;
using IReadOnlyEntryRequirementsRepository = Commons::IBlueprintRepository<EntryRequirements, std::string>;

class IDungeonFinishedRepository
    : public virtual Commons::IRepository<DungeonFinished>,
      public virtual Commons::IRangeRepository<DungeonFinished>,
      public virtual Commons::ISearchableRepository<DungeonFinished, PlayerDungeonCriteria> {
public:
    /// Records that the player finished the dungeon with that rating.
    virtual void SetFinished(const std::string& dungeonId, const Commons::Guid& playerId, std::int32_t rating) = 0;
    /// When the player first finished the dungeon; none when never.
    virtual std::optional<Commons::DateTime> GetFinishedTime(const std::string& dungeonId,
                                                             const Commons::Guid& playerId) const = 0;
};

}  // namespace Zentor::Tidereach
