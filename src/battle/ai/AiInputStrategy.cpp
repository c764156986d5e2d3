/*
 * Turns the current combatant's ready abilities into one action. Execute offers them to Create
 * from last to first, and Create may refuse one that does not suit the behaviour or a heal that is
 * not yet needed. If all are refused, one is forced through. GetTargets supplies one ally and one
 * enemy for every action, using GetStrongest and GetWeakest over the living.
 */
#include "battle/ai/AiInputStrategy.h"
#include "battle/state/StableSort.h"

#include <algorithm>

namespace Zentor::Tidereach {

std::vector<Guid> Targets::GetIds() const {
    if (AlliedTarget == nullptr) {
        throw Commons::ArgumentNullException("AlliedTarget");
    }
    if (EnemyTarget == nullptr) {
        throw Commons::ArgumentNullException("EnemyTarget");
    }
    // The ally comes first and the enemy second.
    return {AlliedTarget->Id(), EnemyTarget->Id()};
}

CombatAction AiInputStrategy::Execute(const CombatState& state) const {
    const CombatantState& current = *state.CurrentTurnOrder->CurrentCombatant;
    std::vector<const AbilityState*> ready;
    for (const auto& ability : current.ActiveAbilities) {
        if (ability->IsReady()) {
            ready.push_back(ability.get());
        }
    }
    const AbilityState* fallback = nullptr;
    // Backwards, so later abilities take precedence. The fallback is the first refused debuff met,
    // hence the last in the list. A Defensive combatant with debuff, heal, debuff and its weakest
    // ally at 0.8 refuses all three and is forced to use the final debuff.
    for (auto it = ready.rbegin(); it != ready.rend(); ++it) {
        if (auto action = Create(state, **it, false)) {
            return *action;
        }
        if (fallback == nullptr && IsDebuff(**it)) {
            fallback = *it;
        }
    }
    if (fallback == nullptr) {
        if (ready.empty()) {
            throw Commons::NoElementsException("Sequence contains no elements");
        }
        fallback = ready.back();
    }
    // Dereferencing is sound because both refusals in Create require forceAction to be false.
    return *Create(state, *fallback, true);
}

std::optional<CombatAction> AiInputStrategy::Create(const CombatState& state, const AbilityState& ability,
                                                    bool forceAction) const {
    if (IsBuff(ability)) {
        if (Behaviour == AiBehaviour::Aggressive && !forceAction) {
            return std::nullopt;
        }
        const Targets targets = GetTargets(state, ability);
        if (IsHealthAbility(ability)) {
            const FixedPoint threshold =
                Behaviour == AiBehaviour::Defensive ? DefensiveHealingThreshold : NormalHealingThreshold;
            // Relies on GetTargets choosing the weakest ally for a heal. At a share of 0.55
            // Defensive heals (0.6) and Normal does not (0.5); a share equal to the threshold
            // heals.
            if (!forceAction && HealthAsPercentage(*targets.AlliedTarget) > threshold) {
                return std::nullopt;
            }
        }
        return CombatAction{ability.Ability->Id, targets.GetIds()};
    }
    if (Behaviour == AiBehaviour::Defensive && !forceAction) {
        return std::nullopt;
    }
    return CombatAction{ability.Ability->Id, GetTargets(state, ability).GetIds()};
}

Targets AiInputStrategy::GetTargets(const CombatState& state, const AbilityState& ability) const {
    TurnOrderState& turnOrder = *state.CurrentTurnOrder;
    // The qualifier is needed: inside this member function the plain name would find the member
    // itself. Both sides are always resolved, so having no living candidate on either one throws,
    // whichever side the ability affects.
    const CombatantList allies = GetTargetable(Tidereach::GetTargets(turnOrder, Target::AllAllies, true));
    const CombatantList enemies = GetTargetable(Tidereach::GetTargets(turnOrder, Target::AllEnemies, true));
    Targets targets;
    targets.AlliedTarget =
        IsDebuff(ability) || !IsHealthAbility(ability) ? &GetStrongest(allies, ability) : &GetWeakest(allies, ability);
    targets.EnemyTarget = &GetWeakest(enemies, ability);
    return targets;
}

CombatantState& AiInputStrategy::GetStrongest(const CombatantList& combatants, const AbilityState& ability) {
    CombatantList living = GetAllAlive(combatants);
    if (living.empty()) {
        throw Commons::NoElementsException("Sequence contains no elements");
    }
    const Stat stat = ability.Ability->MainAffectedStat;
    StableSort(living, [stat](const CombatantState* a, const CombatantState* b) {
        return b->CurrentStats->Get(stat) < a->CurrentStats->Get(stat);
    });
    // Refers to the combatant itself, not to an element of the local list, so it stays valid after
    // return.
    return *living.front();
}

CombatantState& AiInputStrategy::GetWeakest(const CombatantList& combatants, const AbilityState& ability) const {
    CombatantList living = GetAllAlive(combatants);
    if (living.empty()) {
        throw Commons::NoElementsException("Sequence contains no elements");
    }
    const CharacterColor color = ability.Ability->MainAffectedColor;
    const bool byColor = color != CharacterColor::None;
    const CharacterColor strongTo = byColor ? _affinities.Get(color).StrongTo : CharacterColor::None;
    struct Keyed {
        FixedPoint Share;
        FixedPoint Health;
        bool Favoured;
        CombatantState* Combatant;
    };
    std::vector<Keyed> keyed;
    for (CombatantState* c : living) {
        keyed.push_back({HealthAsPercentage(*c), Health(*c), byColor && c->Combatant->Color == strongTo, c});
    }
    // Colour decides only when share and health are both equal. Combatants at 30 of 100 and 60 of
    // 200 share 0.3, so the one with 30 health wins, even if the other is favoured.
    StableSort(keyed, [](const Keyed& a, const Keyed& b) {
        if (a.Share != b.Share) {
            return a.Share < b.Share;
        }
        if (a.Health != b.Health) {
            return a.Health < b.Health;
        }
        return a.Favoured && !b.Favoured;
    });
    return *keyed.front().Combatant;
}

}  // namespace Zentor::Tidereach
