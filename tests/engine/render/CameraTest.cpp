/*
 * Checks how the camera converts between world space and a 1280 by 720 screen, and the rays used
 * for picking. Points are projected and compared with known pixels, or projected and brought back
 * to where they started. A ray is then intersected with a floor plane as a pointer pick would do.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace Zentor::Engine {
namespace {

constexpr glm::ivec2 Screen{1280, 720};

TEST(CameraTest, LeftHandedYUpSpaceMapsOntoTheScreen) {
    Camera camera;
    // An unturned camera looks along +z, so from here the origin is 10 units ahead and lands in
    // the middle of the screen.
    camera.Position = {0.0f, 0.0f, -10.0f};
    glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0}, Screen);
    EXPECT_NEAR(centre.x, 640.0f, 0.01f);
    EXPECT_NEAR(centre.y, 360.0f, 0.01f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f) << "z is the distance in front";
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}, Screen).x, 640.0f) << "+x is right";
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 0}, Screen).y, 360.0f) << "+y is up";
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}, Screen).z, 0.0f) << "behind the camera";
}

TEST(CameraTest, ScreenRaysAndPointsRoundTrip) {
    for (bool orthographic : {false, true}) {
        Camera camera;
        camera.Orthographic = orthographic;
        camera.Position = {3.0f, 4.0f, -6.0f};
        camera.LookAt({0.0f, 1.0f, 2.0f});
        // This viewport covers pixels 320 to 960 across, so both conversions must include its
        // offset and width or the point does not come back.
        camera.Viewport = {0.25f, 0.0f, 0.5f, 1.0f};
        const glm::vec3 world(1.0f, 0.5f, 3.0f);
        glm::vec3 screen = camera.WorldToScreenPoint(world, Screen);
        glm::vec3 back = camera.ScreenToWorldPoint(screen, Screen);
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f) << (orthographic ? "orthographic" : "perspective");
        Ray ray = camera.ScreenPointToRay(glm::vec2(screen), Screen);
        glm::vec3 toWorld = world - ray.Origin;
        // The cross product vanishes only if the point lies on the ray's line; the positive dot
        // product below puts it ahead of the origin, not behind.
        EXPECT_NEAR(glm::length(glm::cross(toWorld, ray.Direction)), 0.0f, 1e-3f) << "the ray passes through it";
        EXPECT_GT(glm::dot(toWorld, ray.Direction), 0.0f);
    }
}

TEST(CameraTest, PickingRayHitsTheFloorUnderThePointer) {
    Camera camera;
    camera.Position = {0.0f, 5.0f, -5.0f};
    camera.LookAt({0.0f, 0.0f, 0.0f});
    // The middle pixel looks straight at the LookAt target, so the hit must be the origin.
    Ray ray = camera.ScreenPointToRay({640.0f, 360.0f}, Screen);
    auto distance = ray.IntersectPlane({0, 0, 0}, {0, 1, 0});
    ASSERT_TRUE(distance.has_value());
    EXPECT_NEAR(glm::length(ray.At(*distance)), 0.0f, 1e-3f);
    Ray upwards{{0, 1, 0}, {0, 1, 0}};
    EXPECT_FALSE(upwards.IntersectPlane({0, 0, 0}, {0, 1, 0}).has_value()) << "the floor is behind it";
    EXPECT_TRUE(camera.SeesLayer(31));
    // Layer 32 needs a check of its own: shifting a 32-bit value by 32 is undefined in C++.
    EXPECT_FALSE(camera.SeesLayer(32));
}

}  // namespace
}  // namespace Zentor::Engine
