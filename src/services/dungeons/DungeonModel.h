// One dungeon as the player sees it: the blueprint, the player's finished record of it, and its entry requirements.
#pragma once

#include "domain/campaigns/Dungeon.h"
#include "domain/campaigns/DungeonFinished.h"
#include "foundation/data/repositories/Repository.h"
#include "services/catalogue/ServiceBase.h"
#include "services/requirements/EntryRequirementsModel.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class DungeonModel : public CatalogueModel<Dungeon, std::string> {
public:
    /// requirements is null for a model made outside the start-up loading; blueprint is null for an id that the
    /// design data does not know.
    DungeonModel(std::string id, Commons::ItemPtr<Dungeon> blueprint, EntryRequirementsModelPointer requirements,
                 Commons::ItemPtr<Tidereach::DungeonFinished> finished = nullptr)
        : CatalogueModel(std::move(id), std::move(blueprint)),
          _requirements(std::move(requirements)),
          _finished(std::move(finished)) {}
    DungeonModel(const DungeonModel&) = delete;
    DungeonModel& operator=(const DungeonModel&) = delete;

    /// (previous, current); raised on every assignment.
    ValueChangedCallback<Commons::ItemPtr<Tidereach::DungeonFinished>> DungeonFinishedChanged;

    EntryRequirementsModel* Requirements() const { return _requirements.get(); }
    const Commons::ItemPtr<Tidereach::DungeonFinished>& DungeonFinished() const { return _finished; }
    void SetDungeonFinished(Commons::ItemPtr<Tidereach::DungeonFinished> finished);

    bool HasBeenPlayed() const { return _finished != nullptr; }
    /// False for a model without requirements, whose requirements were never known.
    bool CanEnter() const { return _requirements && _requirements->IsFulfilled(); }

private:
    EntryRequirementsModelPointer _requirements;
    Commons::ItemPtr<Tidereach::DungeonFinished> _finished;
};

using DungeonModelPointer = std::shared_ptr<DungeonModel>;

}  // namespace Zentor::Tidereach::Game
