// The tutorial's hook on an ability button: it fires once, at the next press, and a hook set while it runs waits for
// the press after.
#include "combat/ui/CombatUiFixture.h"
#include "services/tutorial/FtueAbilityButton.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using AbilityButtonTest = CombatUiFixture;

TEST_F(AbilityButtonTest, AHookSetFromInsideTheHookWaitsForTheNextPress) {
    auto& screen = OpenScreen();
    auto& hero = People.Add("ishbel", CombatantType::Player, 390, {{0, 0, false}});
    screen.SetCombatantInfo(hero);
    Driver->Step();
    auto& button = *screen.Abilities()->Buttons().front();
    button.GetGameObject().Tag = "FtueAbility1";
    ASSERT_EQ(IFtueAbilityButton::FindWithTag(*GameWorld, "FtueAbility1"), &button);

    std::vector<std::string> fired;
    button.SetupWaitForClick([&] {
        fired.emplace_back("first");
        button.SetupWaitForClick([&] { fired.emplace_back("second"); });
    });
    Driver->Tap("Ability1");
    EXPECT_EQ(fired, std::vector<std::string>{"first"}) << "the hook set inside the first is still waiting";
    Driver->Tap("Ability1");
    Driver->Tap("Ability1");
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
