// Loot tables: trees of entries that compete by weight or drop by chance, with pity and claim-once entries.
#pragma once

#include "domain/resources/PlayerResource.h"
#include "domain/resources/Resource.h"
#include "foundation/data/repositories/Criteria.h"
#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/identity/Guid.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

/// How a loot entry drops: competing with its weighted siblings, or on its own percent chance.
enum class Behaviour : std::int32_t { Weight = 0, Chance = 1 };
BOOST_DESCRIBE_ENUM(Behaviour, Weight, Chance)

struct LootTableItem {
    /// Claim records and pity counters refer to it.
    Commons::Guid Id;
    /// Granted when the entry is a leaf.
    std::string ResourceId;
    /// Once dropped, the entry never drops again for the player from this table.
    bool ClaimableOnlyOnce = false;
    Behaviour DropBehaviour = Behaviour::Weight;
    /// The weight, or the percent chance (0 to 100).
    std::int32_t DropValue = 0;
    /// Added to weight or chance per qualifying miss; 0 disables pity.
    std::int32_t PityValue = 0;
    /// Inclusive.
    std::int32_t MinAmount = 0;
    /// Exclusive; equal bounds give exactly that amount.
    std::int32_t MaxAmount = 0;
    /// Pity is added once per this many evaluations; 0 counts as 1.
    std::int32_t CountCondition = 0;
    /// When present and not empty the entry is a group, rolled instead of granting `ResourceId`.
    std::optional<std::vector<LootTableItem>> Items;

    bool IsGroup() const { return Items.has_value() && !Items->empty(); }
    /// The most one drop can give: the exclusive upper bound less one, or the lower bound when the two meet.
    std::int32_t LargestAmount() const { return MaxAmount - 1 > MinAmount ? MaxAmount - 1 : MinAmount; }
};
BOOST_DESCRIBE_STRUCT(LootTableItem, (),
                      (Id, ResourceId, ClaimableOnlyOnce, DropBehaviour, DropValue, PityValue, MinAmount, MaxAmount,
                       CountCondition, Items))

struct LootTable : Commons::RepositoryItemBase<std::string> {
    std::vector<LootTableItem> Items;
    std::string Name;
    std::string Description;
};
BOOST_DESCRIBE_STRUCT(LootTable, (Commons::RepositoryItemBase<std::string>), (Items, Name, Description))

/// A claim-once entry that a player has received.
struct ClaimedItem : Commons::RepositoryItemBase<Commons::Guid> {
    Commons::Guid PlayerId;
    std::string LootTableId;
    Commons::Guid LootTableItemId;
};
BOOST_DESCRIBE_STRUCT(ClaimedItem, (Commons::RepositoryItemBase<Commons::Guid>),
                      (PlayerId, LootTableId, LootTableItemId))

struct ClaimedItemCriteria : Commons::PlayerCriteria {
    std::string LootTableId;
};
BOOST_DESCRIBE_STRUCT(ClaimedItemCriteria, (Commons::PlayerCriteria), (LootTableId))

struct RollCost {
    std::string ResourceId;
    std::int64_t Amount = 0;
};
BOOST_DESCRIBE_STRUCT(RollCost, (), (ResourceId, Amount))

struct RollCriteria {
    Commons::Guid PlayerId;
    std::optional<std::string> LootTableId;
    /// How many times the top level of the table is rolled.
    std::int32_t NumberOfTimes = 1;
    /// Applied to every rolled quantity; 0 means no change.
    std::int32_t Multiplier = 1;
    /// Withdrawn in the same batch as the rewards are paid.
    std::optional<RollCost> Cost;
    /// Fixed rewards added after the multiplier.
    std::optional<std::vector<ResourceQuantity>> AdditionalRewards;
};
BOOST_DESCRIBE_STRUCT(RollCriteria, (), (PlayerId, LootTableId, NumberOfTimes, Multiplier, Cost, AdditionalRewards))

struct LootResults {
    /// One entry per resource.
    std::optional<std::vector<ResourceQuantity>> Rewards;
    /// The balances after the batch.
    std::optional<std::vector<PlayerResource>> AffectedResources;

    /// o1's lists followed by o2's, concatenated without merging by resource.
    static LootResults Merge(const LootResults& first, const LootResults& second);
};
BOOST_DESCRIBE_STRUCT(LootResults, (), (Rewards, AffectedResources))

}  // namespace Zentor::Tidereach
