/*
 * Checks which combatants a tap may select and how selections are repaired, for one selection on
 * each side of the battle. The input mode of the model picks the strategy: manual play replaces an
 * invalid selection, auto-play treats it as a preference that can be toggled off. Taps go in
 * through TrySet and are reported by TargetChanged, whereas Validate corrects silently. With an
 * action gate set, taps and mode switches are held back until the running action ends.
 */
#include "combat/targets/CombatTargets.h"

#include "combat/CombatFixture.h"
#include "combat/scene/CombatActionGate.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

class CombatTargetsTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        MakeBattle();
        Manager->StartTurn();  // the first wave is in process from here on
        Targets = std::make_shared<CombatTargets>(AutoModel);
        Targets->Initialize(Manager->State());
        // Records each report in order, so tests can tell a refused tap, which adds nothing, from
        // an accepted one.
        Targets->TargetChanged.Subscribe([this](CombatantState* target) { Changes.push_back(target); });
    }

    std::shared_ptr<CombatTargets> Targets;
    std::vector<CombatantState*> Changes;
};

TEST_F(CombatTargetsTest, ManualTapsSelectOnlyWhatMayBeTargeted) {
    // Two different reasons for refusal: this hero is dead, while the grunt below is alive but
    // barred by its constraint.
    Kill(Hero(1));
    Constrain(Grunt(1), TargetConstraint::MustNotBeTargeted);
    Targets->TrySet(Hero(1));
    Targets->TrySet(Grunt(1));
    EXPECT_EQ(Targets->Player(), nullptr);
    EXPECT_EQ(Targets->Npc(), nullptr);
    EXPECT_TRUE(Changes.empty());

    Targets->TrySet(Grunt(0));
    Targets->TrySet(Grunt(0));  // tapping the selected one again keeps it
    Targets->TrySet(Hero(0));
    EXPECT_EQ(Targets->Npc(), &Grunt(0));
    EXPECT_EQ(Targets->Player(), &Hero(0));
    // The repeated tap changes nothing but is still reported, hence Grunt(0) twice.
    EXPECT_EQ(Changes, (std::vector<CombatantState*>{&Grunt(0), &Grunt(0), &Hero(0)}));
}

TEST_F(CombatTargetsTest, ManualValidateRepairsToTheFirstLivingTargetable) {
    Targets->Validate();  // nothing selected yet: the first of each side
    EXPECT_EQ(Targets->Player(), &Hero(0));
    EXPECT_EQ(Targets->Npc(), &Grunt(0));

    Kill(Grunt(0));
    Kill(Hero(0));
    Targets->Validate();
    EXPECT_EQ(Targets->Npc(), &Grunt(1));
    EXPECT_EQ(Targets->Player(), &Hero(1));

    // With both grunts dead there is nobody to fall back on, so the selection becomes null instead
    // of keeping a dead one.
    Kill(Grunt(1));
    Targets->Validate();
    EXPECT_EQ(Targets->Npc(), nullptr);
    EXPECT_TRUE(Changes.empty()) << "a repair raises nothing";
}

TEST_F(CombatTargetsTest, ManualValidateLeavesAnEnemyThatTauntOrStealthHides) {
    Targets->TrySet(Grunt(1));
    // Forcing Grunt(0) to be the target makes the living Grunt(1) an invalid choice, so manual
    // validation has to move the selection.
    Constrain(Grunt(0), TargetConstraint::MustBeTargeted);
    Targets->Validate();
    EXPECT_EQ(Targets->Npc(), &Grunt(0));
}

TEST_F(CombatTargetsTest, AutoTapsToggleAndValidateOnlyDropsTheDead) {
    AutoModel->SetInputMode(PlayerInputMode::Auto);
    Targets->TrySet(Grunt(0));
    // In auto-play the second tap clears the selection. The report still carries the tapped grunt
    // and not null, so a listener must read Npc() to learn the result.
    Targets->TrySet(Grunt(0));
    EXPECT_EQ(Targets->Npc(), nullptr);
    EXPECT_EQ(Changes, (std::vector<CombatantState*>{&Grunt(0), &Grunt(0)}));

    Targets->TrySet(Grunt(1));
    Targets->TrySet(Hero(0));
    Constrain(Grunt(0), TargetConstraint::MustBeTargeted);  // the selected grunt is alive but no longer targetable
    Targets->Validate();
    EXPECT_EQ(Targets->Npc(), &Grunt(1));
    // Hero(1) is still alive and could be chosen, so the null below proves that no replacement is
    // looked for.
    Kill(Hero(0));
    Targets->Validate();
    EXPECT_EQ(Targets->Player(), nullptr) << "a dead preference is dropped, not replaced";
}

TEST_F(CombatTargetsTest, SwitchingModesKeepsTheSelectionsAndReportsBothStrategies) {
    Targets->TrySet(Grunt(1));
    std::vector<bool> seen;
    Targets->TargetingStrategyChanged.Subscribe(
        [&seen](const ICombatTargetingStrategy* previous, const ICombatTargetingStrategy* current) {
            seen.push_back(previous->IsAutomatic());
            seen.push_back(current->IsAutomatic());
        });
    AutoModel->SetInputMode(PlayerInputMode::Auto);
    AutoModel->SetInputMode(PlayerInputMode::Manual);
    // Two entries per switch, previous before current: manual to auto gives false, true, and the
    // way back gives true, false.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(Targets->Npc(), &Grunt(1));
    // 7 matches no input mode, and such a value must be rejected with an exception.
    EXPECT_THROW(AutoModel->SetInputMode(static_cast<PlayerInputMode>(7)), Commons::ArgumentOutOfRangeException);
}

TEST_F(CombatTargetsTest, TapsAndModeSwitchesDuringAnActionWaitForItToReturn) {
    CombatActionGate gate;
    Targets->SetActionGate(&gate);
    gate.BeginExecution();
    Targets->TrySet(Grunt(0));
    Targets->TrySet(Grunt(1));
    AutoModel->SetInputMode(PlayerInputMode::Auto);
    EXPECT_FALSE(Targets->TargetingStrategy().IsAutomatic());
    EXPECT_TRUE(Changes.empty());
    Kill(Grunt(1));  // the action's outcome: a tap on this one is judged afterwards
    // Ending the action applies what was held back, before the call returns. The tap on Grunt(0)
    // is accepted; the one on Grunt(1) is judged against the state as it is now and refused,
    // because that grunt has died. That leaves one report and Grunt(0) selected.
    gate.EndExecution();
    EXPECT_EQ(Targets->Npc(), &Grunt(0));
    EXPECT_EQ(Changes, (std::vector<CombatantState*>{&Grunt(0)}));
    EXPECT_TRUE(Targets->TargetingStrategy().IsAutomatic());
}

TEST_F(CombatTargetsTest, TerminateStopsFollowingTheModel) {
    Targets->Terminate();
    AutoModel->SetInputMode(PlayerInputMode::Auto);
    EXPECT_FALSE(Targets->TargetingStrategy().IsAutomatic());
    // The model lives longer than a battle, so a subscription left behind would keep reaching
    // targets that are finished.
    EXPECT_EQ(AutoModel->InputModeChanged.Count(), 0U);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
