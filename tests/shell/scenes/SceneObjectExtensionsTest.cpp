/*
 * Checks that setting a layer on a root object carries down a small hierarchy to its deepest
 * object.
 */
#include "shell/scenes/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace Zentor::Tidereach::Game {
namespace SceneObjectExtensionsTestFile {

using SceneObjectExtensionsTest = Engine::Testing::UiFixture;

TEST_F(SceneObjectExtensionsTest, LayersReachInactiveChildren) {
    auto& root = GameWorld->CreateObject("Root");
    auto& child = GameWorld->CreateObject("Child", &root);
    auto& grandchild = GameWorld->CreateObject("Grandchild", &child);
    // Deactivating the middle object puts the grandchild behind an inactive parent, where a walk
    // over active objects only would miss it.
    child.SetActive(false);
    SetLayerInChildren(root, 5);
    EXPECT_EQ(root.Layer, 5);
    EXPECT_EQ(grandchild.Layer, 5);
}

}  // namespace SceneObjectExtensionsTestFile
}  // namespace Zentor::Tidereach::Game
