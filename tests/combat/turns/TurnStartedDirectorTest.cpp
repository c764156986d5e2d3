// A turn start played on the packed combat screen, over the real battle engine.
#include "combat/turns/TurnStartedDirector.h"

#include <gtest/gtest.h>

#include "combat/FiguredBattleFixture.h"
#include "combat/ui/CombatMessages.h"

namespace Zentor::Tidereach::Game::Testing {
namespace {

using Tidereach::Testing::AbilityBuilder;
using Tidereach::Testing::MakeStats;

class TurnStartedDirectorTest : public FiguredBattleFixture {};

// The battle runs to the fatal turn start first, and only then is that one turn start played on
// screen. That separates what the engine decided from what the director shows.
TEST_F(TurnStartedDirectorTest, AnActorKilledByItsTicksCountsThemDownAndDiesWithoutTakingItsTurn) {
    AbilityBuilder venom("Venom");
    Guid one = venom.Node("Targets", {venom.Value("SelectedEnemy")});
    venom.Node("DamageOverTime",
               {one, venom.Value("30"), venom.Value("None"), venom.Value("0"), venom.Value("3"), venom.Value("venom")});
    Guid poke = Battle.Add(AbilityBuilder::Strike("Poke", "1"));
    Battle.AddHero(Battle.AddCharacter("Hero", MakeStats(100, 10, 30), {Battle.Add(venom)}));
    Guid grunt = Battle.AddCharacter("Grunt", MakeStats(50, 10, 10), {poke});
    Battle.AddWave({grunt, grunt});
    Manager = Battle.Start();
    TurnOrderMovementController strip(5);
    int activeMarkers = 0;
    int turnsShown = 0;
    // The first callback is expected once and the second not at all, so the counters tell marking
    // the actor apart from showing its turn.
    TurnMarkers markers{[&](CombatantState&) { ++activeMarkers; }, [&](CombatantState&) { ++turnsShown; }};
    TurnStartedDirectorFactory factory(*Manager, nullptr, markers, strip);
    std::unique_ptr<ICombatDirector> last;
    // Each new director replaces and destroys the one before it, so after the loop only the fatal
    // turn start's director is left. The earlier ones are never executed.
    factory.SetDirectorCreated([&last](std::unique_ptr<ICombatDirector> director) { last = std::move(director); });
    int stateUpdates = 0;
    // Many turn starts pass before the end, yet one update is expected: the message comes from
    // playing a director, not from creating it.
    Hub->Subscribe<CombatantStateUpdateMessage>([&](const CombatantStateUpdateMessage&) { ++stateUpdates; });

    Manager->StartTurn();
    GiveFigures();
    ActOnFirstFoe(*Manager);  // grunt 0 is poisoned for 30 a turn
    CombatState& state = *Manager->State();
    CombatantState& victim = Tidereach::Testing::Enemy(state, 0);
    for (int turn = 0; turn < 5 && IsAlive(victim); ++turn) {
        Manager->StartTurn();
        if (IsAlive(*state.CurrentTurnOrder->CurrentCombatant)) {
            ActOnFirstFoe(*Manager);
        }
    }
    ASSERT_FALSE(IsAlive(victim));
    ASSERT_NE(last, nullptr);
    // The director of the first tick was never played, so the bar is put by hand at 50 - 30 = 20.
    // The second tick then has 20 to count down to 0.
    FigureOfEnemy(0).SetHealth(20.0, false);  // as the bar stood after the first tick

    // The director has to stay in last until the task has run to its end, since the task is its
    // work in progress.
    auto task = last->ExecuteAsync();
    RunToEnd(task);
    EXPECT_FLOAT_EQ(Bar(0), 0.0f);
    EXPECT_EQ(State(0), "Death");
    EXPECT_EQ(activeMarkers, 1);
    EXPECT_EQ(turnsShown, 0) << "a combatant that died of its ticks takes no turn";
    EXPECT_EQ(stateUpdates, 1) << "the state is refreshed on every turn start";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
