/*
 * Raises one ability of a hero by a level and charges the player for it. The handler loads a copy
 * of the hero, lets the command change its level map, and passes the id the command returns to the
 * transaction factory, which prices the level now in that map. Charges run before the hero is
 * stored, and both transactions are committed last, so an exception on the way commits neither.
 */
#include "domain/progression/AbilityUpgradeHandler.h"

#include "foundation/errors/Exceptions.h"

#include <algorithm>

namespace Zentor::Tidereach {

Commons::Guid AbilityUpgradeCommand::Upgrade(PlayerCombatant& combatant, const Commons::Guid& abilityId) const {
    auto& levels = combatant.AbilityLevels;
    if (!levels || !levels->contains(abilityId)) {
        throw Commons::InvalidOperationException("Combatant does not possess ability with id " + abilityId.ToString() +
                                                 ".");
    }
    auto found = levels->find(abilityId);
    const std::int32_t current = found->second;
    // At tier 3, an ability at level 2 may rise to 3, but one at level 3 is refused.
    if (current >= combatant.AscensionTier) {
        throw Commons::InvalidOperationException("Ability level can not be upgraded beyond ascension tier.");
    }
    Commons::Guid upgraded = abilityId;
    // Below level 6 the position of the ability does not matter, so the character is not read.
    if (current >= 6) {
        auto character = _characters.Get(combatant.CharacterId);
        const std::vector<Commons::Guid> noAbilities;
        const auto& active = character ? character->ActiveAbilityIds : noAbilities;
        auto position = std::find(active.begin(), active.end(), abilityId) - active.begin();
        // An ability that is not in the list gets position active.size(), which is 3 for a list of
        // three; the size test rules that case out. On a match the fourth ability leaves the map
        // and the fifth ends at 7. Any other ability at level 6 rises to 7 under its own id.
        if (current == 6 && position == 3 && active.size() > 4) {
            levels->erase(found);
            upgraded = active[4];
            (*levels)[upgraded] = 6;
        } else if (current >= 7) {
            throw Commons::InvalidOperationException("Ability can not be upgraded beyond level " +
                                                     std::to_string(current) + ".");
        }
    }
    (*levels)[upgraded] = current + 1;
    return upgraded;
}

const Commons::Guid& AbilityUpgradeTransactionFactory::TransactionTypeId() {
    static const Commons::Guid id = Commons::Guid::Parse("3ee254a1-4ecc-4dfb-9a60-7791a90a2e6f");
    return id;
}

std::vector<Transaction> AbilityUpgradeTransactionFactory::CreateTransactions(const PlayerCombatant& combatant,
                                                                              const Commons::Guid& abilityId) const {
    // The hero is already raised here: a step from 2 to 3 is priced by the row for level 3.
    const std::int32_t level = combatant.GetAbilityLevel(abilityId);
    const auto& row = SingleRow(
        _config.Requirements, [level](const AbilityUpgradeRequirements& candidate) { return candidate.Level == level; },
        "ability level " + std::to_string(level));
    const std::string message = "Ability " + abilityId.ToString() + " Upgrade to level " + std::to_string(level);
    std::vector<Transaction> transactions;
    transactions.push_back(MakeProgressionWithdrawal(
        combatant, TransactionTypeId(), _resourceConfig.SoftCurrencyResourceId, row.SoftCurrency, message));
    for (const auto& resource : row.Resources) {
        transactions.push_back(
            MakeProgressionWithdrawal(combatant, TransactionTypeId(), resource.ResourceId, resource.Quantity, message));
    }
    return transactions;
}

ProgressionResult AbilityUpgradeHandler::Upgrade(const Commons::Guid& combatantId, const Commons::Guid& abilityId,
                                                 const Commons::Guid& playerId) {
    auto combatantTransaction = _combatants.BeginTransaction();
    PlayerCombatant hero = *GetForPlayer(_combatants, combatantId, playerId);
    auto resourceTransaction = _transactions.BeginTransaction();
    // Must precede the charges, and its result must be used for them: after the swap, the map no
    // longer holds abilityId.
    const Commons::Guid upgraded = _command.Upgrade(hero, abilityId);
    auto balances = _transactions.ExecuteRange(_transactionFactory.CreateTransactions(hero, upgraded));
    auto stored = _combatants.Update(hero);
    combatantTransaction->Commit();
    resourceTransaction->Commit();
    return ProgressionResult{*stored, ToRecords(balances)};
}

}  // namespace Zentor::Tidereach
