/*
 * Checks when scenes appear, get built and go away as they are loaded and unloaded by name. Each
 * registered builder creates a root object named after its scene and notes the name in Built, so
 * the tests can tell a scene that is merely loaded from one whose builder has run. A plain single
 * load builds before it returns, while additive and asynchronous loads are built in the next
 * frame.
 */
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/WorldFixture.h"

namespace Zentor::Engine {
namespace {

using ::testing::ElementsAre;

class Marker : public Component {
public:
    bool Started = false;

protected:
    void Start() override { Started = true; }
};

class SceneManagerTest : public Testing::WorldFixture {
protected:
    // The base SetUp comes first because the builders are registered on its GameWorld. The lambda
    // copies the name pointer, which stays valid after the loop since it points to a string
    // literal.
    void SetUp() override {
        WorldFixture::SetUp();
        for (const char* name : {"Main", "Combat", "Tutorial"}) {
            GameWorld->Scenes().RegisterBuilder(name, [this, name](Scene&) {
                GameWorld->CreateObject(std::string(name) + "Root").AddComponent<Marker>();
                Built.emplace_back(name);
            });
        }
    }

    SceneManager& Scenes() { return GameWorld->Scenes(); }
    std::vector<std::string> Built;
};

TEST_F(SceneManagerTest, ASingleLoadReplacesEverySceneButThePersistentOne) {
    Scenes().Load("Main");
    auto& keeper = GameWorld->CreateObject("Keeper");
    keeper.MarkPersistent();
    // A handle turns false once its object is destroyed, where a plain pointer would dangle after
    // the second load.
    Handle<GameObject> mainRoot(GameWorld->FindObject("MainRoot"));
    ASSERT_TRUE(mainRoot);
    EXPECT_EQ(mainRoot->GetScene(), Scenes().Find("Main"));

    Scenes().Load("Combat");
    EXPECT_EQ(Scenes().Find("Main"), nullptr);
    EXPECT_EQ(&Scenes().ActiveScene(), Scenes().Find("Combat"));
    RunFrames(1);
    EXPECT_FALSE(mainRoot);
    EXPECT_NE(GameWorld->FindObject("Keeper"), nullptr);
    EXPECT_NE(GameWorld->FindObject("CombatRoot"), nullptr);
    // The keeper is still alive, yet only Combat is counted: the persistent scene is not among the
    // loaded ones.
    EXPECT_EQ(Scenes().LoadedScenes().size(), 1u);
}

TEST_F(SceneManagerTest, AnAdditiveLoadCountsAtOnceAndBuildsAfterTheCallReturns) {
    Scenes().Load("Main");
    auto& tutorial = Scenes().Load("Tutorial", SceneLoadMode::Additive);
    EXPECT_TRUE(tutorial.IsLoaded());
    EXPECT_FALSE(tutorial.IsBuilt());
    EXPECT_EQ(GameWorld->FindObject("TutorialRoot"), nullptr);
    RunFrames(1);
    auto* root = GameWorld->FindObject("TutorialRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetScene(), &tutorial);
    EXPECT_TRUE(root->GetComponent<Marker>()->Started);  // built before the update stage of that frame
    EXPECT_THAT(Built, ElementsAre("Main", "Tutorial"));

    // Unloading takes only the objects that belong to this scene, so the root of Main stays.
    Scenes().Unload("Tutorial");
    RunFrames(1);
    EXPECT_EQ(GameWorld->FindObject("TutorialRoot"), nullptr);
    EXPECT_NE(GameWorld->FindObject("MainRoot"), nullptr);
}

TEST_F(SceneManagerTest, AsynchronousLoadsCompleteOnceBuilt) {
    auto single = Scenes().LoadAsync("Main");
    // Unlike Load, even a single LoadAsync has built nothing when it returns.
    EXPECT_TRUE(Built.empty());
    RunFrames(1);
    EXPECT_TRUE(single.IsSucceeded());
    auto additive = Scenes().LoadAsync("Tutorial", SceneLoadMode::Additive);
    EXPECT_FALSE(additive.IsCompleted());
    RunFrames(1);
    EXPECT_TRUE(additive.IsSucceeded());
    EXPECT_THAT(Built, ElementsAre("Main", "Tutorial"));
}

TEST_F(SceneManagerTest, UnknownOrUnloadedScenesAreRefused) {
    EXPECT_THROW(Scenes().Load("Nowhere"), Commons::KeyNotFoundException);
    // Combat has a builder but was never loaded, which is a different error from a name without a
    // builder.
    EXPECT_THROW(Scenes().Unload("Combat"), Commons::InvalidOperationException);
    EXPECT_THROW(Scenes().Unload(SceneManager::PersistentSceneName), Commons::InvalidOperationException);
    auto additive = Scenes().LoadAsync("Tutorial", SceneLoadMode::Additive);
    // Unloading before the next frame withdraws the pending build: the task ends as canceled and
    // the builder never runs.
    Scenes().Unload("Tutorial");
    RunFrames(1);
    EXPECT_TRUE(additive.IsCanceled());
    EXPECT_TRUE(Built.empty());
}

}  // namespace
}  // namespace Zentor::Engine
