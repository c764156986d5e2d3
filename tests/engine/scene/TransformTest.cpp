/*
 * Checks the geometry and hierarchy of scene objects: the axis convention, poses across
 * reparenting, sibling order, path lookup and activity, and ray hits on colliders. The tests build
 * small trees in the fixture's world and read the results straight away, without running a frame,
 * so changes to a transform or parent must take effect at once.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/WorldFixture.h"
#include "engine/scene/Collider.h"

namespace Zentor::Engine {
namespace {

using TransformTest = Testing::WorldFixture;

// Allows 1e-4 per component, since rotations go through floating-point trigonometry. Both vectors
// are printed on failure because the bare condition would only say false.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << actual.x << ", " << actual.y << ", " << actual.z << " vs " << expected.x << ", " << expected.y << ", "
        << expected.z;
}

TEST_F(TransformTest, TheSpaceIsLeftHandedWithYUpAndZForward) {
    auto& transform = GameWorld->CreateObject().GetTransform();
    ExpectNear(transform.Forward(), {0.0f, 0.0f, 1.0f});
    transform.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // a quarter turn about y takes forward to +x
    ExpectNear(transform.Forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(transform.LocalEulerAngles(), {0.0f, 90.0f, 0.0f});
    transform.LookAt({0.0f, 0.0f, -5.0f});
    ExpectNear(transform.Forward(), {0.0f, 0.0f, -1.0f});
    transform.LookAt({0.0f, 5.0f, 0.0f});  // straight up: no NaN
    ExpectNear(transform.Forward(), {0.0f, 1.0f, 0.0f});
    // Dividing by a length of zero would give NaN, so a zero vector has to come back as it is.
    EXPECT_EQ(NormalizeOrZero(glm::vec3(0.0f)), glm::vec3(0.0f));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    auto& parent = GameWorld->CreateObject("Parent");
    auto& child = GameWorld->CreateObject("Child");
    auto& parentTransform = parent.GetTransform();
    parentTransform.LocalPosition = {10.0f, 0.0f, 0.0f};
    parentTransform.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    parentTransform.LocalScale = {-2.0f, 2.0f, 2.0f};  // mirrored
    child.GetTransform().LocalPosition = {1.0f, 2.0f, 3.0f};

    // Passing true keeps the world pose, so the child's local values must undo the parent's shift,
    // turn and mirrored scale.
    child.SetParent(&parent, true);
    ExpectNear(child.GetTransform().Position(), {1.0f, 2.0f, 3.0f});
    ExpectNear(child.GetTransform().LossyScale(), {1.0f, 1.0f, 1.0f});
    child.SetParent(nullptr, true);
    ExpectNear(child.GetTransform().Position(), {1.0f, 2.0f, 3.0f});

    child.SetParent(&parent, false);
    ExpectNear(child.GetTransform().LocalPosition, {1.0f, 2.0f, 3.0f});
    // With the local pose kept, the point is scaled to (-2, 4, 6), turned to (6, 4, 2) and shifted
    // to (16, 4, 2).
    ExpectNear(child.GetTransform().Position(), parentTransform.TransformPoint({1.0f, 2.0f, 3.0f}));
    // The child already hangs below this parent, so the call would close a cycle.
    EXPECT_THROW(parent.SetParent(&child), Commons::ArgumentException);
}

TEST_F(TransformTest, SiblingsKeepTheirOrderAndPathsFindThem) {
    auto& root = GameWorld->CreateObject("Root");
    auto& first = GameWorld->CreateObject("First", &root);
    auto& second = GameWorld->CreateObject("Second", &root);
    auto& leaf = GameWorld->CreateObject("Leaf", &second);
    second.SetSiblingIndex(0);
    EXPECT_EQ(root.Children().front(), &second);
    EXPECT_EQ(first.SiblingIndex(), 1);
    // An index past the end is clamped to the last place, which is 1 with two children.
    first.SetSiblingIndex(99);
    EXPECT_EQ(first.SiblingIndex(), 1);
    EXPECT_EQ(root.FindChild("Second/Leaf"), &leaf);
    EXPECT_EQ(root.FindChild("Second/Nope"), nullptr);
    EXPECT_EQ(&leaf.Root(), &root);

    root.SetActive(false);
    // Switching off an ancestor leaves the leaf's own flag alone and changes only its effective
    // state.
    EXPECT_TRUE(leaf.IsActiveSelf());
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
}

TEST_F(TransformTest, RaysPickTheNearestLiveColliderOnTheMask) {
    auto& near = GameWorld->CreateObject("Near");
    near.GetTransform().LocalPosition = {0.0f, 0.0f, 5.0f};
    near.AddComponent<SphereCollider>().Radius = 1.0f;
    auto& far = GameWorld->CreateObject("Far");
    far.GetTransform().LocalPosition = {0.0f, 0.0f, 10.0f};
    far.GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    far.GetTransform().LocalScale = glm::vec3(2.0f);
    far.AddComponent<BoxCollider>();
    Ray ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    auto hit = Raycast(*GameWorld, ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->Target->GetGameObject(), &near);
    // The sphere's centre is 5 away and its radius is 1, so the ray enters it at 4.
    EXPECT_NEAR(hit->Distance, 4.0f, 1e-4f);

    near.Layer = 3;
    // The mask has every bit set except bit 3, which hides the near sphere on layer 3 and lets the
    // ray reach the box.
    hit = Raycast(*GameWorld, ray, 100.0f, ~(1u << 3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->Target->GetGameObject(), &far);
    EXPECT_NEAR(hit->Distance, 10.0f - std::sqrt(2.0f), 1e-4f);  // the corner of a turned cube of side 2

    far.SetActive(false);
    EXPECT_FALSE(Raycast(*GameWorld, ray, 100.0f, ~(1u << 3)));
    // This ray runs at height 5 with no mask, well above the sphere, which reaches only up to 1.
    EXPECT_FALSE(Raycast(*GameWorld, Ray{{0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}));
}

}  // namespace
}  // namespace Zentor::Engine
