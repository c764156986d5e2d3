// What one screen or scene selected and the next one needs: the hand-over record between the hub and the battles.
// Nothing else passes between the scenes. A plain record: no events, no checks, no lock, never saved. The core
// module registers the one instance.
//
// Written and read on the main thread, except CurrentDungeonRewards, which a battle's validation may write from its
// worker before the screen that reads it runs.
#pragma once

#include "battle/state/CombatantState.h"
#include "domain/resources/Resource.h"
#include "foundation/identity/Guid.h"
#include "services/globalstate/CombatSettingsModels.h"
#include "services/purchasing/PurchaseService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

struct GlobalStateService {
    /// The hero the hero screen shows.
    Commons::Guid SelectedCharacterId;
    /// The team that goes into the next battle.
    Commons::Guid PlayerTeamId;
    /// The campaign or event campaign last opened.
    std::string CurrentCampaignId;
    /// Nothing writes it; it stays empty.
    std::string CurrentChapterId;
    /// The dungeon being entered, fought or quick-looted.
    std::string CurrentDungeonId;
    /// The rewards of the last won battle; none while a battle runs and after a defeat.
    std::optional<std::vector<ResourceQuantity>> CurrentDungeonRewards;
    /// The player's combatants of the battle being shown, for the end screens.
    std::vector<std::shared_ptr<CombatantState>> PlayerCombatants;
    /// Made by the first battle (or level select) that needs them, then kept for the process.
    std::shared_ptr<Game::AutoCombatModel> AutoCombatModel;
    std::shared_ptr<Game::CombatSpeedModel> CombatSpeedModel;
    /// The exchange the refill dialog is about to confirm.
    std::shared_ptr<Game::PurchaseModel> PurchaseModel;
};

}  // namespace Zentor::Tidereach::Game
