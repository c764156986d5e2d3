// The settings dialog, the pause panel and a log line as the game packs them: built from content on the shared kit,
// driven through real taps and drawn at the window shapes the game supports.
#include <gtest/gtest.h>

#include "shell/PackedUiFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "presentation/widgets/PauseDialog.h"
#include "screens/settings/SettingsDialog.h"
#include "shell/colors/ColorSettings.h"
#include "shell/toasts/TextMessage.h"

namespace Zentor::Tidereach::Game {
namespace {

// The dialog's link opener is swapped for a recorder here, so a tap on a link leaves its address
// in Opened and starts no outside program. The second test swaps it once more for an opener that
// fails.
class SettingsDialogLayoutTest : public Testing::PackedUiFixture {
protected:
    void RegisterComponents(Engine::ComponentTypes& types) override { RegisterGameComponents(types); }

    void SetUp() override {
        PackedUiFixture::SetUp();
        // OpenAddress is a static member shared by all settings dialogs, so it is set for each
        // test and captures this fixture.
        SettingsDialog::OpenAddress = [this](const std::string& address) { Opened.push_back(address); };
    }

    void TearDown() override {
        // The recorder points at this fixture, which is destroyed when its test ends. Left in
        // place, the next link opened would write into a dead Opened. This also clears an opener
        // that a test put in itself.
        SettingsDialog::OpenAddress = nullptr;
        PackedUiFixture::TearDown();
    }

    /// A picture, then a frame at the default window again, so that taps afterwards meet its layout.
    void Picture(glm::ivec2 size, const std::string& name) {
        // The qualified name is needed: this method hides the base one, and a plain call would
        // call itself without end.
        PackedUiFixture::Picture(size, name);
        Driver->Step();
    }

    /// A full-window canvas over the coast backdrop, as a screen would put these pieces.
    Engine::GameObject& Backdrop() {
        auto& canvas = GameWorld->CreateObject("Screen").AddComponent<Engine::Canvas>();
        auto& backdrop = GameWorld->CreateObject("Backdrop", &canvas.GetGameObject());
        auto& rect = Engine::RectOf(backdrop);
        rect.SizeDelta = {2560, 1440};
        backdrop.AddComponent<Engine::UiImage>().SetSprite("UI/Backdrops/Coast");
        // The canvas's object is returned, not the picture's, so what a test adds becomes a
        // sibling of the backdrop and not its child.
        return canvas.GetGameObject();
    }

    std::vector<std::string> Opened;
};

TEST_F(SettingsDialogLayoutTest, OpensItsLinksAndClosesOnceShown) {
    // A cast to a reference throws std::bad_cast on a wrong type, so a template packed with
    // another class fails the test here.
    auto& dialog = dynamic_cast<SettingsDialog&>(Service->CreateAndShow(UiId::SettingsDialog));
    std::vector<float> hideLengths;
    // Subscribed before the first tap, so that a hide begun by the early tap would show up in the
    // list.
    dialog.OnOutAnimationEnded.Subscribe([&hideLengths](float seconds) { hideLengths.push_back(seconds); });
    Driver->Tap("Close");  // still opening: ignored
    EXPECT_TRUE(hideLengths.empty());
    Driver->RunFor(0.6);
    EXPECT_EQ(Driver->ReadLabel("Title"), "Settings");
    Picture({1280, 720}, "settings-dialog-1280x720.png");
    Picture({1440, 1080}, "settings-dialog-1440x1080.png");
    Picture({2560, 1080}, "settings-dialog-2560x1080.png");

    // The order of the taps matters: the checks below read Opened by position, with Community at 0
    // and Contact support at 3.
    for (const char* link : {"Community", "Open-source notices", "Licence terms", "Contact support"}) {
        Driver->Tap(link);
    }
    // An ASSERT, because the next lines index the list and must not run when it is shorter.
    ASSERT_EQ(Opened.size(), 4u);
    // rfind with position 0 can only match at the very start, so a result of 0 means "begins
    // with"; a prefix found further on gives npos.
    EXPECT_EQ(Opened[0].rfind("https://", 0), 0u);
    EXPECT_EQ(Opened[3].rfind("mailto:support@tidereach.example?subject=Tidereach:&body=", 0), 0u);
    for (const auto& address : Opened) {
        EXPECT_TRUE(Engine::IsOpenableAddress(address)) << address;
    }

    Driver->Tap("Gear");
    // One entry covers both attempts: the early tap added nothing, and this one reports a single
    // hide with a length above zero.
    ASSERT_EQ(hideLengths.size(), 1u);
    EXPECT_GT(hideLengths.front(), 0.0f);
    // Alone on the stack it stays (the service never closes its last element); over the main screen it goes.
    EXPECT_FALSE(dialog.CanClose());
}

// Where no program takes a link, the tap still answers: a toast names the page to open or the mailbox to write to.
TEST_F(SettingsDialogLayoutTest, ALinkNoProgramTakesSaysWhereToGo) {
    // The toast comes out of a pool, so the pool has to be there before the tap that asks for one.
    Pools->AddPool<TextMessage>(LoadTemplate("UI/TextMessage"));
    // Takes the place of the recorder from SetUp. The exception has to be caught on the dialog's
    // side of the tap and turned into a toast; if it came through Tap, the test would fail.
    SettingsDialog::OpenAddress = [](const std::string&) {
        throw Commons::InvalidOperationException("Cannot start xdg-open to open an address.");
    };
    Service->CreateAndShow(UiId::SettingsDialog);
    Driver->RunFor(0.6);

    // Counts matching texts instead of looking for one, so a toast shown twice fails as well as
    // one not shown. Only the start is compared, which leaves the rest of the wording free.
    auto toastsReading = [this](std::string_view start) {
        auto texts = Driver->VisibleTexts();
        return std::count_if(texts.begin(), texts.end(),
                             [start](const std::string& text) { return text.starts_with(start); });
    };
    Driver->Tap("Open-source notices");
    Driver->RunFor(0.5);
    EXPECT_EQ(toastsReading("Visit tidereach.example/open-source-notices"), 1)
        << ::testing::PrintToString(Driver->VisibleTexts());
    Picture({1280, 720}, "settings-dialog-link-unopened-1280x720.png");

    // The second count looks for another opening text, so a first toast still on show could not be
    // taken for the second.
    Driver->RunFor(3.0);
    Driver->Tap("Contact support");
    Driver->RunFor(0.5);
    EXPECT_EQ(toastsReading("Write to support@tidereach.example"), 1)
        << ::testing::PrintToString(Driver->VisibleTexts());
}

TEST_F(SettingsDialogLayoutTest, ThePausePanelAndALogLineOnAScreen) {
    auto& screen = Backdrop();
    auto pauseTemplate = Engine::Resources::Load<Engine::Template>("UI/PauseDialog");
    auto lineTemplate = Engine::Resources::Load<Engine::Template>("UI/CombatLog");
    // Both templates are dereferenced further down, so a template that fails to load ends the test
    // here.
    ASSERT_NE(pauseTemplate, nullptr);
    ASSERT_NE(lineTemplate, nullptr);
    auto& lines = GameWorld->CreateObject("Log", &screen);
    auto& linesRect = Engine::RectOf(lines);
    // With anchors and pivot all at the same corner, AnchoredPosition is simply the distance from
    // that corner of the parent, and SizeDelta is the size itself. The log lines below are placed
    // in the same way.
    linesRect.AnchorMin = linesRect.AnchorMax = linesRect.Pivot = {0.0f, 0.0f};
    linesRect.AnchoredPosition = {48, 48};
    linesRect.SizeDelta = {760, 200};
    const std::vector<std::string> texts = {"Brine Warden strikes the Marsh Lurker for 120",
                                            "Marsh Lurker is stunned for 1 turn", "Sister Coral heals the team"};
    for (std::size_t index = 0; index < texts.size(); ++index) {
        auto& line = GameWorld->Instantiate(*lineTemplate, &lines);
        auto& rect = Engine::RectOf(line);
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.0f, 0.0f};
        // Each line takes a step of 72, counted back from the last text: with three texts the
        // offsets are 144, 72 and 0. The unsigned subtraction cannot wrap, since index stays below
        // the size and an empty list never enters the loop.
        rect.AnchoredPosition = {0.0f, static_cast<float>(texts.size() - 1 - index) * 72.0f};
        line.GetComponent<CombatLog>()->SetLog(texts[index]);
    }
    auto& pause = GameWorld->Instantiate(*pauseTemplate, &screen);
    auto* panel = pause.GetComponent<PauseDialog>();
    ASSERT_NE(panel, nullptr);
    int confirmed = 0;
    // The counter is captured by reference, so a callback run twice by one tap would read 2 and
    // fail.
    panel->OnConfirmCallback = [&confirmed] { ++confirmed; };
    Driver->RunFor(0.2);
    Picture({1280, 720}, "pause-dialog-and-log-1280x720.png");
    Driver->Tap("Leave");
    EXPECT_EQ(confirmed, 1);
    // Resume is tapped after Leave on the same panel, so Leave may run the callback but must not
    // take the panel away.
    Driver->Tap("Resume");
    // The object is still read after the tap: Resume switches the panel off and does not destroy
    // it at once.
    EXPECT_FALSE(pause.IsActiveSelf());
}

TEST_F(SettingsDialogLayoutTest, EveryHeroColourHasItsLook) {
    auto settings = ColorSettingsLoader::Load();
    ASSERT_NE(settings, nullptr);
    // The colours are listed by hand, as C++ cannot walk an enum; a new colour has to be added
    // here to be checked. None is in the list because it needs an entry too.
    for (auto color : {CharacterColor::None, CharacterColor::Red, CharacterColor::Blue, CharacterColor::Green,
                       CharacterColor::Purple, CharacterColor::Yellow}) {
        EXPECT_NE((*settings)[color], nullptr) << static_cast<int>(color);
    }
    // Compares only the red channel: a lit star has to have more of it than a disabled one.
    EXPECT_GT(settings->Star.Active.r, settings->Star.Disabled.r);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
