/*
 * Fills the player's profile page from several services. InitializeInternal has to run first: it
 * looks up those services and keeps two things from the layout that later writes replace, the
 * count label's format and the avatar's picture. Show then reads the heroes and the first team
 * once, hands them to the setters, rebuilds the layouts and only then lets the base show the
 * dialog. The row's items are borrowed from a pool, recorded in _playerTeamListItem, and go back
 * through ClearTeam, both before a refill and at Terminate.
 */
#include "screens/profile/PlayerProfileDialog.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "screens/main/PlayerProfilePresenter.h"
#include "services/characters/CharacterService.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/resources/ResourceService.h"
#include "services/teams/TeamService.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/logging/Log.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/ui/UiService.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Zentor::Tidereach::Game {

namespace PlayerProfileDialogDetail {

// The format is known only at run time, so fmt checks it during the call and throws
// fmt::format_error when it doesn't fit. A text without placeholders passes, as spare arguments
// are no error. With "{0}/{1}", 3 unlocked of 12 gives "3/12".
std::string FormatCount(const std::string& format, std::size_t unlocked, std::size_t all) {
    return fmt::format(fmt::runtime(format), unlocked, all);
}

}  // namespace PlayerProfileDialogDetail

void PlayerProfileDialog::Describe(Engine::Fields<PlayerProfileDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_avatarImage", &PlayerProfileDialog::_avatarImage)
        .Add("_playerName", &PlayerProfileDialog::_playerName)
        .Add("_playerLevelText", &PlayerProfileDialog::_playerLevelText)
        .Add("_experienceText", &PlayerProfileDialog::_experienceText)
        .Add("_xpBar", &PlayerProfileDialog::_xpBar)
        .Add("_collectionPowerText", &PlayerProfileDialog::_collectionPowerText)
        .Add("_teamPowerText", &PlayerProfileDialog::_teamPowerText)
        .Add("_collectionCountText", &PlayerProfileDialog::_collectionCountText)
        .Add("_heroTeamContainer", &PlayerProfileDialog::_heroTeamContainer);
}

void PlayerProfileDialog::InitializeInternal(UiState& /*state*/) {
    if (auto* button = _closeButton.Get()) {
        RegisterCloseButton(*button);
    }
    _sceneObjectPoolService = &Commons::ServiceLocator<SceneObjectPoolService>::Service();
    _characterService = &Commons::ServiceLocator<CharacterService>::Service();
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    _playerProfileService = &Commons::ServiceLocator<IPlayerProfileService>::Service();
    _resourceService = &Commons::ServiceLocator<IResourceService>::Service();
    _playerTeamClient = Commons::ServiceLocator<ApiGatewayClient>::Service().PlayerTeamClient;
    _teamService = &Commons::ServiceLocator<TeamService>::Service();
    // Unlike the services above, the loader may be missing: UpdateAvatar tests for null and then
    // leaves the layout's picture alone.
    _characterIconLoader = Commons::ServiceLocator<ICharacterIconLoader>::TryService();
    _playerTeamListItem.clear();
    if (_collectionCountText) {
        // SetCollectionCountText writes its result over this same label, so the format must be
        // kept apart for the next show.
        _collectionFormatting = _collectionCountText->Text;
        try {
            // A trial run with its result thrown away: a bad layout text stops the dialog here,
            // with the text in the message, instead of at the first show.
            PlayerProfileDialogDetail::FormatCount(_collectionFormatting, 0, 0);
        } catch (const fmt::format_error&) {
            throw Commons::FormatException("The hero count's text is not a format of two numbers: \"" +
                                           _collectionFormatting + "\".");
        }
    }
    if (auto* avatar = _avatarImage.Get()) {
        _layoutAvatar = avatar->Picture;
    }
}

void PlayerProfileDialog::OnCloseButtonClicked() {
    _uiService->Pop();
}

void PlayerProfileDialog::Show(std::optional<UiTransitionMode> mode, Done onDone) {
    auto heroes = _characterService->GetHeroes();
    auto team = GetPlayerTeamCharacters(heroes);
    // Without a profile the name, level and experience keep the text they had, while the rest of
    // the page is still filled.
    if (const auto& profile = _playerProfileService->Model()->GetPlayerProfile()) {
        SetPlayerProfileInfo(*profile);
    }
    SetCollectionPower(_characterService->GetCollectionPower());
    // The sum covers the heroes that were found, so a combatant id without a hero adds nothing to
    // it.
    SetTeamPower(CharacterService::CalculateCombinedPower(team));
    // The stack shows the dialog again when something above it closes: the row is filled afresh, never twice.
    ClearTeam();
    SetPlayerTeam(team);
    SetCollectionCountText(heroes);
    UpdateAvatar();
    // Comes after every text and row item is in place, because the groups are measured from that
    // content, and before the base shows the dialog.
    RebuildAutoLayouts();
    UiBaseOf::Show(mode, std::move(onDone));
}

void PlayerProfileDialog::Terminate() {
    // The borrowed items go back before the base ends the dialog.
    ClearTeam();
    UiBaseOf::Terminate();
}

// Takes the first team's combatant ids and finds each one's hero in the list. An answer without
// teams counts as an answer and gives an empty row; the team cached at start-up is used only when
// the request throws.
CharacterModelList PlayerProfileDialog::GetPlayerTeamCharacters(const CharacterModelList& heroes) {
    std::vector<Commons::Guid> combatantIds;
    try {
        auto teams = _playerTeamClient->Get();
        if (!teams.empty()) {
            combatantIds = teams.front().CombatantIds;
        }
    } catch (const std::exception& error) {
        Log::Instance().Warning(std::string("The player's teams could not be read; the profile shows the team "
                                            "known from start-up. ") +
                                error.what());
        if (auto cached = _teamService->GetPlayerTeam()) {
            combatantIds = cached->Team().CombatantIds;
        }
    }
    CharacterModelList team;
    // The outer loop runs over the ids, which keeps the team's order: ids 3, 1 against heroes with
    // combatants 1, 2, 3 give the heroes of 3 and then 1.
    for (const auto& combatantId : combatantIds) {
        auto match = std::find_if(heroes.begin(), heroes.end(), [&combatantId](const CharacterModelPointer& hero) {
            // The match is on the player combatant's id. A null entry, or a hero for whom the
            // player has no combatant, is passed over before anything is read from it.
            return hero && hero->PlayerCombatant() && hero->PlayerCombatant()->Id == combatantId;
        });
        if (match != heroes.end()) {
            team.push_back(*match);
        }
    }
    return team;
}

void PlayerProfileDialog::SetPlayerProfileInfo(const PlayerProfile& profile) {
    if (_playerLevelText) {
        _playerLevelText->Text = fmt::format(fmt::runtime(LevelFormat), profile.Level);
    }
    if (_playerName) {
        _playerName->Text = profile.Name;
    }
    SetExperience(profile);
}

void PlayerProfileDialog::SetExperience(const PlayerProfile& profile) {
    auto* leveling = _playerProfileService->GetLeveling();
    // With no leveling data neither the text nor the bar is touched.
    if (leveling == nullptr) {
        return;
    }
    const bool atTop = leveling->IsMaxLevel(profile.Level + 1);
    if (_experienceText) {
        auto experience = _resourceService->PlayerExperienceResource()->Amount();
        // Below the top the text pairs the amount held with the requirement of the next level: at
        // level 4 the second number is the one for level 5.
        _experienceText->Text =
            atTop ? std::string(MaxLevelText)
                  : ValuePresentationExtensions::ToPresentation(experience) + " / " +
                        ValuePresentationExtensions::ToPresentation(leveling->GetXpRequired(profile.Level + 1));
    }
    if (auto* bar = _xpBar.Get()) {
        bar->SetPercentage(static_cast<float>(leveling->ExperienceFraction(profile.Level)));
    }
}

void PlayerProfileDialog::SetCollectionPower(Commons::FixedPoint power) {
    if (_collectionPowerText) {
        _collectionPowerText->Text = ValuePresentationExtensions::ToPresentation(power);
    }
}

void PlayerProfileDialog::SetTeamPower(Commons::FixedPoint power) {
    if (_teamPowerText) {
        _teamPowerText->Text = ValuePresentationExtensions::ToPresentation(power);
    }
}

void PlayerProfileDialog::SetPlayerTeam(const CharacterModelList& heroes) {
    // A layout without a container gets its items directly under the dialog's own object.
    auto* container = _heroTeamContainer ? &_heroTeamContainer->GetGameObject() : &GetGameObject();
    for (const auto& hero : heroes) {
        auto* item = _sceneObjectPoolService->GetObject<HeroCollectionListItem>({}, container);
        if (item == nullptr) {
            throw Commons::InvalidOperationException("The hub has no pool of hero items for the profile's team.");
        }
        // Recorded before it is filled: should Show throw, ClearTeam still finds the item and
        // gives it back.
        _playerTeamListItem.emplace_back(*item);
        // An item the collection lent before may still carry the tag that the guide finds a hero by.
        item->GetGameObject().Tag.clear();
        item->Show(hero);
    }
}

void PlayerProfileDialog::SetCollectionCountText(const CharacterModelList& heroes) {
    if (!_collectionCountText) {
        return;
    }
    // A null entry isn't counted as unlocked but still counts in heroes.size(): five entries with
    // one null and two unlocked give 2 and 5.
    auto unlocked = static_cast<std::size_t>(std::count_if(
        heroes.begin(), heroes.end(), [](const CharacterModelPointer& hero) { return hero && hero->IsUnlocked(); }));
    _collectionCountText->Text = PlayerProfileDialogDetail::FormatCount(_collectionFormatting, unlocked, heroes.size());
}

void PlayerProfileDialog::UpdateAvatar() {
    auto* avatar = _avatarImage.Get();
    if (avatar == nullptr || _characterIconLoader == nullptr) {
        return;
    }
    auto icon = LoadLeaderIcon(*_teamService, *_characterIconLoader);
    // The layout's picture is written back, not just left, because an earlier show may have put a
    // leader's icon there.
    avatar->Picture = icon ? icon : _layoutAvatar;
}

void PlayerProfileDialog::RebuildAutoLayouts() {
    for (auto* layout : GetGameObject().GetComponentsInChildren<Engine::LayoutGroup>(true)) {
        // A group whose object has no RectTransform is skipped, as the rebuild works on that
        // component.
        if (auto* rect = layout->GetGameObject().GetComponent<Engine::RectTransform>()) {
            Engine::RebuildLayoutNow(*rect);
        }
    }
}

void PlayerProfileDialog::ClearTeam() {
    // The list is this dialog's record of what it borrowed, so the items go back before it is
    // emptied. Emptying it lets ClearTeam run again, on a refill or at the end, without handing
    // the same items back twice.
    ReturnAllPoolables(_playerTeamListItem);
    _playerTeamListItem.clear();
}

}  // namespace Zentor::Tidereach::Game
