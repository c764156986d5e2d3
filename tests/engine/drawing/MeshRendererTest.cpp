#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/WorldFixture.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Zentor::Engine {
namespace {

class MeshRendererTest : public Testing::WorldFixture,
                         public ::testing::WithParamInterface<std::pair<MeshShape, glm::vec3>> {};

// Every facet of a stretched shape faces away from its centre, so that the matcap and the culling see its outside,
// and the shape fills exactly the size it was given.
TEST_P(MeshRendererTest, AShapeFillsItsSizeAndFacesOutwards) {
    auto [shape, size] = GetParam();
    auto& part = GameWorld->CreateObject("Part").AddComponent<MeshRenderer>();
    part.Shape = shape;
    part.Size = size;
    part.Segments = 7;
    Mesh& mesh = part.GetMesh();
    ASSERT_GT(mesh.TriangleCount(), 0u);
    Bounds bounds = mesh.ComputeBounds();
    bool round = shape == MeshShape::Sphere || shape == MeshShape::Cylinder;
    for (int axis = 0; axis < 3; ++axis) {
        if (shape == MeshShape::Quad && axis == 2) {
            continue;
        }
        float extent = bounds.Max[axis] - bounds.Min[axis];
        if (round && axis != 1) {
            // Around the axis a faceted shape's corners lie on the circle, its flat sides inside it.
            EXPECT_LE(extent, size[axis] + 1e-4f) << "axis " << axis;
            EXPECT_GE(extent, size[axis] * 0.8f) << "axis " << axis;
        } else {
            EXPECT_NEAR(extent, size[axis], 1e-4f) << "axis " << axis;
        }
    }
    for (const auto& vertex : mesh.Vertices()) {
        EXPECT_NEAR(glm::length(vertex.Normal), 1.0f, 1e-4f);
        if (shape == MeshShape::Quad) {
            EXPECT_EQ(vertex.Normal, glm::vec3(0.0f, 0.0f, -1.0f));
        } else {
            EXPECT_GT(glm::dot(vertex.Normal, vertex.Position), 0.0f);
        }
    }

    part.Size *= 2.0f;
    EXPECT_NEAR(part.GetMesh().ComputeBounds().Max.y, size.y, 1e-4f) << "a changed size builds the shape anew";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshRendererTest,
                         ::testing::Values(std::pair{MeshShape::Box, glm::vec3(0.8f, 1.6f, 0.4f)},
                                           std::pair{MeshShape::Sphere, glm::vec3(0.6f, 0.9f, 0.3f)},
                                           std::pair{MeshShape::Cylinder, glm::vec3(0.2f, 2.4f, 0.5f)},
                                           std::pair{MeshShape::Quad, glm::vec3(2.0f, 1.0f, 1.0f)}));

class StaticPlacementTest : public Testing::WorldFixture {};

// A static part keeps the placement it was first drawn at, as long as it and its parents stay put; a move of either
// is reported once, and the part is then drawn where it really is.
TEST_F(StaticPlacementTest, AStaticPartKeepsItsPlacementAndAMoveIsReportedOnce) {
    auto& room = GameWorld->CreateObject("Room");
    room.GetTransform().LocalPosition = {0.0f, 0.0f, 10.0f};
    auto& wall = GameWorld->CreateObject("Wall", &room);
    wall.GetTransform().LocalPosition = {2.0f, 1.0f, 0.0f};
    auto& part = wall.AddComponent<MeshRenderer>();
    EXPECT_FALSE(wall.IsStatic());
    wall.SetStatic(true);
    EXPECT_TRUE(wall.IsStatic());
    auto placed = [&part] { return glm::vec3(part.WorldMatrix()[3]); };

    EXPECT_EQ(placed(), glm::vec3(2.0f, 1.0f, 10.0f));
    EXPECT_EQ(placed(), glm::vec3(2.0f, 1.0f, 10.0f)) << "kept";
    EXPECT_TRUE(Errors.empty());

    struct Move {
        const char* What;
        GameObject* Object;
        glm::vec3 To;
        glm::vec3 Placed;
    };
    const Move moves[] = {
        {"the part itself", &wall, {3.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 10.0f}},
        {"its parent", &room, {0.0f, 0.0f, 20.0f}, {3.0f, 1.0f, 20.0f}},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.What);
        move.Object->GetTransform().LocalPosition = move.To;
        EXPECT_EQ(placed(), move.Placed) << "drawn where it really is";
    }
    ASSERT_EQ(Errors.size(), 1U) << "reported once";
    EXPECT_NE(Errors.front().find("'Wall'"), std::string::npos) << Errors.front();
    ExpectErrors = true;

    // Not static: worked out every time, nothing reported.
    wall.SetStatic(false);
    wall.GetTransform().LocalPosition = {4.0f, 1.0f, 0.0f};
    EXPECT_EQ(placed(), glm::vec3(4.0f, 1.0f, 20.0f));
    EXPECT_EQ(Errors.size(), 1U);
}

}  // namespace
}  // namespace Zentor::Engine
