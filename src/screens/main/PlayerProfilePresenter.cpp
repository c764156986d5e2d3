#include "screens/main/PlayerProfilePresenter.h"

#include "foundation/modules/ServiceLocator.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/resources/ResourceService.h"
#include "shell/extensions/ValuePresentation.h"

namespace Zentor::Tidereach::Game {

void PlayerProfilePresenter::Describe(Engine::Fields<PlayerProfilePresenter>& fields) {
    fields.Add("_avatarImage", &PlayerProfilePresenter::_avatarImage)
        .Add("_nameText", &PlayerProfilePresenter::_nameText)
        .Add("_levelText", &PlayerProfilePresenter::_levelText)
        .Add("_xpBar", &PlayerProfilePresenter::_xpBar);
}

void PlayerProfilePresenter::Initialize() {
    Terminate();
    _playerProfileService = &Commons::ServiceLocator<IPlayerProfileService>::Service();
    _playerProfile = _playerProfileService->Model();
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
    // Heroes have no avatar icons yet: the header keeps the portrait its layout paints. Once icons load, the first
    // team's first hero goes here.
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
