/*
 * Checks the test room's parts one by one: name lookup in its data, the disc mesh, the wait
 * between automatic turns, the change of environments and the start and stop of automatic combat.
 * Apart from the lookup, the tests run in a world from WorldFixture and move time on with
 * RunFrames. HeldEnvironmentLoader lets a test decide in which order loads finish or fail, and
 * LoggedLines collects what is logged meanwhile. Both reach into process-wide state, the service
 * locator and the log, and that state has to be put back before the next test.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/environments/EnvironmentLoader.h"
#include "devtools/testroom/TestRoomAutoCombatDirector.h"
#include "devtools/testroom/TestRoomController.h"
#include "devtools/testroom/TestRoomData.h"
#include "devtools/testroom/TestRoomTeams.h"
#include "devtools/testroom/TestRoomUI.h"
#include "engine/core/WorldFixture.h"
#include "engine/scene/SceneManager.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {
namespace TestRoomTestFile {

// The context keeps one entry per listed name, in order: "Kestrel", "Nobody", "Ishbel" give a
// character, an empty entry and a character, so an unknown name does not shift those after it. The
// enemy "ishbel" is an asset name, not the menu name "Ishbel", and finds nothing.
TEST(TestRoomDataTest, StartListsMapMenuNamesAndLeaveUnknownOnesEmpty) {
    TestRoomData data;
    data.Characters = {{"Ishbel", "ishbel", "", CharacterColor::Red}, {"Kestrel", "kestrel", "", CharacterColor::Blue}};
    data.Environments = {{"Marsh", "marsh", "", CharacterColor::None}};
    data.StartPlayerCharacters = {"Kestrel", "Nobody", "Ishbel"};
    data.StartEnemyCharacters = {"ishbel"};
    auto teams = data.GetTeamContext();
    ASSERT_EQ(teams.StartPlayerCharacters.size(), 3U);
    EXPECT_EQ(teams.StartPlayerCharacters[0]->AssetName, "kestrel");
    EXPECT_FALSE(teams.StartPlayerCharacters[1]);
    EXPECT_EQ(teams.StartPlayerCharacters[2]->AssetName, "ishbel");
    EXPECT_FALSE(teams.StartEnemyCharacters[0]) << "menu names compare exactly";
    EXPECT_EQ(data.GetEnvironmentAssetNameByMenuName("Marsh"), "marsh");
    EXPECT_FALSE(data.GetEnvironmentAssetNameByMenuName("Test Room"));
    EXPECT_EQ(data.GetUIContext().EnvironmentNames, (std::vector<std::string>{"Marsh"}));
}

using TestRoomWorldTest = Engine::Testing::WorldFixture;

/// Environment loads that finish when the test says, each loading its scene beside the others and making it the
/// active one, as the game's loader does.
class HeldEnvironmentLoader final : public IEnvironmentLoader {
public:
    explicit HeldEnvironmentLoader(Engine::World& world) : _world(&world) {}

    Commons::Task<Engine::Handle<EnvironmentSettings>> LoadAsync(std::string environmentId) override {
        return LoadAsync(std::vector<std::string>{environmentId}, environmentId);
    }
    Commons::Task<Engine::Handle<EnvironmentSettings>> LoadAsync(std::vector<std::string> /*environmentIds*/,
                                                                 std::string defaultEnvironmentId) override {
        // Whichever of LoadAsync, Finish and Fail names an id first creates its source through
        // operator[]. Sources are not replaced afterwards, so an id is good for one held load.
        auto held = _held[defaultEnvironmentId].GetTask();
        // A load ended by Fail leaves here with the exception, before a scene is loaded.
        co_await held;
        auto& scenes = _world->Scenes();
        // Takes over the active scene even when another environment has been chosen meanwhile; the
        // spawner has to put that right.
        scenes.SetActiveScene(scenes.Load(defaultEnvironmentId, Engine::SceneLoadMode::Additive));
        co_return Engine::Handle<EnvironmentSettings>{};
    }
    void ActivateEnvironment(const std::string& /*environmentId*/, bool /*activate*/) override {}

    void Finish(const std::string& environmentId) { _held[environmentId].TrySetResult(); }
    void Fail(const std::string& environmentId) {
        // The id is part of the message so that the test can find it in the logged line.
        _held[environmentId].TrySetException(
            std::make_exception_ptr(Commons::IOException("Environment bundle " + environmentId + " does not exist")));
    }

private:
    Engine::World* _world;
    std::map<std::string, Commons::TaskSource<>> _held;
};

/// The lines logged at one level while it lives; the log writes from that level on meanwhile, and from errors on (the
/// process's default) again afterwards.
class LoggedLines {
public:
    explicit LoggedLines(LogLevel level) {
        Log::Instance().SetLogLevel(level);
        // The observer holds this and writes to Lines, so the object cannot be copied and has to
        // remove the observer before it goes.
        Log::SetObserver([this, level](LogLevel logged, std::string_view line) {
            // An exact match: while warnings are collected, errors are not counted among them.
            if (logged == level) {
                Lines.emplace_back(line);
            }
        });
    }
    ~LoggedLines() {
        Log::SetObserver({});
        Log::Instance().SetLogLevel(LogLevel::Error);
    }
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    std::vector<std::string> Lines;
};

TEST_F(TestRoomWorldTest, ADiscOfThirtyTwoSegmentsIsARingThatCollapsesToItsCentreWhenFull) {
    auto& object = GameWorld->CreateObject("Disc");
    object.AddComponent<Engine::MeshRenderer>();
    auto& disc = object.AddComponent<ProceduralDiscMesh>();
    auto* mesh = disc.GetMesh();
    ASSERT_NE(mesh, nullptr);
    // 32 segments need 33 vertices a ring, the last repeating the first, so two rings have 66. Two
    // triangles a segment make 64.
    EXPECT_EQ(mesh->Vertices().size(), 66U);
    EXPECT_EQ(mesh->TriangleCount(), 64U);
    EXPECT_EQ(mesh->Name, "Procedural Circle");
    EXPECT_NO_THROW(mesh->Validate());
    auto radius = [](const Engine::Vertex& vertex) { return glm::length(vertex.Position); };
    // Vertices 0 to 32 form the inner ring, 0.08 inside the outer one; 33 to 65 form the outer
    // ring.
    EXPECT_NEAR(radius(mesh->Vertices()[0]), disc.OuterRadius() - 0.08f, 1e-4f) << "the inner ring";
    EXPECT_NEAR(radius(mesh->Vertices()[33]), disc.OuterRadius(), 1e-4f);
    EXPECT_LT(glm::distance(mesh->Vertices()[32].Position, mesh->Vertices()[0].Position), 1e-5f)
        << "each ring closes on its first vertex";
    // Filling pulls the inner ring to radius 0 and sets the outer to 1.5; vertices 10 and 40 stand
    // for the two rings. The mesh is changed in place, so the pointer taken earlier still shows
    // the result.
    disc.SetVertices(1.5f, true);
    EXPECT_NEAR(radius(mesh->Vertices()[10]), 0.0f, 1e-6f);
    EXPECT_NEAR(radius(mesh->Vertices()[40]), 1.5f, 1e-4f);
    EXPECT_EQ(mesh->TriangleCount(), 64U) << "the triangles are kept";
}

TEST_F(TestRoomWorldTest, TurnsWaitForTheWindowOfTheCurrentTimelineLessTheNextOnesLeadIn) {
    auto& director = GameWorld->CreateObject("Director").AddComponent<TestRoomAutoCombatDirector>();
    auto& first = GameWorld->CreateObject("First").AddComponent<TestRoomCharacterSlot>();
    auto& second = GameWorld->CreateObject("Second").AddComponent<TestRoomCharacterSlot>();
    auto action = [](TestRoomCharacterSlot& target, float start, float duration) {
        TestRoomAutoCombatDirector::CharacterAction planned;
        planned.Data.AutoCombatStart = start;
        planned.Data.AutoCombatDuration = duration;
        planned.Target = target;
        return planned;
    };
    struct Case {
        float Offset;
        bool SameTarget;
        double Wait;
    };
    // The current action ends at 0.5 + 1.5 = 2.0. Against another target the next one's start of
    // 0.8 comes off, leaving 1.2; against the same target nothing does, so the timelines do not
    // overlap. The remove time is then subtracted, 1.2 - 0.5 = 0.7, and a result below zero, as
    // with 5.0, becomes 0.
    const Case cases[] = {
        {0.0f, false, 1.2}, {0.5f, false, 0.7}, {0.0f, true, 2.0}, {0.5f, true, 1.5}, {5.0f, false, 0.0}};
    for (const auto& test : cases) {
        director.SetRemoveTime(test.Offset);
        auto current = action(first, 0.5f, 1.5f);
        auto next = action(test.SameTarget ? first : second, 0.8f, 1.0f);
        EXPECT_NEAR(director.WaitBetween(current, next), test.Wait, 1e-6) << test.Offset << " " << test.SameTarget;
    }
}

TEST_F(TestRoomWorldTest, ALateEnvironmentGivesWayToTheOneChosenAfterItAndAFailedOneIsLogged) {
    auto& scenes = GameWorld->Scenes();
    for (const char* name : {"marsh", "ruins", "caverns"}) {
        // Load needs a scene registered under the name; what it contains does not matter here.
        scenes.RegisterBuilder(name, [](Engine::Scene&) {});
    }
    auto loader = std::make_shared<HeldEnvironmentLoader>(*GameWorld);
    // The locator is shared by the process, so the loader is registered before it is needed and
    // taken out again at the end of the test.
    Commons::ServiceLocator<IEnvironmentLoader>::SetService(loader);
    auto data = std::make_shared<TestRoomData>();
    data->Environments = {{"Marsh", "marsh", "", CharacterColor::None},
                          {"Ruins", "ruins", "", CharacterColor::None},
                          {"Caverns", "caverns", "", CharacterColor::None}};
    auto& room = GameWorld->CreateObject("Room");
    auto& spawner = room.AddComponent<TestRoomEnvironmentSpawner>();
    std::string roomScene = scenes.ActiveScene().Name();
    spawner.Setup(data, room.AddComponent<TestRoomUI>());

    spawner.LoadEnvironment("Marsh");
    // Both loads are still held, so Ruins supersedes Marsh before either is done. They then finish
    // in the opposite order, which leaves Marsh to arrive late.
    spawner.LoadEnvironment("Ruins");
    loader->Finish("ruins");
    RunFrames(2);
    EXPECT_EQ(spawner.ActiveEnvironment(), "ruins");
    loader->Finish("marsh");
    RunFrames(2);
    EXPECT_EQ(scenes.Find("marsh"), nullptr) << "the superseded environment is unloaded";
    EXPECT_EQ(scenes.ActiveScene().Name(), "ruins") << "and leaves the active scene to the one chosen after it";

    // Created after the first two loads, so the single line expected below belongs to Caverns.
    LoggedLines errors(LogLevel::Error);
    spawner.LoadEnvironment("Caverns");
    loader->Fail("caverns");
    RunFrames(2);
    ASSERT_EQ(errors.Lines.size(), 1U);
    EXPECT_NE(errors.Lines[0].find("caverns"), std::string::npos) << errors.Lines[0];
    // A failed load does not fall back to the environment before it: Ruins is gone too, and the
    // room's own scene is active again.
    EXPECT_EQ(scenes.Find("ruins"), nullptr);
    EXPECT_EQ(scenes.ActiveScene().Name(), roomScene);
    EXPECT_EQ(spawner.ActiveEnvironment(), "");
    Commons::ServiceLocator<IEnvironmentLoader>::SetService(nullptr);
}

TEST_F(TestRoomWorldTest, AutomaticCombatStopsWhenNobodyCanTakeATurnAndStartsAfreshWhenSwitchedOnAgain) {
    auto& room = GameWorld->CreateObject("Room");
    auto& ui = room.AddComponent<TestRoomUI>();
    auto& players = GameWorld->CreateObject("Players").AddComponent<TestRoomTeamController>();
    auto& enemies = GameWorld->CreateObject("Enemies").AddComponent<TestRoomTeamController>();
    players.Setup(enemies);
    enemies.Setup(players);
    auto& director = room.AddComponent<TestRoomAutoCombatDirector>();
    director.Setup(ui, players, enemies);
    LoggedLines warnings(LogLevel::Warning);
    // Raised twice without a false in between. Had the director still counted as running after its
    // first stop, the second start would log nothing and a warning would be missing below.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ui.OnAutoCombatSet.Raise(true);
        RunFrames(1);
        EXPECT_FALSE(director.IsRunning()) << "empty teams: no turn is possible";
    }
    EXPECT_EQ(warnings.Lines.size(), 2U) << "each start says why it stopped: the second was not taken for running";
    EXPECT_EQ(director.TurnsPlayed(), 0);
}

}  // namespace TestRoomTestFile
}  // namespace Zentor::Tidereach::Game
