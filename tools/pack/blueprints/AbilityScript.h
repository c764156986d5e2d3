// The little language in which designers write abilities, one step a line, and its expansion into the node graph
// that the battle walks. docs/content-design-data.md describes it for authors.
//
//     damage 120% attack to selected enemy
//     heal 100/120/140% spirit to weakest ally over 2 turns as tide_mend
//     if lowest health of all enemies < 50%, stun weakest enemy for 1 turn
//
// Every constant becomes one value node, placed before everything else, so that a condition's skipped branch never
// leaves a later step reading a value that did not run. Damage is split by the colour of its targets, one damage node
// a colour, so that the elemental advantage of the user's colour over the target's applies.
#pragma once

#include "domain/characters/Ability.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Pack {

/// A fault in one step, in the author's words; the caller adds the file and line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptOptions {
    /// Makes node and variable ids: the same ability key always gives the same ids.
    std::string AbilityKey;
    /// A landing ability runs with nobody selected: "selected ..." is refused.
    bool Landing = false;
};

/// What a script expands to, and what it tells about the ability.
struct ScriptGraph {
    std::vector<AbilityNode> Nodes;
    std::vector<AbilityVariable> Variables;
    /// True when any step acts on enemies.
    bool HarmsEnemies = false;
    /// True when any step deals damage.
    bool Damages = false;
    /// The stat of the first step.
    Stat MainStat = Stat::Health;
};

/// Expands the steps, in order. The first fault raises ScriptError naming the step by its position (0-based) in
/// `StepIndex`.
class AbilityScript {
public:
    static ScriptGraph Expand(const std::vector<std::string>& steps, const ScriptOptions& options);
};

/// Which step a ScriptError came from.
class StepError : public ScriptError {
public:
    StepError(std::size_t step, const std::string& message) : ScriptError(message), Step(step) {}
    std::size_t Step;
};

}  // namespace Zentor::Tidereach::Pack
