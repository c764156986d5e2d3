// Base of the design-data repositories kept in files: searchable by the time of their last change.
#pragma once

#include "foundation/data/blueprints/BlueprintRepository.h"
#include "foundation/data/json/SearchableJsonRepositoryBase.h"

#include <string>

namespace Zentor::Commons {

template <typename TItem, typename TId = Guid>
class JsonBlueprintRepositoryBase : public SearchableJsonRepositoryBase<TItem, BlueprintCriteria, TId>,
                                    public virtual IBlueprintRepository<TItem, TId> {
public:
    using SearchableJsonRepositoryBase<TItem, BlueprintCriteria, TId>::SearchableJsonRepositoryBase;

protected:
    bool Matches(const TItem& item, const BlueprintCriteria& criteria) const override { return criteria.Matches(item); }
};

/// Blueprints keyed by name: campaigns, dungeons, resources, configuration items and the like.
template <typename TItem>
using JsonStringIdBlueprintRepositoryBase = JsonBlueprintRepositoryBase<TItem, std::string>;

}  // namespace Zentor::Commons
