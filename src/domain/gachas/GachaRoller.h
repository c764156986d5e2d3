// A paid pull on a gacha's loot table, while the gacha's unlock window is open.
#pragma once

#include "domain/gachas/Gacha.h"
#include "domain/loot/RewardRoller.h"
#include "domain/profiles/ProfileRepositories.h"
#include "domain/requirements/RequirementValidators.h"
#include "foundation/data/blueprints/BlueprintRepository.h"

#include <string>

namespace Zentor::Tidereach {

using IReadOnlyGachaRepository = Commons::IBlueprintRepository<Gacha, std::string>;

class GachaRewardRoller {
public:
    explicit GachaRewardRoller(RewardRoller& rewardRoller) : _rewardRoller(rewardRoller) {}

    /// One roll of the table, its cost withdrawn in the same batch.
    LootResults Roll(const Commons::Guid& playerId, const Gacha& gacha) {
        return _rewardRoller.Roll(CreateRollCriteria(playerId, gacha));
    }
    static RollCriteria CreateRollCriteria(const Commons::Guid& playerId, const Gacha& gacha);

private:
    RewardRoller& _rewardRoller;
};

class GachaRoller {
public:
    GachaRoller(GachaRewardRoller& rewardRoller, const IPlayerProfileRepository& profiles,
                const UnlockRequirementsDispatcher& unlockRequirements, const IReadOnlyGachaRepository& gachas)
        : _rewardRoller(rewardRoller), _profiles(profiles), _unlockRequirements(unlockRequirements), _gachas(gachas) {}

    /// ForbiddenException with every reason when the window is not open; nothing is charged or rolled then.
    LootResults Roll(const Commons::Guid& playerId, const std::string& gachaId);

private:
    GachaRewardRoller& _rewardRoller;
    const IPlayerProfileRepository& _profiles;
    const UnlockRequirementsDispatcher& _unlockRequirements;
    const IReadOnlyGachaRepository& _gachas;
};

}  // namespace Zentor::Tidereach
