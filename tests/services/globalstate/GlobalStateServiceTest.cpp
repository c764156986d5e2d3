/*
 * Checks that the shared state starts with empty ids and no models, and that the models for input
 * mode and combat speed raise an event for each assignment, even one that keeps the value.
 */
#include "services/globalstate/GlobalStateService.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach::Game {
namespace GlobalStateServiceTestFile {

TEST(GlobalStateServiceTest, StartsEmptyAndTheCombatSettingsNotifyEveryAssignment) {
    GlobalStateService state;
    EXPECT_TRUE(state.PlayerTeamId.IsEmpty());
    EXPECT_TRUE(state.CurrentChapterId.empty());
    EXPECT_FALSE(state.CurrentDungeonRewards);
    EXPECT_FALSE(state.AutoCombatModel);

    // The first values go in through the constructors, before anyone has subscribed, so they are
    // not among the recorded ones.
    state.AutoCombatModel = std::make_shared<AutoCombatModel>(PlayerInputMode::Manual, AiBehaviour::Normal);
    state.CombatSpeedModel = std::make_shared<CombatSpeedModel>(CombatSpeed::NORMAL);
    std::vector<PlayerInputMode> modes;
    std::vector<CombatSpeed> speeds;
    state.AutoCombatModel->InputModeChanged.Subscribe([&](auto, PlayerInputMode mode) { modes.push_back(mode); });
    state.CombatSpeedModel->CombatSpeedChanged.Subscribe([&](auto, CombatSpeed speed) { speeds.push_back(speed); });
    // Sets the mode it already has. The event still comes, so a listener can't take it as proof of
    // a change.
    state.AutoCombatModel->SetInputMode(PlayerInputMode::Manual);
    state.AutoCombatModel->SetInputMode(PlayerInputMode::Auto);
    state.CombatSpeedModel->SetSpeed(CombatSpeed::FOUR_TIMES);
    EXPECT_EQ(modes, (std::vector<PlayerInputMode>{PlayerInputMode::Manual, PlayerInputMode::Auto}));
    EXPECT_EQ(speeds, std::vector<CombatSpeed>{CombatSpeed::FOUR_TIMES});
    // The number behind the enum value is the speed factor itself, so renumbering the enum would
    // break this.
    EXPECT_EQ(static_cast<int>(state.CombatSpeedModel->Speed()), 4);
}

}  // namespace GlobalStateServiceTestFile
}  // namespace Zentor::Tidereach::Game
