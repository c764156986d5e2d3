// A file repository that can also be searched by a criteria record.
#pragma once

#include "foundation/data/json/JsonRepositoryBase.h"

namespace Zentor::Commons {

template <typename TItem, typename TCriteria, typename TId = Guid>
class SearchableJsonRepositoryBase : public JsonRepositoryBase<TItem, TId>,
                                     public virtual ISearchableRepository<TItem, TCriteria, TId> {
public:
    using JsonRepositoryBase<TItem, TId>::JsonRepositoryBase;

    /// The stored items that match, in file order; a missing or unreadable file fails here.
    ItemList<TItem> GetByCriteria(const TCriteria& criteria) const override {
        ItemList<TItem> matching;
        for (auto& item : this->Entities()) {
            if (Matches(*item, criteria)) {
                matching.push_back(std::move(item));
            }
        }
        return matching;
    }

protected:
    /// Whether item is one that criteria asks for.
    virtual bool Matches(const TItem& item, const TCriteria& criteria) const = 0;
};

}  // namespace Zentor::Commons
