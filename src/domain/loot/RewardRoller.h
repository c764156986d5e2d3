// Rolls a loot table for a player, records the claim-once drops, and pays the rewards and charges the cost as one
// batch of transactions.
#pragma once

#include "domain/loot/LootRepositories.h"
#include "domain/loot/RewardsProcessor.h"
#include "domain/resources/TransactionHandler.h"
#include "foundation/caching/ICache.h"
#include "foundation/math/Random.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

/// A processor with the pity counter it reports to.
struct PreparedRoll {
    std::unique_ptr<PityCounter> Pity;
    std::unique_ptr<RewardsProcessor> Processor;
};

class RewardsProcessorFactory {
public:
    /// Takes one unseeded generator from the factory, used by every processor this factory makes.
    RewardsProcessorFactory(const Commons::IRandomFactory& randomFactory,
                            const IReadOnlyLootTableRepository& lootTables, const IClaimedItemRepository& claimedItems,
                            Commons::ICache& pityCache);

    /// ItemNotFoundException for an unknown table.
    PreparedRoll Create(const Commons::Guid& playerId, const std::string& lootTableId);

private:
    std::unique_ptr<Commons::IRandom> _random;
    const IReadOnlyLootTableRepository& _lootTables;
    const IClaimedItemRepository& _claimedItems;
    Commons::ICache& _pityCache;
};

class RewardRoller {
public:
    static const Commons::Guid& TransactionTypeId();

    RewardRoller(RewardsProcessorFactory& processorFactory, IClaimedItemRepository& claimedItems,
                 TransactionHandler& transactions)
        : _processorFactory(processorFactory), _claimedItems(claimedItems), _transactions(transactions) {}

    /// A roll that cannot be paid for changes nothing: its claims are deleted and its pity changes undone before the
    /// error passes on. Loot is never replayed.
    LootResults Roll(const RollCriteria& criteria);

private:
    std::vector<PlayerResource> PayAndClaim(const RollCriteria& criteria, const RewardsProcessor::Result& result,
                                            const RewardList& rewards);

    RewardsProcessorFactory& _processorFactory;
    IClaimedItemRepository& _claimedItems;
    TransactionHandler& _transactions;
};

}  // namespace Zentor::Tidereach
