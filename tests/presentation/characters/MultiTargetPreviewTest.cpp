/*
 * Grows and shrinks a character's list of preview targets past both of its limits, and checks
 * where the added targets stand and that each one has a visible dummy figure. The preview sits on
 * a locator below the character view, and the targets are placed relative to that locator.
 */
#include "presentation/characters/MultiTargetPreview.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "presentation/characters/CharacterView.h"

namespace Zentor::Tidereach::Game {
namespace {

TEST(MultiTargetPreviewTest, ACharacterGetsAtMostThreePreviewTargets) {
    Engine::World world;
    auto& root = world.CreateObject("Figure");
    auto& character = root.AddComponent<CharacterView>();
    auto& locator = world.CreateObject("TargetLocator", &root);
    locator.GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    auto& preview = locator.AddComponent<MultiTargetPreview>();

    preview.Validate();
    // Validating an empty preview already creates one target, so the three additions that follow
    // would make four without the upper limit.
    ASSERT_EQ(preview.Targets().size(), 1U);
    preview.AddTarget();
    preview.AddTarget();
    preview.AddTarget();
    ASSERT_EQ(preview.Targets().size(), 3U);
    // The added targets stand 2.5 to either side of the locator at x = 6: 6 - 2.5 = 3.5 and 6 +
    // 2.5 = 8.5.
    EXPECT_EQ(preview.Targets()[1]->GetTransform().Position(), glm::vec3(3.5f, 0.0f, 0.0f));
    EXPECT_EQ(preview.Targets()[2]->GetTransform().Position(), glm::vec3(8.5f, 0.0f, 0.0f));
    for (const auto& target : preview.Targets()) {
        auto* dummy = target->GetGameObject().FindChild("Dummy");
        ASSERT_NE(dummy, nullptr) << "each target is drawn as a stand-in figure";
        EXPECT_TRUE(dummy->GetComponent<Engine::MeshRenderer>()->IsEnabled());
    }
    static_cast<void>(character);

    preview.RemoveTarget();
    EXPECT_EQ(preview.Targets().size(), 2U);
    // Two more removals from two targets would leave none; the last one stays.
    preview.RemoveTarget();
    preview.RemoveTarget();
    EXPECT_EQ(preview.Targets().size(), 1U);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
