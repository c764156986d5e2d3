// The dungeons as the player sees them: one model a dungeon blueprint with the player's finished record and its entry
// requirements, the client's store of finished records, and the two dungeon requests that are not battles.
//
// Models change, and raise their events, on the thread that calls in: the main thread. Only the requests run on
// workers.
#pragma once

#include "backend/blueprints/BlueprintClients.h"
#include "backend/gateway/PlayerClients.h"
#include "services/catalogue/ServiceBase.h"
#include "services/dungeons/DungeonFinishedRepository.h"
#include "services/dungeons/DungeonModel.h"
#include "services/requirements/EntryRequirementValidators.h"

#include <memory>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

class ILevelStateAnalytics;
class TeamService;

class DungeonService final : public ServiceBase<Dungeon, std::string, DungeonModel> {
public:
    struct Dependencies {
        RepositoryPointer Dungeons;
        std::shared_ptr<const Commons::IBlueprintClientRepository<EntryRequirements, std::string>> EntryRequirements;
        std::shared_ptr<DungeonClient> Client;
        /// The player whose records and levels count.
        PlayerProfileSource Profile;
        /// May be null: nothing is logged then.
        ILevelStateAnalytics* LevelAnalytics = nullptr;
    };

    explicit DungeonService(Dependencies dependencies);

    /// Judges a dungeon's requirements against a team; built over this service and the profile.
    const DungeonCompositeEntryRequirementsValidator& EntryRequirementsValidator() const { return _validator; }
    /// The first finished record seen of each dungeon.
    DungeonFinishedRepository& FinishedRepository() { return _finished; }
    const DungeonFinishedRepository& FinishedRepository() const { return _finished; }

    /// Judges every dungeon's requirements against the player's first team; with no team nothing changes. Heroes
    /// of the team that resolve to no hero are left out.
    Commons::Task<> ValidateRequirementsAsync(TeamService& teamService);
    /// Finishes a dungeon already finished with full stars without a battle; blocks for the request. The caller
    /// applies the loot to the wallet. The level-finished event is logged once the backend has answered.
    std::optional<LootResults> QuickLoot(const std::string& dungeonId);
    /// After a won battle: reads the player's finished records on a worker and gives the dungeon's model the newest
    /// record of it, where the task was awaited. The store keeps the first record of an id.
    Commons::Task<> AddFinishedDungeon(std::string dungeonId);

protected:
    Commons::Task<> CacheItemsAsync(Commons::Task<Commons::ItemList<Dungeon>> getAllRepositoryItemsTask) override;
    /// No requirements model and no record.
    ModelPointer CreateDefaultModel(const std::string& id, Commons::ItemPtr<Dungeon> blueprint) override;

private:
    EntryRequirementsModelPointer CreateRequirements(const Dungeon& dungeon) const;

    Dependencies _dependencies;
    EntryRequirementsModelFactory _requirementsFactory;
    DungeonFinishedRepository _finished;
    DungeonCompositeEntryRequirementsValidator _validator;
};

}  // namespace Zentor::Tidereach::Game
