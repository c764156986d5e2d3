/*
 * Turns a dungeon's blueprint into one RollCriteria and hands it to the reward roller. Both public
 * methods pass first through GetLootableDungeon, so the code after it dereferences Cost, Rewards
 * and LootTable without checking them again. QuickLoot puts a rating check in front and ends in
 * Loot, which fetches the dungeon anew and makes its own check for a finish record.
 */
#include "domain/campaigns/DungeonLooter.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {

Commons::ItemPtr<Dungeon> DungeonLooter::GetLootableDungeon(const std::string& dungeonId) const {
    auto dungeon = Commons::GetNonNull<Dungeon, std::string>(_dungeonRepository, dungeonId);
    // An absent cost is an error, not a free entry, and it is reported with a different exception
    // type than an absent loot table.
    if (!dungeon->Cost) {
        throw Commons::ArgumentNullException("Cost");
    }
    if (!dungeon->Rewards || !dungeon->Rewards->LootTable) {
        throw Commons::ApplicationException("Dungeon " + dungeonId + " has no loot table.");
    }
    return dungeon;
}

LootResults DungeonLooter::Loot(const std::string& dungeonId, const Commons::Guid& playerId) {
    auto dungeon = GetLootableDungeon(dungeonId);
    if (_dungeonFinishedRepository.GetByCriteria(PlayerDungeonCriteria{playerId, dungeonId}).empty()) {
        throw Commons::ForbiddenException("Player with id " + playerId.ToString() + " has not finished dungeon " +
                                          dungeonId + ".");
    }
    const DungeonRewards& rewards = *dungeon->Rewards;
    RollCriteria criteria;
    criteria.PlayerId = playerId;
    criteria.LootTableId = rewards.LootTable->LootTableId;
    criteria.Multiplier = rewards.LootTable->LootMultiplier;
    // Nothing is charged here: the cost travels with the criteria to the roller.
    criteria.Cost = RollCost{dungeon->Cost->ResourceId, dungeon->Cost->ResourceAmount};
    std::vector<ResourceQuantity> additional;
    // Zero or negative amounts add no entry: 50 soft currency and 0 experience give one additional
    // reward. The loot multiplier is not applied to these amounts here.
    if (rewards.SoftCurrencyAmount > 0) {
        additional.push_back({_playerResourcesConfig.SoftCurrencyResourceId, rewards.SoftCurrencyAmount});
    }
    if (rewards.PlayerExperience > 0) {
        additional.push_back({_playerResourcesConfig.PlayerExperienceResourceId, rewards.PlayerExperience});
    }
    criteria.AdditionalRewards = std::move(additional);
    return _rewardRoller.Roll(criteria);
}

LootResults DungeonLooter::QuickLoot(const std::string& dungeonId, const Commons::Guid& playerId) {
    auto dungeon = GetLootableDungeon(dungeonId);
    std::int32_t rating = 0;
    for (const auto& record : _dungeonFinishedRepository.GetByCriteria(PlayerDungeonCriteria{playerId, std::nullopt})) {
        if (record->DungeonId == dungeon->Id) {
            rating = record->Rating;
            break;
        }
    }
    if (rating < DungeonFinished::MaxRating) {
        throw Commons::ForbiddenException("You must get max rating on the dungeon before quick looting it");
    }
    return Loot(dungeonId, playerId);
}

}  // namespace Zentor::Tidereach
