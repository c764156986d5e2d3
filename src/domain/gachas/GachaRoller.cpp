/*
 * Turns a gacha id into one paid roll of its loot table, in which the blueprint and the player's
 * profile pass their checks before the reward roller is called.
 */
#include "domain/gachas/GachaRoller.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {

RollCriteria GachaRewardRoller::CreateRollCriteria(const Commons::Guid& playerId, const Gacha& gacha) {
    // NumberOfTimes and Multiplier keep their defaults of 1, so one pull is one roll at one price.
    RollCriteria criteria;
    criteria.PlayerId = playerId;
    criteria.LootTableId = gacha.LootTableId;
    criteria.Cost = gacha.Cost;
    return criteria;
}

LootResults GachaRoller::Roll(const Commons::Guid& playerId, const std::string& gachaId) {
    auto gacha = Commons::GetNonNull<Gacha, std::string>(_gachas, gachaId);
    if (gacha->LootTableId.empty()) {
        throw Commons::ArgumentException("LootTableId cannot be empty.", "LootTableId");
    }
    if (!gacha->Cost) {
        throw Commons::ArgumentNullException("Cost");
    }
    auto profile = _profiles.Get(playerId);
    auto errors = _unlockRequirements.Verify(gacha->Requirement, profile);
    if (auto merged = ValidationError::MergeAll(errors)) {
        throw Commons::ForbiddenException(merged->Reason);
    }
    return _rewardRoller.Roll(playerId, *gacha);
}

}  // namespace Zentor::Tidereach
