/*
 * Checks the settings dialog on a layout built in code, with a main screen beneath it. The fixture
 * replaces the two ways out of the game: web and mail addresses land in a list, and the privacy
 * page raises a counter in the fake remote service. Tests open the dialog, let its transition pass
 * where they need it settled, then tap buttons by name and compare what was recorded. The closing
 * tests follow the same object through its show, its hide and its termination, because a close
 * request has a different effect in each phase.
 */
#include "screens/settings/SettingsDialog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "backend/lantern/LanternService.h"
#include "screens/ScreensComponents.h"
#include "shell/ui/UiServiceFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

using Engine::ObjectReference;

/// The remote service as far as the dialog sees it: no session yet, and a count of privacy pages opened.
class FakeLantern final : public ILanternService {
public:
    std::shared_ptr<Nimbus::Assets> LanternAssets() const override { return nullptr; }
    // With no session there is no customer id, which is why the support mail in the link test is
    // expected without one.
    std::shared_ptr<Nimbus::Session> LanternSession() const override { return nullptr; }
    std::shared_ptr<Nimbus::Analytics> LanternAnalytics() const override { return nullptr; }
    Commons::Task<> Start() override { co_return; }
    // Opens nothing and counts instead, so a test can tell one tap from two or none.
    void OpenPrivacyWeb() override { ++PrivacyPagesOpened; }
    Commons::Task<bool> HandleRequiredConsents(std::string /*locale*/) override { co_return true; }
    Commons::Task<bool> HandleEraser(std::string /*locale*/) override { co_return true; }

    int PrivacyPagesOpened = 0;
};

// The order matters: the layout pairs each name with the field name at the same index and works
// out the button's position from that index.
constexpr std::array<const char*, 7> ButtonNames = {"Community", "Privacy", "Licences", "Terms",
                                                    "Support",   "Gear",    "Close"};

// Holds the fake service and the list of opened addresses, and describes the dialog's template, so
// that the tests need no packed layout.
class SettingsDialogTest : public Testing::UiServiceFixture {
protected:
    void SetUp() override {
        UiServiceFixture::SetUp();
        // The component types are registered before the template that names them is described and
        // instantiated.
        RegisterScreensComponents(Types);
        UiBlueprint root;
        // Marks the main screen as the root, the entry that must remain on the stack when the
        // dialog closes.
        root.IsRoot = true;
        Describe(UiId::MainScreen, UiType::Screen, "Main", Engine::Color(0.05f, 0.2f, 0.3f, 1.0f), root);
        DescribeSettingsDialog();
        Lantern = std::make_shared<FakeLantern>();
        Commons::ServiceLocator<ILanternService>::SetService(Lantern);
        // OpenAddress is static and the lambda captures this fixture, so TearDown must reset it
        // before the fixture is gone.
        SettingsDialog::OpenAddress = [this](const std::string& address) { Opened.push_back(address); };
        Service->CreateAndShow(UiId::MainScreen);
    }

    void TearDown() override {
        SettingsDialog::OpenAddress = nullptr;
        Commons::ServiceLocator<ILanternService>::SetService(nullptr);
        UiServiceFixture::TearDown();
    }

    void DescribeSettingsDialog() {
        DialogLook look{{1000, 760}, "#1c3b4a", true, true};
        DescribeDialog(UiId::SettingsDialog, "SettingsDialog", look, [](std::vector<Engine::TemplateNode>& nodes) {
            ComponentFields fields = {{"_communityChannelURL", "https://community.example.org/tidereach"},
                                      {"_ossURL", "https://example.org/tidereach/notices"},
                                      {"_eulaURL", "https://example.org/tidereach/terms"},
                                      {"_supportAddress", "support@example.org"}};
            // Parallel to ButtonNames. A button added to one list must be added at the same place
            // in the other, or fields would be bound to the wrong buttons.
            const std::vector<std::string> fieldNames = {"_communityButton", "_privacyButton", "_ossButton",
                                                         "_eulaButton",      "_supportButton", "_gearCloseButton",
                                                         "_closeButton"};
            for (std::size_t index = 0; index < ButtonNames.size(); ++index) {
                Engine::TemplateNode button;
                button.Name = ButtonNames[index];
                // The gear turns when the dialog opens: a square, at the top right, so that it covers nothing.
                bool gear = std::string_view(ButtonNames[index]) == "Gear";
                // The column starts at y 300 and goes down by 100 per index: Community at 300,
                // Privacy at 200, Support at -100. Gear has index 5 and leaves its place empty, so
                // Close, with index 6, sits at -300.
                glm::vec2 position =
                    gear ? glm::vec2(420, 300) : glm::vec2(0, 300.0f - static_cast<float>(index) * 100.0f);
                // Column buttons are 88 high at steps of 100, which leaves 12 between them. They
                // reach x 200 at most, while the gear begins at 372, so a tap lands on one button.
                glm::vec2 size = gear ? glm::vec2(96, 96) : glm::vec2(400, 88);
                button.Components.push_back(
                    {"RectTransform",
                     true,
                     {{"AnchoredPosition", glm::vec4(position, 0, 0)}, {"SizeDelta", glm::vec4(size, 0, 0)}}});
                button.Components.push_back({"UiImage", true, {{"Color", "#d9a53f"}}});
                button.Components.push_back({"Button", true, {}});
                // The size of the list before the push is the index the button is about to get, so
                // this line has to stay ahead of push_back.
                fields.emplace_back(fieldNames[index], ObjectReference{{}, static_cast<int>(nodes.size())});
                nodes.push_back(button);
            }
            return fields;
        });
    }

    // The cast is to a reference, so a dialog of the wrong type throws std::bad_cast and ends the
    // test instead of giving a null pointer.
    SettingsDialog& Open() { return dynamic_cast<SettingsDialog&>(Service->CreateAndShow(UiId::SettingsDialog)); }

    // Twice the length of a transition, so that a show or hide begun just before is over.
    void Settle() { Driver->RunFor(TransitionSeconds * 2); }

    std::shared_ptr<FakeLantern> Lantern;
    std::vector<std::string> Opened;
};

TEST(SupportMailLinkTest, HasNoBlankAndEncodesTheCustomerId) {
    // The id holds a slash, a blank and an ampersand, which become %2F, %20 and %26. A bare
    // ampersand would end the body and begin another field of the mail address.
    EXPECT_EQ(SettingsDialog::SupportMailLink("support@example.org", "c5/9 a&b", "Tidereach"),
              "mailto:support@example.org?subject=Tidereach:&body=%0A%0A%0A%0A%0A--%20Please%20keep%20this%20"
              "information%0ACustomer%20Id:%20c5%2F9%20a%26b%0AGame:%20Tidereach%0A--%0A%0A");
    std::string withoutPlayer = SettingsDialog::SupportMailLink("support@example.org", "", "Tidereach");
    // With an empty id the line stays in the mail and just ends after the colon and its blank, so
    // the text around it doesn't shift.
    EXPECT_NE(withoutPlayer.find("Customer%20Id:%20%0AGame"), std::string::npos);
    EXPECT_EQ(withoutPlayer.find(' '), std::string::npos);
    EXPECT_TRUE(Engine::IsOpenableAddress(withoutPlayer));
}

TEST_F(SettingsDialogTest, TheLinksOpenTheirAddressesAndThePrivacyPage) {
    Open();
    Settle();
    // Privacy is tapped last and goes to the remote service, so five taps leave four addresses, in
    // the order of the first four names.
    for (const char* name : {"Community", "Licences", "Terms", "Support", "Privacy"}) {
        Driver->Tap(name);
    }
    ASSERT_EQ(Opened.size(), 4u) << ::testing::PrintToString(Opened);
    EXPECT_EQ(Opened[0], "https://community.example.org/tidereach");
    EXPECT_EQ(Opened[1], "https://example.org/tidereach/notices");
    EXPECT_EQ(Opened[2], "https://example.org/tidereach/terms");
    // Without a cloud player the mail still opens, with no customer id.
    EXPECT_EQ(Opened[3], SettingsDialog::SupportMailLink("support@example.org", "", "Tidereach"));
    EXPECT_EQ(Lantern->PrivacyPagesOpened, 1);
}

TEST_F(SettingsDialogTest, ACloseDuringTheShowIsIgnored) {
    auto& dialog = Open();
    int raised = 0;
    dialog.OnOutAnimationEnded.Subscribe([&raised](float) { ++raised; });
    // There is no Settle before this tap, so it falls into the show transition. A quarter of the
    // transition later the dialog must still refuse to close.
    Driver->Tap("Close");
    Driver->RunFor(TransitionSeconds / 4);
    EXPECT_FALSE(dialog.CanClose());
    EXPECT_EQ(raised, 0);
    // The early request is dropped, not put off: the dialog remains on the stack, and after
    // settling it reports that it can close.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Main", "SettingsDialog"}));
    Settle();
    EXPECT_TRUE(dialog.CanClose());
}

TEST_F(SettingsDialogTest, TwoQuickClosesCloseOnceAndTellTheHideLengthOnce) {
    auto& dialog = Open();
    std::vector<float> lengths;
    dialog.OnOutAnimationEnded.Subscribe([&lengths](float seconds) { lengths.push_back(seconds); });
    Settle();
    Driver->Tap("Gear");
    // A second request, made directly while the first one's hide is under way. The event must be
    // raised once in all, with the full transition length.
    dialog.CloseSettingsDialogAnimation();
    EXPECT_EQ(lengths, std::vector<float>{static_cast<float>(TransitionSeconds)});
    // The dialog leaves the stack as soon as the close begins; its object goes when the hide has
    // finished, which the search after Settle confirms.
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Main"});
    Settle();
    EXPECT_EQ(GameWorld->FindObject("SettingsDialog Element", true), nullptr);
}

TEST_F(SettingsDialogTest, AfterTerminateNoButtonReacts) {
    auto& dialog = Open();
    Settle();
    std::vector<Engine::Button*> buttons;
    for (const char* name : ButtonNames) {
        // The pointers are gathered before Terminate, so the loop below doesn't depend on finding
        // the buttons by name afterwards.
        buttons.push_back(GameWorld->FindObject(name)->GetComponent<Engine::Button>());
    }
    int raised = 0;
    dialog.OnOutAnimationEnded.Subscribe([&raised](float) { ++raised; });
    dialog.Terminate();
    for (auto* button : buttons) {  // still in memory until the frame ends
        // Raises the event directly, without going through input, so the test is about the
        // dialog's subscriptions and not about whether a button can be hit.
        button->Clicked.Raise();
    }
    EXPECT_TRUE(Opened.empty());
    EXPECT_EQ(Lantern->PrivacyPagesOpened, 0);
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
