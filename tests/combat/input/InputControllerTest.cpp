// The action of the current combatant: the AI for enemies, the AI bent towards the player's selection in auto-play,
// the player's tap in manual play, and a switch to auto-play ending a pending tap-wait.
#include "combat/input/InputController.h"

#include "combat/CombatFixture.h"
#include "combat/targets/CombatTargets.h"
#include "combat/ui/CombatMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Asks an InputController for the current combatant's action and checks who answers: the AI, the
// AI with the player's target put in, or a tap. SetUp starts a battle on a hero's turn and gives
// it a target selection that shares the auto-play model with the controller. WaitForInputAsync
// hands back a task; Pump runs the frame scheduler so that the wait can move on, and taps arrive
// as messages over Hub. Several tests count the listeners on InputModeChanged, which shows whether
// a finished or cancelled wait still hangs on the model.
class InputControllerTest : public CombatFixture {
protected:
    // The turn is started before the selection is initialised, so the targets see a state that
    // already has a current combatant.
    void SetUp() override {
        CombatFixture::SetUp();
        MakeBattle();
        Manager->StartTurn();  // the striker's turn: the fastest hero
        Targets = std::make_shared<CombatTargets>(AutoModel);
        Targets->Initialize(Manager->State());
    }
    // The controller goes before the targets it uses. What both have queued is then run off while
    // the battle still exists, since the base fixture takes that down last. Tests that made no
    // controller, or dropped theirs, leave Input null.
    void TearDown() override {
        if (Input) {
            Input->Terminate();
        }
        Targets->Terminate();
        Commons::FrameScheduler::Main().RunPending();
        CombatFixture::TearDown();
    }
    // Replaces any earlier controller, so a reference returned before is dangling after the next
    // call.
    InputController& MakeInput() {
        Input = std::make_unique<InputController>(AutoModel, Manager->State(), Targets);
        return *Input;
    }
    /// Plays AI turns until an enemy has the turn.
    void UntilEnemyTurn() {
        // Heroes' turns are decided by the AI directly, past the controller, so no wait or watcher
        // is created on the way.
        AiInputStrategy ai;
        while (State().CurrentTurnOrder->CurrentCombatant->Type != CombatantType::Npc) {
            Manager->Execute(ai.Execute(State()));
            Manager->StartTurn();
        }
    }
    CombatantState& Current() const { return *State().CurrentTurnOrder->CurrentCombatant; }
    // The ally comes first and the enemy second, and the expectations below read the pair in that
    // order.
    static CombatAction Action(const Guid& ability, const CombatantState& ally, const CombatantState& enemy) {
        return CombatAction{ability, std::vector<Guid>{ally.Id(), enemy.Id()}};
    }

    std::shared_ptr<CombatTargets> Targets;
    std::unique_ptr<InputController> Input;
};

TEST_F(InputControllerTest, AutoPlayReplacesOnlyTheTargetOnTheSideTheAbilityAimsAt) {
    AutoModel->SetInputMode(PlayerInputMode::Auto);
    PlayerAutoInputHandler handler(Targets);
    struct Case {
        const char* Name;
        bool Mend;             // a Buff; otherwise the Debuff strike
        int SelectedHero;      // -1: none
        int SelectedGrunt;     // -1: none
        bool StealthSelected;  // the selected grunt hides in stealth
        int ExpectedHero;
        int ExpectedGrunt;
    };
    // Every action starts out as Hero(0) and Grunt(0). With Hero(1) and Grunt(1) selected, a
    // strike becomes Hero(0) and Grunt(1), and a mend becomes Hero(1) and Grunt(0): the selection
    // on the side not aimed at is ignored.
    const std::vector<Case> cases = {
        {"strike at the selected enemy", false, 1, 1, false, 0, 1},
        {"mend the selected ally", true, 1, 1, false, 1, 0},
        {"no enemy selected", false, 1, -1, false, 0, 0},
        {"the selected enemy is untargetable now", false, -1, 1, true, 0, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // Set in every round, None included, because the battle is shared by all cases. It comes
        // before the selection, so the last case picks a grunt that is already untargetable and
        // must end up with Grunt(0).
        Constrain(Grunt(1), test.StealthSelected ? TargetConstraint::MustNotBeTargeted : TargetConstraint::None);
        Targets->Validate();
        // A selection left from the round before would turn the next tap around: the first two
        // cases both tap Hero(1), and the second tap would clear it. The loop's list holds both
        // pointers as they were before anything is cleared.
        for (CombatantState* selected : {Targets->Player(), Targets->Npc()}) {
            if (selected) {
                Targets->TrySet(*selected);  // a second tap clears an auto-play selection
            }
        }
        if (test.SelectedHero >= 0) {
            Targets->TrySet(Hero(static_cast<size_t>(test.SelectedHero)));
        }
        if (test.SelectedGrunt >= 0) {
            Targets->Set(Grunt(static_cast<size_t>(test.SelectedGrunt)));
        }
        auto action = Action(test.Mend ? MendId : StrikeId, Hero(0), Grunt(0));
        handler.TryOverrideTargets(State(), Current(), action);
        EXPECT_EQ(*action.SelectedCombatantIds,
                  (std::vector<Guid>{Hero(static_cast<size_t>(test.ExpectedHero)).Id(),
                                     Grunt(static_cast<size_t>(test.ExpectedGrunt)).Id()}));
    }
    handler.Terminate();
}

// The answer must be there without any pumping. The comparison with a second AI works because
// waiting only decides: nothing is executed, so both look at the same state.
TEST_F(InputControllerTest, AutoPlayOfAHeroAnswersAtOnceWithTheBehaviourTheModelHolds) {
    AutoModel->SetInputMode(PlayerInputMode::Auto);
    AutoModel->SetAutoAiBehaviour(AiBehaviour::Defensive);
    Targets->Set(Grunt(1));
    auto wait = MakeInput().WaitForInputAsync();
    ASSERT_TRUE(wait.IsCompleted());
    auto action = wait.Get();
    AiInputStrategy defensive;
    defensive.Behaviour = AiBehaviour::Defensive;
    EXPECT_EQ(action.AbilityId, defensive.Execute(State()).AbilityId);
    ASSERT_TRUE(action.SelectedCombatantIds);
    // The last id is the enemy's, so this shows the player's selection in the AI's own choice.
    EXPECT_EQ(action.SelectedCombatantIds->back(), Grunt(1).Id());
}

TEST_F(InputControllerTest, AnEnemyTurnInManualPlayIsTheAisAndLeavesNoWatcher) {
    UntilEnemyTurn();
    // Counted before the controller exists, so its own subscription is the one extra listener. In
    // the next test the count is taken afterwards, and there the extra one belongs to the wait.
    const auto listeners = AutoModel->InputModeChanged.Count();
    auto wait = MakeInput().WaitForInputAsync();
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Get(), AiInputStrategy().Execute(State()));
    EXPECT_EQ(AutoModel->InputModeChanged.Count(), listeners + 1) << "only the controller's own subscription";
}

TEST_F(InputControllerTest, SwitchingToAutoWhileATapIsAwaitedAnswersWithTheAi) {
    auto& input = MakeInput();
    const auto listeners = AutoModel->InputModeChanged.Count();
    auto wait = input.WaitForInputAsync();
    // Pumping a task that is already complete gives queued work its turn without waiting for an
    // answer, so the wait gets as far as listening.
    Pump(Commons::CompletedTask());
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_EQ(AutoModel->InputModeChanged.Count(), listeners + 1) << "the mode watcher";

    AutoModel->SetInputMode(PlayerInputMode::Auto);
    Pump(wait);
    auto action = wait.Get();
    EXPECT_EQ(action.AbilityId, AiInputStrategy().Execute(State()).AbilityId);
    EXPECT_EQ(AutoModel->InputModeChanged.Count(), listeners) << "the watcher has stopped listening";
}

TEST_F(InputControllerTest, TerminateEndsAPendingWaitForGood) {
    auto& input = MakeInput();
    auto wait = input.WaitForInputAsync();
    Pump(Commons::CompletedTask());
    input.Terminate();
    Pump(wait);
    EXPECT_TRUE(wait.IsCanceled());
    // An absolute count: the controller's subscription and the wait's watcher must both be gone,
    // not just one of them.
    EXPECT_EQ(AutoModel->InputModeChanged.Count(), 1U) << "only the targets still follow the model";
    AutoModel->SetInputMode(PlayerInputMode::Auto);  // the next battle's switch reaches nothing of this one
    Commons::FrameScheduler::Main().RunPending();
    EXPECT_TRUE(wait.IsCanceled());
}

TEST_F(InputControllerTest, AWaitCutShortByTheGameEndingLeavesNothingBehind) {
    // The game is shut down during a hero's turn in manual play, and what it had queued never runs.
    for (const bool switchedToAuto : {false, true}) {
        SCOPED_TRACE(switchedToAuto ? "a switch to auto-play at the same moment" : "while the tap is awaited");
        AutoModel->SetInputMode(PlayerInputMode::Manual);
        auto wait = MakeInput().WaitForInputAsync();
        Pump(Commons::CompletedTask());
        ASSERT_FALSE(wait.IsCompleted());
        if (switchedToAuto) {
            // Nothing is pumped after the switch, so an answer by the AI may be due but has not
            // run. The wait must then end cancelled, not answered.
            AutoModel->SetInputMode(PlayerInputMode::Auto);
        }
        // Destroyed without Terminate, and the queue is thrown away instead of run: cancelling the
        // wait must not depend on work that is still scheduled.
        Input.reset();
        Commons::FrameScheduler::Main().Clear();
        EXPECT_TRUE(wait.IsCanceled());
        EXPECT_FALSE(Commons::FrameScheduler::Main().HasPending());
    }
}

TEST_F(InputControllerTest, AManualTapUsesThatAbilityOnTheSelectedAllyAndEnemy) {
    auto& input = MakeInput();
    Hub->Publish(AbilityButtonClickedMessage(0));  // before the wait: not an answer
    auto wait = input.WaitForInputAsync();
    Pump(Commons::CompletedTask());
    EXPECT_FALSE(wait.IsCompleted());
    Targets->TrySet(Hero(1));
    Targets->TrySet(Grunt(1));
    Hub->Publish(AbilityButtonClickedMessage(7));  // no such ability: the wait goes on
    Hub->Publish(AbilityButtonClickedMessage(1));
    Pump(wait);
    // Unlike auto-play, a tap uses both selected combatants whichever side the ability aims at.
    EXPECT_EQ(wait.Get(), (CombatAction{MendId, std::vector<Guid>{Hero(1).Id(), Grunt(1).Id()}}));

    auto next = input.WaitForInputAsync();  // a switch after the answer reaches nothing of it
    AutoModel->SetInputMode(PlayerInputMode::Auto);
    Pump(next);
    // A tap that comes after the AI has answered must not change the result read below.
    Hub->Publish(AbilityButtonClickedMessage(0));
    EXPECT_EQ(next.Get().AbilityId, AiInputStrategy().Execute(State()).AbilityId);
}

TEST_F(InputControllerTest, ModesOutsideTheTwoAreRefused) {
    EXPECT_THROW(MakeInput().SetMode(static_cast<PlayerInputMode>(3)), Commons::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
