/*
 * Drives a CombatManager through turns by hand and compares the events it raises, in order, with
 * an expected sentence. EventLog subscribes to the manager and hands over the names gathered since
 * it was last read, so a check covers just the steps before it. The usual cycle is StartTurn, then
 * one Execute, then StartTurn again; the tests also cover calls out of that order, a turn that
 * ends without an action, and initialisation that waits for a scheduler.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "foundation/tasks/Scheduler.h"

namespace Zentor::Tidereach::Testing {
namespace {

struct EventLog {
    std::vector<std::string> Names;

    // The handlers keep a pointer to this log, so it must stay where it is and live for as long as
    // the manager may raise events. Events raised before this call are not recorded.
    void Listen(CombatManager& manager) {
        auto record = [this](const char* name) {
            return [this, name](CombatManager&, const CombatEventArgs&) { Names.emplace_back(name); };
        };
        manager.WaveStarted.Subscribe(record("WaveStarted"));
        manager.TurnStarted.Subscribe(record("TurnStarted"));
        manager.TurnCompleted.Subscribe(record("TurnCompleted"));
        manager.WaveCompleted.Subscribe(record("WaveCompleted"));
        manager.CombatCompleted.Subscribe(record("CombatCompleted"));
        manager.PlayerTeamDead.Subscribe(record("PlayerTeamDead"));
        manager.AbilityExecuting.Subscribe(record("AbilityExecuting"));
        manager.AbilityExecuted.Subscribe(record("AbilityExecuted"));
    }
    // Joins the names with single spaces and empties the log, so a second call straight after
    // returns an empty string.
    std::string Take() {
        std::string joined;
        for (const auto& name : Names) {
            joined += (joined.empty() ? "" : " ") + name;
        }
        Names.clear();
        return joined;
    }
};

class CombatManagerTest : public ::testing::Test {
protected:
    World world;
    // Declared after world because its initialiser adds the ability to it; members are initialised
    // in declaration order.
    Guid strike = world.Add(AbilityBuilder::Strike("Strike", "30"));
};

// In each wave the opening strike takes the grunt from 40 to 35, the hero's first hit to 5 and the
// second kills it. In between, the grunt hits the hero once for 30, so the hero stands at 70 after
// the first wave.
TEST_F(CombatManagerTest, OneActionATurnWithOneEndEventByPriority) {
    Guid landing = world.Add(AbilityBuilder::Strike("Opening", "5", "AllEnemies"));
    world.AddHero(world.AddCharacter("Hero", MakeStats(100, 10, 20), {strike}, landing));
    Guid grunt = world.AddCharacter("Grunt", MakeStats(40, 10, 10), {strike});
    world.AddWave({grunt});
    world.AddWave({grunt});
    auto manager = world.Start();
    EventLog log;
    log.Listen(*manager);
    CombatState& state = *manager->State();

    manager->StartTurn();
    // The landing ability runs on its own between WaveStarted and TurnStarted, and raises the same
    // two ability events as a chosen action.
    EXPECT_EQ(log.Take(), "WaveStarted AbilityExecuting AbilityExecuted TurnStarted");
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(35));
    manager->Execute(Use(Player(state, 0), 0, nullptr, &Enemy(state, 0)));
    EXPECT_EQ(log.Take(), "AbilityExecuting AbilityExecuted TurnCompleted");
    manager->StartTurn();
    manager->Execute(Use(Enemy(state, 0), 0, nullptr, &Player(state, 0)));
    EXPECT_EQ(Health(Player(state, 0)), Fp(70));
    manager->StartTurn();
    manager->Execute(Use(Player(state, 0), 0, nullptr, &Enemy(state, 0)));
    // The killing action raises WaveCompleted in place of TurnCompleted: an action is closed by a
    // single end event, the weightiest that applies.
    EXPECT_EQ(log.Take(),
              "TurnStarted AbilityExecuting AbilityExecuted TurnCompleted TurnStarted AbilityExecuting "
              "AbilityExecuted WaveCompleted");
    // After a completed wave, the same StartTurn call moves on to the next wave, landing strike
    // included.
    manager->StartTurn();
    EXPECT_EQ(state.Dungeon->CurrentWaveIndex, 1);
    EXPECT_EQ(log.Take(), "WaveStarted AbilityExecuting AbilityExecuted TurnStarted");
    manager->Execute(Use(Player(state, 0), 0, nullptr, &Enemy(state, 0)));
    manager->StartTurn();
    manager->Execute(Use(Enemy(state, 0), 0, nullptr, &Player(state, 0)));
    manager->StartTurn();
    manager->Execute(Use(Player(state, 0), 0, nullptr, &Enemy(state, 0)));
    EXPECT_TRUE(log.Take().ends_with("CombatCompleted"));
    // Three chosen actions in each of two waves. The two landing strikes raised events but are not
    // in this log.
    EXPECT_EQ(GetCombatActions(state).size(), 6U);
    EXPECT_EQ(EvaluateRating(state), 3);
    EXPECT_THROW(manager->StartTurn(), Commons::InvalidOperationException);
}

TEST_F(CombatManagerTest, InitialisationAndOrderErrors) {
    world.AddHero(world.AddCharacter("Hero", MakeStats(100), {strike}));
    world.AddWave({world.AddCharacter("Grunt", MakeStats(40), {strike})});
    auto manager = world.Start();
    // World::Start has already initialised this manager, and a second state is refused. The fresh
    // one below has no state at all, so neither a turn nor a wave can start.
    EXPECT_THROW(manager->Initialize(manager->State()), Commons::InvalidOperationException);
    CombatManager fresh(nullptr);
    EXPECT_THROW(fresh.StartTurn(), Commons::InvalidOperationException);
    EXPECT_THROW(fresh.StartWave(), Commons::InvalidOperationException);
    manager->StartTurn();
    // The turn begun on the line above is still open, and a second can't start over it.
    EXPECT_THROW(manager->Controller().StartTurn(), Commons::InvalidOperationException);
    CombatAction unknown{Commons::AsGuid("nothing"), std::nullopt};
    EXPECT_THROW(manager->Execute(unknown), Commons::ArgumentException);
    EXPECT_TRUE(GetCombatActions(*manager->State()).empty());  // a failed action is not logged
}

// The strike of 500 hits both sides, so the hero with 50 health falls together with the grunt.
// PlayerTeamDead outranks the other end events: neither WaveCompleted nor CombatCompleted is
// raised, although no enemy is left.
TEST_F(CombatManagerTest, PlayersDyingWithTheLastEnemyHaveLost) {
    Guid both = world.Add(AbilityBuilder::Strike("Cataclysm", "500", "All"));
    world.AddHero(world.AddCharacter("Hero", MakeStats(50, 10, 20), {both}));
    world.AddWave({world.AddCharacter("Grunt", MakeStats(40), {strike})});
    auto manager = world.Start();
    EventLog log;
    log.Listen(*manager);
    manager->StartTurn();
    manager->Execute(Use(Player(*manager->State(), 0), 0));
    EXPECT_EQ(log.Take(), "WaveStarted TurnStarted AbilityExecuting AbilityExecuted PlayerTeamDead");
}

TEST_F(CombatManagerTest, StunnedTurnEndsByItselfAndStillStepsCooldowns) {
    AbilityBuilder stun("Stun");
    Guid targets = stun.Node("Targets", {stun.Value("SelectedEnemy")});
    stun.Node("ModifyExhaustionOverTime", {targets, stun.Value("Stunned"), stun.Value("1"), stun.Value("stun")});
    Guid stunId = world.Add(stun);
    // Slow starts with a cooldown of 2, which gives the stunned turn something to count down: it
    // stands at 1 afterwards.
    Guid slow = world.Add(AbilityBuilder::Strike("Slow", "1").Cooldown(2, 1));
    world.AddHero(world.AddCharacter("Hero", MakeStats(100, 10, 20), {stunId}));
    world.AddWave({world.AddCharacter("Grunt", MakeStats(40, 10, 10), {slow})});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    EventLog log;
    manager->StartTurn();
    manager->Execute(Use(Player(state, 0), 0, nullptr, &Enemy(state, 0)));
    EXPECT_TRUE(IsStunned(Enemy(state, 0)));
    // Listening starts only now, so that the hero's own turn stays out of the log.
    log.Listen(*manager);
    manager->StartTurn();
    EXPECT_EQ(log.Take(), "TurnStarted TurnCompleted");
    EXPECT_FALSE(manager->Controller().TurnInProcess());
    EXPECT_FALSE(IsStunned(Enemy(state, 0)));
    EXPECT_EQ(Enemy(state, 0).ActiveAbilities[0]->CurrentCooldown, 1);
}

TEST_F(CombatManagerTest, InitializeAsyncRunsOnTheCallersScheduler) {
    world.AddHero(world.AddCharacter("Hero", MakeStats(100), {strike}));
    world.AddWave({world.AddCharacter("Grunt", MakeStats(40), {strike})});
    world.Start();  // stores the dungeon
    // SetCurrent returns the scheduler it replaces, which is kept to be put back at the end;
    // otherwise the frame scheduler would stay current after this test.
    Commons::Scheduler* previous = Commons::Scheduler::SetCurrent(&Commons::FrameScheduler::Main());
    auto factory = std::make_shared<CombatStateFactory>(world.Teams, world.Dungeons, world.Characters, world.Abilities,
                                                        &world.Scripted);
    CombatManager manager(factory);
    CombatContext context;
    context.DungeonId = "test-dungeon";
    context.PlayerTeamId = Commons::AsGuid("team");
    auto task = manager.InitializeAsync(context);
    // Nothing has run yet: the work waits in the frame scheduler until RunPending, and only then
    // does the manager have a state.
    EXPECT_FALSE(manager.State());
    Commons::FrameScheduler::Main().RunPending();
    EXPECT_TRUE(manager.State());
    EXPECT_EQ(task.Get(), manager.State());
    Commons::Scheduler::SetCurrent(previous);
}

}  // namespace
}  // namespace Zentor::Tidereach::Testing
