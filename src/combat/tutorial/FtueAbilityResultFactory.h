// The scripted battle's ability results: what an ability changed is read from its director blueprint rather than
// heard from the battle engine, and goes through the same two handlers a regular battle's collector uses.
#pragma once

#include "combat/abilities/AbilityResultFactory.h"
#include "combat/tutorial/FtueDirectorBlueprints.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

/// A stand-alone effect that only carries one authored change to the presentation; its controller name ("Heal",
/// "Damage" or "ModifyStat") decides how the change looks.
class FtueEffect final : public StatusEffectState {
public:
    FtueEffect(const std::string& controller, CombatantState* target, CombatantState* origin, int32_t duration,
               std::optional<AbilityBehaviour> behaviour);
};

class FtueAbilityResultFactory final : public AbilityResultFactoryBase {
public:
    /// The blueprint's changes in order, each on the first of targets whose character it names (ItemNotFoundException
    /// when none is). The selected combatant falls back to the first target.
    std::shared_ptr<AbilityResult> Create(const FtueAbilityExecutionDirectorBlueprint& blueprint,
                                          CombatantState* currentCombatant, const CombatantList& targets,
                                          CombatantState* selectedCombatant);
};

}  // namespace Zentor::Tidereach::Game
