// The entry requirement rows of battle preparation: one row a requirement that the screen knows how to show, lit
// while the current team fulfils it.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "foundation/events/Event.h"
#include "services/requirements/EntryRequirementsModel.h"
#include "shell/pools/SelfMultiplyingList.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class UiActiveHandler;

class DungeonRequirementPresenter : public Engine::Component {
public:
    /// "_text", "_activeHandler".
    static void Describe(Engine::Fields<DungeonRequirementPresenter>& fields);

    void Initialize(EntryRequirementPointer model);
    void SetText(const std::string& text);
    void RefreshActiveHandler(bool active);
    void OnFulfilledChanged(bool previous, bool current);
    void Terminate();

    const EntryRequirementPointer& Model() const { return _model; }

private:
    Engine::Handle<Engine::Label> _text;
    Engine::Handle<UiActiveHandler> _activeHandler;
    EntryRequirementPointer _model;
    Commons::Subscription _fulfilledChanged;
};

using DungeonEntryRequirementPresentationList = ComponentMultiplyingList<DungeonRequirementPresenter>;

class DungeonEntryRequirementsPresenter : public Engine::Component {
public:
    /// "_supportedRequirements" (validator keys; the default list when unset), "_dungeonRequirementPresenters" (the
    /// row placed in the layout).
    static void Describe(Engine::Fields<DungeonEntryRequirementsPresenter>& fields);

    /// One row a supported entry, in entry order; hidden when there is none. Call once.
    void Initialize(const std::vector<EntryRequirementPointer>& entries);
    std::vector<EntryRequirementPointer> FilterDungeonRequirements(
        const std::vector<EntryRequirementPointer>& entries) const;
    void SetActive(int count);
    void Terminate();

    const DungeonEntryRequirementPresentationList& Rows() const { return _dungeonRequirementPresenters; }

private:
    std::vector<std::string> _supportedRequirements{"Color", "HeroLevel",   "HeroPower",     "Race",     "Role",
                                                    "Stars", "TagsAnyHero", "TagsAllHeroes", "TeamPower"};
    DungeonEntryRequirementPresentationList _dungeonRequirementPresenters;
};

}  // namespace Zentor::Tidereach::Game
