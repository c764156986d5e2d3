// The player's profile as the rest of the game watches it: the wallet's caps, the feature gates and the profile panel
// react to PlayerProfileChanged.
#pragma once

#include "domain/profiles/PlayerProfile.h"
#include "services/catalogue/ServiceBase.h"

#include <optional>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

class PlayerProfileModel {
public:
    PlayerProfileModel() = default;
    /// Stores the profile without an event and assigns the rewards, which raises LevelUpRewardsChanged.
    PlayerProfileModel(std::optional<PlayerProfile> profile, std::vector<ResourceQuantity> rewards)
        : _profile(std::move(profile)) {
        SetLevelUpRewards(std::move(rewards));
    }

    /// None until start-up has read it.
    const std::optional<PlayerProfile>& GetPlayerProfile() const { return _profile; }
    /// Raises PlayerProfileChanged (previous, new) on every call, also for an equal profile.
    void SetPlayerProfile(PlayerProfile profile) {
        auto previous = std::exchange(_profile, std::move(profile));
        PlayerProfileChanged.Raise(previous, _profile);
    }

    /// The rewards of the last level-up.
    const std::vector<ResourceQuantity>& GetLevelUpRewards() const { return _levelUpRewards; }
    /// Raises LevelUpRewardsChanged (previous, new) on every call.
    void SetLevelUpRewards(std::vector<ResourceQuantity> rewards) {
        auto previous = std::exchange(_levelUpRewards, std::move(rewards));
        LevelUpRewardsChanged.Raise(previous, _levelUpRewards);
    }

    ValueChangedCallback<std::optional<PlayerProfile>> PlayerProfileChanged;
    ValueChangedCallback<std::vector<ResourceQuantity>> LevelUpRewardsChanged;

private:
    std::optional<PlayerProfile> _profile;
    std::vector<ResourceQuantity> _levelUpRewards;
};

}  // namespace Zentor::Tidereach::Game
