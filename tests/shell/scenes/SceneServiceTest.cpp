/*
 * Drives scene loads through a real world and compares a journal of what controllers and the
 * service report. Registered builders create a test controller for a scene, the service or the
 * controller itself starts its set-up, and frames carry that set-up to its end. The order of
 * journal lines is the contract under test: it shows who was terminated, who was set up and when
 * the load was reported. The service, its locator entry and the start-up flag are put in place
 * before each test and undone after it.
 */
#include "shell/scenes/SceneService.h"

#include <gtest/gtest.h>

#include "engine/core/WorldFixture.h"
#include "engine/routines/Routine.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/scenes/Startup.h"

namespace Zentor::Tidereach::Game {
namespace {

struct BattleContext : SceneContext {
    int Seed = 0;
};

/// A scene controller that takes two frames to set itself up and writes down what happened to it.
class TestController : public SceneBaseOf<BattleContext> {
public:
    std::vector<std::string>* Journal = nullptr;
    std::string Name;
    bool FailSetUp = false;
    // Stays at -1 both before set-up and when set-up gets no context, so a test can tell "no
    // context" from a default seed of 0.
    int SeedSeen = -1;

    void Terminate() override {
        // Written before the base class runs, so the journal keeps the moment at which termination
        // began.
        Write("terminate " + Name);
        SceneBaseOf::Terminate();
    }

protected:
    Commons::Task<> InitializeScene(std::shared_ptr<BattleContext> context) override {
        SeedSeen = context ? context->Seed : -1;
        Write("initialise " + Name);
        // The pause leaves a gap between "initialise" and "ready" in which a test can start
        // another load. A controller that is replaced during it never writes its "ready" line.
        co_await Engine::Frames(2);
        if (FailSetUp) {
            throw Commons::InvalidOperationException("the scene broke");
        }
        Write("ready " + Name);
    }

private:
    void Write(const std::string& line) {
        if (Journal) {
            Journal->push_back(line);
        }
    }
};

/// What a tool's scene is started with when it is opened on its own.
class SeedProvider final : public DebugSceneContextProviderBase<BattleContext> {
public:
    std::shared_ptr<BattleContext> CreateContext() const override {
        auto context = std::make_shared<BattleContext>();
        context->Seed = 7;
        return context;
    }
};

class SceneServiceTest : public Engine::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Set before any scene is loaded, because a controller that comes up on its own waits for
        // start-up to finish.
        Startup::SetStarted(true);
        auto& host = GameWorld->CreateObject("SceneService");
        // The service's object must outlive the scenes it replaces; without this mark a load would
        // take the service away with the old scene.
        host.MarkPersistent();
        Service = &host.AddComponent<SceneService>();
        Commons::ServiceLocator<SceneService>::SetService(
            std::static_pointer_cast<SceneService>(Service->shared_from_this()));
        for (const char* name : {"Main", "Combat"}) {
            GameWorld->Scenes().RegisterBuilder(name, [this, name](Engine::Scene&) { Build(name); });
        }
        GameWorld->Scenes().RegisterBuilder("Ftue", [this](Engine::Scene&) { GameWorld->CreateObject("Ftue Layer"); });
        GameWorld->Scenes().RegisterBuilder("Empty", [](Engine::Scene&) {});
        // A controller that has been destroyed, or was never there, comes through as null and is
        // written as "none".
        Service->SceneLoaded.Subscribe(*Service, [this](auto previous, auto current) {
            Journal.push_back("loaded " + NameOf(previous.Get()) + " -> " + NameOf(current.Get()));
        });
    }
    void TearDown() override {
        // The locator and the start-up flag are shared beyond this fixture, so they are reset
        // while the world still exists and the next test starts from nothing.
        Commons::ServiceLocator<SceneService>::SetService(nullptr);
        Startup::SetStarted(false);
        WorldFixture::TearDown();
    }

    void Build(const std::string& name) {
        auto& controller = GameWorld->CreateObject(name + " Controller").AddComponent<TestController>();
        controller.Name = name;
        controller.Journal = &Journal;
        // Copied while the scene is being built, so a test has to set the flag before it asks for
        // the load.
        controller.FailSetUp = FailNext;
    }
    static std::string NameOf(SceneBase* controller) {
        auto* test = dynamic_cast<TestController*>(controller);
        return test ? test->Name : "none";
    }
    TestController* Current() const { return dynamic_cast<TestController*>(Service->CurrentScene()); }

    SceneService* Service = nullptr;
    std::vector<std::string> Journal;
    bool FailNext = false;
};

TEST_F(SceneServiceTest, TheFirstSceneWaitsForStartUpAndAdoptsItself) {
    // Undoes the fixture's default so that the controller is built while start-up is still
    // pending.
    Startup::SetStarted(false);
    GameWorld->Scenes().Load("Combat");
    RunFrames(3);
    EXPECT_TRUE(Journal.empty()) << "nothing before start-up has finished";
    Startup::SetStarted(true);
    RunFrames(4);
    // A controller that adopts itself is reported first and set up afterwards, the reverse of a
    // load through the service.
    EXPECT_EQ(Journal, (std::vector<std::string>{"loaded none -> Combat", "initialise Combat", "ready Combat"}));

    auto& other = GameWorld->CreateObject("Stray").AddComponent<TestController>();
    EXPECT_FALSE(Service->TrySetInitialScene(other)) << "a live controller is current";
    EXPECT_EQ(Current()->Name, "Combat");
}

TEST_F(SceneServiceTest, AControllerOpenedOnItsOwnTakesTheContextOfItsProvider) {
    // The provider sits on the same object as the controller. Its seed of 7 can therefore only
    // reach the controller through self-adoption, as the scene is loaded past the service.
    GameWorld->Scenes().RegisterBuilder("Tool", [this](Engine::Scene&) {
        auto& object = GameWorld->CreateObject("Tool Controller");
        object.AddComponent<SeedProvider>();
        object.AddComponent<TestController>().Name = "Tool";
    });
    GameWorld->Scenes().Load("Tool");
    RunFrames(4);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->SeedSeen, 7);

    // A load in the game passes its own context, or none: the provider is only for a scene nobody loaded.
    Service->LoadScene("Combat");
    RunFrames(4);
    EXPECT_EQ(Current()->SeedSeen, -1);
}

TEST_F(SceneServiceTest, LoadingTerminatesTheOldControllerThenSetsUpTheNewOneBeforeReporting) {
    GameWorld->Scenes().Load("Combat");
    RunFrames(4);
    Journal.clear();
    auto context = std::make_shared<BattleContext>();
    context->Seed = 7;
    Service->LoadScene("Main", context);
    // The old controller is terminated within the call itself, before any frame runs.
    EXPECT_EQ(Journal.front(), "terminate Combat");
    RunFrames(4);
    EXPECT_EQ(Journal,
              (std::vector<std::string>{"terminate Combat", "initialise Main", "ready Main", "loaded none -> Main"}))
        << "the combat controller is gone with its scene by the time the load reports";
    EXPECT_EQ(Current()->Name, "Main");
    EXPECT_EQ(Current()->SeedSeen, 7);
    EXPECT_FALSE(Service->CheckIfSceneIsLoaded("Combat"));
}

TEST_F(SceneServiceTest, ALoadedControllerIsSetUpOnceEvenWithNothingCurrent) {
    // No scene was loaded before, so the service has no current controller while the new one comes
    // up. Self-adoption would put a "loaded" line ahead of "initialise" or set the controller up
    // twice.
    Service->LoadSceneAsync("Main");  // from the start-up scene, which has no controller
    EXPECT_TRUE(Service->IsLoading());
    RunFrames(6);
    EXPECT_EQ(Journal, (std::vector<std::string>{"initialise Main", "ready Main", "loaded none -> Main"}))
        << "the new controller must not adopt itself while the service is loading it";
    EXPECT_FALSE(Service->IsLoading());
}

// A second load begun before the first has set its scene up (a tap handled in the frame after the first load built
// its scene) replaces the first: its controller is set up once, by the later load, which alone reports.
TEST_F(SceneServiceTest, OfOverlappingLoadsOnlyTheLastSetsUpItsControllerOnceAndReports) {
    // One row describes the first load and how many frames it gets before the second load starts.
    struct Case {
        const char* What;
        bool FirstAsync;
        int FramesBetween;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases{
        {"a load built, the next begun before it resumes",
         false,
         0,
         {"initialise Combat", "ready Combat", "loaded none -> Combat"}},
        {"a load still to be built", true, 0, {"initialise Combat", "ready Combat", "loaded none -> Combat"}},
        {"a load in its set-up",
         false,
         1,
         {"initialise Main", "terminate Main", "initialise Combat", "ready Combat", "loaded none -> Combat"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.What);
        // Returns to a scene without a controller between rows, so that no earlier controller adds
        // a "terminate" line; the journal is cleared only after that change has settled.
        GameWorld->Scenes().Load("Empty");
        RunFrames(2);
        Journal.clear();
        if (test.FirstAsync) {
            Service->LoadSceneAsync("Main");
        } else {
            Service->LoadScene("Main");
        }
        RunFrames(test.FramesBetween);
        Service->LoadScene("Combat");
        RunFrames(6);
        EXPECT_EQ(Journal, test.Expected);
        ASSERT_NE(Current(), nullptr);
        EXPECT_EQ(Current()->Name, "Combat");
        // The superseded scene itself must be gone too, not just its controller's journal lines.
        EXPECT_FALSE(Service->CheckIfSceneIsLoaded("Main"));
        EXPECT_FALSE(Service->IsLoading());
    }
}

TEST_F(SceneServiceTest, AdditiveScenesComeAndGoBesideTheCurrentOne) {
    GameWorld->Scenes().Load("Main");
    RunFrames(4);
    Journal.clear();
    bool done = false;
    auto loading = Service->LoadSceneAdditiveAsync("Ftue", [&] { done = true; });
    RunFrames(2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Service->CheckIfSceneIsLoaded("Ftue"));
    EXPECT_FALSE(Service->CheckIfSceneIsLoaded("ftue")) << "exact names";
    EXPECT_EQ(Service->GetAllLoadedScenes().size(), 2U);
    auto unloading = Service->UnloadSceneAsync("Ftue");
    EXPECT_FALSE(unloading.IsCompleted());
    RunFrames(2);
    EXPECT_TRUE(unloading.IsCompleted());
    EXPECT_FALSE(Service->CheckIfSceneIsLoaded("Ftue"));
    // The search includes inactive objects, so the layer must really have been destroyed and not
    // merely switched off.
    EXPECT_EQ(GameWorld->FindObject("Ftue Layer", true), nullptr);
    EXPECT_EQ(Current()->Name, "Main");
    EXPECT_TRUE(Journal.empty()) << "no report for additive scenes";
}

TEST_F(SceneServiceTest, AnUnknownSceneStillReportsAndABrokenSetUpDoesNot) {
    // Both loads below log errors on purpose, which the fixture would otherwise count as a
    // failure.
    ExpectErrors = true;
    GameWorld->Scenes().Load("Main");
    RunFrames(4);
    Journal.clear();
    Service->LoadScene("Nowhere");
    RunFrames(2);
    EXPECT_EQ(Journal, (std::vector<std::string>{"terminate Main", "loaded Main -> none"}))
        << "the failed load left the old scene (and its switched-off controller) in place";
    ASSERT_FALSE(Errors.empty());
    EXPECT_NE(Errors.front().find("Nowhere"), std::string::npos) << Errors.front();

    Journal.clear();
    FailNext = true;
    Service->LoadScene("Combat");
    RunFrames(4);
    // No second "terminate Main" appears, because the failed load before had already left nothing
    // current. The missing "loaded" line shows that a broken set-up is not reported, yet the
    // loading state must still be cleared.
    EXPECT_EQ(Journal, (std::vector<std::string>{"initialise Combat"})) << "the failed set-up ends the load";
    EXPECT_FALSE(Service->IsLoading());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
