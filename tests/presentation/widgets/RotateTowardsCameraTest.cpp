/*
 * Checks how a character's yaw is put together from a requested rotation, a look direction with a
 * power, and a timeline weight that takes control away. The setters just record what is wanted;
 * the yaw is read after a frame has run, so each check covers one update. The last test covers a
 * separate widget that spins at a steady rate.
 */
#include "presentation/widgets/RotateTowardsCamera.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "foundation/tasks/Scheduler.h"
#include "presentation/widgets/PresentationComponents.h"

namespace Zentor::Tidereach::Game {
namespace {

class RotateTowardsCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& hero = GameWorld->CreateObject("Hero");
        // At x 2 the hero looks along +x from a point at the origin. The starting yaw of 10
        // differs from the angles the tests request, so a snap back to it is recognisable.
        hero.GetTransform().LocalPosition = {2.0f, 0.0f, 0.0f};
        hero.GetTransform().SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
        Rotation = &hero.AddComponent<RotateTowardsCamera>();
    }

    void TearDown() override {
        // The world goes before the shared scheduler is cleared, so work queued while it is
        // destroyed is dropped too and cannot run in a later test.
        GameWorld.reset();
        Commons::FrameScheduler::Main().Clear();
    }

    // Runs a frame before reading, so every call also moves the world on by a thirtieth of a
    // second.
    float Yaw() {
        GameWorld->RunFrame(1.0 / 30.0, false);
        return Rotation->GetTransform().LocalEulerAngles().y;
    }

    std::unique_ptr<Engine::World> GameWorld = std::make_unique<Engine::World>();
    RotateTowardsCamera* Rotation = nullptr;
};

TEST_F(RotateTowardsCameraTest, KeepsTheYawLessWhatTimelinesTakeAway) {
    Rotation->Rotate(30.0f);
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
    Rotation->SetDisableByTimeline(0.5f);
    // Half the weight leaves half the yaw: 30 * (1 - 0.5) = 15.
    EXPECT_NEAR(Yaw(), 15.0f, 1e-3f);
    Rotation->SetDisableByTimeline(1.5f);  // weights past 1 count as 1 in the blend, but only exactly 1 snaps back
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
}

TEST_F(RotateTowardsCameraTest, AFullTimelineSnapsBackToTheRotationItWasMadeWith) {
    Rotation->Rotate(30.0f);
    // A full look direction is set as well, which alone would give 90, but the full timeline
    // weight wins and restores the 10 degrees from creation.
    Rotation->SetTimelineAffected({0.0f, 0.0f, 0.0f}, 1.0f);
    Rotation->SetDisableByTimeline(1.0f);
    EXPECT_NEAR(Yaw(), 10.0f, 1e-3f);
}

TEST_F(RotateTowardsCameraTest, TurnsTowardsALookDirectionByItsPower) {
    Rotation->Rotate(0.0f);
    // The hero stands at +x of the point, so the look direction is +x: a yaw of 90 degrees.
    Rotation->SetTimelineAffected({0.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-2f);
    Rotation->SetTimelineAffected({0.0f, 0.0f, 0.0f}, 0.5f);
    // Half the power goes halfway from the requested yaw of 0 to 90. Starting from the 90 reached
    // in the previous frame would have left it at 90.
    EXPECT_NEAR(Yaw(), 45.0f, 1e-2f);
    // Standing on the point itself leaves the rotation as it is.
    Rotation->SetTimelineAffected({2.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(Yaw(), 45.0f, 1e-2f);
}

TEST_F(RotateTowardsCameraTest, FullyDisabledLeavesTheCharacterAlone) {
    Rotation->SetFullyDisabled(true);
    Rotation->Rotate(30.0f);
    Rotation->SetDisableByTimeline(1.0f);
    EXPECT_NEAR(Yaw(), 10.0f, 1e-3f);
    // A yaw written from outside survives the next frame, which shows that the component writes
    // nothing while disabled.
    Rotation->GetTransform().SetLocalEulerAngles({0.0f, 70.0f, 0.0f});
    EXPECT_NEAR(Yaw(), 70.0f, 1e-3f);
}

TEST(RotatorTest, SpinsByItsRatePerSecondOfGameTime) {
    Engine::ComponentTypes types;
    RegisterPresentationComponents(types);
    {
        // The inner scope destroys the world before the shared scheduler is cleared below.
        Engine::World world;
        auto& wheel = world.CreateObject("Wheel");
        auto& rotator = types.Get("Rotator").Create(wheel);
        types.Get("Rotator").SetField(rotator, "_rotation", glm::vec4(0.0f, 90.0f, 0.0f, 0.0f));
        world.RunFrame(0.25, false);
        // Two frames of 0.25 seconds at 90 degrees per second add up to 45 degrees.
        world.RunFrame(0.25, false);
        EXPECT_NEAR(wheel.GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
    }
    Commons::FrameScheduler::Main().Clear();
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
