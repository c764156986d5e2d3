// In-memory stores for testing the rule handlers: every read hands out a copy, a transaction keeps a snapshot that is
// restored unless it is committed, and a store can be told to fail its next write.
#pragma once

#include "domain/campaigns/CampaignRepositories.h"
#include "domain/combatants/CombatantRepositories.h"
#include "domain/loot/LootRepositories.h"
#include "domain/profiles/ProfileRepositories.h"
#include "domain/resources/ResourceRepositories.h"
#include "foundation/data/configuration/ConfigHandler.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/identity/GuidAdapter.h"
#include "foundation/json/Json.h"
#include "foundation/time/DateTimeProvider.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Testing {

// Leaves the work to two callbacks: commit confirms, rollback restores, and disposal without a
// commit counts as a rollback. The rollback callback has to bear being run twice, since Rollback
// does not mark the transaction as finished and Dispose then calls it again. The callbacks used
// here hold a pointer to their store, so the store has to outlive the transaction.
class MemoryTransaction final : public Commons::IRepositoryTransaction {
public:
    MemoryTransaction(std::function<void()> commit, std::function<void()> rollback)
        : _commit(std::move(commit)), _rollback(std::move(rollback)) {}
    // Leaving the scope without a commit, for instance through an exception, therefore restores
    // the snapshot.
    ~MemoryTransaction() override { Dispose(); }

    void Commit() override {
        // The flag is set after the callback, so a commit that throws still ends in a rollback.
        _commit();
        _committed = true;
    }
    void Rollback() override { _rollback(); }
    void Dispose() override {
        // After a commit, or on a second call, nothing is left to undo.
        if (!_disposed && !_committed) {
            _rollback();
        }
        _disposed = true;
    }
    Commons::Guid TransactionId() const override { return _id; }

private:
    std::function<void()> _commit;
    std::function<void()> _rollback;
    bool _committed = false;
    bool _disposed = false;
    Commons::Guid _id = Commons::GuidAdapter::NewGuid();
};

/// The items of one record type, in insertion order.
template <typename T, typename TId = Commons::Guid>
class MemoryStore : public virtual Commons::IRepository<T, TId>,
                    public virtual Commons::IRangeRepository<T, TId>,
                    public virtual Commons::ITransactionalRepository {
public:
    // Open to tests for arranging and checking. Changes made here directly pass by FailNextWrite
    // and the time stamps.
    std::vector<T> Items;
    /// When set, the next create or update raises DataAccessException.
    bool FailNextWrite = false;

    // Null for an unknown id. Otherwise a copy, so a handler that changes its own record does not
    // change the store until it calls Update.
    Commons::ItemPtr<T> Get(const TId& id) const override {
        auto found = Find(id);
        return found == Items.end() ? nullptr : std::make_shared<const T>(*found);
    }
    // Follows the order of ids: an unknown id is left out, making the result shorter, and a
    // repeated id appears again.
    Commons::ItemList<T> GetRange(const std::vector<TId>& ids) const override {
        Commons::ItemList<T> found;
        for (const auto& id : ids) {
            if (auto item = Get(id)) {
                found.push_back(item);
            }
        }
        return found;
    }
    Commons::ItemPtr<T> Create(const T& item) override {
        // Checked before anything is touched, so a refused write leaves Items as it was.
        CheckWrite();
        T stored = item;
        // An empty Guid is replaced by a new one, so callers should take the id from the returned
        // item. Other id types are stored as given; the constexpr keeps the Guid code from being
        // compiled for them.
        if constexpr (std::is_same_v<TId, Commons::Guid>) {
            if (stored.Id.IsEmpty()) {
                stored.Id = Commons::GuidAdapter::NewGuid();
            }
        }
        // Overwrites whatever the caller set. The time comes from DateTimeProvider, so a test that
        // fixes the clock knows the value.
        stored.CreatedAt = Commons::DateTimeProvider::UtcNow();
        // Duplicate ids are not looked for: a second item with the same id is appended, and Get
        // goes on finding the first.
        Items.push_back(stored);
        return std::make_shared<const T>(stored);
    }
    Commons::ItemPtr<T> Update(const T& item) override {
        CheckWrite();
        // The found item is replaced as a whole, creation time included, so callers should start
        // from a record they read before.
        auto found = Find(item.Id);
        if (found == Items.end()) {
            throw Commons::DataAccessException("No item to update.");
        }
        *found = item;
        found->ModifiedAt = Commons::DateTimeProvider::UtcNow();
        return std::make_shared<const T>(*found);
    }
    // An unknown id is not an error. Deleting does not count as a write for FailNextWrite, which
    // stays set for the next create or update.
    void Delete(const TId& id) override {
        std::erase_if(Items, [&](const T& item) { return item.Id == id; });
    }
    void Delete(const T& item) override { Delete(item.Id); }
    Commons::ItemList<T> CreateRange(const std::vector<T>& items) override {
        Commons::ItemList<T> stored;
        // Stored one by one: when an item is refused, those before it stay. A caller that needs
        // all or nothing wraps the call in a transaction.
        for (const auto& item : items) {
            stored.push_back(Create(item));
        }
        return stored;
    }
    Commons::ItemList<T> UpdateRange(const std::vector<T>& items) override {
        Commons::ItemList<T> stored;
        // An unknown id in third place throws after the first two have been updated.
        for (const auto& item : items) {
            stored.push_back(Update(item));
        }
        return stored;
    }
    void DeleteRange(const std::vector<TId>& ids) override {
        for (const auto& id : ids) {
            Delete(id);
        }
    }
    void DeleteRange(const std::vector<T>& items) override {
        for (const auto& item : items) {
            Delete(item.Id);
        }
    }
    std::unique_ptr<Commons::IRepositoryTransaction> BeginTransaction() override {
        // The flag belongs to the store, so two different stores can each have a transaction open
        // while a second one on the same store is refused.
        if (_inTransaction) {
            throw Commons::DataAccessException("Only one active transaction per thread is allowed.");
        }
        _inTransaction = true;
        // Shared, because std::function needs a callable it can copy, and this way the copies use
        // one snapshot.
        auto snapshot = std::make_shared<std::vector<T>>(Items);
        // Writes go to Items straight away, so a commit has nothing to apply; it just lets the
        // next transaction begin.
        return std::make_unique<MemoryTransaction>([this] { _inTransaction = false; },
                                                   [this, snapshot] {
                                                       // Copied rather than moved out, so that a second run
                                                       // of the callback restores the same items.
                                                       Items = *snapshot;
                                                       _inTransaction = false;
                                                   });
    }

    // For tests that expect one record: both an empty store and a second record raise, and the
    // reference points into Items.
    const T& Only() const {
        if (Items.size() != 1) {
            throw Commons::InvalidOperationException("Expected exactly one item.");
        }
        return Items.front();
    }

protected:
    auto Find(const TId& id) const {
        return std::find_if(Items.begin(), Items.end(), [&](const T& item) { return item.Id == id; });
    }
    auto Find(const TId& id) {
        return std::find_if(Items.begin(), Items.end(), [&](const T& item) { return item.Id == id; });
    }
    // Clears the flag before throwing, so one write fails and a retry goes through.
    void CheckWrite() {
        if (FailNextWrite) {
            FailNextWrite = false;
            throw Commons::DataAccessException("The store refused the write.");
        }
    }

private:
    bool _inTransaction = false;
};

template <typename T, typename TId>
class MemoryBlueprints final : public MemoryStore<T, TId>, public Commons::IBlueprintRepository<T, TId> {
public:
    Commons::ItemList<T> GetByCriteria(const Commons::BlueprintCriteria& criteria) const override {
        Commons::ItemList<T> found;
        // The base class depends on the template parameters, so Items is found through this->
        // only.
        for (const auto& item : this->Items) {
            if (criteria.Matches(item)) {
                found.push_back(std::make_shared<const T>(item));
            }
        }
        return found;
    }
    /// Stores the item as design data: kept exactly as given.
    void Add(T item) { this->Items.push_back(std::move(item)); }
};

/// The items of a player-owned record type that match a predicate on the criteria.
template <typename T, typename TCriteria>
Commons::ItemList<T> Matching(const std::vector<T>& items, std::function<bool(const T&)> matches) {
    // Callers spell out the template arguments; with T given, a lambda can convert to
    // std::function. The results are copies, in the order of items.
    Commons::ItemList<T> found;
    for (const auto& item : items) {
        if (matches(item)) {
            found.push_back(std::make_shared<const T>(item));
        }
    }
    return found;
}

class MemoryCombatants final : public MemoryStore<PlayerCombatant>, public IPlayerCombatantRepository {
public:
    Commons::ItemList<PlayerCombatant> GetByCriteria(const Commons::PlayerCriteria& criteria) const override {
        return Matching<PlayerCombatant, Commons::PlayerCriteria>(
            Items, [&](const PlayerCombatant& item) { return item.PlayerId == criteria.PlayerId; });
    }
};

class MemoryTeams final : public MemoryStore<PlayerTeam>, public IPlayerTeamRepository {
public:
    // Keeps a reference, so the combatants have to outlive the teams.
    explicit MemoryTeams(MemoryCombatants& combatants) : _combatants(combatants) {}

    Commons::ItemList<PlayerCombatant> GetCombatants(const Commons::Guid& id) const override {
        auto team = Get(id);
        // An unknown team gives an empty list. The order is that of the team's CombatantIds, and
        // ids without a stored combatant are left out by GetRange.
        return team ? _combatants.GetRange(team->CombatantIds) : Commons::ItemList<PlayerCombatant>{};
    }
    Commons::ItemList<PlayerTeam> GetByCriteria(const Commons::PlayerCriteria& criteria) const override {
        return Matching<PlayerTeam, Commons::PlayerCriteria>(
            Items, [&](const PlayerTeam& item) { return item.PlayerId == criteria.PlayerId; });
    }
    Commons::ItemPtr<PlayerTeam> CreateDefaultTeam(const Commons::Guid& playerId,
                                                   const std::vector<PlayerCombatant>& combatants) override {
        PlayerTeam team;
        team.PlayerId = playerId;
        // The combatants are stored first, because one that comes with an empty id receives it
        // there; the team must hold the ids of the stored copies. If storing the team then fails,
        // the combatants remain.
        for (const auto& combatant : _combatants.CreateRange(combatants)) {
            team.CombatantIds.push_back(combatant->Id);
        }
        return Create(team);
    }

private:
    MemoryCombatants& _combatants;
};

class MemoryPlayerResources final : public MemoryStore<PlayerResource>, public IPlayerResourceRepository {
public:
    Commons::ItemList<PlayerResource> GetByCriteria(const PlayerResourceCriteria& criteria) const override {
        return Matching<PlayerResource, PlayerResourceCriteria>(Items, [&](const PlayerResource& item) {
            // Both the player and the resource have to match, so this does not list everything a
            // player owns.
            return item.PlayerId == criteria.PlayerId && item.ResourceId == criteria.ResourceId;
        });
    }

    /// The player's amount of the resource; 0 without a balance.
    std::int64_t AmountOf(const Commons::Guid& playerId, const std::string& resourceId) const {
        for (const auto& item : Items) {
            if (item.PlayerId == playerId && item.ResourceId == resourceId) {
                return item.Amount;
            }
        }
        return 0;
    }
    // Opens a new balance and does not add to an existing one, so use it once per player and
    // resource: after giving 10 and then 5, AmountOf still reports the first record's 10.
    void Give(const Commons::Guid& playerId, const std::string& resourceId, std::int64_t amount) {
        PlayerResource balance;
        balance.PlayerId = playerId;
        balance.ResourceId = resourceId;
        balance.Amount = amount;
        Create(balance);
    }
};

/// Applies transactions to the balances, one after the other; an uncovered withdrawal raises
/// NonSufficientResourcesException. Its own transaction rolls the balances and the log back together.
class MemoryTransactionStore final : public ITransactionRepository {
public:
    explicit MemoryTransactionStore(MemoryPlayerResources& balances) : _balances(balances) {}

    // Transactions that went through, in order of execution; a refused withdrawal leaves no entry.
    std::vector<Transaction> Log;

    Transaction Execute(const Transaction& transaction) override { return Apply(transaction); }
    // The requested behaviour makes no difference here: an uncovered withdrawal throws in both
    // forms.
    Transaction Execute(const Transaction& transaction, UnsuccessfulBehaviour) override { return Apply(transaction); }
    /// All or nothing: a batch with an uncovered withdrawal leaves every balance as it was.
    std::vector<Transaction> ExecuteRange(const std::vector<Transaction>& transactions) override {
        // Copies to return to. With a balance of 10, a batch withdrawing 3 and then 8 takes it to
        // 7 and throws on the second; the balance goes back to 10 and the entry for the first
        // leaves the log.
        const auto balances = _balances.Items;
        const auto log = Log;
        std::vector<Transaction> executed;
        try {
            // In order, so a withdrawal can spend what a deposit earlier in the batch brought in.
            for (const auto& transaction : transactions) {
                executed.push_back(Apply(transaction));
            }
        } catch (...) {
            _balances.Items = balances;
            Log = log;
            // Rethrown as it was, so callers still see NonSufficientResourcesException.
            throw;
        }
        return executed;
    }
    std::vector<Transaction> ExecuteRange(const std::vector<Transaction>& transactions,
                                          UnsuccessfulBehaviour) override {
        return ExecuteRange(transactions);
    }
    Transaction Rollback(const Transaction& transaction, const std::string&) override { return transaction; }
    std::vector<Transaction> RollbackRange(const std::vector<Transaction>& transactions, const std::string&) override {
        return transactions;
    }
    void DeleteRange(const std::vector<Transaction>&) override {}
    Commons::ItemList<Transaction> GetByCriteria(const Commons::PlayerCriteria& criteria) const override {
        return Matching<Transaction, Commons::PlayerCriteria>(
            Log, [&](const Transaction& item) { return item.PlayerId == criteria.PlayerId; });
    }
    std::unique_ptr<Commons::IRepositoryTransaction> BeginTransaction() override {
        // The snapshot is taken from the items directly and not through the balances' own
        // BeginTransaction, so a transaction on that store can be open at the same time. The
        // commit callback is empty because Apply has already written its changes.
        auto balances = std::make_shared<std::vector<PlayerResource>>(_balances.Items);
        auto log = std::make_shared<std::vector<Transaction>>(Log);
        return std::make_unique<MemoryTransaction>([] {},
                                                   [this, balances, log] {
                                                       _balances.Items = *balances;
                                                       Log = *log;
                                                   });
    }

private:
    // Works on its own copy of the transaction: the caller's object stays as it was, and the
    // completed copy is both logged and returned.
    Transaction Apply(Transaction transaction) {
        PlayerResource* balance = nullptr;
        for (auto& item : _balances.Items) {
            if (item.PlayerId == transaction.PlayerId && item.ResourceId == transaction.ResourceId) {
                balance = &item;
            }
        }
        // Checked before a balance changes. Withdrawing 10 from 10 is covered and leaves 0; a
        // missing balance covers no withdrawal, not even one of 0.
        if (transaction.IsWithdrawal() && (balance == nullptr || balance->Amount < transaction.Amount)) {
            throw NonSufficientResourcesException("Not enough " + transaction.ResourceId + ".");
        }
        // No withdrawal gets this far without a balance. The new one is opened at 0 and the amount
        // is added below like any other.
        if (balance == nullptr) {
            _balances.Give(transaction.PlayerId, transaction.ResourceId, 0);
            // Looked up after Give, which appends to the vector and may move its items.
            balance = &_balances.Items.back();
        }
        // Amounts carry no sign of their own: a withdrawal of 30 from 100 leaves 70, a deposit
        // makes it 130. Written past Update, so FailNextWrite on the balances can refuse the
        // opening of a balance but not a change to one.
        balance->Amount += transaction.IsDepositOrRollback() ? transaction.Amount : -transaction.Amount;
        balance->ModifiedAt = Commons::DateTimeProvider::UtcNow();
        transaction.PlayerResourceId = balance->Id;
        transaction.Status = TransactionStatus::Succeeded;
        Log.push_back(transaction);
        return transaction;
    }

    MemoryPlayerResources& _balances;
};

class MemoryClaimedItems final : public MemoryStore<ClaimedItem>, public IClaimedItemRepository {
public:
    Commons::ItemList<ClaimedItem> GetByCriteria(const ClaimedItemCriteria& criteria) const override {
        return Matching<ClaimedItem, ClaimedItemCriteria>(Items, [&](const ClaimedItem& item) {
            // A claim belongs to a player and a loot table together; the same table claimed by
            // another player does not match.
            return item.PlayerId == criteria.PlayerId && item.LootTableId == criteria.LootTableId;
        });
    }
};

class MemoryProfiles final : public MemoryStore<PlayerProfile>, public IPlayerProfileRepository {};

class MemoryDungeonFinished final : public MemoryStore<DungeonFinished>, public IDungeonFinishedRepository {
public:
    Commons::ItemList<DungeonFinished> GetByCriteria(const PlayerDungeonCriteria& criteria) const override {
        return Matching<DungeonFinished, PlayerDungeonCriteria>(Items, [&](const DungeonFinished& item) {
            // Without a DungeonId the player's records for every dungeon match.
            return item.PlayerId == criteria.PlayerId && (!criteria.DungeonId || item.DungeonId == *criteria.DungeonId);
        });
    }
    // Adds a record per call, even when the dungeon was finished before; earlier ratings stay in
    // the store.
    void SetFinished(const std::string& dungeonId, const Commons::Guid& playerId, std::int32_t rating) override {
        DungeonFinished record;
        record.DungeonId = dungeonId;
        record.PlayerId = playerId;
        record.Rating = rating;
        Create(record);
    }
    std::optional<Commons::DateTime> GetFinishedTime(const std::string& dungeonId,
                                                     const Commons::Guid& playerId) const override {
        // The first match in insertion order, so after repeated runs this is the time of the
        // earliest record still stored.
        for (const auto& item : Items) {
            if (item.DungeonId == dungeonId && item.PlayerId == playerId) {
                return item.CreatedAt;
            }
        }
        return std::nullopt;
    }
};

/// Configuration records held as JSON in memory, as the stored configuration holds them.
class MemoryConfig final : public Commons::ReadOnlyConfigHandler {
public:
    template <typename T>
    void Put(const std::string& key, const T& record) {
        // Converted at once, so later changes to the record do not reach the configuration; call
        // Put again to replace the value under its key.
        _values[key] = Commons::Json::ToValue(record);
    }
    template <Commons::Config T>
    void Put(const T& record) {
        // Files the record under the key its type declares, which lets tests set a configuration
        // without knowing the key.
        Put(std::string(T::ConfigKey), record);
    }

protected:
    std::optional<boost::json::value> FindValue(const std::string& key) const override {
        auto found = _values.find(key);
        // A key that was not put gives nullopt, not an empty record; otherwise the caller gets a
        // copy of the value.
        return found == _values.end() ? std::nullopt : std::optional<boost::json::value>(found->second);
    }

private:
    std::map<std::string, boost::json::value> _values;
};

}  // namespace Zentor::Tidereach::Testing
