// The battle rooms as the build packs them, loaded by the environment loader from their own bundles over the rig of
// the combat scene: several load at once with one switched on, the rig moves from room to room, the heroes' stands
// run out and back, a battle's end switches all off, and leaving the battle unloads them. Pictures of the rooms with
// a full battle line-up are drawn for a person to look at.
#include <gtest/gtest.h>

#include "combat/environments/BattleContentFixture.h"
#include "combat/environments/EnvironmentPresentation.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneManager.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game::Testing {
namespace {

class EnvironmentsTest : public BattleContentFixture {
protected:
    void SetUp() override {
        BattleContentFixture::SetUp();
        StageBattleRig();
    }

    bool IsOn(const std::string& id) const {
        auto* scene = GameWorld->Scenes().Find(id);
        EXPECT_NE(scene, nullptr) << id;
        bool on = scene != nullptr && !scene->RootObjects().empty();
        for (auto* root : scene ? scene->RootObjects() : std::vector<Engine::GameObject*>{}) {
            on = on && root->IsActiveSelf();
        }
        return on;
    }

    Engine::GameObject& StageOf(const std::string& id) const {
        return *GameWorld->Scenes().Find(id)->RootObjects().front()->FindChild("Room/Stage");
    }

    /// A full line-up on the rig's stands: four heroes and four enemies.
    void StandEveryone(const std::vector<std::string>& heroes, const std::vector<std::string>& enemies) {
        for (std::size_t slot = 0; slot < heroes.size(); ++slot) {
            Figure(heroes[slot], Settings->PlayerSpawnPoints.SpawnPoints[slot].Get());
        }
        for (std::size_t slot = 0; slot < enemies.size(); ++slot) {
            Figure(enemies[slot], Settings->EnemySpawnPoints.SpawnPoints[slot].Get());
        }
    }
};

TEST_F(EnvironmentsTest, LoadsEveryRoomOfABattleKeepsTheFirstOnAndCarriesTheRigFromRoomToRoom) {
    // A dungeon whose waves go marsh, ruins, marsh names two environments; no default means the first.
    Await(Environment.LoadAsync({"marsh", "ruins"}, ""));
    EXPECT_TRUE(IsOn("marsh"));
    EXPECT_FALSE(IsOn("ruins"));
    EXPECT_EQ(&GameWorld->Scenes().ActiveScene(), GameWorld->Scenes().Find("marsh"));
    EXPECT_EQ(Rig->Parent(), &StageOf("marsh"));
    EXPECT_EQ(Rig->GetTransform().Position(), StageOf("marsh").GetTransform().Position());
    ASSERT_NE(Environment.ActiveEnvironment(), nullptr);

    Environment.SetRoom("ruins");
    EXPECT_FALSE(IsOn("marsh"));
    EXPECT_TRUE(IsOn("ruins"));
    EXPECT_EQ(Rig->Parent(), &StageOf("ruins"));
    EXPECT_EQ(&GameWorld->Scenes().ActiveScene(), GameWorld->Scenes().Find("ruins"));
    EXPECT_EQ(Environment.GetStartLocators().size(), 4U);
    EXPECT_EQ(Environment.GetEndLocators().size(), 4U);

    Environment.Hide();
    EXPECT_FALSE(IsOn("marsh"));
    EXPECT_FALSE(IsOn("ruins"));
}

TEST_F(EnvironmentsTest, LeavingTheBattleUnloadsTheRoomsAndTheNextBattleOpensThemAgainFromTheKeptBundle) {
    Await(Loader->LoadAsync(std::vector<std::string>{"caverns", "marsh"}, "marsh"));
    EXPECT_TRUE(IsOn("marsh"));
    EXPECT_FALSE(IsOn("caverns"));
    GameWorld->Scenes().RegisterBuilder("Main", [](Engine::Scene&) {});
    GameWorld->Scenes().Load("Main");
    GameWorld->RunFrame(0.001, false);
    EXPECT_EQ(GameWorld->Scenes().Find("marsh"), nullptr);
    EXPECT_EQ(GameWorld->Scenes().Find("caverns"), nullptr);
    EXPECT_TRUE(Loader->BundleLoader().IsOpen("marsh")) << "the loader keeps what it opened";

    auto settings = Await(Loader->LoadAsync("caverns"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(&settings->GetGameObject().Root(), GameWorld->Scenes().Find("caverns")->RootObjects().front());
    EXPECT_EQ(&GameWorld->Scenes().ActiveScene(), GameWorld->Scenes().Find("caverns"));
}

TEST_F(EnvironmentsTest, RefusesEmptyAndMissingEnvironments) {
    auto missing = Loader->LoadAsync(std::vector<std::string>{"marsh", "kelpforest"}, "marsh");
    try {
        Await(missing);
        ADD_FAILURE() << "a missing bundle fails the load";
    } catch (const Commons::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "Environment bundle kelpforest does not exist");
    }
    EXPECT_EQ(GameWorld->Scenes().Find("marsh"), nullptr) << "no scene is loaded before every bundle is there";

    for (const auto& [load, name] :
         {std::pair{Loader->LoadAsync(std::vector<std::string>{"marsh", ""}, "marsh"), "currentEnvironment"},
          std::pair{Loader->LoadAsync(std::string()), "environmentId"}}) {
        try {
            Await(load);
            ADD_FAILURE() << name;
        } catch (const Commons::ArgumentException& error) {
            EXPECT_EQ(error.ParamName, name);
        }
    }
    EXPECT_THROW(Loader->ActivateEnvironment("marsh", true), Commons::ItemNotFoundException);
}

TEST_F(EnvironmentsTest, TheHeroesStandsRunOutOfTheRoomAndComeBack) {
    Await(Environment.LoadAsync({"marsh"}, "marsh"));
    auto* team = Settings->PlayerSpawnPoints.SpawnPoints.front()->Parent();
    glm::vec3 start = team->GetTransform().Position();
    Environment.RunPlayerSpawnPoints();
    Run(1.0);
    glm::vec3 midway = team->GetTransform().Position();
    EXPECT_GT(midway.x, start.x + 1.0f) << "towards the enemies, to the right";
    EXPECT_NEAR(midway.z, start.z, 0.01f);
    Run(1.2);
    EXPECT_NEAR(glm::distance(team->GetTransform().Position(), start), 0.0f, 1e-4f) << "back at once at the end";
}

TEST_F(EnvironmentsTest, ARoomSetWhileTheHeroesRunPutsThemOnTheirStandsInTheNewRoom) {
    // A wave change switches the room 1.5 seconds into the 2 second run: the heroes who come in there stand in
    // their places, and do not jump back half a second later.
    Await(Environment.LoadAsync({"marsh", "ruins"}, "marsh"));
    auto* team = Settings->PlayerSpawnPoints.SpawnPoints.front()->Parent();
    const glm::vec3 stand = team->GetTransform().LocalPosition;
    Environment.RunPlayerSpawnPoints();
    Run(1.5);
    ASSERT_GT(glm::distance(team->GetTransform().LocalPosition, stand), 1.0f) << "the run is under way";
    Environment.SetRoom("ruins");
    EXPECT_NEAR(glm::distance(team->GetTransform().LocalPosition, stand), 0.0f, 1e-4f);
    Run(1.0);
    EXPECT_NEAR(glm::distance(team->GetTransform().LocalPosition, stand), 0.0f, 1e-4f) << "and stay there";
}

// Every room with a full line-up, seen through the rig's camera at the default window, one picture each and a sheet of
// all of them; the draw calls of a full battle are printed for the record.
TEST_F(EnvironmentsTest, DrawsEveryRoomWithAFullBattle) {
    const std::vector<std::string> rooms{"marsh", "ruins", "caverns"};
    Await(Environment.LoadAsync(rooms, "marsh"));
    StandEveryone({"marrow", "ishbel", "orla", "nacre"}, {"saltcrab", "sailor", "gullwing", "mirewisp"});
    Engine::Image sheet(1280, 720);
    // The last quarter: the other heroes against the matron's wave, in the ruins.
    const std::vector<std::string> shown{"marsh", "ruins", "caverns", "ruins"};
    for (std::size_t index = 0; index < shown.size(); ++index) {
        if (index == 3) {
            for (const auto& slots :
                 {Settings->PlayerSpawnPoints.SpawnPoints, Settings->EnemySpawnPoints.SpawnPoints}) {
                for (const auto& slot : slots) {
                    auto figures = slot->Children();
                    for (auto* figure : figures) {
                        GameWorld->Destroy(*figure);
                    }
                }
            }
            StandEveryone({"kestrel", "quillon", "senna", "thessaly"}, {"matron", "mirewisp"});
        }
        Environment.SetRoom(shown[index]);
        Run(0.5);
        auto stats = Drawing->LastStats();
        std::printf("%s with its line-up: %d draw calls, %lld triangles\n", shown[index].c_str(), stats.DrawCalls,
                    static_cast<long long>(stats.Triangles));
        Engine::Image room = Picture();
        if (index < rooms.size()) {
            room.SavePng(Engine::Testing::PictureFolder() / ("room-" + shown[index] + "-1280x720.png"));
        } else {
            room.SavePng(Engine::Testing::PictureFolder() / "room-bosses-1280x720.png");
        }
        // Halved into its quarter of the sheet.
        int left = static_cast<int>(index % 2) * 640;
        int top = static_cast<int>(index / 2) * 360;
        for (int y = 0; y < 360; ++y) {
            for (int x = 0; x < 640; ++x) {
                sheet.Set(left + x, top + y, room.At(x * 2, y * 2));
            }
        }
    }
    sheet.SavePng(Engine::Testing::PictureFolder() / "rooms-sheet-1280x720.png");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
