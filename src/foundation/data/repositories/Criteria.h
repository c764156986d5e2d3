// The two kinds of search used by the stores: blueprints changed since a moment, and records of one player.
#pragma once

#include "foundation/identity/Guid.h"
#include "foundation/time/DateTime.h"

#include <boost/describe/class.hpp>

#include <optional>

namespace Zentor::Commons {

/// Blueprints created or modified strictly after `CreatedOrModifiedAfter`; the backend is asked with the same.
struct BlueprintCriteria {
    DateTime CreatedOrModifiedAfter{};

    /// Whether item was created, or modified, strictly after the criterion.
    template <typename TItem>
    bool Matches(const TItem& item) const {
        if (item.CreatedAt > CreatedOrModifiedAfter) {
            return true;
        }
        return item.ModifiedAt.has_value() && *item.ModifiedAt > CreatedOrModifiedAfter;
    }
};
BOOST_DESCRIBE_STRUCT(BlueprintCriteria, (), (CreatedOrModifiedAfter))

/// Base of the searches over one player's records.
struct PlayerCriteria {
    Guid PlayerId{};
};
BOOST_DESCRIBE_STRUCT(PlayerCriteria, (), (PlayerId))

}  // namespace Zentor::Commons
