// The player's level-up: the client checks whether the accumulated experience allows the next level and asks the
// backend, which performs it. Experience is not spent; each level needs a total.
#pragma once

#include "backend/gateway/PlayerClients.h"
#include "domain/profiles/PlayerProfile.h"
#include "foundation/tasks/Task.h"
#include "services/profiles/PlayerProfileModel.h"

#include <cstdint>
#include <memory>

namespace Zentor::Tidereach::Game {

class IResourceService;

class Leveling {
public:
    Leveling(std::shared_ptr<PlayerProfileClient> playerProfileClient, std::shared_ptr<IResourceService> resources,
             PlayerLevelingConfig config);

    /// Total experience for level; NoElementsException when the table has no row for it.
    std::int64_t GetXpRequired(std::int32_t level) const;
    /// level is the highest listed level or above. The highest level itself is never asked for.
    bool IsMaxLevel(std::int32_t level) const;
    /// Not a max level, and the player's experience reaches xpRequired.
    bool CanLevelUpPlayer(std::int32_t level, std::int64_t xpRequired) const;
    bool CanLevelUpPlayer(std::int32_t level) const { return CanLevelUpPlayer(level, GetXpRequired(level)); }
    /// The experience bar of the profile panel: full at the last reachable level, else experience over the next
    /// level's total, within 0..1.
    double ExperienceFraction(std::int32_t level) const;

    /// Levels the player up by one when the experience allows it: the request runs on a worker, the answer is
    /// applied on the awaiting thread (resources, then profile, then rewards). Without a profile, or with no level
    /// left to reach, it finishes without a request.
    Commons::Task<> LevelUp(std::shared_ptr<PlayerProfileModel> model);

    const PlayerLevelingConfig& Config() const { return _config; }

private:
    std::shared_ptr<PlayerProfileClient> _playerProfileClient;
    std::shared_ptr<IResourceService> _resources;
    PlayerLevelingConfig _config;
};

}  // namespace Zentor::Tidereach::Game
