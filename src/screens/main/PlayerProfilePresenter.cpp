/*
 * Fills the hub header from the profile, experience and team services. Initialize looks the
 * services up, subscribes to profile and experience changes and draws everything once through
 * UpdateVisuals. After that a profile change redraws only the level and an experience change only
 * the bar; the portrait and the name wait for the next UpdateVisuals. The update methods test
 * their handles and data first, so a layout without one of the elements still shows the others.
 */
#include "screens/main/PlayerProfilePresenter.h"

#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/resources/ResourceService.h"
#include "services/teams/TeamService.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/logging/Log.h"

#include <exception>

namespace Zentor::Tidereach::Game {

// Each step from the team list to the hero's asset id is tested before it is followed, and a
// std::exception from the loader is turned into null, so callers handle one kind of absence.
std::shared_ptr<Engine::Sprite> LoadLeaderIcon(const TeamService& teams, ICharacterIconLoader& icons) {
    auto all = teams.GetAll();
    if (all.empty() || !all.front() || all.front()->Characters().empty()) {
        return nullptr;
    }
    const auto& leader = all.front()->Characters().front();
    if (!leader || !leader->Blueprint() || leader->Blueprint()->AssetId.empty()) {
        return nullptr;
    }
    try {
        return icons.Load(leader->Blueprint()->AssetId);
    } catch (const std::exception& error) {
        Log::Instance().Warning(std::string("The leader's icon could not be loaded: ") + error.what());
        return nullptr;
    }
}

void PlayerProfilePresenter::Describe(Engine::Fields<PlayerProfilePresenter>& fields) {
    fields.Add("_avatarImage", &PlayerProfilePresenter::_avatarImage)
        .Add("_nameText", &PlayerProfilePresenter::_nameText)
        .Add("_levelText", &PlayerProfilePresenter::_levelText)
        .Add("_xpBar", &PlayerProfilePresenter::_xpBar);
}

void PlayerProfilePresenter::Initialize() {
    // Ends the subscriptions of an earlier Initialize, so that running it again does not make one
    // change redraw twice.
    Terminate();
    _playerProfileService = &Commons::ServiceLocator<IPlayerProfileService>::Service();
    _playerProfile = _playerProfileService->Model();
    _characterIconLoader = Commons::ServiceLocator<ICharacterIconLoader>::TryService();
    _teamService = Commons::ServiceLocator<TeamService>::TryService();
    // The layout's picture is kept once only: on a later Initialize the image may already hold a
    // hero's icon, which would otherwise become the fallback.
    if (auto* avatar = _avatarImage.Get(); avatar != nullptr && !_layoutPortraitKept) {
        _layoutPortrait = avatar->Picture;
        _layoutPortraitKept = true;
    }
    _profileChanged = _playerProfile->PlayerProfileChanged.Subscribe(
        *this, [this](const auto& /*previous*/, const auto& /*current*/) { UpdateLevel(); });
    _xpResource = Commons::ServiceLocator<IResourceService>::Service().PlayerExperienceResource();
    if (_xpResource) {
        _experienceChanged = _xpResource->AmountChanged.Subscribe(
            *this, [this](const auto& /*previous*/, const auto& /*current*/) { UpdatePlayerExperience(); });
    }
    UpdateVisuals();
}

void PlayerProfilePresenter::UpdateVisuals() {
    // Before Initialize there is no profile model, and the updates below dereference it untested.
    if (!_playerProfile) {
        return;
    }
    UpdateAvatar();
    UpdateName();
    UpdateLevel();
    UpdatePlayerExperience();
}

void PlayerProfilePresenter::Terminate() {
    _profileChanged.Unsubscribe();
    _experienceChanged.Unsubscribe();
}

void PlayerProfilePresenter::UpdateAvatar() {
    auto* avatar = _avatarImage.Get();
    if (avatar == nullptr || _teamService == nullptr || _characterIconLoader == nullptr) {
        return;
    }
    auto icon = LoadLeaderIcon(*_teamService, *_characterIconLoader);
    // Falling back to the layout's picture also clears the icon of an earlier leader when the team
    // no longer has one.
    avatar->Picture = icon ? icon : _layoutPortrait;
}

void PlayerProfilePresenter::UpdateName() {
    const auto& profile = _playerProfile->GetPlayerProfile();
    if (_nameText && profile) {
        _nameText->Text = profile->Name;
    }
}

void PlayerProfilePresenter::UpdateLevel() {
    const auto& profile = _playerProfile->GetPlayerProfile();
    if (_levelText && profile) {
        _levelText->Text = LEVEL_PREFIX + ValuePresentationExtensions::ToPresentation(profile->Level);
    }
}

void PlayerProfilePresenter::UpdatePlayerExperience() {
    const auto& profile = _playerProfile->GetPlayerProfile();
    auto* leveling = _playerProfileService->GetLeveling();
    if (!_xpBar || !profile || !leveling) {
        return;
    }
    // Full at the last level the player can reach; otherwise the share of the next level's total, within the bar.
    _xpBar->SetPercentage(static_cast<float>(leveling->ExperienceFraction(profile->Level)));
}

}  // namespace Zentor::Tidereach::Game
