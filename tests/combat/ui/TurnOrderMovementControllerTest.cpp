/*
 * Drives the turn-order strip with turns written as letters and checks both the commands it
 * answers and the slots it ends up with. A helper owns the combatants and the controller, turns
 * letters into combatant pointers and writes commands back as text. The controller remembers its
 * slots between calls, so a case first resolves the earlier turns, then applies deaths, then
 * resolves the next turns. The remaining tests cover an engine order shorter than the strip,
 * clearing between waves and refused input.
 */
#include "combat/ui/TurnOrderMovementController.h"

#include "battle/state/CombatState.h"
#include "combat/ui/CombatantsFixture.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/math/MersenneTwister.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Slots and turns are written one letter a combatant ("ABCDA"); commands as "Exit A 0", "Move B 1>0", "Enter B 4".
struct StripCase {
    const char* Name;
    const char* Before;   // the strip as the previous turn left it
    const char* Dead;     // who has died since
    const char* Revived;  // who has come back since
    const char* Next;     // the engine's next turns
    std::vector<std::string> Commands;
};

class TurnOrderStrip {
public:
    // The number of letters only sets the number of slots; the strip starts empty. A to D join as
    // players and E to H as enemies, whatever letters are passed.
    explicit TurnOrderStrip(const std::string& letters) : Controller(static_cast<int>(letters.size())) {
        for (char letter : std::string("ABCDEFGH")) {
            People.Add(std::string(1, letter), letter < 'E' ? CombatantType::Player : CombatantType::Npc);
        }
    }

    // A repeated letter gives the same pointer again, so "ABCDA" is five turns of four combatants.
    std::vector<CombatantState*> Turns(const std::string& letters) {
        std::vector<CombatantState*> turns;
        for (char letter : letters) {
            turns.push_back(&People[std::string(1, letter)]);
        }
        return turns;
    }

    // Each call changes the controller's slots, so the commands describe the step from the
    // previous call's turns to these.
    std::vector<std::string> Resolve(const std::string& next) {
        std::vector<std::string> written;
        for (const auto& command : Controller.ResolveChanges(Turns(next))) {
            written.push_back(Write(command));
        }
        return written;
    }

    std::string Shown() const {
        std::string letters;
        for (auto* combatant : Controller.Slots()) {
            letters += combatant == nullptr ? "_" : People.NameOf(combatant);
        }
        return letters;
    }

    std::string Write(const TurnOrderMovementCommand& command) const {
        // Indexed by the command type's numeric value, so the names must stay in the order of the
        // enum.
        static const char* names[] = {"Enter", "Move", "Exit", "Die"};
        std::ostringstream text;
        text << names[static_cast<int>(command.Type)] << ' ' << People.NameOf(command.CombatantState) << ' '
             << command.CurrentIndex;
        if (command.Type == TurnOrderMovementCommandType::Move) {
            text << '>' << command.NextIndex;
        }
        return text.str();
    }

    Combatants People;
    TurnOrderMovementController Controller;
};

// Commands are expected in a fixed order: deaths, exits, moves, entries. When A dies in "ABCAB"
// and "BCBCB" follows, slots 0 and 3 die, the remaining B, C, B close up from 1, 2, 4 to 0, 1, 2,
// and C and B enter at 3 and 4. A combatant already in its right slot gets no command.
std::vector<StripCase> StripCases() {
    return {
        {"FirstTurnOfAWaveOnlyEnters",
         "",
         "",
         "",
         "ABCDA",
         {"Enter A 0", "Enter B 1", "Enter C 2", "Enter D 3", "Enter A 4"}},
        {"ActedCombatantExitsOthersSlideAndTheNextEnters",
         "ABCDA",
         "",
         "",
         "BCDAB",
         {"Exit A 0", "Move B 1>0", "Move C 2>1", "Move D 3>2", "Move A 4>3", "Enter B 4"}},
        {"ActingCombatantDiesInItsOwnTurn",
         "ABCAB",
         "A",
         "",
         "BCBCB",
         {"Die A 0", "Die A 3", "Move B 1>0", "Move C 2>1", "Move B 4>2", "Enter C 3", "Enter B 4"}},
        {"AnotherCombatantDies",
         "ABCAB",
         "C",
         "",
         "BABAB",
         {"Die C 2", "Exit A 0", "Move B 1>0", "Move A 3>1", "Move B 4>2", "Enter A 3", "Enter B 4"}},
        // A revived combatant pushes the stayers back: nobody may land on a slot that still shows a portrait.
        {"ReviveNeverMovesOntoAnOccupiedSlot", "DBDB", "", "", "BCDB", {"Exit D 0", "Move B 1>0", "Enter C 1"}},
        {"PortraitsInTheWrongSlotAfterARevivalLeave",
         "ABAB",
         "",
         "",
         "EFBA",
         {"Exit A 0", "Exit B 1", "Exit A 2", "Exit B 3", "Enter E 0", "Enter F 1", "Enter B 2", "Enter A 3"}},
    };
}

class TurnOrderMovementControllerCases : public ::testing::TestWithParam<StripCase> {};

TEST_P(TurnOrderMovementControllerCases, BringsTheStripInStepWithTheNextTurns) {
    const auto& testCase = GetParam();
    const std::string width = testCase.Next;
    TurnOrderStrip strip(width);
    // An empty strip skips this step, as zero turns would not fit the width and would be refused.
    if (*testCase.Before != '\0') {
        strip.Resolve(testCase.Before);
    }
    // Deaths come after the earlier turns are shown, so the controller meets them as a change
    // between two turns.
    for (const char* dead = testCase.Dead; *dead != '\0'; ++dead) {
        strip.People.Kill(std::string(1, *dead));
    }

    // The lists are compared in order, so a right command in the wrong place fails too.
    EXPECT_EQ(strip.Resolve(testCase.Next), testCase.Commands);
    EXPECT_EQ(strip.Shown(), testCase.Next);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Strip, TurnOrderMovementControllerCases, ::testing::ValuesIn(StripCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TurnOrderMovementController, ReadsTheNextTurnsFromTheEnginesOrderRepeatingFewCombatants) {
    TurnOrderStrip strip("ABCAB");
    Commons::MT32Random random(1);
    TurnOrderState order(random, strip.Turns("ABC"), &strip.People["A"]);

    auto commands = strip.Controller.ResolveChanges(order);

    // The strip was empty, so each of the five slots takes one command although only three
    // combatants fight.
    EXPECT_EQ(commands.size(), 5U);
    EXPECT_EQ(strip.Shown(), "ABCAB");
}

TEST(TurnOrderMovementController, ClearEmptiesTheSlotsSoTheNextWaveFliesEveryoneIn) {
    TurnOrderStrip strip("ABC");
    strip.Resolve("ABC");
    strip.Controller.Clear();

    // Without the clear, B and C would still be in the slots and would not have to enter.
    EXPECT_EQ(strip.Resolve("BCA"), (std::vector<std::string>{"Enter B 0", "Enter C 1", "Enter A 2"}));
}

TEST(TurnOrderMovementController, RefusesTurnsThatDoNotFitTheStrip) {
    TurnOrderStrip strip("ABC");
    // Two turns for three slots are refused, as are a strip with no slots and an engine order with
    // nobody in it.
    EXPECT_THROW(strip.Resolve("AB"), Commons::ArgumentException);
    EXPECT_THROW(TurnOrderMovementController(0), Commons::ArgumentOutOfRangeException);
    Commons::MT32Random random(1);
    TurnOrderState empty(random, {}, nullptr);
    EXPECT_THROW(strip.Controller.ResolveChanges(empty), Commons::ArgumentException);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
