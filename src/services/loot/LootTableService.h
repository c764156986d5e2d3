// Read access to the loot tables of the design data, for reward previews. The client never rolls loot.
#pragma once

#include "backend/blueprints/BlueprintClients.h"
#include "domain/loot/LootTable.h"
#include "foundation/modules/ModuleBase.h"
#include "services/resources/ResourceService.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class LootTableService {
public:
    LootTableService(LootTableRepositoryPointer lootTables, std::shared_ptr<IResourceService> resources);

    /// Reads every table once on a worker, so that later reads come from memory.
    Commons::Task<> CacheAllAsync();
    /// The table, or null.
    Commons::ItemPtr<LootTable> Get(const std::string& lootTableId) const;
    /// The resource blueprint of each item, in item order, a group's entries in its place; null for an item whose
    /// resource the design data lacks. ItemNotFoundException for an unknown table.
    Commons::ItemList<Resource> GetPossibleLoot(const std::string& lootTableId);

private:
    void AddPossibleLoot(const std::vector<LootTableItem>& items, Commons::ItemList<Resource>& loot);

    LootTableRepositoryPointer _lootTables;
    std::shared_ptr<IResourceService> _resources;
};

class LootTableModule final : public Commons::ModuleBase {
public:
    void Initialize() override;
    Commons::Task<> Start() override;
};

}  // namespace Zentor::Tidereach::Game
