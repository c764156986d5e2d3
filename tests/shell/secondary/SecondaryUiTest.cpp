/*
 * Exercises the registries for screens, dialogs, overlays and widgets with one component that
 * implements the member interfaces and records each call in a shared log. The tests act on a
 * registry and then compare the log, the current member and whether game objects were destroyed.
 * This pins down the differences between them: screens are switched by id, dialogs form a stack,
 * overlays are locked one at a time and widgets are shown as they are added. The last test reaches
 * a registry through the service locator, as a button does.
 */
#include "shell/secondary/SecondaryUi.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/dialogs/ButtonEventHandler.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::UISystem {
namespace {

/// Every member kind at once, writing what it is told into one shared log.
class RecordingMember : public Engine::Component, public IScreen, public IDialog, public IOverlay, public IWidget {
public:
    std::vector<std::string>* Log = nullptr;
    std::string Name;

    std::string Id() const override { return Name; }
    void Initialize(const std::string& id) override { Name = id; }
    void Show() override { Write("show"); }
    void Hide() override { Write("hide"); }
    void Terminate() override { Write("terminate"); }
    void Close() override { Write("close"); }
    // Records which dialog the new one covers; "none" stands for an empty stack.
    void Show(IDialog* child) override { Write("show after " + NameOf(child)); }
    void Focused() override { Write("focused"); }
    void Unfocused(IDialog* parent) override { Write("unfocused by " + NameOf(parent)); }

private:
    static std::string NameOf(IDialog* dialog) { return dialog ? dialog->Id() : "none"; }
    void Write(const std::string& line) const { Log->push_back(Name + " " + line); }
};

// Adds nothing to its base; it exists so that a typed lookup can ask for a type the registered
// screen does not have.
class OtherScreen : public DefaultScreen {};

class SecondaryUiTest : public Engine::Testing::UiFixture {
protected:
    RecordingMember& Member(const std::string& name, Engine::GameObject* parent = nullptr) {
        auto& member = GameWorld->CreateObject(name, parent).AddComponent<RecordingMember>();
        // The log has to be set before the member is handed to a registry, since recording a call
        // writes through this pointer unchecked.
        member.Log = &Log;
        member.Name = name;
        return member;
    }
    void EndFrame() { GameWorld->RunFrame(1.0 / 30, false); }

    std::vector<std::string> Log;
};

TEST_F(SecondaryUiTest, ShowingAScreenHidesTheOthersAndAnUnknownIdHidesThemAll) {
    Screens screens;
    screens.Add(Member("Shop"));
    screens.Add(Member("Heroes"));
    screens.Show("Heroes");
    EXPECT_EQ(Log, (std::vector<std::string>{"Shop hide", "Heroes show"}));
    ASSERT_NE(screens.CurrentScreen(), nullptr);
    EXPECT_EQ(screens.CurrentScreen()->Id(), "Heroes");
    Log.clear();
    screens.Show("Gacha");
    // Hiding covers the shown screen as well, so nothing is visible although the current screen is
    // still remembered.
    EXPECT_EQ(Log, (std::vector<std::string>{"Shop hide", "Heroes hide"}));
    EXPECT_EQ(screens.CurrentScreen()->Id(), "Heroes") << "an unknown id leaves the current screen";
}

TEST_F(SecondaryUiTest, RemovingTheCurrentScreenDestroysItAndForgetsIt) {
    Screens screens;
    auto& shop = Member("Shop");
    screens.Add(shop);
    auto& plain = GameWorld->CreateObject("Plain").AddComponent<DefaultScreen>();
    plain.Initialize("Plain");
    screens.Add(plain);
    screens.Show("Shop");
    EXPECT_EQ(screens.Get<OtherScreen>("Plain"), nullptr) << "a screen of another type";
    EXPECT_EQ(screens.Get<DefaultScreen>("Plain"), &plain);
    screens.Remove("Shop");
    EXPECT_EQ(screens.CurrentScreen(), nullptr);
    EXPECT_TRUE(shop.GetGameObject().IsDestroyed());
    // Removing an unknown id is ignored; the count of 1 is the plain screen that remains.
    screens.Remove("Nobody");
    EXPECT_EQ(screens.Count(), 1U);
    screens.RemoveAll();
    EXPECT_EQ(screens.Count(), 0U);
    EXPECT_FALSE(plain.GetGameObject().IsDestroyed()) << "terminating a default screen leaves it be";
}

TEST_F(SecondaryUiTest, DialogsStackWithTheBackgroundJustBeneathTheTopOne) {
    auto& container = GameWorld->CreateObject("Dialogs");
    auto& background = GameWorld->CreateObject("Dim");
    Dialogs dialogs;
    dialogs.Initialize(container);
    dialogs.SetDialogBackgroundElement(&background);
    // Popping an empty stack must neither throw nor touch the background.
    dialogs.Pop();  // nothing to pop
    auto& first = Member("First", &container);
    auto& second = Member("Second", &container);
    dialogs.Push(first);
    EXPECT_EQ(background.Parent(), &container);
    EXPECT_EQ(background.SiblingIndex() + 1, first.GetGameObject().SiblingIndex());
    dialogs.Push(second);
    // The new dialog is shown before the covered one loses focus, and each is told about the
    // other.
    EXPECT_EQ(Log, (std::vector<std::string>{"First show after none", "Second show after First",
                                             "First unfocused by Second"}));
    // The container's order is now First, background, Second.
    EXPECT_EQ(background.SiblingIndex() + 1, second.GetGameObject().SiblingIndex());
    EXPECT_LT(first.GetGameObject().SiblingIndex(), background.SiblingIndex()) << "the lower dialog is dimmed";
    Log.clear();
    dialogs.Pop();
    EXPECT_EQ(Log, (std::vector<std::string>{"Second hide", "First focused"}));
    EXPECT_TRUE(second.GetGameObject().IsDestroyed());
    EXPECT_EQ(dialogs.CurrentDialog(), &first);
    // The background has moved back below First, which is on top again.
    EXPECT_EQ(background.SiblingIndex() + 1, first.GetGameObject().SiblingIndex());
    dialogs.PopAll();
    EXPECT_EQ(dialogs.CurrentDialog(), nullptr);
    // With no dialog left the background is switched off, not destroyed, so it can serve the next
    // push.
    EXPECT_FALSE(background.IsActiveSelf());
}

TEST_F(SecondaryUiTest, ADestroyedDialogIsSkippedNotReached) {
    Dialogs dialogs;
    auto& first = Member("First");
    auto& second = Member("Second");
    dialogs.Push(first);
    dialogs.Push(second);
    // The top dialog is destroyed behind the stack's back, and the frame lets that destruction
    // finish before the stack is used again.
    GameWorld->Destroy(second.GetGameObject());
    EndFrame();
    Log.clear();
    dialogs.Pop();
    // A single pop drops the dead entry silently and then hides First, the next live dialog, which
    // empties the stack.
    EXPECT_EQ(Log, (std::vector<std::string>{"First hide"}));
    EXPECT_EQ(dialogs.Count(), 0U);
}

TEST_F(SecondaryUiTest, OneOverlayIsLockedAtATime) {
    Overlays overlays;
    overlays.Add(Member("Spinner"));
    overlays.Add(Member("Banner"));
    overlays.Lock("Spinner");
    // Locking the overlay that is already locked shows it again without hiding it first; only
    // locking a different one hides the old.
    overlays.Lock("Spinner");
    overlays.Lock("Banner");
    overlays.Unlock();
    EXPECT_EQ(Log,
              (std::vector<std::string>{"Spinner show", "Spinner show", "Spinner hide", "Banner show", "Banner hide"}));
    EXPECT_EQ(overlays.CurrentOverlay(), nullptr);
    try {
        overlays.Lock("Fog");
        FAIL() << "an unknown overlay";
    } catch (const Commons::ItemNotFoundException& error) {
        EXPECT_STREQ(error.what(), "Failed to find overlay with id Fog");
    }
    // A known id of the wrong type is a different error from an unknown id, unlike the screens'
    // typed lookup, which gives null.
    EXPECT_THROW(overlays.GetById<DefaultOverlay>("Banner"), Commons::InvalidCastException);
    overlays.RemoveAll();
    EXPECT_THROW(overlays.GetById("Banner"), Commons::ItemNotFoundException);
}

TEST_F(SecondaryUiTest, WidgetsAreShownWhenAddedAndClosedAndDestroyedWhenRemoved) {
    Widgets widgets;
    auto& first = Member("First");
    auto& second = Member("Second");
    auto& stranger = Member("Stranger");
    widgets.Add(first);
    widgets.Add(second);
    // A widget that was never added must be left alone: it is neither closed nor destroyed.
    widgets.Remove(stranger);
    EXPECT_FALSE(stranger.GetGameObject().IsDestroyed());
    // Both widgets match the type, and the one added first is returned.
    EXPECT_EQ(widgets.Get<RecordingMember>(), &first);
    widgets.RemoveAll();
    // Removal runs from the last added to the first, and closes each widget as well as destroying
    // its object.
    EXPECT_EQ(Log, (std::vector<std::string>{"First show", "Second show", "Second close", "First close"}));
    EXPECT_TRUE(first.GetGameObject().IsDestroyed());
    EXPECT_TRUE(second.GetGameObject().IsDestroyed());
}

TEST_F(SecondaryUiTest, AScreenButtonShowsItsScreenThroughTheRegistry) {
    auto registry = std::make_shared<UiService>();
    // The button is given no registry of its own, so one must be published here before the click.
    Commons::ServiceLocator<UiService>::SetService(registry);
    auto& shop = Member("Shop");
    registry->Screens.Add(shop);
    registry->Screens.Add(Member("Heroes"));
    auto& handler = GameWorld->CreateObject("Shop Button").AddComponent<ButtonEventHandler>();
    handler.Type = ButtonEventHandler::EventType::SetScreen;
    // The button refers to the screen's game object, not to its id or component.
    handler.Screen = shop.GetGameObject();
    handler.OnClick();
    EXPECT_EQ(registry->Screens.CurrentScreen(), &shop);
    // The registry still points at members of this test's world, so it must not stay published for
    // later tests.
    Commons::ServiceLocator<UiService>::SetService(nullptr);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::UISystem
