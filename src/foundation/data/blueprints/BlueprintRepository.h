// Contracts of the design-data stores: read-only for the game, searchable by change time so that only what changed
// since the newest local blueprint is asked of the backend.
#pragma once

#include "foundation/data/repositories/Criteria.h"
#include "foundation/data/repositories/Repository.h"

namespace Zentor::Commons {

template <typename TItem, typename TId = Guid>
class IBlueprintRepository : public virtual IReadOnlyRepository<TItem, TId>,
                             public virtual IReadOnlyRangeRepository<TItem, TId>,
                             public virtual ISearchableRepository<TItem, BlueprintCriteria, TId> {};

/// What the backend connection's synced blueprint stores offer besides the rules' reads.
template <typename TItem, typename TId = Guid>
class IBlueprintClientRepository : public virtual IBlueprintRepository<TItem, TId> {
public:
    virtual ItemList<TItem> GetAll() const = 0;
};

}  // namespace Zentor::Commons
