// One kind of player record kept as JSON rows of the gateway's store, reached through the repository contracts.
// Rows carry their owner's id, so that a player's records are read without looking at anyone else's.
#pragma once

#include "domain/profiles/PlayerProfile.h"
#include "foundation/data/json/RepositoryEnvironment.h"
#include "foundation/data/repositories/Repository.h"
#include "foundation/json/Json.h"
#include "standins/gateway/store/Database.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Gateway {

/// The player a record belongs to: its `PlayerId`, or for a profile its own id.
template <typename T>
Commons::Guid OwnerOf(const T& item) {
    // The branch not taken is discarded at compile time, so a profile needs no `PlayerId` member,
    // while a record type of another kind fails to compile without one.
    if constexpr (std::is_same_v<T, PlayerProfile>) {
        return item.Id;
    } else {
        return item.PlayerId;
    }
}

// Each operation runs its own SQL statement on the shared `records` table, where the pair of kind
// and id picks out a row. The whole record lives in the JSON body; kind, id and player are
// repeated as columns so that queries can filter without parsing. Nothing is cached here, so a
// read reflects what the database holds at that moment.
template <typename T>
class RecordStore : public virtual Commons::IRepository<T>,
                    public virtual Commons::IRangeRepository<T>,
                    public virtual Commons::ITransactionalRepository {
public:
    RecordStore(Database& database, std::string kind) : _database(database), _kind(std::move(kind)) {}

    // Null means that this kind has no row with the id; the same id stored under another kind is
    // not found.
    Commons::ItemPtr<T> Get(const Commons::Guid& id) const override {
        auto statement = _database.Prepare("SELECT body FROM records WHERE kind = ?1 AND id = ?2");
        statement.Bind(1, _kind).Bind(2, id.ToString());
        return statement.Step() ? Read(statement.Text(0)) : nullptr;
    }

    // Unknown ids are skipped, so the result can be shorter than `ids` and positions need not
    // match: asking for A, B, C when B is gone gives A, C. An id listed twice is returned twice.
    Commons::ItemList<T> GetRange(const std::vector<Commons::Guid>& ids) const override {
        Commons::ItemList<T> found;
        for (const auto& id : ids) {
            if (auto item = Get(id)) {
                found.push_back(std::move(item));
            }
        }
        return found;
    }

    // Works on a copy, so a generated id and the creation time appear only in the returned record;
    // the caller's `item` keeps its empty id. A `CreatedAt` set by the caller is overwritten.
    Commons::ItemPtr<T> Create(const T& item) override {
        auto stored = std::make_shared<T>(item);
        if (stored->Id.IsEmpty()) {
            stored->Id = Commons::RepositoryEnvironment::NewGuid();
        }
        stored->CreatedAt = Commons::RepositoryEnvironment::UtcNow();
        // Must come after the id is filled in. Looking first turns a duplicate into a
        // DataAccessException that names the id.
        if (Get(stored->Id)) {
            throw Commons::DataAccessException("Item with id '" + stored->Id.ToString() +
                                               "' already exists in repository.");
        }
        auto statement = _database.Prepare("INSERT INTO records(kind, id, player, body) VALUES(?1, ?2, ?3, ?4)");
        statement.Bind(1, _kind).Bind(2, stored->Id.ToString()).Bind(3, OwnerOf(*stored).ToString());
        statement.Bind(4, Commons::Json::Serialize(*stored)).Run();
        return stored;
    }

    Commons::ItemPtr<T> Update(const T& item) override {
        auto stored = std::make_shared<T>(item);
        stored->ModifiedAt = Commons::RepositoryEnvironment::UtcNow();
        // The player column is rewritten together with the body, so that ForPlayer still finds the
        // record if its owner changed. `seq` is left alone, which keeps the record's place in that
        // order.
        auto statement = _database.Prepare("UPDATE records SET body = ?3, player = ?4 WHERE kind = ?1 AND id = ?2");
        statement.Bind(1, _kind).Bind(2, stored->Id.ToString()).Bind(3, Commons::Json::Serialize(*stored));
        statement.Bind(4, OwnerOf(*stored).ToString()).Run();
        // An UPDATE that matches no row is not an SQL error, so the count of changed rows is what
        // reveals a missing record. Update never inserts.
        if (_database.Changes() == 0) {
            throw Commons::ItemNotFoundException("Cannot find item with id '" + stored->Id.ToString() + "'.");
        }
        return stored;
    }

    // Deleting an id that isn't there does nothing and raises no error, unlike Update.
    void Delete(const Commons::Guid& id) override {
        _database.Prepare("DELETE FROM records WHERE kind = ?1 AND id = ?2")
            .Bind(1, _kind)
            .Bind(2, id.ToString())
            .Run();
    }
    void Delete(const T& item) override { Delete(item.Id); }

    // Items are stored one at a time and the first failure throws out of the loop. No transaction
    // is opened here, so a caller that needs all or nothing must begin one first.
    Commons::ItemList<T> CreateRange(const std::vector<T>& items) override {
        Commons::ItemList<T> stored;
        for (const auto& item : items) {
            stored.push_back(Create(item));
        }
        return stored;
    }
    Commons::ItemList<T> UpdateRange(const std::vector<T>& items) override {
        Commons::ItemList<T> stored;
        for (const auto& item : items) {
            stored.push_back(Update(item));
        }
        return stored;
    }
    void DeleteRange(const std::vector<Commons::Guid>& ids) override {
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
        return _database.BeginSavepoint(_transactionOpen);
    }

    /// Every record of the player, in the order they were stored.
    Commons::ItemList<T> ForPlayer(const Commons::Guid& playerId) const {
        auto statement = _database.Prepare("SELECT body FROM records WHERE kind = ?1 AND player = ?2 ORDER BY seq");
        statement.Bind(1, _kind).Bind(2, playerId.ToString());
        Commons::ItemList<T> found;
        while (statement.Step()) {
            found.push_back(Read(statement.Text(0)));
        }
        return found;
    }

    /// Removes every record of the player.
    void DeleteForPlayer(const Commons::Guid& playerId) {
        _database.Prepare("DELETE FROM records WHERE kind = ?1 AND player = ?2")
            .Bind(1, _kind)
            .Bind(2, playerId.ToString())
            .Run();
    }

protected:
    Database& Store() const { return _database; }

private:
    // Every call parses a new read-only object, so two reads of one id share nothing, and a change
    // reaches the store only through Update.
    static Commons::ItemPtr<T> Read(const std::string& body) {
        return std::make_shared<const T>(Commons::Json::Deserialize<T>(body));
    }

    Database& _database;
    // Part of every stored row's key: with a different text, rows written earlier would no longer
    // be found.
    std::string _kind;
    bool _transactionOpen = false;
};

}  // namespace Zentor::Tidereach::Gateway
