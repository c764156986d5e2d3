/*
 * Runs one loot roll from its criteria to the new balances. The factory puts the table, the
 * player's earlier claims and a pity counter into a processor, which rolls the rewards; the roller
 * then stores the new claims and sends the deposits and the cost as one batch. Claims and pity
 * change before the payment is known to succeed, so each has its own undo: PayAndClaim deletes the
 * claims, and Roll restores the pity.
 */
#include "domain/loot/RewardRoller.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {

RewardsProcessorFactory::RewardsProcessorFactory(const Commons::IRandomFactory& randomFactory,
                                                 const IReadOnlyLootTableRepository& lootTables,
                                                 const IClaimedItemRepository& claimedItems, Commons::ICache& pityCache)
    : _random(randomFactory.Create()), _lootTables(lootTables), _claimedItems(claimedItems), _pityCache(pityCache) {}

PreparedRoll RewardsProcessorFactory::Create(const Commons::Guid& playerId, const std::string& lootTableId) {
    auto pity = std::make_unique<PityCounter>(playerId, _pityCache);
    auto table = Commons::GetNonNull<LootTable, std::string>(_lootTables, lootTableId);
    ClaimedItemCriteria criteria;
    criteria.PlayerId = playerId;
    criteria.LootTableId = lootTableId;
    std::vector<Commons::Guid> alreadyClaimed;
    for (const auto& claimed : _claimedItems.GetByCriteria(criteria)) {
        alreadyClaimed.push_back(claimed->LootTableItemId);
    }
    // The processor keeps a raw pointer to the pity counter. Moving the unique_ptr into
    // PreparedRoll leaves the counter at the same address, and Pity is declared before Processor
    // there, so the counter is destroyed last.
    auto processor = std::make_unique<RewardsProcessor>(table->Items, *_random, pity.get(), std::move(alreadyClaimed));
    return PreparedRoll{std::move(pity), std::move(processor)};
}

const Commons::Guid& RewardRoller::TransactionTypeId() {
    static const Commons::Guid id = Commons::Guid::Parse("95abaaa2-4aa3-42df-99d3-de4823754e30");
    return id;
}

LootResults RewardRoller::Roll(const RollCriteria& criteria) {
    if (criteria.PlayerId.IsEmpty()) {
        throw Commons::ArgumentException("PlayerId cannot be empty.", "PlayerId");
    }
    if (!criteria.LootTableId) {
        throw Commons::ArgumentNullException("LootTableId");
    }
    // Preparing the roll stays outside the try block because it changes no pity: if the table is
    // unknown, there is nothing to restore.
    PreparedRoll roll = _processorFactory.Create(criteria.PlayerId, *criteria.LootTableId);
    std::vector<PlayerResource> balances;
    RewardsProcessor::Result result;
    try {
        result = roll.Processor->Process(criteria.NumberOfTimes);
        // The multiplier must come before the fixed rewards. With 10 rolled, a multiplier of 3 and
        // 5 added of the same resource, the player gets 35; the other order would give 45.
        result.Rewards.Multiply(criteria.Multiplier);
        result.Rewards.Add(criteria.AdditionalRewards);
        balances = PayAndClaim(criteria, result, result.Rewards);
    } catch (...) {
        // Unaffordable pulls must neither build pity for free nor wipe pity the player has earned.
        roll.Pity->Restore();
        throw;
    }
    return LootResults{result.Rewards.Items(), std::move(balances)};
}

std::vector<PlayerResource> RewardRoller::PayAndClaim(const RollCriteria& criteria,
                                                      const RewardsProcessor::Result& result,
                                                      const RewardList& rewards) {
    std::vector<ClaimedItem> toClaim;
    for (const auto& item : result.UniqueClaims) {
        ClaimedItem claimed;
        claimed.PlayerId = criteria.PlayerId;
        claimed.LootTableId = *criteria.LootTableId;
        claimed.LootTableItemId = item.Id;
        toClaim.push_back(std::move(claimed));
    }
    // The stored claims carry the ids the repository gave them; only those can be deleted again.
    const auto storedClaims = _claimedItems.CreateRange(toClaim);
    std::vector<Transaction> transactions;
    for (const auto& reward : rewards.Items()) {
        Transaction deposit;
        deposit.PlayerId = criteria.PlayerId;
        deposit.ResourceId = reward.ResourceId;
        deposit.Amount = reward.Quantity;
        deposit.TransactionItemId = criteria.LootTableId;
        deposit.TransactionTypeId = TransactionTypeId();
        deposit.Type = TransactionType::Deposit;
        transactions.push_back(std::move(deposit));
    }
    if (criteria.Cost) {
        Transaction withdrawal;
        withdrawal.PlayerId = criteria.PlayerId;
        withdrawal.ResourceId = criteria.Cost->ResourceId;
        withdrawal.Amount = criteria.Cost->Amount;
        withdrawal.TransactionItemId = criteria.LootTableId;
        withdrawal.TransactionTypeId = TransactionTypeId();
        withdrawal.Type = TransactionType::Withdrawal;
        transactions.push_back(std::move(withdrawal));
    }
    // The claims are already stored here, so a failed batch has to remove them, or the player
    // would be barred from entries that were never paid out. The rethrow then lets Roll restore
    // the pity.
    try {
        return ToRecords(_transactions.ExecuteRange(transactions));
    } catch (...) {
        std::vector<ClaimedItem> created;
        for (const auto& claim : storedClaims) {
            created.push_back(*claim);
        }
        _claimedItems.DeleteRange(created);
        throw;
    }
}

}  // namespace Zentor::Tidereach
