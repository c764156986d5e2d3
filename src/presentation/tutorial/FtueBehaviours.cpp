/*
 * Carries out single tutorial records: each behaviour checks the record's kind, acts on scenes,
 * screens, ability buttons or the player's team through located services, and tells FtueService
 * when the tutorial can move on. The free helpers at the top do the lookups that several
 * behaviours share. Some behaviours act and finish at once; others test a condition and return
 * without finishing when it does not hold, so they depend on being executed again later. The two
 * scene changes step the tutorial on before they load the scene. The objects hold only their
 * constructor arguments: progress lives in FtueService, and the chosen battle in
 * GlobalStateService.
 */
#include "presentation/tutorial/FtueBehaviours.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "engine/core/World.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/campaigns/CampaignService.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/teams/TeamService.h"
#include "services/tutorial/FtueAbilityButton.h"
#include "services/tutorial/FtueService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace FtueBehavioursFile {

// Looked up anew on each call, so no behaviour or click hook has to keep a reference to the
// service.
FtueService& Tutorial() {
    return Commons::ServiceLocator<FtueService>::Service();
}

// Searches the current world by the record's HideShowAbilityTag, which the cooldown and press
// records use as well. The purpose text only completes the exception's message; the caller gets a
// live reference or an exception, never null.
IFtueAbilityButton& TaggedAbilityButton(const FtueStepBehaviour& behaviour, const std::string& purpose) {
    auto* button = IFtueAbilityButton::FindWithTag(Engine::World::Current(), behaviour.HideShowAbilityTag);
    if (button == nullptr) {
        throw Commons::InvalidOperationException("AbilityButton with tag " + behaviour.HideShowAbilityTag +
                                                 " not found for use " + purpose);
    }
    return *button;
}

// A value that is no described enumerator comes out as "None", so the analytics step is still
// logged with some text.
std::string DescriptionName(FtueStepBehaviourAnalyticsDescription description) {
    return boost::describe::enum_to_string(description, "None");
}

// Level 0 stands for an absent profile service, model or profile, so a record that waits for level
// 5 goes on waiting then instead of failing.
std::int32_t PlayerLevel() {
    auto* profiles = Commons::ServiceLocator<IPlayerProfileService>::TryService();
    if (profiles == nullptr || !profiles->Model()) {
        return 0;
    }
    const auto& profile = profiles->Model()->GetPlayerProfile();
    return profile ? profile->Level : 0;
}

/// The player's combatant of that character, or the empty Guid when the player has none.
Commons::Guid OwnedCombatantOf(PlayerCombatantsClient& client, const std::string& characterText) {
    auto characterId = Commons::Guid::Parse(characterText);
    // The list is requested again for each hero, so a record with four heroes makes four
    // GetPlayerCombatants calls.
    auto combatants = client.GetPlayerCombatants();
    // The first match wins when the player has several combatants of the same character.
    auto found = std::find_if(combatants.begin(), combatants.end(),
                              [&](const PlayerCombatant& combatant) { return combatant.CharacterId == characterId; });
    return found != combatants.end() ? found->Id : Commons::Guid::Empty;
}

/// The new team in the team service too, so that battle preparation shows the heroes that fight.
void StoreInTeamService(const PlayerTeam& team) {
    // The team service is optional here: the backend has taken the change already, and without the
    // service only the local copy goes without it.
    auto* teams = Commons::ServiceLocator<TeamService>::TryService();
    if (teams == nullptr) {
        return;
    }
    if (auto model = teams->Get(team.Id)) {
        model->SetTeam(team);
    }
}

/// The element of that id on the UI stack, or null.
UiBase* OpenElement(const UiService& ui, UiId id) {
    // The first live element of that id wins. An entry whose handle has gone null or whose element
    // is marked destroyed is passed over, so a screen on its way out does not count as open.
    for (const auto& item : ui.Stack().Items()) {
        auto* element = item.Ui.Get();
        if (item.Blueprint.Id == id && element != nullptr && !element->IsDestroyed()) {
            return element;
        }
    }
    return nullptr;
}

/// Creates and shows the screen, placed among its siblings as the record says.
void ShowScreen(UiService& ui, UiId id, const FtueStepBehaviour& behaviour) {
    auto& element = ui.CreateAndShow(id);
    // The record holds a plain number; one that matches no case leaves the screen where
    // CreateAndShow put it, just as None does.
    switch (static_cast<FtueScreenSiblingIndex>(behaviour.ScreenSiblingIndex)) {
        case FtueScreenSiblingIndex::FirstSibling:
            element.GetGameObject().SetSiblingIndex(0);
            break;
        case FtueScreenSiblingIndex::LastSibling:
            element.GetGameObject().SetSiblingIndex(static_cast<int>(
                element.GetGameObject().Parent() != nullptr ? element.GetGameObject().Parent()->Children().size() : 0));
            break;
        case FtueScreenSiblingIndex::None:
            break;
    }
}

}  // namespace FtueBehavioursFile

void FtueBehaviourChecks::RequireType(const FtueStepBehaviour& behaviour,
                                      std::initializer_list<FtueStepBehaviourType> kinds) {
    if (std::find(kinds.begin(), kinds.end(), behaviour.Type) == kinds.end()) {
        throw Commons::InvalidOperationException("Wrong Behaviour Type Created!");
    }
}

// The order matters: the battle is prepared, the tutorial steps on, the scene loads. Preparation
// can throw, and coming first it then leaves both the tutorial and the scene where they were.
void FtueForceGoToCombatBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(
        behaviour, {FtueStepBehaviourType::ForceGoToCombat, FtueStepBehaviourType::ForceGoToFtueCombat});
    auto& scenes = Commons::ServiceLocator<ISceneService>::Service();
    auto& state = Commons::ServiceLocator<GlobalStateService>::Service();
    // Both must match. With the scene loaded for dungeon A and a record that names dungeon B, the
    // whole preparation and load run again.
    if (scenes.CheckIfSceneIsLoaded(_scene) && state.CurrentDungeonId == behaviour.DungeonId) {
        // The battle is already on (the script repeats it so that a restart can force it): go on with it.
        FtueBehavioursFile::Tutorial().FinishBehaviour(false);
        return;
    }
    PrepareBattle(behaviour);
    // Must precede the load: a presenter starting in the new scene asks for the current record,
    // and would otherwise be handed this one again.
    FtueBehavioursFile::Tutorial().GoToNextStepBehaviour();
    if (_ignoreLoadingScreen) {
        scenes.LoadScene(_scene);
        return;
    }
    auto& ui = Commons::ServiceLocator<UiService>::Service();
    // The overlay has to be up before CloseAllExceptCurrent, so that it is the screen that counts
    // as current and stays during the load.
    ui.CreateAndShow(UiId::LoadingOverlay);
    scenes.LoadScene(_scene);
    ui.CloseAllExceptCurrent();
}

// Campaign and team are checked before the heroes are changed, and the global state is written
// last, so a throw from either check leaves the player's team and the chosen battle as they were.
void FtueForceGoToCombatBehaviour::PrepareBattle(const FtueStepBehaviour& behaviour) {
    auto& campaigns = Commons::ServiceLocator<CampaignService>::Service();
    auto campaign = campaigns.CreateOrGet(behaviour.CampaignId);
    if (!campaign || !campaign->Blueprint()) {
        throw Commons::ItemNotFoundException("The tutorial's battle names the campaign '" + behaviour.CampaignId +
                                             "', which the design data does not have.");
    }
    auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    auto teams = gateway.PlayerTeamClient->Get();
    if (teams.empty()) {
        throw Commons::InvalidOperationException("The player has no team for the tutorial's battle.");
    }
    // Refers into the local list, which must stay alive and unchanged until team.Id is read for
    // the last time below.
    const auto& team = teams.front();
    std::vector<Commons::Guid> combatantIds;
    // Unnamed slots are left out, not sent as empty ids: heroes in slots 1 and 3 give a list of
    // two. A named hero the player lacks still takes a place in it.
    for (const auto* hero :
         {&behaviour.Combatant1Id, &behaviour.Combatant2Id, &behaviour.Combatant3Id, &behaviour.Combatant4Id}) {
        if (!hero->empty()) {
            combatantIds.push_back(FtueBehavioursFile::OwnedCombatantOf(*gateway.PlayerCombatantsClient, *hero));
        }
    }
    // The service is given the team as the client returns it, because the local one still lists
    // the old heroes. Without a result the service keeps what it has.
    auto changed = gateway.PlayerTeamClient->SetCombatants(team.Id, combatantIds);
    if (changed) {
        FtueBehavioursFile::StoreInTeamService(*changed);
    }
    auto& state = Commons::ServiceLocator<GlobalStateService>::Service();
    if (state.AutoCombatModel) {
        // A forced battle starts in manual play, even one forced again after the player left it with auto-play on:
        // the script shows the player the Auto button itself, and a tap there must turn it on.
        state.AutoCombatModel->SetInputMode(PlayerInputMode::Manual);
    }
    state.CurrentCampaignId = campaign->Blueprint()->Id;
    // Execute compares this id to see that the battle is already on, and the dungeon start and
    // finish records compare it with their own.
    state.CurrentDungeonId = behaviour.DungeonId;
    state.PlayerTeamId = team.Id;
}

// No overlay goes up here, so the screen that is current at this moment is the one that stays.
void FtueForceGoToMainBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(behaviour, {FtueStepBehaviourType::ForceGoToMain});
    FtueBehavioursFile::Tutorial().GoToNextStepBehaviour();
    Commons::ServiceLocator<ISceneService>::Service().LoadScene("Main");
    Commons::ServiceLocator<UiService>::Service().CloseAllExceptCurrent();
}

void FtueWaitForSelectAbilityBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(
        behaviour, {FtueStepBehaviourType::WaitForSelectAbility, FtueStepBehaviourType::WaitForSelectAnyAbility});
    // The presenter passes an empty parameter when it starts a record by itself; no ability has
    // been chosen then, and the wait goes on.
    if (_parameter.empty()) {
        return;
    }
    // The any-ability kind skips this comparison, so every non-empty parameter finishes it.
    if (behaviour.Type == FtueStepBehaviourType::WaitForSelectAbility) {
        // Compared as ids, so the letters' case does not matter; a parameter that is no id is not the ability.
        auto chosen = Commons::Guid::TryParse(_parameter);
        if (!chosen || *chosen != behaviour.AbilityId()) {
            return;
        }
    }
    FtueBehavioursFile::Tutorial().FinishBehaviour(false);
}

// One class serves both opposite kinds: the kind itself becomes the flag, true for show and false
// for hide.
void FtueShowHideAbilityBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(
        behaviour, {FtueStepBehaviourType::HideAbilityButton, FtueStepBehaviourType::ShowAbilityButton});
    auto& button = FtueBehavioursFile::TaggedAbilityButton(behaviour, "in Hide/Show ability button");
    button.ShowGraphics(behaviour.Type == FtueStepBehaviourType::ShowAbilityButton);
    FtueBehavioursFile::Tutorial().FinishBehaviour(false);
}

void FtueInteractabilityAbilityBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(behaviour, {FtueStepBehaviourType::AbilityButtonInteractable,
                                                 FtueStepBehaviourType::AbilityButtonNotInteractable});
    auto& button = FtueBehavioursFile::TaggedAbilityButton(behaviour, "to set interactability of ability button");
    button.SetButtonInteractability(behaviour.Type == FtueStepBehaviourType::AbilityButtonInteractable);
    FtueBehavioursFile::Tutorial().FinishBehaviour(false);
}

void FtueShowAbilityButtonCooldownBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(behaviour, {FtueStepBehaviourType::ShowAbilityButtonCooldown});
    auto& button = FtueBehavioursFile::TaggedAbilityButton(behaviour, "in Hide/Show ability button cooldown");
    button.SetCooldown(behaviour.AbilityButtonCooldown);
    // Comes after the button is set, because finishing can start the next record at once, and that
    // one may act on the same button.
    FtueBehavioursFile::Tutorial().FinishBehaviour(false);
}

// Only arms the hook and returns; the record finishes with the click. This is the one finish here
// that passes true, for a user interaction.
void FtueWaitForAbilityButtonPressBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(behaviour, {FtueStepBehaviourType::WaitForAbilityButtonPress});
    auto& button = FtueBehavioursFile::TaggedAbilityButton(behaviour, "in ability button press");
    // The tutorial outlives every button; the hook holds nothing of the button or of this object.
    button.SetupWaitForClick([] { FtueBehavioursFile::Tutorial().FinishBehaviour(true); });
}

void FtueShowUiScreenBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(behaviour, {FtueStepBehaviourType::ShowUiScreen});
    auto& ui = Commons::ServiceLocator<UiService>::Service();
    const auto id = static_cast<UiId>(behaviour.UiType);
    // The same behaviour is offered again when a scene comes up beneath its screen (the hub, loaded under the intro
    // story that start-up opened): the screen that is open stays as it is, and no second one goes over it.
    if (FtueBehavioursFile::OpenElement(ui, id) == nullptr) {
        FtueBehavioursFile::ShowScreen(ui, id, behaviour);
    }
    // Without the flag the record stays current while its screen is open, and the finish has to
    // come from elsewhere. The presenter holds the back key during that time.
    if (behaviour.ExecuteNextBehaviour) {
        FtueBehavioursFile::Tutorial().FinishBehaviour(false);
    }
}

void FtueCloseUiScreenBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(behaviour, {FtueStepBehaviourType::CloseUiScreen});
    auto& ui = Commons::ServiceLocator<UiService>::Service();
    // GetById takes the enumerator's name, so the number is turned into text first. A number that
    // is no UiId gives null: nothing is closed, yet the record can still finish.
    const char* name = boost::describe::enum_to_string(static_cast<UiId>(behaviour.UiType), nullptr);
    if (name != nullptr) {
        if (auto* element = ui.GetById(name)) {
            ui.Close(element);
        }
    }
    if (behaviour.ExecuteNextBehaviour) {
        FtueBehavioursFile::Tutorial().FinishBehaviour(false);
    }
}

void PlayerStartDungeonBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(behaviour, {FtueStepBehaviourType::PlayerStartDungeon});
    const auto& state = Commons::ServiceLocator<GlobalStateService>::Service();
    // Returning without a finish keeps the record current, so a later execution can check again.
    if (state.CurrentDungeonId != _dungeonId) {
        return;
    }
    auto& tutorial = FtueBehavioursFile::Tutorial();
    // Logged before the finish, which may already run the next record inside the call.
    tutorial.LogStep(behaviour.FtueStepBehaviourAnalyticsIndex,
                     FtueBehavioursFile::DescriptionName(behaviour.FtueStepBehaviourAnalyticsDescription));
    tutorial.FinishBehaviour(false);
}

void PlayerFinishDungeonBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(behaviour, {FtueStepBehaviourType::PlayerFinishDungeon});
    const auto& state = Commons::ServiceLocator<GlobalStateService>::Service();
    if (state.CurrentDungeonId != _dungeonId) {
        return;
    }
    // Without the service, or without a model for this dungeon, the dungeon counts as not played
    // and the record keeps waiting.
    auto* dungeons = Commons::ServiceLocator<DungeonService>::TryService();
    auto dungeon = dungeons != nullptr ? dungeons->Get(_dungeonId) : nullptr;
    if (!dungeon || !dungeon->HasBeenPlayed()) {
        return;
    }
    auto& tutorial = FtueBehavioursFile::Tutorial();
    tutorial.LogStep(behaviour.FtueStepBehaviourAnalyticsIndex,
                     FtueBehavioursFile::DescriptionName(behaviour.FtueStepBehaviourAnalyticsDescription));
    tutorial.FinishBehaviour(false);
}

void PlayerLevelUpBehaviour::Execute(const FtueStepBehaviour& behaviour) {
    FtueBehaviourChecks::RequireType(behaviour, {FtueStepBehaviourType::PlayerLevelUp});
    const std::int32_t level = FtueBehavioursFile::PlayerLevel();
    // The match is exact: a record for level 5 returns here at level 4 and at level 6.
    if (level != _level) {
        return;
    }
    auto& tutorial = FtueBehavioursFile::Tutorial();
    // The level is appended without a separator, so the fallback description at level 3 is logged
    // as "None3".
    tutorial.LogStep(
        behaviour.FtueStepBehaviourAnalyticsIndex,
        FtueBehavioursFile::DescriptionName(behaviour.FtueStepBehaviourAnalyticsDescription) + std::to_string(level));
    tutorial.FinishBehaviour(false);
}

}  // namespace Zentor::Tidereach::Game
