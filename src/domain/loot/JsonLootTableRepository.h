// Loot table blueprints kept in a file, as the content packer writes them.
#pragma once

#include "domain/loot/LootRepositories.h"
#include "foundation/data/blueprints/JsonBlueprintRepositoryBase.h"

namespace Zentor::Tidereach {

class JsonLootTableRepository final : public Commons::JsonStringIdBlueprintRepositoryBase<LootTable> {
public:
    using JsonBlueprintRepositoryBase::JsonBlueprintRepositoryBase;
};

}  // namespace Zentor::Tidereach
