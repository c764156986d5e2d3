/*
 * Runs a small table of gate state, feature name and expected text through
 * MainScreen::NotUnlockedText, which fills the locked template or falls back on the coming-soon
 * text.
 */
#include "screens/main/MainScreen.h"

#include <gtest/gtest.h>

#include "services/featuregates/FeatureGateService.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace MainScreenTestFile {

TEST(MainScreenTest, AClosedFeatureSaysWhenItOpensOrThatItIsComingSoon) {
    struct Case {
        FeatureGateState State;
        std::string Name;
        std::string Expected;
    };
    const std::string locked = "<FEATURE_NAME> unlocked at level <REQUIRED_LEVEL>!";
    const std::vector<Case> cases = {
        {FeatureGateState::Locked, "Merchant", "Merchant unlocked at level 12 345!"},
        // A name that carries the level's key gets the level too.
        {FeatureGateState::Locked, "Tier <REQUIRED_LEVEL>", "Tier 12 345 unlocked at level 12 345!"},
        {FeatureGateState::ComingSoon, "Merchant", "Coming Soon"},
    };
    for (const auto& test : cases) {
        FeatureGate gate;
        gate.Id = "Merchant";
        gate.Name = test.Name;
        // The level in the expected texts is this one, not the 3 given to the model. It has to
        // come out as "12 345", so the cases also pin the space that groups the thousands.
        gate.PlayerLevel = 12345;
        const FeatureGateModel model(gate, test.State, 3);
        EXPECT_EQ(MainScreen::NotUnlockedText(model, locked, "Coming Soon"), test.Expected) << test.Name;
    }
}

}  // namespace MainScreenTestFile
}  // namespace Zentor::Tidereach::Game
