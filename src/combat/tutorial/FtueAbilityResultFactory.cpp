/*
 * Translates a scripted ability's authored changes into the events a real battle would raise and
 * feeds them to the inherited handlers, which gather them for CreateResult. Each change travels on
 * a temporary FtueEffect whose controller name and behaviour depend on the stat and the sign of
 * the change.
 */
#include "combat/tutorial/FtueAbilityResultFactory.h"

#include "foundation/errors/Exceptions.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

FtueEffect::FtueEffect(const std::string& controller, CombatantState* target, CombatantState* origin, int32_t duration,
                       std::optional<AbilityBehaviour> behaviour) {
    Initialize(controller, target, origin, duration, behaviour);
}

std::shared_ptr<AbilityResult> FtueAbilityResultFactory::Create(const FtueAbilityExecutionDirectorBlueprint& blueprint,
                                                                CombatantState* currentCombatant,
                                                                const CombatantList& targets,
                                                                CombatantState* selectedCombatant) {
    for (const FtueAbilityEffect& effect : blueprint.FtueAbilityEffects) {
        const Guid characterId = ParseFtueGuid(effect.CharacterTarget);
        // Combatants without a character are passed over, and a character that appears twice is
        // matched at its first place.
        auto target = std::ranges::find_if(targets, [&characterId](const CombatantState* combatant) {
            return combatant->Character && combatant->Character->Id == characterId;
        });
        if (target == targets.end()) {
            throw Commons::ItemNotFoundException("The scripted ability changes " + effect.CharacterTarget +
                                                 ", who is not among its targets.");
        }
        const FixedPoint delta = effect.DeltaValue();
        std::string controller = "ModifyStat";
        std::optional<AbilityBehaviour> behaviour;
        // A health change of +30 becomes "Heal" with Buff, and -30 becomes "Damage" with Debuff;
        // zero also counts as "Damage". Other stats, Attack included, keep "ModifyStat" and no
        // behaviour.
        if (effect.StatType == Stat::Health) {
            controller = delta > FixedPoint::Zero ? "Heal" : "Damage";
            behaviour = delta > FixedPoint::Zero ? AbilityBehaviour::Buff : AbilityBehaviour::Debuff;
        }
        // Lives only for this pass of the loop, so the handlers must take what they need from it
        // before they return.
        FtueEffect carrier(controller, *target, currentCombatant, 1, behaviour);
        if (effect.StatType != Stat::Health && effect.StatType != Stat::Attack) {
            OnStatusEffectModified(StatusEffectEventArgs{&carrier});
            continue;
        }
        // An attack is shown as the health it took.
        OnStatsModified(StatsModifiedEventArgs{&carrier, Stat::Health, effect.CurrentValueValue(),
                                               effect.AmountModifiedValue(), delta});
    }
    // Must follow the loop, since the handlers have collected every change only by then.
    auto result = CreateResult();
    CombatantState* selected = selectedCombatant;
    // With no selection and no targets, selected stays null and is passed on like that.
    if (selected == nullptr && !targets.empty()) {
        selected = targets.front();
    }
    result->SetCombatants(currentCombatant, selected, targets);
    return result;
}

}  // namespace Zentor::Tidereach::Game
