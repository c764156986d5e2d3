// Chooses the move of the current combatant: which ready ability to use and which ally and enemy to select. Reads
// the state only, draws nothing, and serves either side.
#pragma once

#include <boost/describe/enum.hpp>

#include "battle/state/CombatAction.h"
#include "battle/state/StateQueries.h"

namespace Zentor::Tidereach {

/// The temper the AI plays with.
enum class AiBehaviour : int32_t { Normal = 0, Aggressive = 1, Defensive = 2 };
BOOST_DESCRIBE_ENUM(AiBehaviour, Normal, Aggressive, Defensive)

/// The one ally and the one enemy the AI names with every move; the ability's nodes decide which they use.
struct Targets {
    CombatantState* AlliedTarget = nullptr;
    CombatantState* EnemyTarget = nullptr;

    std::vector<Guid> GetIds() const;
};

class AiInputStrategy {
public:
    /// A heal is used when the weakest ally is at this share of its health or below.
    static constexpr FixedPoint NormalHealingThreshold = FixedPoint::FromRawUnchecked(int64_t{1} << 31);
    /// The nearest raw value to 0.6.
    static constexpr FixedPoint DefensiveHealingThreshold = FixedPoint::FromRawUnchecked(2576980378);

    AiBehaviour Behaviour = AiBehaviour::Normal;

    /// The move for the current combatant; one without a ready active ability is an error.
    CombatAction Execute(const CombatState& state) const;

    Targets GetTargets(const CombatState& state, const AbilityState& ability) const;
    /// The living combatant with the highest value of the ability's main stat; ties keep turn order.
    static CombatantState& GetStrongest(const CombatantList& combatants, const AbilityState& ability);
    /// The living combatant with the lowest health share, then health, then (for a coloured ability) the colour it
    /// is strong against; ties keep turn order.
    CombatantState& GetWeakest(const CombatantList& combatants, const AbilityState& ability) const;

private:
    std::optional<CombatAction> Create(const CombatState& state, const AbilityState& ability, bool forceAction) const;

    ElementalAffinities _affinities;
};

}  // namespace Zentor::Tidereach
