/*
 * Checks mesh data without drawing it: the winding of the built-in shapes, the refusal of bad
 * index lists, and skinning done on the CPU. Each test starts from a ready-made shape, edits or
 * recalculates it, and compares the result with the original.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {
namespace {

TEST(MeshTest, ShapesWindClockwiseSoTheirFacesPointOutwards) {
    struct Case {
        const char* Name;
        Mesh Shape;
    };
    Case cases[] = {
        {"quad", Mesh::Quad()}, {"box", Mesh::Box()}, {"sphere", Mesh::Sphere()}, {"cylinder", Mesh::Cylinder()}};
    for (Case& test : cases) {
        // Works on a copy, because recalculating overwrites the normals that the shape was made
        // with.
        Mesh recalculated = test.Shape;
        recalculated.RecalculateNormals();
        for (std::size_t index = 0; index < test.Shape.Vertices().size(); ++index) {
            const glm::vec3& authored = test.Shape.Vertices()[index].Normal;
            const glm::vec3& fromWinding = recalculated.Vertices()[index].Normal;
            // The sphere's pole vertices touch only slivers of no area, whose direction is rounding noise.
            bool pole = std::abs(authored.y) > 0.999f && std::string(test.Name) == "sphere";
            if (!pole) {
                // For unit normals, 0.5 allows 60 degrees between them, enough for the difference
                // between smooth and averaged face normals. A face wound the wrong way gives a
                // negative value.
                ASSERT_GT(glm::dot(authored, fromWinding), 0.5f) << test.Name << " vertex " << index;
            }
        }
        test.Shape.Validate();
    }
}

TEST(MeshTest, BadIndicesAreRefusedBeforeTheyReachTheDriver) {
    Mesh mesh = Mesh::Quad();
    // One extra index leaves a count that is not a multiple of three. The two added below make it
    // whole again, so the second Validate gets as far as index 99, which has no vertex.
    mesh.EditIndices().push_back(0);
    EXPECT_THROW(mesh.Validate(), Commons::ArgumentException) << "not whole triangles";
    mesh.EditIndices().insert(mesh.EditIndices().end(), {1, 99});
    EXPECT_THROW(mesh.Validate(), Commons::ArgumentOutOfRangeException);
}

TEST(MeshTest, BakingBlendsJointsByWeight) {
    Mesh mesh = Mesh::Quad();
    for (Vertex& vertex : mesh.EditVertices()) {
        // Half the weight goes to a joint that stays put and half to one raised by 2, so each
        // vertex rises by 0.5 * 0 + 0.5 * 2 = 1.
        vertex.Joints = {0, 1, 0, 0};
        vertex.Weights = {0.5f, 0.5f, 0, 0};
    }
    const glm::mat4 pose[] = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f})};
    // Bake returns a new mesh and leaves the source as it was, so the two can be compared vertex
    // by vertex.
    Mesh baked = mesh.Bake(pose);
    for (std::size_t index = 0; index < mesh.Vertices().size(); ++index) {
        EXPECT_FLOAT_EQ(baked.Vertices()[index].Position.y, mesh.Vertices()[index].Position.y + 1.0f);
    }
    Bounds bounds = baked.ComputeBounds();
    EXPECT_FLOAT_EQ(bounds.Center().y, 1.0f);
}

}  // namespace
}  // namespace Zentor::Engine
