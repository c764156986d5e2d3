// The contracts through which every stored record is reached: read one, read many, write one or many, search and
// transactions. Rules and the battle see only these; the JSON file repositories and the backend's synced
// repositories implement them.
//
// Items are handed out as shared, immutable records: what a caller gets can never change under it, and changing a
// record means copying it, changing the copy and passing it to `Update`. A repository never keeps an object that a
// caller still holds a non-const reference to.
#pragma once

#include "foundation/errors/Exceptions.h"
#include "foundation/identity/Guid.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Zentor::Commons {

template <typename TEntity>
using ItemPtr = std::shared_ptr<const TEntity>;

template <typename TEntity>
using ItemList = std::vector<ItemPtr<TEntity>>;

template <typename TEntity, typename TId = Guid>
class IReadOnlyRepository {
public:
    virtual ~IReadOnlyRepository() = default;

    /// The item with that id, or null when there is none; a missing item is never an error here.
    virtual ItemPtr<TEntity> Get(const TId& id) const = 0;
};

template <typename TEntity, typename TId = Guid>
class IReadOnlyRangeRepository {
public:
    virtual ~IReadOnlyRangeRepository() = default;

    /// The items of those ids, in the order of the ids; ids without an item are left out.
    virtual ItemList<TEntity> GetRange(const std::vector<TId>& ids) const = 0;
};

template <typename TEntity, typename TId = Guid>
class IRepository : public virtual IReadOnlyRepository<TEntity, TId> {
public:
    /// Stores a new item and returns it as stored, with its id and `CreatedAt` filled in.
    virtual ItemPtr<TEntity> Create(const TEntity& item) = 0;
    /// Replaces the stored item of the same id and returns it as stored, with `ModifiedAt` set.
    virtual ItemPtr<TEntity> Update(const TEntity& item) = 0;
    /// Removes the item of that id; an id that is not stored is not an error.
    virtual void Delete(const TId& id) = 0;
    virtual void Delete(const TEntity& item) = 0;
};

template <typename TEntity, typename TId = Guid>
class IRangeRepository : public virtual IReadOnlyRangeRepository<TEntity, TId> {
public:
    virtual ItemList<TEntity> CreateRange(const std::vector<TEntity>& items) = 0;
    virtual ItemList<TEntity> UpdateRange(const std::vector<TEntity>& items) = 0;
    virtual void DeleteRange(const std::vector<TId>& ids) = 0;
    virtual void DeleteRange(const std::vector<TEntity>& items) = 0;
};

template <typename TItem, typename TCriteria, typename TId = Guid>
class ISearchableRepository {
public:
    virtual ~ISearchableRepository() = default;

    /// The items that match, in stored order.
    virtual ItemList<TItem> GetByCriteria(const TCriteria& criteria) const = 0;
};

/// Changes made through a repository while its transaction is open are kept in memory until `Commit`.
/// Destroying a transaction that was not committed rolls it back, so an error before the commit undoes the work.
class IRepositoryTransaction {
public:
    virtual ~IRepositoryTransaction() = default;

    /// Writes the changes. Raises `DataAccessException` when the transaction was already ended by a failed change.
    virtual void Commit() = 0;
    /// Throws the uncommitted changes away; may be called any number of times.
    virtual void Rollback() = 0;
    /// Ends the transaction, rolling back when it was not committed; later calls do nothing.
    virtual void Dispose() = 0;
    virtual Guid TransactionId() const = 0;
};

class ITransactionalRepository {
public:
    virtual ~ITransactionalRepository() = default;

    /// Opens the one transaction a repository can hold at a time; a second raises `DataAccessException`.
    virtual std::unique_ptr<IRepositoryTransaction> BeginTransaction() = 0;
};

namespace RepositoryIds {

inline std::string ToText(const std::string& id) {
    return id;
}

template <typename TId>
std::string ToText(const TId& id) {
    return id.ToString();
}

}  // namespace RepositoryIds

/// The item of that id; a missing one raises `ItemNotFoundException` "Cannot find item with id '{0}'.".
template <typename TEntity, typename TId>
ItemPtr<TEntity> GetNonNull(const IReadOnlyRepository<TEntity, TId>& repository, const std::type_identity_t<TId>& id) {
    auto item = repository.Get(id);
    if (!item) {
        throw ItemNotFoundException("Cannot find item with id '" + RepositoryIds::ToText(id) + "'.");
    }
    return item;
}

}  // namespace Zentor::Commons
