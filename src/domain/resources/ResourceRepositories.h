// The stores of resource blueprints, balances and the transaction log.
#pragma once

#include "domain/resources/PlayerResource.h"
#include "domain/resources/Resource.h"
#include "domain/resources/Transaction.h"
#include "foundation/data/blueprints/BlueprintRepository.h"
#include "foundation/data/repositories/Criteria.h"
#include "foundation/data/repositories/Repository.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach {

using IReadOnlyResourceRepository = Commons::IBlueprintRepository<Resource, std::string>;

class IPlayerResourceRepository
    : public virtual Commons::IRepository<PlayerResource>,
      public virtual Commons::IRangeRepository<PlayerResource>,
      public virtual Commons::ISearchableRepository<PlayerResource, PlayerResourceCriteria> {};

/// The backend's transaction store. What the rules rely on: `Execute` and `ExecuteRange` apply each transaction to
/// the balance of (PlayerId, ResourceId), creating it on a first deposit, fill in `PlayerResourceId` and `Status`,
/// and raise NonSufficientResourcesException for a withdrawal the balance cannot cover.
class ITransactionRepository : public virtual Commons::ISearchableRepository<Transaction, Commons::PlayerCriteria>,
                               public virtual Commons::ITransactionalRepository {
public:
    virtual Transaction Execute(const Transaction& transaction) = 0;
    virtual Transaction Execute(const Transaction& transaction, UnsuccessfulBehaviour behaviour) = 0;
    virtual std::vector<Transaction> ExecuteRange(const std::vector<Transaction>& transactions) = 0;
    virtual std::vector<Transaction> ExecuteRange(const std::vector<Transaction>& transactions,
                                                  UnsuccessfulBehaviour behaviour) = 0;
    virtual Transaction Rollback(const Transaction& transaction, const std::string& message) = 0;
    virtual std::vector<Transaction> RollbackRange(const std::vector<Transaction>& transactions,
                                                   const std::string& message) = 0;
    virtual void DeleteRange(const std::vector<Transaction>& transactions) = 0;
};

/// The cap of a balance for recharge; 0 means uncapped.
class IResourceCapResolver {
public:
    virtual ~IResourceCapResolver() = default;
    virtual std::int64_t GetCap(const Resource& resource, const Commons::Guid& playerId) const = 0;
};

}  // namespace Zentor::Tidereach
