// Combatants for the combat screen's tests, made by name: a hero or an enemy with health, its active abilities and
// what it is built from, without a battle around it.
#pragma once

#include "battle/state/CombatantState.h"
#include "domain/characters/Ability.h"
#include "domain/characters/Character.h"
#include "domain/combatants/Combatant.h"
#include "foundation/identity/GuidAdapter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

// Builds combatants by name from plain numbers, so that the screen's tests can set up a fight
// without running one. Add turns each AbilitySpec into an ability and its state, joins them with a
// character and stats, and keeps the result under its name. Tests then reach it through operator[]
// and change its health directly. The object owns everything it adds, so it has to outlive the
// references it hands out.
struct AbilitySpec {
    int Cooldown = 0;
    int CurrentCooldown = 0;
    bool Muted = false;
};

class Combatants {
public:
    // The returned reference stays valid as more combatants are added, since the vector holds
    // pointers and its growth does not move the combatants. Only health is set in the stats; the
    // rest keep their defaults.
    CombatantState& Add(const std::string& name, CombatantType type = CombatantType::Player, int health = 100,
                        const std::vector<AbilitySpec>& abilities = {}, int passives = 0, bool landing = false) {
        auto character = std::make_shared<Character>();
        character->Name = name;
        character->AssetId = name;
        auto combatant = std::make_shared<Combatant>();
        combatant->Id = Commons::GuidAdapter::NewGuid();
        Stats stats;
        stats.Health = Commons::FixedPoint(health);
        std::vector<std::unique_ptr<AbilityState>> active;
        for (const auto& spec : abilities) {
            auto ability = std::make_shared<Ability>();
            // Numbered from 1 by the count made so far, so Orla's first ability is "Orla ability
            // 1", the title a tooltip test looks for.
            ability->Name = name + " ability " + std::to_string(active.size() + 1);
            ability->Cooldown = spec.Cooldown;
            character->ActiveAbilityIds.push_back(Commons::GuidAdapter::NewGuid());
            auto state = std::make_unique<AbilityState>(ability, 1);
            state->CurrentCooldown = spec.CurrentCooldown;
            state->IsMuted = spec.Muted;
            active.push_back(std::move(state));
        }
        std::vector<std::unique_ptr<AbilityState>> passive;
        for (int index = 0; index < passives; ++index) {
            character->PassiveAbilityIds.push_back(Commons::GuidAdapter::NewGuid());
            passive.push_back(std::make_unique<AbilityState>(Named(name + " passive " + std::to_string(index + 1)), 1));
        }
        // Stays null without a landing ability, and the character's id for it is then left unset
        // too.
        std::unique_ptr<AbilityState> arrival;
        if (landing) {
            character->LandingAbilityId = Commons::GuidAdapter::NewGuid();
            arrival = std::make_unique<AbilityState>(Named(name + " landing"), 1);
        }
        auto state = std::make_unique<CombatantState>(std::make_unique<StatsState>(stats), combatant, character,
                                                      std::move(arrival), std::move(active), std::move(passive), type);
        // The reference and the map's pointer are taken before the move below, which leaves the
        // local pointer empty.
        auto& added = *state;
        // A name used twice points to the newer combatant, while the older one lives on in _all.
        _byName[name] = state.get();
        _all.push_back(std::move(state));
        return added;
    }

    // Throws std::out_of_range for a name that was not added; it does not create one.
    CombatantState& operator[](const std::string& name) { return *_byName.at(name); }

    /// The one-letter name of a combatant made here.
    std::string NameOf(const CombatantState* combatant) const {
        for (const auto& [name, state] : _byName) {
            if (state == combatant) {
                return name;
            }
        }
        // Reached for a null pointer as well as for a combatant made elsewhere, as the search
        // compares addresses.
        return "?";
    }

    // The combatant stays registered, so a later SetHealth with a value above 0 brings it back.
    void Kill(const std::string& name) { SetHealth(name, 0); }
    void SetHealth(const std::string& name, int health) {
        (*this)[name].CurrentStats->SetStat(nullptr, Stat::Health, Commons::FixedPoint(health));
    }

private:
    static std::shared_ptr<Ability> Named(const std::string& name) {
        auto ability = std::make_shared<Ability>();
        ability->Name = name;
        ability->Description = "What " + name + " does.";
        return ability;
    }

    // Owns the combatants; the map below only points at them.
    std::vector<std::unique_ptr<CombatantState>> _all;
    std::map<std::string, CombatantState*> _byName;
};

}  // namespace Zentor::Tidereach::Game::Testing
