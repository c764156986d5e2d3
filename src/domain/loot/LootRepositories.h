// The stores of loot tables and of the claim-once entries players have received.
#pragma once

#include "domain/loot/LootTable.h"
#include "foundation/data/blueprints/BlueprintRepository.h"
#include "foundation/data/repositories/Repository.h"

#include <string>

namespace Zentor::Tidereach {

using IReadOnlyLootTableRepository = Commons::IBlueprintRepository<LootTable, std::string>;

class IClaimedItemRepository : public virtual Commons::IRangeRepository<ClaimedItem>,
                               public virtual Commons::ISearchableRepository<ClaimedItem, ClaimedItemCriteria> {};

}  // namespace Zentor::Tidereach
