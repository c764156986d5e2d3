// Pays a won dungeon: its entry cost, one roll of its loot table and its fixed soft-currency and experience rewards.
#pragma once

#include "domain/campaigns/CampaignRepositories.h"
#include "domain/loot/RewardRoller.h"
#include "domain/resources/PlayerResource.h"
#include "foundation/data/configuration/ConfigHandler.h"

namespace Zentor::Tidereach {

class DungeonLooter {
public:
    DungeonLooter(const IReadOnlyDungeonRepository& dungeons, const IDungeonFinishedRepository& finished,
                  RewardRoller& rewardRoller, const Commons::ReadOnlyConfigHandler& configHandler)
        : _dungeonRepository(dungeons),
          _dungeonFinishedRepository(finished),
          _rewardRoller(rewardRoller),
          _playerResourcesConfig(configHandler.Get<PlayerResourceConfig>()) {}

    /// Loot without a battle, for a dungeon the player finished with the maximum rating.
    LootResults QuickLoot(const std::string& dungeonId, const Commons::Guid& playerId);
    /// ForbiddenException for a dungeon the player never finished.
    LootResults Loot(const std::string& dungeonId, const Commons::Guid& playerId);

private:
    Commons::ItemPtr<Dungeon> GetLootableDungeon(const std::string& dungeonId) const;

    const IReadOnlyDungeonRepository& _dungeonRepository;
    const IDungeonFinishedRepository& _dungeonFinishedRepository;
    RewardRoller& _rewardRoller;
    PlayerResourceConfig _playerResourcesConfig;
};

}  // namespace Zentor::Tidereach
