/*
 * Checks how a gated button answers taps, level changes and a change of gate. Gated instantiates a
 * button from a template written in code, Count attaches handlers that record into Unlocked and
 * Locked, and the driver then taps the button by its object name. Gates follow the player's level
 * in the shared Services, so raising the level is how a test opens one. A button binds its gate no
 * earlier than Initialize, so cover and text mean something only after that call.
 */
#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "presentation/widgets/WalletTestDoubles.h"
#include "screens/HubFixture.h"
#include "screens/toolkit/FeatureGatedButton.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace FeatureGatedButtonTestFile {

using Engine::ObjectReference;

/// Gated buttons as content builds them (a cover with the locked text shown while inactive), for a player of level
/// 2 with gates at 1, 2, 3 and 14.
class FeatureGatedButtonTest : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Root = &MakeCanvas().GetGameObject();
    }

    void TearDown() override {
        Instances.clear();
        HubFixture::TearDown();
    }

    // The gate id also names the object, its cover and its text, and these names stay when the
    // button is bound to another gate. With two buttons, the positions must keep them apart: at
    // -300 and 300 and 224 wide, they don't overlap.
    FeatureGatedButton& Gated(const std::string& gateId, const std::string& formatting, glm::vec2 position = {0, 0}) {
        auto rect = [](glm::vec2 at, glm::vec2 size) {
            return Engine::TemplateComponent{
                "RectTransform",
                true,
                {{"AnchoredPosition", glm::vec4(at, 0, 0)}, {"SizeDelta", glm::vec4(size, 0, 0)}}};
        };
        std::vector<Engine::TemplateNode> nodes(3);
        // An ObjectReference here carries an index into nodes: 0 is the button itself, 1 the cover
        // and 2 the locked text. Reordering the nodes means changing these numbers and the Parent
        // values too.
        nodes[0].Name = gateId;
        nodes[0].Components = {rect(position, {224, 168}),
                               {"UiImage", true, {}},
                               {"Button", true, {}},
                               {"OverlayUiActiveHandler", true, {{"_inactiveOverlay", ObjectReference{{}, 1}}}},
                               {"FeatureGatedButton",
                                true,
                                {{"_featureGateId", gateId},
                                 {"_button", ObjectReference{{}, 0}},
                                 {"_uiActiveHandler", ObjectReference{{}, 0}},
                                 {"_optionalLockedText", ObjectReference{{}, 2}},
                                 {"_lockedTextFormatting", formatting}}}};
        nodes[1].Name = gateId + " Cover";
        nodes[1].Parent = 0;
        // The cover starts hidden, so a test that sees it knows the button has turned it on.
        nodes[1].Active = false;
        // Cover and text let taps through. If they took them, a tap on a locked button would never
        // reach the Button below and the locked handler would stay silent.
        nodes[1].Components = {rect({0, 0}, {224, 168}), {"UiImage", true, {{"RaycastTarget", false}}}};
        nodes[2].Name = gateId + " Locked Text";
        nodes[2].Parent = 1;
        nodes[2].Components = {rect({0, -50}, {224, 48}), {"Label", true, {{"RaycastTarget", false}}}};
        // The template is kept in Instances until TearDown, which drops it before the base fixture
        // goes.
        Instances.push_back(std::make_shared<const Engine::Template>(gateId, std::move(nodes), Types));
        auto& object = Instances.back()->Instantiate(*GameWorld, Root);
        return *object.GetComponent<FeatureGatedButton>();
    }

    /// Initialises button with handlers that count; the locked one keeps the gate's id.
    void Count(FeatureGatedButton& button) {
        // The locked handler records the id of the gate it is given, not the object's name. After
        // a change of gate this tells which one answered.
        button.Initialize([this] { ++Unlocked; },
                          [this](const FeatureGateModel& gate, const glm::vec3& /*position*/) {
                              Locked.push_back(gate.Blueprint().Id);
                          });
    }

    static bool Covered(FeatureGatedButton& button) {
        return button.GetGameObject().FindChild(button.GetGameObject().Name + " Cover")->IsActiveSelf();
    }

    Testing::WalletServices Services{2};
    Engine::GameObject* Root = nullptr;
    std::vector<std::shared_ptr<const Engine::Template>> Instances;
    int Unlocked = 0;
    std::vector<std::string> Locked;
};

TEST_F(FeatureGatedButtonTest, AnOpenGateCallsTheUnlockedHandlerAndAClosedOneTheLockedHandler) {
    auto& merchant = Gated("Merchant", "Level <REQUIRED_LEVEL>", {-300, 0});
    auto& gacha = Gated("Gacha", "Level <REQUIRED_LEVEL>, <UNTIL_UNLOCK> to go", {300, 0});
    Count(merchant);
    Count(gacha);
    EXPECT_FALSE(Covered(merchant));
    EXPECT_TRUE(Covered(gacha));
    // The gate needs level 3 and the player has 2, so 3 - 2 = 1 level is left.
    EXPECT_EQ(Driver->ReadLabel("Gacha Locked Text"), "Level 3, 1 to go");

    Driver->Tap("Merchant");
    Driver->Tap("Gacha");
    EXPECT_EQ(Unlocked, 1);
    EXPECT_EQ(Locked, (std::vector<std::string>{"Gacha"}));
}

TEST_F(FeatureGatedButtonTest, AGateThatOpensShowsAtOnceButTheLockedTextWaitsForTheNextBinding) {
    auto& gacha = Gated("Gacha", "<UNTIL_UNLOCK> more");
    Count(gacha);
    ASSERT_EQ(Driver->ReadLabel("Gacha Locked Text"), "1 more");
    // Level 3 is just what the gate asks for, so it opens. The cover goes at once, but the text
    // was filled in when the gate was bound and still says 1.
    Services.Profile->SetLevel(3);
    EXPECT_FALSE(Covered(gacha));
    EXPECT_EQ(Driver->ReadLabel(*gacha.GetGameObject().FindChild("Gacha Cover/Gacha Locked Text")), "1 more");
    Driver->Tap("Gacha");
    EXPECT_EQ(Unlocked, 1);
    EXPECT_TRUE(Locked.empty());

    // Setting the id it already has is not skipped: the button binds again and the text becomes 3
    // - 3 = 0. The label is fetched by path from the button, as its cover is hidden by now.
    gacha.SetFeatureGateId("Gacha");
    EXPECT_EQ(Driver->ReadLabel(*gacha.GetGameObject().FindChild("Gacha Cover/Gacha Locked Text")), "0 more")
        << "bound again, it shows the numbers of now";
}

TEST_F(FeatureGatedButtonTest, AGateNobodyAuthoredIsComingSoonAndTapsWithoutHandlersDoNothing) {
    auto& unknown = Gated("Lighthouse", "<UNTIL_UNLOCK> levels");
    // Both handlers are empty functions, so the button must check them before calling. An id
    // without an authored gate still yields a gate model, which is why FeatureGate can be read
    // below.
    unknown.Initialize({}, {});
    EXPECT_TRUE(Covered(unknown));
    EXPECT_EQ(unknown.FeatureGate()->State(), FeatureGateState::ComingSoon);
    EXPECT_EQ(Driver->ReadLabel("Lighthouse Locked Text"), "999 levels");
    Driver->Tap("Lighthouse");  // no handler: nothing happens, nothing fails
}

TEST_F(FeatureGatedButtonTest, RebindingFollowsOnlyTheNewGateAndADestroyedButtonFollowsNone) {
    auto& button = Gated("Gacha", "Level <REQUIRED_LEVEL>");
    Count(button);
    auto gacha = Services.Gates->Get("Gacha");
    auto events = Services.Gates->Get("Events");
    // Counted while the button is bound, so one listener fewer after the change means that it let
    // go of the old gate. A listener left behind would make the button follow two gates.
    const auto before = gacha->StateChanged.Count();
    button.SetFeatureGateId("Events");
    EXPECT_EQ(gacha->StateChanged.Count(), before - 1);
    EXPECT_EQ(Driver->ReadLabel("Gacha Locked Text"), "Level 14");
    Services.Profile->SetLevel(3);  // opens the gacha, not the events
    EXPECT_TRUE(Covered(button));
    // The object is still called Gacha although it now follows Events, and Locked receives the
    // gate's id.
    Driver->Tap("Gacha");
    EXPECT_EQ(Locked, (std::vector<std::string>{"Events"}));

    const auto following = events->StateChanged.Count();
    GameWorld->Destroy(button.GetGameObject());
    Driver->Step();
    EXPECT_EQ(events->StateChanged.Count(), following - 1);
    // Opens the Events gate after the button is gone. Nothing is expected in words: the line
    // passes if the change doesn't reach the destroyed button.
    Services.Profile->SetLevel(14);
}

TEST_F(FeatureGatedButtonTest, AnIdSetBeforeInitializeIsBoundThenAndSetActiveGreysTheButtonForOtherReasons) {
    auto& button = Gated("Gacha", "Level <REQUIRED_LEVEL>");
    // Replaces the id from the template before any gate is bound. Initialize then binds Merchant,
    // which is open at level 2, and never shows the locked Gacha.
    button.SetFeatureGateId("Merchant");
    EXPECT_FALSE(button.FeatureGate());
    Count(button);
    EXPECT_EQ(button.FeatureGate()->Blueprint().Id, "Merchant");
    EXPECT_FALSE(Covered(button));
    // The cover has a second cause besides the gate: the screen can switch the button off while
    // its gate is open.
    button.SetActive(false);
    EXPECT_TRUE(Covered(button));
    Driver->Tap("Gacha");
    EXPECT_EQ(Unlocked, 1) << "greyed out by the screen, the gate still decides the tap";
}

}  // namespace FeatureGatedButtonTestFile
}  // namespace Zentor::Tidereach::Game
