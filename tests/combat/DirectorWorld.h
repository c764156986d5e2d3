// A small battle for the directors' tests: one or two heroes with a landing ability, two waves of enemies, on the
// battle tests' world, and the engine's events listened to as the directors' factories do.
#pragma once

#include "battle/BattleFixture.h"

#include <memory>

namespace Zentor::Tidereach::Game::Testing {

using Tidereach::Testing::AbilityBuilder;
using Tidereach::Testing::Enemy;
using Tidereach::Testing::Fp;
using Tidereach::Testing::MakeStats;
using Tidereach::Testing::Player;
using Tidereach::Testing::Use;

/// Adds the ability as a landing ability (the builder makes active ones) and returns its id.
inline Guid AddLanding(Tidereach::Testing::World& world, const AbilityBuilder& builder) {
    Ability landing = *builder.Build();
    landing.Type = AbilityType::Landing;
    world.Abilities->Put(std::make_shared<const Ability>(std::move(landing)));
    return builder.Build()->Id;
}

/// Plays the current combatant's first ability on the other side's first living combatant.
inline void ActOnFirstFoe(CombatManager& manager) {
    CombatState& state = *manager.State();
    CombatantState& current = *state.CurrentTurnOrder->CurrentCombatant;
    const auto& foes = IsPlayer(current) ? state.Dungeon->CurrentWave->Npcs->Combatants : state.Players->Combatants;
    for (const auto& foe : foes) {
        if (IsAlive(*foe)) {
            manager.Execute(Use(current, 0, nullptr, foe.get()));
            return;
        }
    }
}

}  // namespace Zentor::Tidereach::Game::Testing
