/*
 * Runs the hub's scene controller through its start, its back key and its end. The fixture mounts
 * the templates the pools need, and LoadScene places the controller with its pools and camera and
 * keeps the task of its start. A scripted profile service holds the level-up check open until a
 * test answers it, so the tests can look at the hub before and after that answer. Errors are
 * collected from the log, as a failed check shows itself only there.
 */
#include "screens/main/MainScene.h"

#include <gtest/gtest.h>

#include "engine/assets/BundleFixture.h"
#include "engine/assets/Resources.h"
#include "engine/ui/UiComponents.h"
#include "presentation/widgets/HeroAbilityContainers.h"
#include "screens/HubFixture.h"
#include "screens/main/MainSceneListItemPoolInitializer.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/profiles/ProfileStandIn.h"
#include "shell/logging/Log.h"
#include "shell/toasts/TextMessage.h"

#include <algorithm>
#include <mutex>

namespace Zentor::Tidereach::Game {
namespace {

/// The profile's level-up as the test decides it: each check waits for the test's answer.
class ScriptedProfileService final : public Testing::FixedProfileService {
public:
    // Every check makes a new source and waits on it, so a test must take Answer after LoadScene
    // and again after each further visit. True writes the rewards before the task ends, false
    // writes nothing, and an exception set on the source comes out of the co_await and fails this
    // task.
    Commons::Task<> CheckPlayerProgress() override {
        ++Checks;
        Answer = std::make_shared<Commons::TaskSource<bool>>();
        const bool levelledUp = co_await Answer->GetTask();
        if (levelledUp) {
            Model()->SetLevelUpRewards({{"currency_hard", 5}});
        }
    }

    int Checks = 0;
    std::shared_ptr<Commons::TaskSource<bool>> Answer;
};

class MainSceneTest : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        DescribeHubElements();
        Describe(UiId::PlayerLevelUp, UiType::Dialog, "PlayerLevelUp", Engine::Color(0.9f, 0.8f, 0.5f, 1));
        // Only errors are kept. The list is guarded by a mutex on both sides, here and where a
        // test reads it, because lines may be logged from another thread.
        Log::SetObserver([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) {
                const std::scoped_lock lock(LogMutex);
                LoggedErrors.emplace_back(line);
            }
        });
        // The pool's template comes from the built-in resources, as the scene file names it.
        auto& shared = Engine::ComponentTypes::Shared();
        // The shared registry lives as long as the process, so an earlier test may already have
        // filled it. Looking first avoids registering the same types twice.
        if (!shared.Find("RectTransform")) {
            Engine::RegisterUiComponents(shared);
        }
        if (!shared.Find("TextMessage")) {
            RegisterShellComponents(shared);
        }
        Engine::TemplateNode toast;
        toast.Name = "Toast";
        toast.Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(600, 80, 0, 0)}}});
        toast.Components.push_back({"CanvasGroup", true, {}});
        toast.Components.push_back({"Label", true, {{"Font", "Lato"}, {"FontSize", 32}}});
        toast.Components.push_back({"TextMessage", true, {}});
        // The hub pools the hero screen's ability views too; the scene makes none up front, so a bare node serves.
        Engine::TemplateNode abilityView;
        abilityView.Name = "AbilityView";
        abilityView.Components.push_back({"RectTransform", true, {}});
        // The toast's path has to be the one LoadScene writes into the pool initializer, and the
        // mount must be done before the scene starts and asks for its templates.
        Engine::Resources::Mount(Engine::Testing::BundleWriter("resources")
                                     .AddTemplate("UI/TestToast", {toast})
                                     .AddTemplate(HeroAbilityViewTemplates::ActiveView, {abilityView})
                                     .AddTemplate(HeroAbilityViewTemplates::PassiveView, {abilityView})
                                     .AddTemplate(HeroAbilityViewTemplates::LandingView, {abilityView})
                                     .Open());
    }

    void TearDown() override {
        // The observer holds a pointer to this fixture, so it is removed before anything else is
        // taken down.
        Log::SetObserver({});
        Commons::ServiceLocator<IPlayerProfileService>::SetService(nullptr);
        Engine::Resources::Unmount();
        HubFixture::TearDown();
    }

    // To be called before LoadScene, whose start runs the check. The locator shares ownership,
    // which keeps the returned reference good until TearDown clears the service.
    ScriptedProfileService& UseProfile() {
        auto profile = std::make_shared<ScriptedProfileService>();
        Commons::ServiceLocator<IPlayerProfileService>::SetService(profile);
        return *profile;
    }

    /// The scene's controller as the scene file places it, with its pools and camera.
    MainScene& LoadScene() {
        auto& object = GameWorld->CreateObject("MainScene");
        auto& pools = object.AddComponent<MainSceneListItemPoolInitializer>();
        Types.Get("MainSceneListItemPoolInitializer").SetField(pools, "_textMessageTemplate", "UI/TestToast");
        // Each LoadScene makes a new camera and a new start task, so Camera and Started speak of
        // the latest visit only.
        Camera = &GameWorld->CreateObject("Camera");
        auto& scene = object.AddComponent<MainScene>();
        const auto& type = Types.Get("MainScene");
        type.SetField(scene, "_mainSceneListItemPoolInitializer",
                      Engine::ObjectReference{Engine::Handle<Engine::GameObject>(object)});
        type.SetField(scene, "_cameraObject", Engine::ObjectReference{Engine::Handle<Engine::GameObject>(*Camera)});
        Started = scene.Initialize(nullptr);
        return scene;
    }

    Engine::GameObject* Camera = nullptr;
    Commons::Task<> Started;
    std::mutex LogMutex;
    std::vector<std::string> LoggedErrors;
};

TEST_F(MainSceneTest, TheFirstStartOpensTheMainScreenAndClosesOnlyTheInitialOverlay) {
    // With the initial overlay present this counts as the first start, and the loading overlay
    // shown above it must stay. In the next test the initial overlay is missing, and there the
    // loading overlay is the one that gets closed.
    Service->Create(UiId::InitialLoadingOverlay);
    Service->CreateAndShow(UiId::LoadingOverlay);
    LoadScene();
    EXPECT_EQ(OpenElements(), (std::vector<std::string>{"MainScreen", "LoadingOverlay"}));
    EXPECT_FALSE(Camera->IsActiveSelf());
    Settle();
    EXPECT_TRUE(Started.IsCompleted());
    EXPECT_TRUE(Service->GetById("MainScreen")->GetGameObject().IsActiveSelf());
}

TEST_F(MainSceneTest, TheReturnFromABattleClosesTheLoadingOverlay) {
    Service->CreateAndShow(UiId::LoadingOverlay);
    LoadScene();
    Settle();
    EXPECT_EQ(OpenElements(), std::vector<std::string>{"MainScreen"});
    // Ends a scene right after its start and then lets time pass. Nothing is compared afterwards;
    // whatever the start had left pending has to run out without trouble.
    LoadScene().Terminate();
    Settle();
}

TEST_F(MainSceneTest, TheBackKeyAtTheRootAsksToQuitAndTheAnswersDoWhatTheySay) {
    LoadScene();
    Settle();
    Driver->PressBack();
    Settle();
    EXPECT_EQ(OpenElements(), (std::vector<std::string>{"MainScreen", "GenericDialog"}));
    EXPECT_EQ(Driver->ReadLabel("Question"), "Are you sure that you want to exit the game?");
    Driver->Tap("No");
    Settle();
    EXPECT_EQ(OpenElements(), std::vector<std::string>{"MainScreen"});
    EXPECT_FALSE(GameWorld->IsQuitRequested());

    // A second element puts the stack above its root, where the same key closes the top screen and
    // asks nothing. Back at the root it brings up the question again.
    Service->CreateAndShow(UiId::LevelSelectScreen);
    Settle();
    Driver->PressBack();
    Settle();
    EXPECT_EQ(OpenElements(), std::vector<std::string>{"MainScreen"}) << "above the root the back key pops";

    Driver->PressBack();
    Settle();
    Driver->Tap("Yes");
    EXPECT_TRUE(GameWorld->IsQuitRequested());
}

TEST_F(MainSceneTest, AfterItsEndTheSceneNeitherQuitsNorKeepsItsPools) {
    auto& scene = LoadScene();
    Settle();
    auto* lent = Pools->GetObject<TextMessage>();
    ASSERT_NE(lent, nullptr);
    // The handle can be asked whether the object still lives, which the plain pointer cannot once
    // the object is destroyed.
    Engine::Handle<Engine::GameObject> lentObject(lent->GetGameObject());
    scene.Terminate();
    // Sends the quit message directly, without a dialog. A scene that still listened after
    // Terminate would request the quit.
    Hub->Publish(ButtonEventMessage(std::string(MainScene::QuitGameSignalMessage)));
    EXPECT_FALSE(GameWorld->IsQuitRequested());
    EXPECT_EQ(Pools->FindPool<TextMessage>(), nullptr);

    // A screen that outlives the scene gives its toast back to a pool that is gone: nobody would take it again.
    Pools->ReturnObject(*lent);
    // The returned toast is gone after the next frame, so the check comes behind a step. The plain
    // pointer must not be used from here on.
    Driver->Step();
    EXPECT_FALSE(lentObject.IsAlive());

    auto& next = LoadScene();
    ASSERT_NE(Pools->FindPool<TextMessage>(), nullptr) << "the next visit registers the pool again";
    next.Terminate();
}

TEST_F(MainSceneTest, ALevelUpShowsItsDialogOnceTheCheckHasEndedAndNothingElseDoes) {
    auto& profile = UseProfile();
    LoadScene();
    // The check has begun by the time LoadScene returns, so Answer is set and can be used below.
    ASSERT_EQ(profile.Checks, 1);
    Settle();
    EXPECT_FALSE(Started.IsCompleted()) << "the hub waits for the check";
    profile.Answer->SetResult(true);
    Settle();
    EXPECT_TRUE(Started.IsCompleted());
    EXPECT_EQ(OpenElements(), (std::vector<std::string>{"MainScreen", "PlayerLevelUp"}));

    // The next visit: nothing to level, nothing shown, and rewards that change later open no dialog either.
    Service->CloseUntilRoot();
    LoadScene();
    // LoadScene started a second check with a new source, and this answers that one; the first was
    // used up by the visit before.
    profile.Answer->SetResult(false);
    Settle();
    EXPECT_TRUE(Started.IsCompleted());
    // The dialog belongs to the check, not to the rewards: a change to them once the start has
    // ended must not open it.
    profile.Model()->SetLevelUpRewards({});
    Settle();
    const auto open = OpenElements();
    EXPECT_EQ(std::count(open.begin(), open.end(), "PlayerLevelUp"), 0);
}

TEST_F(MainSceneTest, AFailedCheckIsLoggedAndTheHubGoesOn) {
    auto& profile = UseProfile();
    LoadScene();
    // The exception reaches the scene through the awaited check. The start must still complete
    // without a fault, leaving the main screen open and the message in the log.
    profile.Answer->SetException(std::make_exception_ptr(Commons::DataAccessException("The gateway is away.")));
    Settle();
    EXPECT_TRUE(Started.IsCompleted());
    EXPECT_FALSE(Started.IsFaulted());
    EXPECT_EQ(OpenElements(), std::vector<std::string>{"MainScreen"});
    const std::scoped_lock lock(LogMutex);
    // Stops the test when nothing was logged, because reading the front of an empty list is
    // undefined.
    ASSERT_FALSE(LoggedErrors.empty());
    EXPECT_NE(LoggedErrors.front().find("The gateway is away."), std::string::npos) << LoggedErrors.front();
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
