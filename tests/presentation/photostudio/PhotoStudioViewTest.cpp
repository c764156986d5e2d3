/*
 * Follows a screen's studio picture from Initialize, through loading a figure, to Terminate or the
 * screen's destruction. Figures come from bundles written by the fixture, and background openings
 * stay pending until FinishLoads releases them, so a test can close or reuse the screen in the
 * middle of a load. Afterwards the studios in use, the live figures and, where there is graphics,
 * the live textures show whether something was left behind. Set opens its bundle at once and needs
 * no release.
 */
#include "presentation/photostudio/PhotoStudioView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GraphicsTestSupport.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/tasks/Scheduler.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/bundles/BundleTestDoubles.h"
#include "presentation/characters/WrittenBundles.h"
#include "presentation/photostudio/PhotoStudio.h"
#include "presentation/photostudio/StudioFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

/// Figures' bundles written in the test, whose background openings wait until the test lets them finish.
class HeldFigureBundles final : public IAssetBundleFactory {
public:
    std::shared_ptr<EngineAssetBundle> CreateFromFile(const std::string& bundlePath) override {
        // Bundles are keyed by the path after its first slash, so "x/orla3d" finds "orla3d".
        // Without a slash, find gives npos, adding one wraps it to 0, and the whole path is the
        // key.
        auto found = Bundles.find(bundlePath.substr(bundlePath.find('/') + 1));
        return found == Bundles.end() ? nullptr : std::make_shared<EngineAssetBundle>(found->second.Open());
    }
    Commons::Task<std::shared_ptr<EngineAssetBundle>> CreateFromFileAsync(std::string bundlePath) override {
        // Nothing is opened yet. The path waits beside its unfinished task, and the bundle is
        // looked up when ReleaseAll runs.
        Held.emplace_back(std::move(bundlePath), Commons::TaskSource<std::shared_ptr<EngineAssetBundle>>());
        return Held.back().second.GetTask();
    }
    /// Lets every held opening finish.
    void ReleaseAll() {
        // The list is taken out first because finishing a task may resume a load that asks for
        // another bundle, and adding to Held during the loop would invalidate its iterators.
        // Openings asked for in that way wait for the next release.
        auto held = std::move(Held);
        Held.clear();
        for (auto& [path, source] : held) {
            // An unknown name finishes with a null bundle, not an exception, so it is the loader
            // that has to turn it into an error.
            source.SetResult(CreateFromFile(path));
        }
    }

    std::map<std::string, Engine::Testing::BundleWriter> Bundles;
    std::vector<std::pair<std::string, Commons::TaskSource<std::shared_ptr<EngineAssetBundle>>>> Held;
};

/// Closes the screen in Doomed by a job on the frame queue as soon as a figure carrying it is made: the screen goes
/// after its figure exists but before the finished load resumes the screen.
class ClosesTheScreen final : public Engine::Component {
public:
    void OnCreated() override {
        Commons::FrameScheduler::Main().Post([] {
            // The handle gives null when it was never set or when the screen is already gone, and
            // then the job does nothing.
            if (auto* screen = Doomed.Get()) {
                screen->GetWorld().Destroy(*screen);
            }
        });
    }

    // Static because the figure's template creates the component by name, which leaves the test no
    // instance to hand the screen to.
    static inline Engine::Handle<Engine::GameObject> Doomed;
};

class PhotoStudioViewTest : public Testing::StudioFixture {
protected:
    void SetUp() override {
        // The base goes first: it fills the component registry and makes the world and the studio
        // service that the tests below rely on.
        StudioFixture::SetUp();
        Factory = std::make_shared<HeldFigureBundles>();
        for (const char* name : {"orla3d", "kestrel3d"}) {
            auto [entry, added] = Factory->Bundles.emplace(name, Engine::Testing::BundleWriter(name));
            // Loading "Orla" takes the template of this name from the bundle "orla3d", so a figure
            // added by a test has to follow both names.
            entry->second.AddTemplate("ID_Character_Visual", Testing::FigureNodes("CharacterView"));
        }
        auto loader = std::make_shared<AssetBundleLoader>(std::make_shared<Testing::NamePathProvider>(), Factory,
                                                          std::vector<std::string>{});
        Bundles = std::make_shared<AssetBundleService>(loader);
        Commons::ServiceLocator<AssetBundleService>::SetService(Bundles);
    }

    void TearDown() override {
        // Taken down in reverse of SetUp: the bundles and their service go while the base
        // fixture's world still stands.
        Bundles->UnloadAllBundles();
        Commons::ServiceLocator<AssetBundleService>::SetService(nullptr);
        StudioFixture::TearDown();
    }

    /// A screen's studio picture of that size, with its presenter, on a canvas.
    PhotoStudioCharacterViewPresenter& MakePresenter(glm::vec2 size = {400.0f, 600.0f}) {
        // Made once and then shared, so a test with two screens puts both on the same canvas.
        if (!_canvas) {
            auto& canvas = GameWorld->CreateObject("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            _canvas = Engine::Handle<Engine::GameObject>(canvas);
        }
        auto& object = GameWorld->CreateObject("HeroPicture", _canvas.Get());
        // The studio's texture takes its size from this rectangle, so it is set before a test
        // calls Initialize.
        object.AddComponent<Engine::RectTransform>().SizeDelta = size;
        object.AddComponent<Engine::TextureImage>();
        object.AddComponent<PhotoStudioView>();
        return object.AddComponent<PhotoStudioCharacterViewPresenter>();
    }

    /// Lets the held openings finish and runs frames until every load has ended (assets decode on workers).
    void FinishLoads(const std::vector<Commons::Task<>>& loads) {
        Factory->ReleaseAll();
        // Faulted and cancelled loads count as completed too, so tests that expect a failure can
        // wait here as well.
        auto done = [&] { return std::ranges::all_of(loads, [](const auto& load) { return load.IsCompleted(); }); };
        // The limit turns a load that never ends into a failed expectation instead of a hanging
        // test program.
        for (int frame = 0; frame < 100000 && !done(); ++frame) {
            GameWorld->RunFrame(0.001, false);
        }
        EXPECT_TRUE(done()) << "the loads did not end";
        // One more frame, so that figures dropped by the last load to finish are really gone
        // before a test counts them.
        RunFrame();
    }

    std::shared_ptr<HeldFigureBundles> Factory;
    std::shared_ptr<AssetBundleService> Bundles;

private:
    Engine::Handle<Engine::GameObject> _canvas;
};

TEST_F(PhotoStudioViewTest, TheTextureTakesThePicturesWholeUnitsAndGoesWithTheStudio) {
    auto& presenter = MakePresenter({511.8f, 300.4f});
    presenter.Initialize(PhotoStudioType::Hero);
    auto* studio = presenter.View()->PhotoStudio();
    ASSERT_NE(studio, nullptr);
    // Kept because the view forgets its studio on Terminate. The studio goes back to its pool and
    // is not destroyed, so its camera can still be read afterwards.
    auto* camera = studio->Camera()->Camera();
    // Fractions are cut off, not rounded: 511.8 becomes 511, where rounding would give 512.
    EXPECT_EQ(camera->TargetSize, glm::ivec2(511, 300));
    EXPECT_EQ(presenter.View()->Image()->Source.Get(), camera);
    EXPECT_FALSE(presenter.GetGameObject().IsActiveSelf()) << "hidden until a model is in";

    presenter.Terminate();
    EXPECT_EQ(presenter.View()->PhotoStudio(), nullptr);
    EXPECT_EQ(camera->TargetSize, glm::ivec2(0, 0));
    EXPECT_EQ(presenter.View()->Image()->Source.Get(), nullptr);
    EXPECT_EQ(Service->InUseCount(), 0);
    EXPECT_NO_THROW(presenter.Terminate()) << "a second Terminate holds no studio and changes nothing";
}

TEST_F(PhotoStudioViewTest, AViewDestroyedWithoutTerminateGivesItsStudioAndModelBack) {
    auto& presenter = MakePresenter();
    presenter.Initialize(PhotoStudioType::Portrait);
    presenter.Set("Orla");
    ASSERT_NE(presenter.CharacterView(), nullptr);
    EXPECT_TRUE(presenter.GetGameObject().IsActiveSelf());

    GameWorld->Destroy(presenter.GetGameObject());  // a dialog closed by the back key
    RunFrame();
    // The first frame carries out the screen's destruction, and the second leaves room for what
    // that lets go, here the figure still staged in the studio.
    RunFrame();
    EXPECT_EQ(Service->InUseCount(), 0);
    EXPECT_EQ(LiveFigures(), 0);
    EXPECT_EQ(Pools->FindPool<PhotoStudio>("Portrait")->IdleCount(), 1);
}

TEST_F(PhotoStudioViewTest, InitialisingAgainGivesTheFirstStudioBack) {
    auto& presenter = MakePresenter();
    presenter.Initialize(PhotoStudioType::Hero);
    presenter.Initialize(PhotoStudioType::Portrait);
    // One studio in use, not two: the Hero studio went back when the Portrait one was taken.
    EXPECT_EQ(Service->InUseCount(), 1);
    EXPECT_EQ(presenter.View()->PhotoStudio()->Type(), PhotoStudioType::Portrait);
}

TEST_F(PhotoStudioViewTest, ALoadThatEndsAfterTerminateDestroysItsFigureAndEndsQuietly) {
    auto& presenter = MakePresenter();
    presenter.Initialize(PhotoStudioType::Hero);
    auto loading = presenter.SetAsync("Orla");
    // Makes sure the load is really waiting. Had it finished already, Terminate would find a
    // staged figure and the late ending would go untested.
    ASSERT_FALSE(Factory->Held.empty());
    presenter.Terminate();
    FinishLoads({loading});
    EXPECT_FALSE(loading.IsFaulted());
    EXPECT_EQ(presenter.CharacterView(), nullptr);
    EXPECT_EQ(LiveFigures(), 0);
}

TEST_F(PhotoStudioViewTest, AScreenClosedBetweenItsFigureBeingMadeAndItsLoadResumingLeavesNoFigure) {
    auto& types = Engine::ComponentTypes::Shared();
    // The fixture refills the shared registry before each test, which drops this component again,
    // so it is registered here and not once for the program.
    if (!types.Find("ClosesTheScreen")) {
        types.Register<ClosesTheScreen>("ClosesTheScreen");
    }
    auto nodes = Testing::FigureNodes("CharacterView");
    // Placed on the figure's root node, so instantiating the template runs OnCreated, which queues
    // the closing of the screen.
    nodes.front().Components.push_back({"ClosesTheScreen", true, {}});
    Factory->Bundles.emplace("wren3d", Engine::Testing::BundleWriter("wren3d"))
        .first->second.AddTemplate("ID_Character_Visual", nodes);
    auto& presenter = MakePresenter();
    presenter.Initialize(PhotoStudioType::Hero);
    // Set before the load starts, because the job looks up the screen as soon as the figure
    // exists.
    ClosesTheScreen::Doomed = Engine::Handle<Engine::GameObject>(presenter.GetGameObject());
    auto loading = presenter.SetAsync("Wren");

    FinishLoads({loading});
    // The handle is static and would otherwise outlive this test's world.
    ClosesTheScreen::Doomed.Reset();
    // Here the presenter itself is gone, so the load ends cancelled. After a mere Terminate, as in
    // the test before, the presenter still exists and the test asks only that the load does not
    // fault.
    EXPECT_TRUE(loading.IsCanceled()) << "the screen went before it could take its figure";
    EXPECT_EQ(LiveFigures(), 0);
    EXPECT_EQ(Service->InUseCount(), 0);
}

TEST_F(PhotoStudioViewTest, LeavingInMidLoadAgainAndAgainLeaksNoStudioFigureOrTexture) {
    // With a drawing context, so that each studio's camera really gets its texture.
    Engine::Testing::SharedGraphics();
    // The graphics context is shared and may hold textures of its own, so the test compares with
    // this count and not with zero.
    const auto texturesBefore = Engine::Texture::LiveCount();
    auto& presenter = MakePresenter();
    presenter.Initialize(PhotoStudioType::Hero);
    EXPECT_GT(Engine::Texture::LiveCount(), texturesBefore) << "a studio in use has its texture";
    presenter.Terminate();
    std::vector<Commons::Task<>> loads;
    // Even rounds take Hero with Orla, odd ones Portrait with Kestrel, three of each. Their bundle
    // openings stay held, so unfinished loads pile up behind a presenter that has already moved on
    // to another studio.
    for (int round = 0; round < 6; ++round) {
        presenter.Initialize(round % 2 == 0 ? PhotoStudioType::Hero : PhotoStudioType::Portrait);
        loads.push_back(presenter.SetAsync(round % 2 == 0 ? "Orla" : "Kestrel"));
        presenter.Terminate();
        RunFrame();
    }
    // And a screen destroyed outright while its figure still loads.
    auto& doomed = MakePresenter();
    doomed.Initialize(PhotoStudioType::Hero);
    loads.push_back(doomed.SetAsync("Orla"));
    // This screen goes without Terminate, so giving back the studio falls to its destruction.
    GameWorld->Destroy(doomed.GetGameObject());
    RunFrame();

    FinishLoads(loads);
    EXPECT_EQ(Service->InUseCount(), 0);
    EXPECT_EQ(LiveFigures(), 0);
    int textures = 0;
    // Passing true includes inactive objects, so the cameras of idle studios in the pools are
    // checked as well.
    for (auto* camera : GameWorld->FindObjectsOfType<Engine::SceneCamera>(true)) {
        // A camera counts once if it still has either a target size or a texture.
        textures += camera->TargetSize != glm::ivec2(0, 0) || camera->Settings.Target ? 1 : 0;
    }
    EXPECT_EQ(textures, 0);
    EXPECT_EQ(Engine::Texture::LiveCount(), texturesBefore) << "every studio's texture went with it";
    // Hero is borrowed five times here: once at the start, in rounds 0, 2 and 4, and by the doomed
    // screen.
    EXPECT_LE(Pools->FindPool<PhotoStudio>("Hero")->IdleCount(), 2) << "studios are reused, not made each time";
}

TEST_F(PhotoStudioViewTest, OfTwoOverlappingLoadsTheLaterToFinishWins) {
    auto& presenter = MakePresenter();
    presenter.Initialize(PhotoStudioType::Hero);
    auto first = presenter.SetAsync("Orla");
    auto second = presenter.SetAsync("Kestrel");
    FinishLoads({first, second});
    // Which of the two is left is not checked, only that one figure survives and that the
    // presenter and the studio agree on it.
    EXPECT_EQ(LiveFigures(), 1);
    auto* studio = presenter.View()->PhotoStudio();
    EXPECT_EQ(studio->Anchor(0).AttachedModel(), presenter.CharacterView());
}

TEST_F(PhotoStudioViewTest, LoaderErrorsReachTheCallerAndTheStudioKeepsItsModel) {
    auto& presenter = MakePresenter();
    EXPECT_THROW(presenter.Set("Orla"), Commons::InvalidOperationException) << "not initialised";
    presenter.Initialize(PhotoStudioType::Hero);
    presenter.Set("Orla");
    auto* shown = presenter.CharacterView();
    EXPECT_THROW(presenter.Set("Nobody"), Commons::Exception);
    // The synchronous call above throws straight away, while this one hands back a task that
    // carries the error, so it has to be finished before the fault can be read.
    auto failed = presenter.SetAsync("Nobody");
    FinishLoads({failed});
    EXPECT_TRUE(failed.IsFaulted());
    // The figure shown is replaced only once a new one has loaded, so neither failed attempt takes
    // it off the screen.
    EXPECT_EQ(presenter.CharacterView(), shown);
    EXPECT_EQ(presenter.View()->PhotoStudio()->Anchor(0).AttachedModel(), shown);
}

TEST_F(PhotoStudioViewTest, TheTeamFillsTheAnchorsInOrderAndBelongsToTheStudio) {
    auto& presenter = MakePresenter({1200.0f, 500.0f});
    presenter.Initialize(PhotoStudioType::PlayerTeam);
    std::vector<CharacterView*> team{&MakeView("A"), &MakeView("B")};
    // From here the figures belong to the studio: the test never destroys them, and they go when
    // Terminate returns the studio.
    presenter.SetTeam(team);
    auto* studio = presenter.View()->PhotoStudio();
    EXPECT_EQ(studio->Anchor(0).AttachedModel(), team[0]);
    EXPECT_EQ(studio->Anchor(1).AttachedModel(), team[1]);
    // The PlayerTeam template has four anchors, and a shorter team leaves the later ones empty.
    EXPECT_EQ(studio->Anchor(2).AttachedModel(), nullptr);
    presenter.Terminate();
    RunFrame();
    EXPECT_EQ(LiveFigures(), 0);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
