/*
 * Checks a ground shadow first as plain arithmetic, through the static functions that turn height
 * into fade and fade into alpha, and then as a component driven by world frames. The second part
 * reads the results back from the plane's transform and from the vertex colours of the mesh the
 * shadow owns.
 */
#include "presentation/characters/DropShadow.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/GraphicsTestSupport.h"
#include "engine/core/World.h"

namespace Zentor::Tidereach::Game {
namespace {

TEST(DropShadowTest, TheShadowFadesAndShrinksWithHeight) {
    struct Case {
        float Height;
        float Fade;
        std::uint8_t Alpha;  // at full timeline influence, linear curves
    };
    // Height 1 in a range of 2 gives a fade of 1 - 1/2 = 0.5, and 0.5 * 255 = 127.5 is expected as
    // 128. Heights past the range stay at 0, and one below the ground stays at 1.
    for (Case row : {Case{0.0f, 1.0f, 255}, Case{1.0f, 0.5f, 128}, Case{2.0f, 0.0f, 0}, Case{3.5f, 0.0f, 0},
                     Case{-1.0f, 1.0f, 255}}) {
        float fade = DropShadow::Fade(row.Height, 2.0f);
        EXPECT_FLOAT_EQ(fade, row.Fade) << row.Height;
        EXPECT_EQ(DropShadow::Alpha(1.0f, fade), row.Alpha) << row.Height;
        EXPECT_EQ(DropShadow::Alpha(0.0f, fade), 0) << row.Height;
    }
}

class DropShadowFrameTest : public Engine::Testing::GraphicsTest {};

TEST_F(DropShadowFrameTest, TheShadowFollowsTheFigureOnTheGroundWithItsOwnMesh) {
    Engine::World world;
    auto& figure = world.CreateObject("Figure");
    figure.GetTransform().SetPosition({2.0f, 1.0f, -3.0f});
    auto& plane = world.CreateObject("Shadow");
    auto& renderer = plane.AddComponent<Engine::MeshRenderer>();
    renderer.Shape = Engine::MeshShape::Quad;
    auto& shadow = plane.AddComponent<DropShadow>();
    shadow.model = figure;
    world.RunFrame(1.0 / 30.0, false);

    ASSERT_NE(shadow.OwnMesh(), nullptr);
    EXPECT_EQ(renderer.CustomMesh.get(), shadow.OwnMesh());
    // x and z are the figure's, while its height of 1 shows only in the scale and the alpha below.
    EXPECT_EQ(plane.GetTransform().Position(), glm::vec3(2.0f, 0.01f, -3.0f));
    EXPECT_FLOAT_EQ(plane.GetTransform().LocalScale.x, 0.5f);
    EXPECT_EQ(shadow.OwnMesh()->Vertices().front().Color.a, 128);

    shadow.SetTimelineInfluence(0.0f);
    world.RunFrame(1.0 / 30.0, false);
    EXPECT_EQ(shadow.OwnMesh()->Vertices().front().Color.a, 0);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
