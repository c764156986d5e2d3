// Nodes that decide whom an ability affects.
#include <algorithm>

#include "battle/abilities/AbilityNodeController.h"
#include "battle/abilities/RandomPicker.h"
#include "battle/state/StableSort.h"
#include "foundation/text/StringExtensions.h"

namespace Zentor::Tidereach {

namespace TargetNodesDetail {

/// Every comma-separated piece of `tags` (trimmed; empty pieces kept) is among the character's tags.
bool CharacterHasTags(const CombatantState& target, std::string_view tags) {
    // May be unset, which counts as having no tags: the first piece then fails, whatever it holds.
    const auto& own = target.Character->Tags;
    while (true) {
        // Without a comma left, find gives npos and substr(0, npos) takes the whole remainder, so
        // the last piece goes through the same test. For "undead, boss" the loop checks "undead",
        // then "boss" with its leading space trimmed. A trailing comma adds one more, empty piece,
        // which must match a tag too.
        const size_t comma = tags.find(',');
        const std::string_view wanted = Commons::Trim(tags.substr(0, comma));
        const bool found = own && std::any_of(own->begin(), own->end(),
                                              [&](const std::string& tag) { return Commons::IsSame(tag, wanted); });
        if (!found) {
            return false;
        }
        if (comma == std::string_view::npos) {
            return true;
        }
        tags = tags.substr(comma + 1);
    }
}

// Relations are judged from `current`. Ally means the same Type, so the current combatant counts
// as its own ally. Self compares addresses, so both references must point into the same state and
// not at copies. A value without a case ends in false, which a caller that inverts the answer
// turns into a match.
bool HasState(const CombatantState& target, const CombatantState& current, TargetState state) {
    switch (state) {
        case TargetState::Any:
            return true;
        case TargetState::Alive:
            return IsAlive(target);
        case TargetState::Dead:
            return IsDead(target);
        case TargetState::Ally:
            return target.Type == current.Type;
        case TargetState::Enemy:
            return target.Type != current.Type;
        case TargetState::Self:
            return &target == &current;
        case TargetState::Npc:
            return IsNpc(target);
        case TargetState::Player:
            return IsPlayer(target);
        case TargetState::Stealthed:
            return IsStealthed(target);
        case TargetState::Taunted:
            return IsTaunted(target);
        case TargetState::Exhausted:
            return IsExhausted(target);
        case TargetState::Sleeping:
            return IsSleeping(target);
        case TargetState::Stunned:
            return IsStunned(target);
        case TargetState::RaceVale:
            return IsRace(target, CharacterRace::Vale);
        case TargetState::RaceHuman:
            return IsRace(target, CharacterRace::Human);
        case TargetState::RaceMire:
            return IsRace(target, CharacterRace::Mire);
        case TargetState::ColorBlue:
            return IsColor(target, CharacterColor::Blue);
        case TargetState::ColorGreen:
            return IsColor(target, CharacterColor::Green);
        case TargetState::ColorRed:
            return IsColor(target, CharacterColor::Red);
        case TargetState::ColorPurple:
            return IsColor(target, CharacterColor::Purple);
        case TargetState::ColorYellow:
            return IsColor(target, CharacterColor::Yellow);
        case TargetState::HeroRoleDamage:
            return IsHeroRole(target, HeroRole::Damage);
        case TargetState::HeroRoleSupport:
            return IsHeroRole(target, HeroRole::Support);
        case TargetState::HeroRoleTank:
            return IsHeroRole(target, HeroRole::Tank);
        case TargetState::HeroRarityRare:
            return IsHeroRarity(target, HeroRarity::Rare);
        case TargetState::HeroRarityLegendary:
            return IsHeroRarity(target, HeroRarity::Legendary);
        case TargetState::HeroRarityEpic:
            return IsHeroRarity(target, HeroRarity::Epic);
        case TargetState::NpcTypeMiniboss:
            return IsNpcType(target, NpcType::Miniboss);
        case TargetState::NpcTypeMinion:
            return IsNpcType(target, NpcType::Minion);
        case TargetState::NpcTypeNormal:
            return IsNpcType(target, NpcType::Normal);
        case TargetState::NpcTypeRaidBoss:
            return IsNpcType(target, NpcType::RaidBoss);
    }
    return false;
}

// Resolves one Target value against the turn order; GetTargets fills the list owned by the result
// directly, so no scratch list is needed here.
class TargetsController final : public AbilityNodeController {
public:
    explicit TargetsController(CombatState& state) : AbilityNodeController(state, "Targets", "TargetsInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        const Target target = inputs.Required<Target>(0);
        GetTargets(TurnOrder(), target, false, result.SetCombatants());
    }
};

// Puts each input target through Passes and reports either the combatants that pass or one truth
// value per target. Both forms use the same test, so they agree on who passes.
class TargetsFilterController final : public AbilityNodeController {
public:
    explicit TargetsFilterController(CombatState& state)
        : AbilityNodeController(state, "TargetsFilter", "TargetsFilterInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        const bool booleans = inputs.Optional<TargetOutput>(5, TargetOutput::Combatants) == TargetOutput::Booleans;
        if (booleans) {
            // Over nobody the truth-value form yields nothing.
            if (!targets.empty()) {
                ExecutionResult::Flags& flags = result.SetFlags();
                flags.reserve(targets.size());
                // A failing target pushes false instead of being skipped, so the flags stay in
                // step with the targets: three targets of which the second fails give true, false,
                // true.
                ForEachTarget(targets, Everyone, [&](CombatantState& target, size_t index) {
                    flags.push_back(Passes(inputs, target, index));
                });
            }
            return;
        }
        // Over nobody the combatant form still yields a list, so that a chained filter or acting node sees an empty
        // selection rather than a missing result.
        CombatantList& passing = result.SetCombatants();
        passing.reserve(targets.size());
        ForEachTarget(targets, Everyone, [&](CombatantState& target, size_t index) {
            if (Passes(inputs, target, index)) {
                passing.push_back(&target);
            }
        });
    }

private:
    // The condition list (input 4), the state (input 1, inverted by input 2) and the tags (input
    // 3) must all accept the target. Inputs 3 and 4 may be absent, which drops their test. The
    // inversion touches the state alone, so an inverted filter still demands the tags.
    bool Passes(const NodeInputs& inputs, const CombatantState& target, size_t index) const {
        if (const auto* condition = inputs.ListOrNone<bool>(4)) {
            // The index counts all targets, including rejected ones. A list shorter than the
            // targets goes on with its last element: true, false over four targets stops the
            // second, third and fourth.
            if (!InputList<bool>(condition).ElementAtOrLast(index)) {
                return false;
            }
        }
        const bool hasState = HasState(target, CurrentCombatant(), inputs.Required<TargetState>(1));
        // Rejects when the answer equals the invert flag. With Alive and the flag set, a living
        // target gives true == true and is dropped, while a dead one gives false == true and goes
        // on to the tags.
        if (hasState == inputs.Optional<bool>(2, false)) {
            return false;
        }
        const std::string* tags = inputs.Optional<const std::string*>(3, nullptr);
        return tags == nullptr || tags->empty() || CharacterHasTags(target, *tags);
    }

    // Lent to inputs.Targets, whose result is held by reference; as a member it outlives the whole
    // run.
    CombatantList _scratch;
};

// Picks by the lowest or highest value of one stat, absolute or as a percentage. A count above 1
// widens the pick to combatants tied with the best value, not to the runners-up.
class TargetExtremeController final : public AbilityNodeController {
public:
    explicit TargetExtremeController(CombatState& state)
        : AbilityNodeController(state, "TargetExtreme", "TargetExtremeInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        const auto condition = inputs.Required<ExtremeCondition>(2);
        const bool lowest =
            condition == ExtremeCondition::LowestValue || condition == ExtremeCondition::LowestPercentage;
        const bool percentage =
            condition == ExtremeCondition::LowestPercentage || condition == ExtremeCondition::HighestPercentage;
        // Leaves before the stat is read, so an empty selection does not need input 1, and the
        // front() calls below are reached with at least one entry.
        if (targets.empty()) {
            result.SetCombatants();
            return;
        }
        const Stat stat = inputs.Required<Stat>(1);
        _keyed.clear();
        for (CombatantState* target : targets) {
            const FixedPoint key =
                percentage ? GetAsPercentage(*target->CurrentStats, stat) : target->CurrentStats->Get(stat);
            _keyed.emplace_back(key, target);
        }
        // Compares the key alone, so ties keep their input order; comparing whole pairs would let
        // pointer values decide. Highest swaps the operands instead of negating, because a negated
        // `<` would put equal keys before each other and break the strict ordering a sort needs.
        StableSort(_keyed,
                   [lowest](const auto& a, const auto& b) { return lowest ? a.first < b.first : b.first < a.first; });
        const int32_t maxCount = inputs.Optional<int32_t>(3, 1);
        CombatantList& picked = result.SetCombatants();
        if (maxCount > 1) {
            for (const auto& [key, target] : _keyed) {
                // Sorted keys 10, 10, 20, 30 with a count of 3 give two picks: the 20 differs from
                // the front key and ends the loop before the count is reached.
                if (key != _keyed.front().first || static_cast<int32_t>(picked.size()) >= maxCount) {
                    break;
                }
                picked.push_back(target);
            }
        } else {
            // A count of zero or below lands here as well, so a non-empty input yields exactly one
            // pick.
            picked.push_back(_keyed.front().second);
        }
    }

private:
    CombatantList _scratch;
    // Cleared before use and not after it, so it keeps pointers from the last run; they must not
    // be read before the next refill.
    std::vector<std::pair<FixedPoint, CombatantState*>> _keyed;
};

// Joins two selections, matching combatants by address. For A, B and B, C: Or gives A, B, C; And
// gives B; Not gives A, C, those found in exactly one list.
class CombineTargetsController final : public AbilityNodeController {
public:
    explicit CombineTargetsController(CombatState& state)
        : AbilityNodeController(state, "CombineTargets", "CombineTargetsInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& output) override {
        const CombatantList& first = inputs.Targets(0, TurnOrder(), _scratchFirst);
        const CombatantList& second = inputs.Targets(1, TurnOrder(), _scratchSecond);
        const auto op = inputs.Required<LogicalOperator>(2);
        auto contains = [](const CombatantList& list, CombatantState* c) {
            return std::find(list.begin(), list.end(), c) != list.end();
        };
        CombatantList& result = output.SetCombatants();
        result.reserve(first.size() + second.size());
        // The first list sets the leading order of the result. Repeats within one list are not
        // merged: A, A under Or stays A, A.
        for (CombatantState* c : first) {
            if (op == LogicalOperator::Or || (op == LogicalOperator::And && contains(second, c)) ||
                (op == LogicalOperator::Not && !contains(second, c))) {
                result.push_back(c);
            }
        }
        // Or and Not both add what the second list has alone. Skipping members of the first list
        // keeps Or from adding a shared combatant twice and Not from bringing back one it has just
        // left out.
        if (op != LogicalOperator::And) {
            for (CombatantState* c : second) {
                if (!contains(first, c)) {
                    result.push_back(c);
                }
            }
        }
    }

private:
    // Two lists are needed because both selections are in use at once; a shared one could be
    // overwritten by the second lookup.
    CombatantList _scratchFirst;
    CombatantList _scratchSecond;
};

// Counts list entries, so a combatant listed twice counts twice and an empty selection gives 0.
class CountTargetsController final : public AbilityNodeController {
public:
    explicit CountTargetsController(CombatState& state)
        : AbilityNodeController(state, "CountTargets", "CountTargetsInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        result.SetInteger(static_cast<int32_t>(inputs.Targets(0, TurnOrder(), _scratch).size()));
    }

private:
    CombatantList _scratch;
};

// Draws through a picker built on the combat state's own random source, which must therefore exist
// before this controller is constructed.
class RandomTargetsController final : public AbilityNodeController {
public:
    explicit RandomTargetsController(CombatState& state)
        : AbilityNodeController(state, "RandomTargets", "RandomTargetsInputs"), _picker(*state.Random) {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        const int32_t maxCount = inputs.Optional<int32_t>(1, 1);
        const auto condition = inputs.Required<Commons::RandomCondition>(2);
        CombatantList& picked = result.SetCombatants();
        _picker.Start(targets, maxCount, condition);
        CombatantState* target = nullptr;
        // Start must come first, as it hands the picker this run's targets, count and condition.
        // Picks are stored in the order drawn; if none comes, the result is still an empty list.
        while (_picker.Next(target)) {
            picked.push_back(target);
        }
    }

private:
    RandomPicker<CombatantState*> _picker;
    CombatantList _scratch;
};

}  // namespace TargetNodesDetail

// Ownership of each controller moves to the registry, and all of them are built on the same combat
// state. A new controller class in this file needs its own line here.
void AddTargetNodeControllers(CompositeAbilityNodeController& registry, CombatState& state) {
    using namespace TargetNodesDetail;
    registry.Add(std::make_unique<TargetsController>(state));
    registry.Add(std::make_unique<TargetsFilterController>(state));
    registry.Add(std::make_unique<TargetExtremeController>(state));
    registry.Add(std::make_unique<CombineTargetsController>(state));
    registry.Add(std::make_unique<CountTargetsController>(state));
    registry.Add(std::make_unique<RandomTargetsController>(state));
}

}  // namespace Zentor::Tidereach
