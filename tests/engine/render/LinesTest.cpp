/*
 * Checks the meshes built for ribbons, trails and particles, which are laid out on the CPU to face
 * the camera. Each test builds from a few points and measures the vertices. Ribbons and trails
 * hold two vertices per point, so point n owns vertices 2n and 2n + 1; particles hold four each.
 */
#include "engine/render/Lines.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace Zentor::Engine {
namespace {

TEST(LinesTest, RibbonsTurnTheirFaceToTheCamera) {
    const LinePoint points[] = {{{0, 0, 0}, 0.2f}, {{1, 0, 0}, 0.2f}, {{2, 0, 0}, 0.4f}};
    Mesh mesh;
    // Three points give 3 * 2 = 6 vertices, and the two stretches between them take two triangles
    // each, 4 in all.
    BuildRibbon(points, {1.0f, 0.0f, -5.0f}, mesh);
    ASSERT_EQ(mesh.Vertices().size(), 6u);
    EXPECT_EQ(mesh.TriangleCount(), 4u);
    mesh.Validate();
    for (std::size_t pair = 0; pair < 3; ++pair) {
        // The ribbon runs along x and is seen along z, so its width has to lie along y.
        glm::vec3 across = mesh.Vertices()[pair * 2 + 1].Position - mesh.Vertices()[pair * 2].Position;
        EXPECT_NEAR(std::abs(across.y), points[pair].Width, 1e-5f) << "spread across the view, not along z";
        EXPECT_NEAR(across.z, 0.0f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(mesh.Vertices()[4].TexCoord.x, 1.0f) << "u runs along the length";
    // The mesh still holds the previous ribbon, so building must empty it even when there is
    // nothing to draw.
    BuildRibbon(std::span<const LinePoint>(points, 1), {0, 0, -5}, mesh);
    EXPECT_TRUE(mesh.Vertices().empty()) << "one point draws nothing";
}

TEST(LinesTest, TrailsThinAndFadeWithAgeAndForgetOldPoints) {
    Trail trail;
    trail.Lifetime = 1.0;
    trail.MinimumDistance = 0.1f;
    trail.StartWidth = 1.0f;
    trail.EndWidth = 0.0f;
    trail.AddPoint({0, 0, 0}, 0.0);
    trail.AddPoint({0.01f, 0, 0}, 0.1);  // too close to count
    trail.AddPoint({1, 0, 0}, 0.5);
    trail.AddPoint({2, 0, 0}, 1.0);
    EXPECT_EQ(trail.PointCount(), 3u);
    Mesh mesh;
    // At time 1.0 the three kept points are 1.0, 0.5 and 0.0 old. With a lifetime of 1 their
    // widths go from the end width to the start width: 0, 0.5 and 1.
    trail.Build({1, 0, -5}, 1.0, mesh);
    auto width = [&](std::size_t point) {
        return glm::distance(mesh.Vertices()[point * 2].Position, mesh.Vertices()[point * 2 + 1].Position);
    };
    EXPECT_NEAR(width(0), 0.0f, 1e-5f) << "the oldest point has shrunk away";
    EXPECT_NEAR(width(1), 0.5f, 1e-5f);
    EXPECT_NEAR(width(2), 1.0f, 1e-5f) << "the head is full width";
    EXPECT_LT(mesh.Vertices()[0].Color.a, mesh.Vertices()[4].Color.a);
    // The ages are now 1.6, 1.1 and 0.6, so only the last point is still within its lifetime.
    trail.Expire(1.6);
    EXPECT_EQ(trail.PointCount(), 1u);
}

TEST(LinesTest, ParticleQuadsFaceTheCameraAndTakeTheirPartOfASheet) {
    Camera camera;
    camera.Position = {0, 0, -5};
    // The first quad has size 2, so its corners lie 1 from the centre, and its sheet part runs
    // from (0.5, 0) to (0.5 + 0.5, 0 + 0.5). The second has size 1 and a quarter turn, which takes
    // its corner (-0.5, -0.5) to (0.5, -0.5); added to the centre at x = 3 that is (3.5, -0.5).
    const Particle particles[] = {{{0, 0, 0}, 2.0f, 0.0f, {1, 0, 0, 1}, {0.5f, 0.0f, 0.5f, 0.5f}},
                                  {{3, 0, 0}, 1.0f, 1.5707964f}};
    Mesh mesh;
    BuildParticleQuads(particles, camera, mesh);
    ASSERT_EQ(mesh.Vertices().size(), 8u);
    EXPECT_EQ(mesh.Vertices()[0].Position, glm::vec3(-1, -1, 0));
    EXPECT_EQ(mesh.Vertices()[2].Position, glm::vec3(1, 1, 0));
    EXPECT_EQ(mesh.Vertices()[0].TexCoord, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(mesh.Vertices()[2].TexCoord, glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(mesh.Vertices()[0].Color, glm::u8vec4(255, 0, 0, 255));
    // A quarter turn puts the first corner at the lower right.
    EXPECT_NEAR(mesh.Vertices()[4].Position.x, 3.5f, 1e-5f);
    EXPECT_NEAR(mesh.Vertices()[4].Position.y, -0.5f, 1e-5f);
}

}  // namespace
}  // namespace Zentor::Engine
