/*
 * Moves a player up one level when their experience balance reaches the next level's requirement.
 * Progress opens a transaction on the profiles and one on the balances, checks the requirement,
 * deposits the rewards and stores the profile, and commits both only at the end.
 */
#include "domain/profiles/PlayerLevelingHandler.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {

const Commons::Guid& PlayerLevelingHandler::TransactionTypeId() {
    static const Commons::Guid id = Commons::Guid::Parse("fd570be5-7741-4fd8-981d-ae2426368468");
    return id;
}

std::int64_t PlayerLevelingHandler::ExperienceOf(const Commons::Guid& playerId) const {
    PlayerResourceCriteria criteria;
    criteria.PlayerId = playerId;
    criteria.ResourceId = _resourceConfig.PlayerExperienceResourceId;
    auto balances = _playerResources.GetByCriteria(criteria);
    // A player without an experience balance is refused even if the level requires 0.
    if (balances.empty()) {
        throw NonSufficientResourcesException();
    }
    return balances.front()->Amount;
}

PlayerLevelingResult PlayerLevelingHandler::Progress(const Commons::Guid& playerId) {
    auto profileTransaction = _profiles.BeginTransaction();
    PlayerProfile profile = *Commons::GetNonNull<PlayerProfile, Commons::Guid>(_profiles, playerId);
    auto balanceTransaction = _transactions.BeginTransaction();
    // Raises only the local copy; the row looked up next is that of the new level, so a player at
    // level 4 is measured against row 5.
    profile.Level += 1;
    const PlayerLevel& row = _levels.GetLevel(profile.Level);
    // Experience equal to the requirement is enough.
    if (ExperienceOf(profile.Id) < row.XpRequired) {
        throw NonSufficientResourcesException();
    }
    std::vector<Transaction> deposits;
    for (const auto& reward : row.Rewards) {
        Transaction deposit;
        deposit.PlayerId = profile.Id;
        deposit.ResourceId = reward.ResourceId;
        deposit.Amount = reward.Quantity;
        deposit.TransactionItemId = profile.Id.ToString();
        deposit.TransactionTypeId = TransactionTypeId();
        deposit.Type = TransactionType::Deposit;
        deposit.Message = "Player Level " + std::to_string(profile.Level);
        deposits.push_back(std::move(deposit));
    }
    auto balances = _transactions.ExecuteRange(deposits);
    auto stored = _profiles.Update(profile);
    // Any exception above leaves both transactions uncommitted, so rewards and level belong
    // together.
    profileTransaction->Commit();
    balanceTransaction->Commit();
    return PlayerLevelingResult{*stored, row.Rewards, ToRecords(balances)};
}

}  // namespace Zentor::Tidereach
