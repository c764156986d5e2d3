/*
 * Stores what players own and have done, and offers a cache with expiry, counters and locks.
 * Balances change through TransactionStore::ExecuteRange, which brings them up to date, checks the
 * withdrawals of the whole batch and only then applies it entry by entry; single transactions and
 * rollbacks end up there too. The cache's counters and locks are built on GetValue and SetValue,
 * so an expired entry counts as absent for them as well. Several methods read first and write
 * afterwards, and rely on the request's transaction to keep other requests out and to undo work
 * cut short by an exception.
 */
#include "standins/gateway/store/PlayerStores.h"

#include "foundation/errors/Exceptions.h"

#include <limits>
#include <set>
#include <utility>

namespace Zentor::Tidereach::Gateway {

// An unknown team gives an empty list rather than an error.
Commons::ItemList<PlayerCombatant> TeamStore::GetCombatants(const Commons::Guid& id) const {
    auto team = Get(id);
    return team ? _combatants.GetRange(team->CombatantIds) : Commons::ItemList<PlayerCombatant>{};
}

Commons::ItemPtr<PlayerTeam> TeamStore::CreateDefaultTeam(const Commons::Guid& playerId,
                                                          const std::vector<PlayerCombatant>& combatants) {
    PlayerTeam team;
    team.PlayerId = playerId;
    // The combatants are created first, because the team refers to them by the ids of the created
    // items.
    for (const auto& combatant : _combatants.CreateRange(combatants)) {
        team.CombatantIds.push_back(combatant->Id);
    }
    return Create(team);
}

// Loads the player's balances and filters them here. The callers below take the first match, so
// they count on one balance per player and resource.
Commons::ItemList<PlayerResource> BalanceStore::GetByCriteria(const PlayerResourceCriteria& criteria) const {
    Commons::ItemList<PlayerResource> found;
    for (auto& balance : ForPlayer(criteria.PlayerId)) {
        if (balance->ResourceId == criteria.ResourceId) {
            found.push_back(std::move(balance));
        }
    }
    return found;
}

Commons::ItemList<ClaimedItem> ClaimedItemStore::GetByCriteria(const ClaimedItemCriteria& criteria) const {
    Commons::ItemList<ClaimedItem> found;
    for (auto& claim : ForPlayer(criteria.PlayerId)) {
        if (claim->LootTableId == criteria.LootTableId) {
            found.push_back(std::move(claim));
        }
    }
    return found;
}

Commons::ItemList<DungeonFinished> DungeonFinishedStore::GetByCriteria(const PlayerDungeonCriteria& criteria) const {
    Commons::ItemList<DungeonFinished> found;
    for (auto& record : ForPlayer(criteria.PlayerId)) {
        // Without a dungeon id in the criteria, all of the player's records match.
        if (!criteria.DungeonId || record->DungeonId == *criteria.DungeonId) {
            found.push_back(std::move(record));
        }
    }
    return found;
}

// The first finish creates a record whatever its rating. With 2 stored, a call with 3 updates it,
// while 2 or 1 writes nothing.
void DungeonFinishedStore::SetFinished(const std::string& dungeonId, const Commons::Guid& playerId,
                                       std::int32_t rating) {
    auto existing = GetByCriteria(PlayerDungeonCriteria{playerId, dungeonId});
    if (existing.empty()) {
        DungeonFinished record;
        record.PlayerId = playerId;
        record.DungeonId = dungeonId;
        record.Rating = rating;
        Create(record);
        return;
    }
    // The first time stays, since unlock delays count from it; a worse rating never replaces a better one.
    if (rating > existing.front()->Rating) {
        // Copying the whole record keeps its id and creation time, so that only the rating
        // differs.
        DungeonFinished record = *existing.front();
        record.Rating = rating;
        Update(record);
    }
}

std::optional<Commons::DateTime> DungeonFinishedStore::GetFinishedTime(const std::string& dungeonId,
                                                                       const Commons::Guid& playerId) const {
    auto existing = GetByCriteria(PlayerDungeonCriteria{playerId, dungeonId});
    if (existing.empty()) {
        return std::nullopt;
    }
    return existing.front()->CreatedAt;
}

Transaction TransactionStore::Execute(const Transaction& transaction) {
    // ExecuteRange returns one entry per transaction or throws, so the first element exists.
    return ExecuteRange(std::vector{transaction}).front();
}

Transaction TransactionStore::Execute(const Transaction& transaction, UnsuccessfulBehaviour /*behaviour*/) {
    // No rule reads the status, so an uncovered withdrawal is always an error, whatever the caller asks for.
    return Execute(transaction);
}

std::vector<Transaction> TransactionStore::ExecuteRange(const std::vector<Transaction>& transactions,
                                                        UnsuccessfulBehaviour /*behaviour*/) {
    return ExecuteRange(transactions);
}

// The direction comes from the type alone, so a negative amount would turn a withdrawal into a
// deposit. Zero is allowed.
void TransactionStore::Validate(const Transaction& transaction) {
    if (transaction.Amount < 0) {
        throw Commons::ArgumentOutOfRangeException("Amount", "A transaction amount cannot be negative.");
    }
    if (transaction.PlayerId.IsEmpty()) {
        throw Commons::ArgumentException("A transaction needs a player.", "PlayerId");
    }
    if (transaction.ResourceId.empty()) {
        throw Commons::ArgumentException("A transaction needs a resource.", "ResourceId");
    }
}

// Checks the whole batch before applying any of it. Withdrawals are added up per player and
// resource and compared with the balance at the start; deposits of the same batch do not count.
// With a balance of 100, withdrawals of 60 and 50 are refused together (110 > 100), though either
// would fit alone, and a deposit of 50 beside them would not help.
std::vector<Transaction> TransactionStore::ExecuteRange(const std::vector<Transaction>& transactions) {
    using Key = std::pair<Commons::Guid, std::string>;
    std::map<Key, std::int64_t> available;
    std::map<Key, std::int64_t> withdrawn;
    for (const auto& transaction : transactions) {
        Validate(transaction);
        Key key{transaction.PlayerId, transaction.ResourceId};
        if (!available.contains(key)) {
            // Recharging happens once per key and stores its result, so the second pass reads the
            // recharged balance. A missing balance counts as 0.
            auto balance = Recharged(transaction.PlayerId, transaction.ResourceId);
            available[key] = balance ? balance->Amount : 0;
        }
        // Only withdrawals reach the sum, since the type is tested first. An unchecked overflow
        // could wrap to a negative total, which would pass the comparison below.
        if (transaction.IsWithdrawal() && __builtin_add_overflow(withdrawn[key], transaction.Amount, &withdrawn[key])) {
            throw Commons::OverflowException("The withdrawals of the batch are too large.");
        }
    }
    for (const auto& [key, amount] : withdrawn) {
        if (amount > available[key]) {
            throw NonSufficientResourcesException("Not enough " + key.second + ".");
        }
    }
    std::vector<Transaction> executed;
    for (const auto& transaction : transactions) {
        // Read anew for each transaction, because an earlier one of the batch may have changed or
        // created this balance: withdrawals of 60 and 30 from 100 leave 40, then 10.
        auto found = _balances.GetByCriteria(PlayerResourceCriteria{{transaction.PlayerId}, transaction.ResourceId});
        PlayerResource balance;
        if (found.empty()) {
            balance.PlayerId = transaction.PlayerId;
            balance.ResourceId = transaction.ResourceId;
            // A new balance is stored before it is changed, because the transaction below records
            // its id.
            balance = *_balances.Create(balance);
        } else {
            balance = *found.front();
        }
        std::int64_t change = transaction.IsDepositOrRollback() ? transaction.Amount : -transaction.Amount;
        if (__builtin_add_overflow(balance.Amount, change, &balance.Amount)) {
            throw Commons::OverflowException("The balance of " + transaction.ResourceId + " would overflow.");
        }
        _balances.Update(balance);
        Transaction done = transaction;
        // The entry is stored without the caller's id, so it does not pose as the transaction
        // passed in.
        done.Id = {};
        done.PlayerResourceId = balance.Id;
        done.Status = TransactionStatus::Succeeded;
        executed.push_back(*Create(done));
    }
    return executed;
}

Transaction TransactionStore::Rollback(const Transaction& transaction, const std::string& message) {
    return RollbackRange(std::vector{transaction}, message).front();
}

// Leaves the originals untouched and books opposite entries that name them in TransactionItemId.
// Undoing a withdrawal of 30 adds 30; undoing a deposit of 30 withdraws 30 and throws if only 20
// are left. As the reversals form one batch, one uncovered withdrawal stops them all before any is
// applied.
std::vector<Transaction> TransactionStore::RollbackRange(const std::vector<Transaction>& transactions,
                                                         const std::string& message) {
    std::vector<Transaction> reversals;
    for (const auto& transaction : transactions) {
        Transaction reversal = transaction;
        reversal.Id = {};
        reversal.Message = message;
        reversal.TransactionItemId = transaction.Id.ToString();
        // A withdrawal is given back; a deposit is taken back, and only when the balance still covers it.
        reversal.Type = transaction.IsWithdrawal() ? TransactionType::Rollback : TransactionType::Withdrawal;
        reversals.push_back(std::move(reversal));
    }
    return ExecuteRange(reversals);
}

// Removes the entries only; the balances they changed stay as they are.
void TransactionStore::DeleteRange(const std::vector<Transaction>& transactions) {
    for (const auto& transaction : transactions) {
        Delete(transaction.Id);
    }
}

// Works on a copy, so the item passed in keeps its old values and callers must use the returned
// one. A balance whose resource is unknown comes back as it is.
Commons::ItemPtr<PlayerResource> TransactionStore::Recharge(const Commons::ItemPtr<PlayerResource>& balance) {
    auto resource = _resources.Get(balance->ResourceId);
    if (!resource) {
        return balance;
    }
    PlayerResource recharged = *balance;
    _recharge.Update(recharged, *resource);
    // The time is compared too, since it can move while the amount stays the same. The write is
    // skipped only when neither changed.
    if (recharged.Amount == balance->Amount && recharged.LastRecharge == balance->LastRecharge) {
        return balance;
    }
    return _balances.Update(recharged);
}

// Null means that the player has no balance of this resource yet; none is created here.
Commons::ItemPtr<PlayerResource> TransactionStore::Recharged(const Commons::Guid& playerId,
                                                             const std::string& resourceId) {
    auto found = _balances.GetByCriteria(PlayerResourceCriteria{{playerId}, resourceId});
    return found.empty() ? nullptr : Recharge(found.front());
}

// Although it reads like a query, this stores each balance that the recharge has changed.
Commons::ItemList<PlayerResource> TransactionStore::RechargedAll(const Commons::Guid& playerId) {
    Commons::ItemList<PlayerResource> balances;
    for (const auto& balance : _balances.ForPlayer(playerId)) {
        balances.push_back(Recharge(balance));
    }
    return balances;
}

namespace StoreCacheDetail {
std::int64_t NowTicks() {
    return Commons::RepositoryEnvironment::UtcNow().Ticks();
}

// No expiration gives no value, which is stored as NULL and never expires. A span too long for the
// sum ends at the largest tick count instead of wrapping into the past.
std::optional<std::int64_t> ExpiryOf(const std::optional<Commons::TimeSpan>& expiration) {
    if (!expiration) {
        return std::nullopt;
    }
    std::int64_t expires = 0;
    if (__builtin_add_overflow(NowTicks(), expiration->Ticks(), &expires)) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return expires;
}
}  // namespace StoreCacheDetail

// Replaces the expiry along with the value: writing without an expiration makes a formerly limited
// entry permanent.
void StoreCache::SetValue(const std::string& key, boost::json::value value,
                          std::optional<Commons::TimeSpan> expiration) {
    _database.Prepare("INSERT OR REPLACE INTO cache(key, body, expires) VALUES(?1, ?2, ?3)")
        .Bind(1, key)
        .Bind(2, Commons::Json::Write(value))
        .Bind(3, StoreCacheDetail::ExpiryOf(expiration))
        .Run();
}

std::optional<boost::json::value> StoreCache::GetValue(const std::string& key) {
    auto statement = _database.Prepare("SELECT body, expires FROM cache WHERE key = ?1");
    statement.Bind(1, key);
    if (!statement.Step()) {
        return std::nullopt;
    }
    // An entry is gone at the very tick of its expiry: one that expires at 1000 is readable at 999
    // but not at 1000. Its row stays in the table until it is overwritten or deleted.
    if (!statement.IsNull(1) && statement.Number(1) <= StoreCacheDetail::NowTicks()) {
        return std::nullopt;
    }
    return Commons::Json::Parse(statement.Text(0));
}

// The offset applies only to an existing integer; a missing, expired or non-integer entry becomes
// initialValue as it stands. With an initial value of 1 and an offset of 5, the first call returns
// 1 and the second 6. Each call also sets the expiry anew, counted from now.
std::int64_t StoreCache::Increment(const std::string& key, std::int64_t offset,
                                   std::optional<Commons::TimeSpan> expiration, std::int64_t initialValue) {
    auto current = GetValue(key);
    std::int64_t next = initialValue;
    if (current && current->is_int64()) {
        if (__builtin_add_overflow(current->as_int64(), offset, &next)) {
            throw Commons::OverflowException("The counter " + key + " would overflow.");
        }
    }
    SetValue(key, next, expiration);
    return next;
}

std::int64_t StoreCache::Decrement(const std::string& key, std::int64_t offset,
                                   std::optional<Commons::TimeSpan> expiration, std::int64_t initialValue) {
    // The smallest 64-bit number has no positive counterpart, so negating it below would overflow.
    if (offset == std::numeric_limits<std::int64_t>::min()) {
        throw Commons::OverflowException("The counter " + key + " would overflow.");
    }
    return Increment(key, -offset, expiration, initialValue);
}

void StoreCache::Delete(const std::string& key) {
    _database.Prepare("DELETE FROM cache WHERE key = ?1").Bind(1, key).Run();
}

// Does not wait, and any live value under the key counts as taken, even one with the same token,
// so a holder cannot extend its lock this way. Once the lock expires, another token can take it.
bool StoreCache::Lock(const std::string& key, const std::string& token, Commons::TimeSpan expiration) {
    if (GetValue(key)) {
        return false;
    }
    SetValue(key, boost::json::string(token), expiration);
    return true;
}

// A lock that is missing or has expired is passed over silently. If another token has taken it
// meanwhile, this throws and leaves that lock in place.
void StoreCache::Release(const std::string& key, const std::string& token) {
    auto current = GetValue(key);
    if (!current) {
        return;
    }
    if (!current->is_string() || current->as_string() != token) {
        throw Commons::ArgumentException("Token does not match the lock", "token");
    }
    Delete(key);
}

}  // namespace Zentor::Tidereach::Gateway
