/*
 * Expands ability steps written as short English phrases into a graph of nodes and checks the
 * graph's shape or the fault reported. The helpers find nodes by controller or id and turn a
 * node's constant into text, so the tests can follow inputs and outputs without knowing the
 * generated ids. Inputs are read by position, which makes the order of a node's inputs part of
 * what is tested.
 */
#include "pack/blueprints/AbilityScript.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Zentor::Tidereach;
using namespace Zentor::Tidereach::Pack;

namespace {

// Keeps the order of the graph's nodes. The pointers lead into the graph, which must outlive them
// and not change meanwhile.
std::vector<const AbilityNode*> NodesOf(const ScriptGraph& graph, const std::string& controller) {
    std::vector<const AbilityNode*> nodes;
    for (const AbilityNode& node : graph.Nodes) {
        if (node.Controller == controller) {
            nodes.push_back(&node);
        }
    }
    return nodes;
}

// The id must belong to a node of this graph, since the search result is used without a check for
// the end.
const AbilityNode& NodeOf(const ScriptGraph& graph, const Zentor::Commons::Guid& id) {
    return *std::ranges::find(graph.Nodes, id, &AbilityNode::Id);
}

// A constant gives its text, or an empty string when it holds no value. A computed node gives its
// controller in brackets, such as "(ArithmeticOperation)", so the two cannot be mixed up.
std::string ValueOf(const ScriptGraph& graph, const Zentor::Commons::Guid& id) {
    const AbilityNode& node = NodeOf(graph, id);
    return node.AssignedValue ? node.AssignedValue->Value().value_or("") : "(" + node.Controller + ")";
}

// Puts the step's index, counted from 0, before the message. Only StepError is caught; another
// exception fails the test by itself.
std::string FaultOf(const std::vector<std::string>& steps, bool landing = false) {
    try {
        AbilityScript::Expand(steps, {"test", landing});
    } catch (const StepError& error) {
        return std::to_string(error.Step) + ": " + error.what();
    }
    return "no fault";
}

}  // namespace

TEST(AbilityScript, DamageIsSplitByTheTargetsColour) {
    const ScriptGraph graph = AbilityScript::Expand({"damage 100/110/125% attack to selected enemy"}, {"slam"});
    EXPECT_TRUE(graph.HarmsEnemies);
    EXPECT_TRUE(graph.Damages);
    EXPECT_EQ(graph.MainStat, Stat::Health);
    const auto damages = NodesOf(graph, "Damage");
    // One damage node for each of the five colours, since the target's colour is not known when
    // the script is expanded.
    ASSERT_EQ(damages.size(), 5U);
    std::vector<std::string> colours;
    for (const AbilityNode* damage : damages) {
        // The inputs by position: 0 is the filtered targets, 1 the amount, 2 the colour.
        ASSERT_EQ(damage->InputNodes.size(), 4U);
        const AbilityNode& filter = NodeOf(graph, damage->InputNodes[0]);
        EXPECT_EQ(filter.Controller, "TargetsFilter");
        // The filter keeps the colour that the damage node names, so the user's advantage over it applies.
        EXPECT_EQ(ValueOf(graph, filter.InputNodes[1]), "Color" + ValueOf(graph, damage->InputNodes[2]));
        colours.push_back(ValueOf(graph, damage->InputNodes[2]));
        EXPECT_EQ(ValueOf(graph, damage->InputNodes[1]), "(ArithmeticOperation)");
    }
    EXPECT_EQ(colours, (std::vector<std::string>{"Red", "Blue", "Green", "Purple", "Yellow"}));
    // The amount is the user's attack times the share of the ability's level, written exactly.
    ASSERT_EQ(graph.Variables.size(), 1U);
    std::vector<std::string> shares;
    for (const AbilityVariableLevel& level : graph.Variables[0].Levels) {
        shares.push_back(std::to_string(level.Level) + ":" + level.Data.Value().value_or(""));
    }
    // The percentages become factors, one per level from 1 up: 100/110/125% gives 1, 1.1 and 1.25.
    // Comparing the text catches a rounding error such as 1.1000000000000001.
    EXPECT_EQ(shares, (std::vector<std::string>{"1:1", "2:1.1", "3:1.25"}));
    // Constants come first and the walk is one chain, each node pointing at the next.
    EXPECT_EQ(graph.Nodes.front().Controller, "AssignedVariable");
    // Holds because this script has no condition; a condition node has two outputs. The bound is
    // written as index + 1 so that an empty graph would not wrap the unsigned size.
    for (std::size_t index = 0; index + 1 < graph.Nodes.size(); ++index) {
        EXPECT_EQ(graph.Nodes[index].OutputNodes, std::vector{graph.Nodes[index + 1].Id});
    }
    EXPECT_TRUE(graph.Nodes.back().OutputNodes.empty());
}

TEST(AbilityScript, AConditionSkipsOnlyItsOwnStep) {
    const ScriptGraph graph = AbilityScript::Expand(
        {"with 40% chance, stun selected enemy for 1 turn", "raise attack by 5 on all allies for 2 turns"}, {"t"});
    const auto conditions = NodesOf(graph, "Condition");
    ASSERT_EQ(conditions.size(), 1U);
    const AbilityNode& condition = *conditions.front();
    ASSERT_EQ(condition.OutputNodes.size(), 2U);
    // The chance is compared as a fraction: 40% becomes 0.4, and the step runs when the left side
    // is less than that.
    EXPECT_EQ(ValueOf(graph, condition.InputNodes[1]), "0.4");
    EXPECT_EQ(ValueOf(graph, condition.InputNodes[2]), "LessThan");
    // The holding branch runs the stun; the other goes straight to the next step's first node.
    const AbilityNode& stun = *NodesOf(graph, "ModifyExhaustionOverTime").front();
    const AbilityNode& raise = *NodesOf(graph, "ModifyAttackOverTime").front();
    EXPECT_EQ(NodeOf(graph, condition.OutputNodes[0]).Controller, "Targets");
    // Both ways meet again: after the stun, the walk goes on at the same node that the failed
    // condition jumps to. Were they different, a failed chance would also skip or repeat part of
    // the raise.
    EXPECT_EQ(stun.OutputNodes.front(), condition.OutputNodes[1]);
    EXPECT_EQ(ValueOf(graph, raise.InputNodes[4]), "Buff");
    EXPECT_FALSE(graph.HarmsEnemies && graph.MainStat != Stat::Exhaustion);
}

TEST(AbilityScript, FaultsNameTheStepAndWhatIsWrong) {
    // The first step is sound, so the fault carries index 1.
    EXPECT_EQ(FaultOf({"damage 10 to selected enemy", "heal 20 to"}), "1: expected whom the step acts on at the end");
    EXPECT_EQ(FaultOf({"damage ten to self"}), "0: 'ten' is not a number");
    // The same words are accepted for an ordinary ability; only the landing flag makes them a
    // fault.
    EXPECT_EQ(FaultOf({"damage 10 to selected enemy"}, true),
              "0: a landing ability runs with nobody selected: 'selected' cannot be used");
    EXPECT_EQ(FaultOf({"raise health by 5 on self for 2 turns"}),
              "0: only attack, critical, speed, spirit and heal_factor are raised or lowered for turns");
    EXPECT_EQ(FaultOf({"mute abilities 1 of selected enemy for 1 turn"}),
              "0: '1' is not one of the abilities 2, 3 and 4");
    EXPECT_EQ(FaultOf({"stun selected enemy for 0 turns"}), "0: an effect lasts at least 1 turn");
    // A step that is complete before its last word is still refused, so a slip in the script is
    // not silently dropped.
    EXPECT_EQ(FaultOf({"damage 10 to self twice"}), "0: 'twice' is left over at the end");
    EXPECT_EQ(FaultOf({"damage 5..2 to self"}), "0: the range '5..2' runs backwards");
    // With no steps there is none to blame, and the fault is put at index 0.
    EXPECT_EQ(FaultOf({}), "0: an ability needs at least one step");
}
