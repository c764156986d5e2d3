/*
 * Joins blueprint, finished record and entry requirements into one model per dungeon, and updates
 * the record after a won battle. CacheItemsAsync builds the models and fills the store of finished
 * records; ValidateRequirementsAsync judges the cached requirements afterwards. QuickLoot blocks
 * its caller for the request, while AddFinishedDungeon reads on a worker and then updates the
 * model.
 */
#include "services/dungeons/DungeonService.h"

#include "domain/requirements/EntryRequirementsExtensions.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/teams/TeamService.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace DungeonServiceFile {

// Takes the first match in list order without comparing times, so which record counts as the
// newest rests on the order the client returns. The result is a fresh copy, or null when nothing
// matches.
Commons::ItemPtr<DungeonFinished> FirstOf(const std::vector<DungeonFinished>& records, const std::string& dungeonId) {
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const DungeonFinished& record) { return record.DungeonId == dungeonId; });
    return found == records.end() ? nullptr : std::make_shared<const DungeonFinished>(*found);
}

}  // namespace DungeonServiceFile

// The base is initialised before the parameter is moved from. The validator must read the profile
// from the member, because the parameter has been emptied by then; this relies on _dependencies
// being declared before _validator.
DungeonService::DungeonService(Dependencies dependencies)
    : ServiceBase(dependencies.Dungeons),
      _dependencies(std::move(dependencies)),
      _validator(this, _dependencies.Profile) {
    if (!_dependencies.EntryRequirements) {
        throw Commons::ArgumentNullException("EntryRequirements");
    }
    if (!_dependencies.Client) {
        throw Commons::ArgumentNullException("Client");
    }
}

Commons::Task<> DungeonService::CacheItemsAsync(Commons::Task<Commons::ItemList<Dungeon>> getAllRepositoryItemsTask) {
    auto client = _dependencies.Client;
    auto requirements = _dependencies.EntryRequirements;
    // The lambda holds its own shared pointer, which keeps the client alive while the worker runs.
    auto finishedTask = Commons::RunOnWorker([client] { return client->GetAllFinished(); });
    // Read every record once up front, so that the lookups below are served from memory.
    auto requirementsTask = Commons::RunOnWorker([requirements] { requirements->GetAll(); });
    auto dungeons = co_await std::move(getAllRepositoryItemsTask);
    auto finished = co_await std::move(finishedTask);
    co_await std::move(requirementsTask);
    for (const auto& dungeon : dungeons) {
        auto record = DungeonServiceFile::FirstOf(finished, dungeon->Id);
        StoreModel(dungeon->Id,
                   std::make_shared<DungeonModel>(dungeon->Id, dungeon, CreateRequirements(*dungeon), record));
        _finished.Add(record);
    }
}

EntryRequirementsModelPointer DungeonService::CreateRequirements(const Dungeon& dungeon) const {
    if (dungeon.Requirements && !dungeon.Requirements->EntryRequirementsId.empty()) {
        // A missing record fails the loading: the dungeon's demands would otherwise silently vanish.
        auto record = GetEntryRequirements(*_dependencies.EntryRequirements, dungeon);
        if (record) {
            return _requirementsFactory.Create(*record);
        }
    }
    // A dungeon without demands gets an empty model, not null: CanEnter answers false for null.
    return std::make_shared<EntryRequirementsModel>();
}

DungeonService::ModelPointer DungeonService::CreateDefaultModel(const std::string& id,
                                                                Commons::ItemPtr<Dungeon> blueprint) {
    return std::make_shared<DungeonModel>(id, std::move(blueprint), nullptr);
}

Commons::Task<> DungeonService::ValidateRequirementsAsync(TeamService& teamService) {
    auto teams = teamService.GetAll();
    if (teams.empty()) {
        co_return;
    }
    const auto heroes = ResolvedHeroes(teams.front()->Characters());
    for (const auto& dungeon : GetAll()) {
        _validator.ValidateRequirements(*dungeon, heroes);
    }
}

std::optional<LootResults> DungeonService::QuickLoot(const std::string& dungeonId) {
    auto loot = _dependencies.Client->Resolve(dungeonId);
    if (_dependencies.LevelAnalytics != nullptr) {
        _dependencies.LevelAnalytics->LogLevelFinished(true, LevelStateEventOutCome::Win, std::nullopt);
    }
    return loot;
}

// The id is taken by value because the coroutine still needs it after the await, when a caller's
// string may be gone.
Commons::Task<> DungeonService::AddFinishedDungeon(std::string dungeonId) {
    auto model = CreateOrGet(dungeonId);
    auto client = _dependencies.Client;
    auto records = co_await Commons::RunOnWorker([client] { return client->GetAllFinished(); });
    auto record = DungeonServiceFile::FirstOf(records, dungeonId);
    // Compares pointers, not contents. FirstOf makes a new object, so a record that was found is
    // assigned and raises the event even if it reads the same as before.
    if (record != model->DungeonFinished()) {
        model->SetDungeonFinished(record);
        _finished.AddIfAbsent(record);
    }
}

}  // namespace Zentor::Tidereach::Game
