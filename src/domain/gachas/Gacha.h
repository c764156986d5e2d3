// A paid pull on a loot table, open while its unlock requirement passes.
#pragma once

#include "domain/loot/LootTable.h"
#include "domain/requirements/UnlockRequirement.h"
#include "foundation/data/repositories/RepositoryItem.h"

#include <boost/describe.hpp>
#include <optional>
#include <string>

namespace Zentor::Tidereach {

struct Gacha : Commons::RepositoryItemBase<std::string> {
    std::string Name;
    /// The table rolled per pull; must not be empty.
    std::string LootTableId;
    std::optional<UnlockRequirement> Requirement;
    /// The price of one pull; must be present.
    std::optional<RollCost> Cost;
};
BOOST_DESCRIBE_STRUCT(Gacha, (Commons::RepositoryItemBase<std::string>), (Name, LootTableId, Requirement, Cost))

}  // namespace Zentor::Tidereach
