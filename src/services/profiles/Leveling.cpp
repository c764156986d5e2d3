/*
 * Decides from the level table and the wallet's experience whether the player can level up, and
 * carries the level-up out through the backend. LevelUp checks the target level locally, sends the
 * request on a worker and then updates the wallet and the profile model from the answer.
 * ExperienceFraction uses the same table and the same experience amount to give a progress value.
 */
#include "services/profiles/Leveling.h"

#include "foundation/errors/Exceptions.h"
#include "services/resources/ResourceService.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

Leveling::Leveling(std::shared_ptr<PlayerProfileClient> playerProfileClient,
                   std::shared_ptr<IResourceService> resources, PlayerLevelingConfig config)
    : _playerProfileClient(std::move(playerProfileClient)),
      _resources(std::move(resources)),
      _config(std::move(config)) {
    if (!_playerProfileClient) {
        throw Commons::ArgumentNullException("playerProfileClient");
    }
    if (!_resources) {
        throw Commons::ArgumentNullException("resourceService");
    }
}

std::int64_t Leveling::GetXpRequired(std::int32_t level) const {
    // Searches by level number and not by position, so the rows may stand in any order and gaps
    // are possible; a gap throws.
    auto row = std::ranges::find_if(_config.Levels, [level](const PlayerLevel& entry) { return entry.Level == level; });
    if (row == _config.Levels.end()) {
        throw Commons::NoElementsException("The player level table has no row for level " + std::to_string(level) +
                                           ".");
    }
    return row->XpRequired;
}

bool Leveling::IsMaxLevel(std::int32_t level) const {
    // With an empty table each level counts as the maximum, which also keeps max below from
    // running on an empty range, where its result is undefined.
    if (_config.Levels.empty()) {
        return true;
    }
    auto highest = std::ranges::max(_config.Levels, {}, &PlayerLevel::Level).Level;
    return level >= highest;
}

bool Leveling::CanLevelUpPlayer(std::int32_t level, std::int64_t xpRequired) const {
    // The wallet is asked only when the level is below the maximum.
    return !IsMaxLevel(level) && _resources->PlayerExperienceResource()->Amount() >= xpRequired;
}

double Leveling::ExperienceFraction(std::int32_t level) const {
    if (IsMaxLevel(level + 1)) {
        return 1.0;
    }
    auto required = GetXpRequired(level + 1);
    // Guards the division below: a row that requires nothing counts as full.
    if (required <= 0) {
        return 1.0;
    }
    auto fraction =
        static_cast<double>(_resources->PlayerExperienceResource()->Amount()) / static_cast<double>(required);
    // Experience beyond the requirement stays at a full bar: 150 of 200 gives 0.75, 250 of 200
    // gives 1.0.
    return std::clamp(fraction, 0.0, 1.0);
}

Commons::Task<> Leveling::LevelUp(std::shared_ptr<PlayerProfileModel> model) {
    // This reference points into the model and is read only before the await; the model itself is
    // held by the by-value parameter.
    const auto& profile = model->GetPlayerProfile();
    if (!profile) {
        co_return;
    }
    auto target = profile->Level + 1;
    // A player with no listed level left to reach has nothing to ask for: the check must not fail on every visit.
    if (IsMaxLevel(target) || !CanLevelUpPlayer(target, GetXpRequired(target))) {
        co_return;
    }
    auto client = _playerProfileClient;
    auto result = co_await Commons::RunOnWorker([client] { return client->LevelUp(); });
    // Without an answer neither wallet nor profile changes, so a later call can try again.
    if (!result) {
        co_return;
    }
    // The wallet comes first, so whatever reads it once the new profile is set finds the amounts
    // after the level-up.
    _resources->UpdateWithResults(result->AffectedResources, AnalyticsEventSource::PlayerLevelUp);
    model->SetPlayerProfile(result->Profile);
    model->SetLevelUpRewards(result->Rewards);
}

}  // namespace Zentor::Tidereach::Game
