/*
 * Turns fuzzer bytes into battles and plays them through the real engine. One entry builds an
 * ability graph from the bytes and lets the AI fight with it for a few turns; the other reads the
 * bytes once as JSON and once as a list of actions to replay. Decisions are drawn from a
 * ByteReader in a fixed order, so the same input makes the same choices. Adding, removing or
 * moving a read changes what stored inputs mean. Exceptions of the game's own family end a step
 * quietly, while others escape to the fuzzer as a crash.
 */
#include "fuzz/BattleFuzz.h"

#include <array>
#include <string_view>

#include "battle/SampleBattle.h"
#include "battle/engine/CombatReplay.h"
#include "foundation/json/Json.h"

namespace Zentor::Tidereach::Fuzzing {

namespace BattleFuzzDetail {

/// Reads the bytes one value at a time; past the end every read gives zero.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    uint8_t Next() { return _position < _size ? _data[_position++] : 0; }
    // Takes one byte even for a bound of 1, but none for 0. With a single byte behind it, a bound
    // above 256 would leave the higher results out of reach.
    size_t Below(size_t bound) { return bound == 0 ? 0 : Next() % bound; }
    bool AtEnd() const { return _position >= _size; }

private:
    // Borrowed from the caller, so the buffer has to outlive the reader.
    const uint8_t* _data;
    size_t _size;
    size_t _position = 0;
};

// The size is written out here, so a new name needs it raised. The last entry repeats "Damage" in
// lower case, to try a name that differs only in case.
constexpr std::array<std::string_view, 30> Controllers = {"Targets",
                                                          "TargetsFilter",
                                                          "TargetExtreme",
                                                          "CombineTargets",
                                                          "CountTargets",
                                                          "RandomTargets",
                                                          "Damage",
                                                          "DamageOverTime",
                                                          "Heal",
                                                          "HealOverTime",
                                                          "ModifyStat",
                                                          "ModifyAttackOverTime",
                                                          "ModifyCriticalOverTime",
                                                          "ModifyHealFactorOverTime",
                                                          "ModifySpeedOverTime",
                                                          "ModifySpiritOverTime",
                                                          "ModifyExhaustionOverTime",
                                                          "ModifyTargetConstraintOverTime",
                                                          "CombatantStat",
                                                          "ArithmeticOperation",
                                                          "Condition",
                                                          "Measures",
                                                          "RandomValue",
                                                          "AssignedVariable",
                                                          "ExternalVariable",
                                                          "CountStatusEffects",
                                                          "TriggerAbility",
                                                          "MuteAbilities",
                                                          "RemoveActiveEffects",
                                                          "damage"};

// Values for nodes that hold a constant. Target names, numbers, flags and plain junk are mixed on
// purpose, so a node often receives a kind it does not expect; "99999999999" does not fit 32 bits.
constexpr std::array<std::string_view, 32> Constants = {"SelectedEnemy",
                                                        "SelectedAlly",
                                                        "AllEnemies",
                                                        "AllAllies",
                                                        "Self",
                                                        "All",
                                                        "RandomAliveEnemy",
                                                        "RandomDeadAlly",
                                                        "RandomAliveAlly",
                                                        "0",
                                                        "1",
                                                        "2",
                                                        "3",
                                                        "-1",
                                                        "12.5",
                                                        "1e30",
                                                        "abc",
                                                        "",
                                                        "true",
                                                        "false",
                                                        "Health",
                                                        "Speed",
                                                        "Exhaustion",
                                                        "Unique",
                                                        "AllowDuplicates",
                                                        "Stunned",
                                                        "Sleeping",
                                                        "MustBeTargeted",
                                                        "Divide",
                                                        "Any",
                                                        "Random, All",
                                                        "99999999999"};

// Nodes are defined and referred to through the same index, so a reference can be made before its
// node exists.
Guid NodeId(size_t index) {
    return Commons::AsGuid("fuzz-node:" + std::to_string(index));
}

// Builds one ability of 1 to 24 nodes. When the bytes run out, each further node becomes an
// "AssignedVariable" with no value, inputs or outputs, so short inputs still give a complete
// graph.
std::shared_ptr<const Ability> MakeAbility(ByteReader& bytes) {
    Ability ability;
    ability.Id = Commons::AsGuid("fuzz-ability");
    ability.Name = "Fuzzed";
    ability.Cooldown = static_cast<int32_t>(bytes.Below(3));
    const size_t count = 1 + bytes.Below(24);
    // Two choices beyond the real nodes stand for the empty id and for an id no node has. With 5
    // nodes, byte 9 gives 9 % 7 = 2, a real node; 12 gives 5, the empty id; 13 gives 6, the
    // unknown one.
    auto reference = [&]() {
        const size_t choice = bytes.Below(count + 2);
        if (choice == count) {
            return Guid::Empty;
        }
        if (choice == count + 1) {
            return Commons::AsGuid("fuzz-nowhere");
        }
        return NodeId(choice);
    };
    for (size_t i = 0; i < count; ++i) {
        AbilityNode node;
        node.Id = NodeId(i);
        node.Controller = std::string(Controllers[bytes.Below(Controllers.size())]);
        // About a third of the nodes are turned into constants whatever name was drawn, so that
        // more inputs find a value to work with.
        if (bytes.Next() % 3 == 0) {
            node.Controller = "AssignedVariable";
        }
        // One draw in eight leaves the value unset, which exercises the path for a variable nobody
        // assigned.
        if (node.Controller == "AssignedVariable" && bytes.Below(8) != 0) {
            node.AssignedValue = AbilityNodeData(std::string(Constants[bytes.Below(Constants.size())]));
        }
        const size_t inputs = bytes.Below(9);
        for (size_t k = 0; k < inputs; ++k) {
            node.InputNodes.push_back(reference());
        }
        // Mostly the next node, so that graphs run far; sometimes anywhere, loops included.
        const size_t outputs = bytes.Below(3);
        // For the last node i + 1 is past the end, so its default output points to an id without a
        // node.
        for (size_t k = 0; k < outputs; ++k) {
            node.OutputNodes.push_back(bytes.Below(4) == 0 ? reference() : NodeId(i + 1));
        }
        ability.Nodes.push_back(std::move(node));
    }
    AbilityVariable variable;
    // The variable shares its id with the first node.
    variable.Id = NodeId(0);
    variable.Levels.push_back(AbilityVariableLevel{static_cast<int32_t>(bytes.Below(3)), AbilityNodeData("4")});
    ability.Variables.push_back(variable);
    return std::make_shared<const Ability>(std::move(ability));
}

/// Runs a game call; errors of the game's own family are an expected outcome.
template <typename Call>
bool Attempt(Call call) {
    // Catches the base class of the game's errors and nothing wider; a broader catch would hide
    // the faults the fuzzer looks for.
    try {
        call();
        return true;
    } catch (const Commons::Exception&) {
        return false;
    }
}

}  // namespace BattleFuzzDetail

// Both sides carry the fuzzed ability, and most fighters also have the plain "Poke". The graph
// takes its bytes first, then Start takes one, then each executed turn one more.
void FuzzAbilityGraph(const uint8_t* data, size_t size) {
    using namespace BattleFuzzDetail;
    using namespace Testing;
    ByteReader bytes(data, size);
    World world;
    world.Abilities->Put(MakeAbility(bytes));
    const Guid fuzzed = Commons::AsGuid("fuzz-ability");
    const Guid poke = world.Add(AbilityBuilder::Strike("Poke", "5"));
    world.AddHero(world.AddCharacter("Hero", MakeStats(100, 10, 30, 50), {fuzzed, poke}, fuzzed));
    world.AddHero(world.AddCharacter("Friend", MakeStats(80, 10, 20), {fuzzed}));
    world.AddWave({world.AddCharacter("Brute", MakeStats(60, 10, 10), {fuzzed, poke}),
                   world.AddCharacter("Imp", MakeStats(40, 10, 5), {poke})});
    auto manager = world.Start(static_cast<int32_t>(bytes.Next()));
    CombatState& state = *manager->State();
    AiInputStrategy ai;
    // The cap ends battles that a fuzzed graph keeps from ever being decided, such as one where
    // nobody deals damage.
    for (int32_t turn = 0; turn < 12; ++turn) {
        if (state.Players->AllDead() || state.Dungeon->IsCompleted()) {
            return;
        }
        if (!Attempt([&] { manager->StartTurn(); })) {
            return;
        }
        // Starting a turn can also finish it, in which case there is no action to choose, though
        // the round still counts towards the cap.
        if (!manager->Controller().TurnInProcess()) {
            continue;
        }
        CombatAction action;
        if (!Attempt([&] { action = ai.Execute(state); })) {
            return;
        }
        const CombatantState& current = *state.CurrentTurnOrder->CurrentCombatant;
        // Half the time the AI's ability is replaced by the fighter's first active one while its
        // targets stay, so ability and targets may not match. With no bytes left this happens on
        // each turn.
        if (bytes.Below(2) == 0) {
            action.AbilityId = current.ActiveAbilities.front()->Ability->Id;
        }
        if (!Attempt([&] { manager->Execute(action); })) {
            return;  // an aborted action leaves the turn in process, as the screen would see it
        }
    }
}

void FuzzActionLog(const uint8_t* data, size_t size) {
    using namespace BattleFuzzDetail;
    using namespace Testing;
    // Only the parser is tried here and the result is dropped. The view carries the size because
    // the input does not end in a NUL.
    Attempt(
        [&] { Commons::Json::Deserialize<CombatResult>(std::string_view(reinterpret_cast<const char*>(data), size)); });
    ByteReader bytes(data, size);
    // Built on the first call and kept for the life of the process, so later inputs skip the
    // setup. Each input starts its own battle on it.
    static World* world = [] {
        auto* sample = new World();
        MakeSampleWorld(*sample);
        return sample;
    }();
    auto manager = world->Start(static_cast<int32_t>(bytes.Next() % 4));
    std::vector<Guid> abilities;
    for (const auto& ability : world->Abilities->GetByCriteria({})) {
        abilities.push_back(ability->Id);
    }
    std::vector<Guid> combatants;
    for (const auto& player : manager->State()->Players->Combatants) {
        combatants.push_back(player->Id());
    }
    // Takes in the fighters of all waves, so an action may name one whose wave is not being
    // fought.
    for (const auto& wave : manager->State()->Dungeon->AllWaves) {
        for (const auto& npc : wave->Npcs->Combatants) {
            combatants.push_back(npc->Id());
        }
    }
    std::vector<CombatAction> log;
    // The end of the bytes has to stop the loop: reads past it give zeros, which would pad each
    // log to the limit of 400.
    while (!bytes.AtEnd() && log.size() < 400) {
        CombatAction action;
        const size_t ability = bytes.Below(abilities.size() + 1);
        // The one index past the list becomes an id that belongs to no ability.
        action.AbilityId = ability < abilities.size() ? abilities[ability] : Commons::AsGuid("fuzz-unknown");
        const size_t selected = bytes.Below(4);
        // 0 leaves the selection absent and 1 makes it present but empty; 2 and 3 add one or two
        // ids, possibly the same one twice.
        if (selected > 0) {
            action.SelectedCombatantIds.emplace();
            for (size_t i = 1; i < selected; ++i) {
                action.SelectedCombatantIds->push_back(combatants[bytes.Below(combatants.size())]);
            }
        }
        log.push_back(std::move(action));
    }
    // A log that breaks the rules may be rejected midway; that counts as a normal end of the run.
    Attempt([&] { CombatReplay::Run(*manager, log); });
}

}  // namespace Zentor::Tidereach::Fuzzing
