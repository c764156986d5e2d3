// A dungeon: entry rules, entry cost, rewards and the waves of enemies fought in it.
#pragma once

#include "domain/characters/Character.h"
#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/identity/Guid.h"
#include "foundation/math/FixedPoint.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

struct DungeonRequirements {
    /// A dungeon that must have been finished first; empty means no such rule.
    std::string DungeonPlayed;
    /// Zero means no override of the entry requirements record.
    Commons::FixedPoint MinimumTeamPower;
    /// Zero or less means no override.
    std::int32_t MinimumPlayerLevel = 0;
    /// Empty means the dungeon has no entry requirements at all, and the three fields above are ignored too.
    std::string EntryRequirementsId;
};
BOOST_DESCRIBE_STRUCT(DungeonRequirements, (),
                      (DungeonPlayed, MinimumTeamPower, MinimumPlayerLevel, EntryRequirementsId))

struct DungeonResourceCost {
    std::string ResourceId;
    std::int32_t ResourceAmount = 0;
};
BOOST_DESCRIBE_STRUCT(DungeonResourceCost, (), (ResourceId, ResourceAmount))

struct DungeonLootTable {
    std::string LootTableId;
    std::int32_t LootMultiplier = 1;
};
BOOST_DESCRIBE_STRUCT(DungeonLootTable, (), (LootTableId, LootMultiplier))

struct DungeonRewards {
    std::int32_t SoftCurrencyAmount = 0;
    std::int32_t PlayerExperience = 0;
    std::optional<DungeonLootTable> LootTable;
};
BOOST_DESCRIBE_STRUCT(DungeonRewards, (), (SoftCurrencyAmount, PlayerExperience, LootTable))

struct Enemy {
    /// The enemy's `Character` blueprint.
    Commons::Guid NpcId;
    std::int32_t NpcLevel = 0;
    /// Absent keeps the character's own colour.
    std::optional<CharacterColor> Color;
};
BOOST_DESCRIBE_STRUCT(Enemy, (), (NpcId, NpcLevel, Color))

struct Wave : Commons::IdItemBase<Commons::Guid> {
    /// Waves are fought in ascending index, whatever their order in the list.
    std::int32_t Index = 0;
    /// The wave's battle environment.
    std::string AssetId;
    std::vector<Enemy> Enemies;
};
BOOST_DESCRIBE_STRUCT(Wave, (Commons::IdItemBase<Commons::Guid>), (Index, AssetId, Enemies))

struct Dungeon : Commons::RepositoryItemBase<std::string> {
    std::string Name;
    std::string CampaignId;
    std::string Flavour;
    std::int32_t BaseLevel = 0;
    std::optional<DungeonRequirements> Requirements;
    std::optional<DungeonResourceCost> Cost;
    std::optional<DungeonRewards> Rewards;
    std::string FeaturedCharacter;
    std::vector<Wave> Waves;
};
BOOST_DESCRIBE_STRUCT(Dungeon, (Commons::RepositoryItemBase<std::string>),
                      (Name, CampaignId, Flavour, BaseLevel, Requirements, Cost, Rewards, FeaturedCharacter, Waves))

}  // namespace Zentor::Tidereach
