/*
 * Answers which resources a loot table can drop by flattening its nested groups into one list of
 * blueprints. The module registers the service at Initialize, and at Start has it read all tables
 * on a worker. GetPossibleLoot then looks up the table and walks its items, asking the resource
 * service for each blueprint.
 */
#include "services/loot/LootTableService.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"

namespace Zentor::Tidereach::Game {

LootTableService::LootTableService(LootTableRepositoryPointer lootTables, std::shared_ptr<IResourceService> resources)
    : _lootTables(std::move(lootTables)), _resources(std::move(resources)) {
    if (!_lootTables) {
        throw Commons::ArgumentNullException("lootTableRepository");
    }
    if (!_resources) {
        throw Commons::ArgumentNullException("resourceService");
    }
}

Commons::Task<> LootTableService::CacheAllAsync() {
    // The lambda captures a copy of the pointer and not this, so the worker doesn't reach into the
    // service.
    auto tables = _lootTables;
    co_await Commons::RunOnWorker([tables] { (void)tables->GetAll(); });
}

Commons::ItemPtr<LootTable> LootTableService::Get(const std::string& lootTableId) const {
    return _lootTables->Get(lootTableId);
}

Commons::ItemList<Resource> LootTableService::GetPossibleLoot(const std::string& lootTableId) {
    auto table = Get(lootTableId);
    if (!table) {
        throw Commons::ItemNotFoundException("Cannot find item with id '" + lootTableId + "'.");
    }
    Commons::ItemList<Resource> loot;
    // Only a first estimate: it counts a group as one item, and the list grows when groups hold
    // more.
    loot.reserve(table->Items.size());
    AddPossibleLoot(table->Items, loot);
    return loot;
}

// Walks depth first and appends to the shared list, so order is kept: A, group(B, C), D yields A,
// B, C, D. A resource listed twice appears twice, and an empty group adds nothing.
void LootTableService::AddPossibleLoot(const std::vector<LootTableItem>& items, Commons::ItemList<Resource>& loot) {
    for (const auto& item : items) {
        // A group grants nothing itself: what it can drop is its entries'.
        if (item.IsGroup()) {
            AddPossibleLoot(*item.Items, loot);
        } else {
            loot.push_back(_resources->CreateOrGet(item.ResourceId)->Blueprint());
        }
    }
}

void LootTableModule::Initialize() {
    const auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    auto resources = Commons::ServiceLocator<IResourceService>::SharedService();
    // Without blueprints the pointer is null and the constructor throws ArgumentNullException, so
    // nothing is registered.
    auto tables = gateway.Blueprints ? gateway.Blueprints->LootTableRepository : nullptr;
    Commons::RegisterService<LootTableService>(std::make_shared<LootTableService>(tables, resources));
}

Commons::Task<> LootTableModule::Start() {
    // The shared pointer stays in the coroutine's frame and keeps the service alive until the
    // caching has finished.
    auto service = Commons::ServiceLocator<LootTableService>::SharedService();
    if (!service) {
        throw Commons::InvalidOperationException("The loot-table module starts after it has registered its service.");
    }
    co_await service->CacheAllAsync();
}

}  // namespace Zentor::Tidereach::Game
