/*
 * Drives UiService on a live canvas and compares the order of its stack with the show and hide
 * state of the elements. A common SetUp describes the screens, dialogs and overlay whose flags the
 * tests rely on, and records the button messages published on the hub. Closing changes the stack
 * at once while the object may live on until its hide has played, so it matters whether a check
 * stands before or after time is advanced. The toast tests add a pool bound to the world, and the
 * picture test rebuilds that world with a renderer and has to make the pool again.
 */
#include "shell/ui/UiService.h"

#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/toasts/TextMessage.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiModule.h"
#include "shell/ui/UiServiceFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

using Engine::Color;

class UiServiceTest : public Testing::UiServiceFixture {
protected:
    void SetUp() override {
        UiServiceFixture::SetUp();
        // Describe takes the flags by value and fills in the identity itself, so one `root` serves
        // both Main and Combat.
        UiBlueprint root;
        root.IsRoot = true;
        Describe(UiId::MainScreen, UiType::Screen, "Main", Color(0.05f, 0.2f, 0.3f, 1.0f), root);
        Describe(UiId::Combat, UiType::Screen, "Combat", Color(0.1f, 0.1f, 0.2f, 1.0f), root);
        UiBlueprint hiding;
        hiding.ShouldHidePreviousSiblings = true;
        Describe(UiId::HeroScreen, UiType::Screen, "Heroes", Color(0.1f, 0.3f, 0.3f, 1.0f), hiding);
        Describe(UiId::LevelSelectScreen, UiType::Screen, "Levels", Color(0.2f, 0.2f, 0.35f, 1.0f));
        UiBlueprint dimmed;
        dimmed.ShouldHaveBackground = true;
        Describe(UiId::SettingsDialog, UiType::Dialog, "Settings", Color(0.9f, 0.85f, 0.7f, 1.0f), dimmed,
                 "TestElement", {900, 600});
        Describe(UiId::HelpDialog, UiType::Dialog, "Help", Color(0.8f, 0.75f, 0.6f, 1.0f), {}, "TestElement",
                 {700, 500});
        Describe(UiId::LoadingOverlay, UiType::Overlay, "Loading", Color(0.0f, 0.0f, 0.0f, 0.5f));
        // The component expects another state type, so this element can be described but not
        // created.
        Describe(UiId::DetailsDialog, UiType::Dialog, "Details", Color(1, 1, 1, 1), {}, "TestElementWithOwnState");
        Hub->Subscribe<ButtonEventMessage>(
            [this](const ButtonEventMessage& message) { Buttons.push_back(message.Id); });
    }

    // Runs for one second, twice the length of a transition, so a show or hide started just before
    // has ended afterwards.
    void Settle() { Driver->RunFor(TransitionSeconds * 2); }

    // Ids of the published button messages in order of arrival; the back key tests count them.
    std::vector<std::string> Buttons;
};

TEST_F(UiServiceTest, PlacesNewElementsUnderAnOverlayOnTopAndBesideTheirParentDialog) {
    struct Case {
        std::string Name;
        std::vector<UiId> Before;  // dialogs in Before have the first element as parent
        UiId Added;
        bool WithParent;
        std::vector<std::string> After;
    };
    // After lists the stack bottom first. Rows two and three differ in whether Main already has a
    // child dialog: with Help open, Settings goes below it, otherwise directly below Loading. In
    // the last row Help has no parent and so goes above the overlay.
    const std::vector<Case> cases = {
        {"a screen goes under the top two",
         {UiId::MainScreen, UiId::LoadingOverlay},
         UiId::LevelSelectScreen,
         false,
         {"Levels", "Main", "Loading"}},
        {"a child dialog goes under the parent's last dialog",
         {UiId::MainScreen, UiId::HelpDialog, UiId::LoadingOverlay},
         UiId::SettingsDialog,
         true,
         {"Main", "Settings", "Help", "Loading"}},
        {"a child dialog goes above its parent, under the overlay",
         {UiId::MainScreen, UiId::LoadingOverlay},
         UiId::SettingsDialog,
         true,
         {"Main", "Settings", "Loading"}},
        {"without an overlay on top, on top", {UiId::MainScreen}, UiId::SettingsDialog, true, {"Main", "Settings"}},
        {"a dialog without parent goes on top",
         {UiId::MainScreen, UiId::LoadingOverlay},
         UiId::HelpDialog,
         false,
         {"Main", "Loading", "Help"}},
    };
    for (const auto& test : cases) {
        // The previous round leaves its top element on the stack, yet the expected lists start
        // from nothing, so each case relies on Initialize to begin with an empty stack.
        Service->Initialize(Repository);
        UiBase* first = nullptr;
        for (UiId id : test.Before) {
            // Only Help gets the first element as its parent; the others are created without one.
            // The elements are never shown, as only their place is tested.
            UiBase& element = Service->Create(id, first && id == UiId::HelpDialog ? first : nullptr);
            first = first ? first : &element;
        }
        Service->Create(test.Added, test.WithParent ? first : nullptr);
        EXPECT_EQ(StackNames(), test.After) << test.Name;
        Service->CloseAllExceptCurrent();
        Driver->Step();
    }
}

TEST_F(UiServiceTest, TheBackKeyPopsTheTopOrAsksToQuitAtTheRoot) {
    auto& main = Service->CreateAndShow(UiId::MainScreen);
    Settle();
    // Main is a root with nothing under it, so the key has nothing to pop and publishes the quit
    // request instead.
    Driver->PressBack();
    EXPECT_EQ(Buttons, std::vector<std::string>{"OpenQuitGameConfirmationDialog"});

    auto& heroes = Service->CreateAndShow(UiId::HeroScreen);
    Settle();
    EXPECT_FALSE(Active(&main)) << "the hero screen hides what lies under it";
    // The pop starts two transitions together: Heroes plays its hide while Main, switched off
    // until now, plays its show.
    Driver->PressBack();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Main"});
    EXPECT_TRUE(Active(&main));
    EXPECT_TRUE(main.IsShowing()) << "shown again with its own transition";
    EXPECT_TRUE(heroes.IsHiding());
    Settle();
    EXPECT_EQ(Buttons.size(), 1U) << "a pop publishes nothing";

    // Combat is a root with Main still under it. Here the key does neither thing: it does not pop,
    // and the count stays at the one message from the start of the test.
    Service->CreateAndShow(UiId::Combat);
    Settle();
    Driver->PressBack();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Main", "Combat"})) << "a root is never popped";
    EXPECT_EQ(Buttons.size(), 1U);
}

TEST_F(UiServiceTest, ClosingAScreenClosesTheDialogsAboveItFirstEachWithItsHide) {
    Service->CreateAndShow(UiId::MainScreen);
    auto& levels = Service->CreateAndShow(UiId::LevelSelectScreen);
    auto& help = Service->CreateAndShow(UiId::HelpDialog);
    auto& settings = Service->CreateAndShow(UiId::SettingsDialog);
    Settle();
    // The two dialogs are destroyed when their hides end, after which the references must not be
    // used. The handles can still be asked, and turn false.
    Engine::Handle<UiBase> helpHandle(help);
    Engine::Handle<UiBase> settingsHandle(settings);
    // Help and Settings were opened without a parent; that they lie above the screen is enough for
    // them to be closed with it.
    EXPECT_TRUE(Service->Close(&levels));
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Main"});
    EXPECT_TRUE(levels.IsHiding());
    EXPECT_TRUE(help.IsHiding());
    EXPECT_TRUE(settings.IsHiding());
    Settle();
    EXPECT_FALSE(helpHandle) << "terminated once its hide ended";
    EXPECT_FALSE(settingsHandle);

    auto* main = Service->GetById("Main");
    ASSERT_NE(main, nullptr);
    // Close returns false and changes nothing when it would empty the stack, and likewise for
    // null.
    EXPECT_FALSE(Service->Close(main)) << "the last element stays";
    EXPECT_FALSE(Service->Close(nullptr));
    EXPECT_EQ(Service->GetById("Levels"), nullptr);
    EXPECT_TRUE(Active(main));
}

TEST_F(UiServiceTest, ACoverClosedAloneLeavesTheDialogOpenedOverIt) {
    Service->CreateAndShow(UiId::MainScreen);
    auto& cover = Service->CreateAndShow(UiId::LoadingOverlay);
    // The overlay itself is the parent here, so the dialog goes above it and not beneath.
    auto& help = Service->CreateAndShow(UiId::HelpDialog, &cover);
    Settle();
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"Main", "Loading", "Help"}));
    // Close would take the dialogs above along. CloseAlone removes just the one element, even
    // though Help was opened as its child.
    EXPECT_TRUE(Service->CloseAlone(&cover));
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Main", "Help"}));
    EXPECT_TRUE(cover.IsHiding());
    EXPECT_FALSE(help.IsHiding());
    Settle();
    EXPECT_TRUE(Active(&help));
    EXPECT_FALSE(Service->CloseAlone(nullptr));
}

TEST_F(UiServiceTest, TheBackgroundLiesDirectlyUnderTheElementThatWantsIt) {
    Service->CreateAndShow(UiId::MainScreen);
    auto& settings = Service->CreateAndShow(UiId::SettingsDialog);
    auto* background = GameWorld->FindObject("Background", true);
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->IsActiveSelf());
    // Neighbouring sibling indices mean that nothing lies between the background and the dialog,
    // so whatever is below the dialog is below the background too.
    EXPECT_EQ(background->SiblingIndex() + 1, settings.GetGameObject().SiblingIndex());
    Service->CreateAndShow(UiId::HelpDialog);
    EXPECT_FALSE(background->IsActiveSelf()) << "the help dialog does not ask for it";
    // No time passes between these lines: the background follows the new top at the moment of the
    // pop and does not wait for the hide of the popped dialog.
    Service->Pop();
    EXPECT_TRUE(background->IsActiveSelf());
    Service->Pop();
    EXPECT_FALSE(background->IsActiveSelf());
}

TEST_F(UiServiceTest, AQuickReturnHomeIsNotBlankedByTheHideThatWasStillPlaying) {
    auto& main = Service->CreateAndShow(UiId::MainScreen);
    Settle();
    Service->CreateAndShow(UiId::HeroScreen);
    // Two steps and not Settle, because the hide must still be running when the root is shown
    // again; the assertion makes sure that it is.
    Driver->Step(2);
    ASSERT_TRUE(main.IsHiding()) << "the hero screen's arrival hides the hub, animated";
    Service->CloseUntilRoot();  // the home button: the root is shown again with Skip
    // Runs past the moment at which the old hide would have ended, which is when it could have
    // switched Main off.
    Settle();
    EXPECT_TRUE(Active(&main)) << "the old hide must not switch the hub off after it was shown";
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Main"});
}

TEST_F(UiServiceTest, ARunningShowAndItsCallbackSurviveASkippedShow) {
    Service->CreateAndShow(UiId::MainScreen);
    int shown = 0;
    // The callback belongs to the end of the show, so the count is still 0 while the transition
    // plays.
    auto& levels = Service->CreateAndShow(UiId::LevelSelectScreen, nullptr, [&] { ++shown; });
    // A skipped show that meets a running one neither cuts it short nor drops its callback: the
    // element is still showing, and the count reaches 1 only when the half second is over.
    levels.Show(UiTransitionMode::Skip);
    EXPECT_TRUE(levels.IsShowing());
    EXPECT_EQ(shown, 0);
    Settle();
    EXPECT_EQ(shown, 1);

    int hidden = 0;
    levels.Hide(std::nullopt, [&] { ++hidden; });
    Driver->Step(2);
    levels.Show(std::nullopt, [&] { ++shown; });  // an animated show cancels the hide: its callback never runs
    Settle();
    // The cancelled hide contributes nothing, and `shown` stands at 2: one from the opening show
    // and one from the show that replaced the hide.
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(Active(&levels));
}

TEST_F(UiServiceTest, AClosingElementLetsThePointerThrough) {
    Service->CreateAndShow(UiId::MainScreen);
    auto& levels = Service->CreateAndShow(UiId::LevelSelectScreen);
    Settle();
    glm::vec2 centre(640, 360);
    Service->Close(&levels);
    Driver->Step();
    Engine::GameObject* main = &Service->GetById("Main")->GetGameObject();
    // Skip switches Main off at once, which leaves the closing Levels panel as the only thing at
    // this point.
    Service->GetById("Main")->Hide(UiTransitionMode::Skip);  // only the closing element is left to catch it
    EXPECT_FALSE(Ui->IsPointerOverUi(centre)) << "the levels screen plays its hide and takes no input";
    // The counter-check: with Main's object back on, the same point does hit the UI, so the miss
    // before was due to Levels no longer taking input and not to a point outside the panels.
    main->SetActive(true);
    EXPECT_TRUE(Ui->IsPointerOverUi(centre));
}

TEST_F(UiServiceTest, ElementsThatCannotBeMadeLeaveTheStackAsItWas) {
    Service->CreateAndShow(UiId::MainScreen);
    // Three different failures follow. This id was never described, so there is no blueprint for
    // it.
    EXPECT_THROW(Service->Create(UiId::GachasMainScreen), Commons::KeyNotFoundException);
    // This one fails later, when the element's object already exists, which is why the end of the
    // test looks for a leftover "Details Element".
    EXPECT_THROW(Service->Create(UiId::DetailsDialog), Commons::InvalidCastException) << "wrong state type";
    // The blueprint stays in the repository, so the creation gets as far as LoadTemplate and
    // receives nullptr.
    Templates.erase("UI/Levels");
    EXPECT_THROW(Service->Create(UiId::LevelSelectScreen), Commons::ItemNotFoundException);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Main"});
    Driver->Step();
    EXPECT_EQ(GameWorld->FindObject("Details Element", true), nullptr) << "the half-made element is gone";
}

TEST_F(UiServiceTest, AHubBuiltUnderAScreenStillOpenLiesBelowItAndTheBackKeyClosesThatScreen) {
    auto& heroes = Service->CreateAndShow(UiId::HeroScreen);
    auto& main = Service->CreateAndShow(UiId::MainScreen);
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"Heroes", "Main"}));
    // Main was created second and therefore lies on top. Left there, it would be the element the
    // back key acts on, and Heroes would stay open underneath.
    Service->MoveToBottom(main);
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Main", "Heroes"}));
    EXPECT_TRUE(Active(&heroes));
    Driver->PressBack();
    Settle();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Main"});
    EXPECT_TRUE(Active(&main));
    EXPECT_TRUE(Buttons.empty()) << "the back key closed a screen; it asked nothing";
}

TEST_F(UiServiceTest, ClearingDownToTheRootAndAllButTheCurrent) {
    auto& main = Service->CreateAndShow(UiId::MainScreen);
    Service->CreateAndShow(UiId::HeroScreen);
    Service->CreateAndShow(UiId::LevelSelectScreen);
    // Closes Heroes and Levels, the two elements above the root, and brings back Main, which
    // Heroes had hidden.
    Service->CloseUntilRoot();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Main"});
    EXPECT_TRUE(Active(&main));

    Service->CreateAndShow(UiId::LevelSelectScreen);
    Service->CreateAndShow(UiId::HelpDialog);
    // Being a root does not protect Main here: everything but the top element goes.
    Service->CloseAllExceptCurrent();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Help"});
    // One step is far less than a transition, so the elements closed this way do not play their
    // hide before they are destroyed.
    Driver->Step();
    EXPECT_EQ(GameWorld->FindObject("Main Element", true), nullptr);
}

TEST_F(UiServiceTest, TheModuleMakesTheServiceFromItsTemplateAndRegistersIt) {
    Engine::TemplateNode root;
    root.Name = "UIService";
    root.Components.push_back({"Canvas", true, {}});
    root.Components.push_back({"UiService", true, {}});
    auto source = std::make_shared<const Engine::Template>("UIService", std::vector{root}, Types);
    auto repository = std::make_shared<const UiRepository>(Repository);
    // The factory gets two functions, one giving the template and one the repository. The copy of
    // Repository keeps the module independent of the fixture's member.
    UiModule module(*GameWorld, UiServiceFactory([source] { return source; }, [repository] { return repository; }));
    module.Initialize();
    auto& registered = Commons::ServiceLocator<UiService>::Service();
    // The module has replaced the fixture's service in the locator, while Service still points at
    // the old one.
    EXPECT_NE(&registered, Service);
    EXPECT_EQ(registered.GetGameObject().GetScene(), &GameWorld->Scenes().PersistentScene());

    // A factory without a template must fail loudly in Initialize and not leave the game without a
    // service.
    UiModule missing(*GameWorld, UiServiceFactory([] { return nullptr; }, [repository] { return repository; }));
    EXPECT_THROW(missing.Initialize(), Commons::ItemNotFoundException);
}

/// A pool of toasts as the hub registers it: a parchment label in a fading group.
class UiToastTest : public UiServiceTest {
protected:
    void SetUp() override {
        UiServiceTest::SetUp();
        MakePools();
    }
    // The pool service is released while the world it was built on still exists; the base TearDown
    // comes after that.
    void TearDown() override {
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(nullptr);
        UiServiceTest::TearDown();
    }
    void MakePools() {
        // Empties the locator first, so that an older pool service is let go before its successor
        // is built. This matters on a second call, after UseRenderer has replaced the world.
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(nullptr);
        auto pools = std::make_shared<SceneObjectPoolService>(*GameWorld);
        Engine::TemplateNode root;
        root.Name = "Toast";
        root.Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(800, 80, 0, 0)}}});
        root.Components.push_back({"CanvasGroup", true, {}});
        // Both references name node 0, because the group and the label sit on the same object as
        // the TextMessage.
        root.Components.push_back(
            {"TextMessage",
             true,
             {{"_canvasGroup", Engine::ObjectReference{{}, 0}}, {"_text", Engine::ObjectReference{{}, 0}}}});
        root.Components.push_back({"Label",
                                   true,
                                   {{"Font", "Lato-Bold"},
                                    {"FontSize", 40},
                                    {"Horizontal", "Center"},
                                    {"OutlineWidth", 2},
                                    {"Color", "#f4c542"}}});
        pools->AddPool<TextMessage>(std::make_shared<const Engine::Template>("Toast", std::vector{root}, Types));
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(pools);
    }
};

TEST_F(UiToastTest, AToastFloatsOverTheElementAndGoesBackToItsPool) {
    auto& main = Service->CreateAndShow(UiId::MainScreen);
    UiBaseExtensions::ShowNotUnlocked(main);
    auto& toast = Driver->Find("Unlock at level 13!");
    EXPECT_EQ(toast.Parent(), &main.GetGameObject());
    // Read before any time passes, so that the drift can be measured against it.
    float startY = Engine::RectOf(toast).AnchoredPosition.y;
    Driver->RunFor(1.0);
    EXPECT_GT(Engine::RectOf(toast).AnchoredPosition.y, startY) << "it drifts up";
    // 2.2 seconds in all. The toast was still there after the first one and must be gone by now,
    // idle in its pool and not destroyed.
    Driver->RunFor(1.2);
    EXPECT_EQ(Driver->TryFind("Unlock at level 13!"), nullptr);
    EXPECT_EQ(Commons::ServiceLocator<SceneObjectPoolService>::Service().FindPool<TextMessage>()->IdleCount(), 1);

    UiBaseExtensions::ShowNotEnoughResouces(main);
    // Comparing addresses is enough to prove the reuse, since the pool kept the object alive in
    // between.
    EXPECT_EQ(&Driver->Find("Not enough resources!"), &toast) << "the same toast, taken again";
    Commons::ServiceLocator<SceneObjectPoolService>::SetService(nullptr);
    UiBaseExtensions::ShowNotEnoughResouces(main);  // without a pool nothing happens
}

// Adds nothing to the toast fixture but gives the picture test a suite name of its own.
class UiServicePictureTest : public UiToastTest {};

TEST_F(UiServicePictureTest, ADimmedDialogOverTheHub) {
    // UseRenderer discards the world that SetUp made, and the pool was built on that world. So the
    // pool is made again right after, and elements are created only then.
    UseRenderer();
    MakePools();
    Service->CreateAndShow(UiId::MainScreen);
    auto& settings = Service->CreateAndShow(UiId::SettingsDialog);
    Settle();
    UiBaseExtensions::ShowNotEnoughResouces(settings);
    // Long enough for the toast to have moved, and short enough for it still to be on screen when
    // the picture is taken.
    Driver->RunFor(1.0);
    Ui->Target = std::make_shared<Engine::RenderTexture>(1280, 720);
    auto path = Engine::Testing::PictureFolder() / "shell-ui-dialog-over-hub.png";
    Driver->SavePicture(path);
    auto picture = Engine::Image::Load(path.string());
    // Settings is 900 x 600 and centred, so this point near the corner shows the hub through the
    // background, while the next one falls on the dialog.
    glm::ivec4 corner(picture.At(20, 20));
    glm::ivec4 centre(picture.At(640, 360));
    // Main's blue is 0.3. Under a background of 0.05 at 0.7 opacity, plain blending gives 0.3 *
    // 0.3 + 0.05 * 0.7 = 0.125, about 32 of 255; undimmed it would be about 76, so 60 separates
    // the two.
    EXPECT_LT(corner.b, 60) << "the hub shows dimmed at the edge";
    // The dialog's red of 0.9 is about 229 of 255 and the hub's 0.05 about 13, so 180 is passed
    // only if the dialog is drawn undimmed over the background.
    EXPECT_GT(centre.r, 180) << "the parchment dialog in the middle";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
