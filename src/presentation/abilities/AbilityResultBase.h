// What an ability's timeline aims at while it plays: the attacker, the target the player chose, and every figure the
// ability changed. The battle's side of the result (the changes themselves) lives with the combat directors; this is
// the part the figures, timelines and the testing room need.
#pragma once

#include <vector>

namespace Zentor::Tidereach::Game {

class TargetView;

class AbilityResultBase {
public:
    AbilityResultBase() = default;
    AbilityResultBase(const AbilityResultBase&) = default;
    AbilityResultBase& operator=(const AbilityResultBase&) = default;
    virtual ~AbilityResultBase() = default;

    /// The views are looked up on every call, for use at once: null for a combatant without a figure, or whose
    /// figure has been destroyed meanwhile.
    virtual TargetView* AttackerView() const = 0;
    virtual TargetView* SelectedTargetView() const = 0;
    /// One entry per affected combatant, each once, in the order the result lists them. A cue's target index counts
    /// in this list; an entry is null where that combatant has no figure, so the positions never shift.
    virtual std::vector<TargetView*> TargetsViews() const = 0;
};

}  // namespace Zentor::Tidereach::Game
