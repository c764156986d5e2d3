// The stores of every player record the rules read and write, over the gateway's SQLite file.
#pragma once

#include "domain/campaigns/CampaignRepositories.h"
#include "domain/combatants/CombatantRepositories.h"
#include "domain/loot/LootRepositories.h"
#include "domain/profiles/ProfileRepositories.h"
#include "domain/resources/BalanceUpdater.h"
#include "domain/resources/ResourceRepositories.h"
#include "foundation/caching/CacheBase.h"
#include "standins/gateway/store/RecordStore.h"

#include <map>

namespace Zentor::Tidereach::Gateway {

class ProfileStore final : public RecordStore<PlayerProfile>, public IPlayerProfileRepository {
public:
    explicit ProfileStore(Database& database) : RecordStore(database, "PlayerProfile") {}
};

class CombatantStore final : public RecordStore<PlayerCombatant>, public IPlayerCombatantRepository {
public:
    explicit CombatantStore(Database& database) : RecordStore(database, "PlayerCombatant") {}
    Commons::ItemList<PlayerCombatant> GetByCriteria(const Commons::PlayerCriteria& criteria) const override {
        return ForPlayer(criteria.PlayerId);
    }
};

class TeamStore final : public RecordStore<PlayerTeam>, public IPlayerTeamRepository {
public:
    TeamStore(Database& database, CombatantStore& combatants)
        : RecordStore(database, "PlayerTeam"), _combatants(combatants) {}
    Commons::ItemList<PlayerCombatant> GetCombatants(const Commons::Guid& id) const override;
    Commons::ItemList<PlayerTeam> GetByCriteria(const Commons::PlayerCriteria& criteria) const override {
        return ForPlayer(criteria.PlayerId);
    }
    Commons::ItemPtr<PlayerTeam> CreateDefaultTeam(const Commons::Guid& playerId,
                                                   const std::vector<PlayerCombatant>& combatants) override;

private:
    CombatantStore& _combatants;
};

class BalanceStore final : public RecordStore<PlayerResource>, public IPlayerResourceRepository {
public:
    explicit BalanceStore(Database& database) : RecordStore(database, "PlayerResource") {}
    Commons::ItemList<PlayerResource> GetByCriteria(const PlayerResourceCriteria& criteria) const override;
};

class ClaimedItemStore final : public RecordStore<ClaimedItem>, public IClaimedItemRepository {
public:
    explicit ClaimedItemStore(Database& database) : RecordStore(database, "ClaimedItem") {}
    Commons::ItemList<ClaimedItem> GetByCriteria(const ClaimedItemCriteria& criteria) const override;
};

/// One record a player and dungeon: the first time it was finished and the best rating since.
class DungeonFinishedStore final : public RecordStore<DungeonFinished>, public IDungeonFinishedRepository {
public:
    explicit DungeonFinishedStore(Database& database) : RecordStore(database, "DungeonFinished") {}
    Commons::ItemList<DungeonFinished> GetByCriteria(const PlayerDungeonCriteria& criteria) const override;
    void SetFinished(const std::string& dungeonId, const Commons::Guid& playerId, std::int32_t rating) override;
    std::optional<Commons::DateTime> GetFinishedTime(const std::string& dungeonId,
                                                     const Commons::Guid& playerId) const override;
};

/// The transaction log and the balances it moves. A batch is all or nothing; its withdrawals are checked against
/// the balances before the batch, so a reward paid in the same batch never covers its own cost. Every balance a
/// batch touches is recharged first.
class TransactionStore final : public RecordStore<Transaction>, public ITransactionRepository {
public:
    TransactionStore(Database& database, BalanceStore& balances, const BalanceUpdater& recharge,
                     const IReadOnlyResourceRepository& resources)
        : RecordStore(database, "Transaction"), _balances(balances), _recharge(recharge), _resources(resources) {}

    Transaction Execute(const Transaction& transaction) override;
    Transaction Execute(const Transaction& transaction, UnsuccessfulBehaviour behaviour) override;
    std::vector<Transaction> ExecuteRange(const std::vector<Transaction>& transactions) override;
    std::vector<Transaction> ExecuteRange(const std::vector<Transaction>& transactions,
                                          UnsuccessfulBehaviour behaviour) override;
    Transaction Rollback(const Transaction& transaction, const std::string& message) override;
    std::vector<Transaction> RollbackRange(const std::vector<Transaction>& transactions,
                                           const std::string& message) override;
    void DeleteRange(const std::vector<Transaction>& transactions) override;
    using RecordStore::DeleteRange;
    Commons::ItemList<Transaction> GetByCriteria(const Commons::PlayerCriteria& criteria) const override {
        return ForPlayer(criteria.PlayerId);
    }
    std::unique_ptr<Commons::IRepositoryTransaction> BeginTransaction() override {
        return RecordStore::BeginTransaction();
    }

    /// The player's balance of the resource after crediting its recharge, stored; null when there is none.
    Commons::ItemPtr<PlayerResource> Recharged(const Commons::Guid& playerId, const std::string& resourceId);
    /// Every balance of the player, recharged and stored.
    Commons::ItemList<PlayerResource> RechargedAll(const Commons::Guid& playerId);

private:
    Commons::ItemPtr<PlayerResource> Recharge(const Commons::ItemPtr<PlayerResource>& balance);
    static void Validate(const Transaction& transaction);

    BalanceStore& _balances;
    const BalanceUpdater& _recharge;
    const IReadOnlyResourceRepository& _resources;
};

/// The rules' cache (pity counters, merchant stock, exchange counts and locks), kept in the same file so that it
/// changes with the request that changed it.
class StoreCache final : public Commons::CacheBase {
public:
    explicit StoreCache(Database& database) : _database(database) {}
    void SetValue(const std::string& key, boost::json::value value,
                  std::optional<Commons::TimeSpan> expiration) override;
    std::optional<boost::json::value> GetValue(const std::string& key) override;
    std::int64_t Increment(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override;
    std::int64_t Decrement(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override;
    void Delete(const std::string& key) override;
    bool ContainsKey(const std::string& key) override { return GetValue(key).has_value(); }
    bool Lock(const std::string& key, const std::string& token, Commons::TimeSpan expiration) override;
    void Release(const std::string& key, const std::string& token) override;

private:
    Database& _database;
};

}  // namespace Zentor::Tidereach::Gateway
