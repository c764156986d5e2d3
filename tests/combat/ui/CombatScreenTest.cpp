// The combat screen as the game packs it, played as a player would: the ability row and its cooldowns, the auto-play
// and speed controls against the shared models, and the canvas mode around the screen's life.
#include "combat/ui/CombatMessages.h"
#include "combat/ui/CombatUiFixture.h"
#include "engine/time/NamedClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

class CombatScreenTest : public CombatUiFixture {
protected:
    // Only clicks after this call are recorded, so a test has to call it before its first tap.
    void ListenToAbilityClicks() {
        Hub->Subscribe<AbilityButtonClickedMessage>(
            [this](const AbilityButtonClickedMessage& message) { Clicked.push_back(message.AbilityIndex); });
    }

    // Finds the canvas by way of the screen's own rect, so it is the one the screen is really
    // drawn on.
    Engine::Canvas& SharedCanvas(CombatScreen& screen) { return *Engine::RectOf(screen.GetGameObject()).GetCanvas(); }

    std::vector<int> Clicked;
};

TEST_F(CombatScreenTest, TheAbilityRowShowsTheActingHerosAbilitiesAndOnlyReadyOnesTakeTaps) {
    auto& screen = OpenScreen();
    // Each entry is the cooldown, the turns left and whether the ability is muted. The three stand
    // for ready, cooling down and muted.
    auto& hero = People.Add("ishbel", CombatantType::Player, 390, {{0, 0, false}, {3, 2, false}, {0, 0, true}});
    ListenToAbilityClicks();
    EXPECT_FALSE(screen.Abilities()->GetGameObject().IsActiveSelf()) << "the row starts hidden";

    screen.SetCombatantInfo(hero);
    Driver->Step();

    const auto& buttons = screen.Abilities()->Buttons();
    ASSERT_EQ(buttons.size(), 4U);
    EXPECT_TRUE(buttons[0]->Button()->Interactable);
    EXPECT_TRUE(buttons[0]->Icon()->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(buttons[0]->CooldownText()->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(buttons[1]->Button()->Interactable);
    EXPECT_FALSE(buttons[1]->Icon()->GetGameObject().IsActiveSelf()) << "an ability on cooldown hides its icon";
    EXPECT_EQ(buttons[1]->CooldownText()->Text, "2");
    // The fill shows the part of the cooldown already served: with 2 of 3 turns left, 1 - 2/3 =
    // 1/3.
    EXPECT_NEAR(buttons[1]->Icon()->FillAmount, 1.0f / 3.0f, 1e-5);
    EXPECT_FALSE(buttons[2]->Button()->Interactable) << "a muted ability takes no taps";
    EXPECT_FALSE(buttons[2]->CooldownText()->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(buttons[3]->GetGameObject().IsActiveSelf()) << "a hero with three abilities shows three buttons";

    Driver->Tap("Ability1");
    Driver->Tap("Ability2");
    // The message carries an index from zero, so the button named Ability1 reports 0.
    EXPECT_EQ(Clicked, std::vector<int>{0}) << "only the ready ability answers a tap";

    screen.HideCombatantInfo();
    EXPECT_FALSE(screen.Abilities()->GetGameObject().IsActiveSelf());
}

TEST_F(CombatScreenTest, HoldingAnAbilityAsksForItsTooltipAndIsNoTap) {
    auto& screen = OpenScreen();
    auto& hero = People.Add("ishbel", CombatantType::Player, 390, {{0, 0, false}});
    ListenToAbilityClicks();
    std::vector<std::string> hovered;
    int ended = 0;
    // The ability may arrive as null. Recording a dash for that case makes the comparison below
    // fail instead of crashing the test.
    screen.Abilities()->AbilityHoverStarted.Subscribe(
        [&](Engine::Transform& /*at*/, const Ability* ability) { hovered.push_back(ability ? ability->Name : "-"); });
    screen.Abilities()->AbilityHoverEnded.Subscribe([&] { ++ended; });
    screen.SetCombatantInfo(hero);

    Driver->Hold("Ability1", 0.6);
    // The extra frames after the release give a late click time to arrive, so the empty list below
    // really means that the hold was no tap.
    Driver->Step(2);

    EXPECT_EQ(hovered, std::vector<std::string>{"ishbel ability 1"});
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Clicked.empty());
}

TEST_F(CombatScreenTest, AutoPlayKeepsTheRowHiddenUntilTheNextHerosTurn) {
    auto& screen = OpenScreen();
    auto& hero = People.Add("ishbel", CombatantType::Player, 390, {{0, 0, false}});
    GlobalState->AutoCombatModel->SetInputMode(PlayerInputMode::Auto);

    screen.SetCombatantInfo(hero);
    EXPECT_FALSE(screen.Abilities()->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(screen.Abilities()->Buttons()[0]->Button()->Interactable) << "the buttons are filled all the same";

    // Switching back to manual does not bring the row back by itself. It appears with the next
    // SetCombatantInfo, which goes by the input mode of that moment.
    GlobalState->AutoCombatModel->SetInputMode(PlayerInputMode::Manual);
    EXPECT_FALSE(screen.Abilities()->GetGameObject().IsActiveSelf());
    screen.SetCombatantInfo(hero);
    EXPECT_TRUE(screen.Abilities()->GetGameObject().IsActiveSelf());
}

TEST_F(CombatScreenTest, IconsArePlacedByTheNumberInTheirNames) {
    auto named = [](const char* name) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->Name = name;
        return sprite;
    };
    std::vector<std::shared_ptr<Engine::Sprite>> reversed = {named("UI_CombatHUD_Icon_AbilityIcons2"),
                                                             named("UI_CombatHUD_Icon_AbilityIcons1")};
    std::vector<std::shared_ptr<Engine::Sprite>> unnamed = {named("Slash"), named("Burst")};

    // The index counts from zero and the names from one: ability 0 looks for the name ending in 1,
    // which stands at position 1 of the reversed list.
    EXPECT_EQ(AbilitiesPresenter::ValidateIconIndex(reversed, 0), 1U);
    EXPECT_EQ(AbilitiesPresenter::ValidateIconIndex(reversed, 1), 0U);
    EXPECT_EQ(AbilitiesPresenter::ValidateIconIndex(unnamed, 1), 1U) << "without numbers, icons keep their order";
}

TEST_F(CombatScreenTest, TheAutoToggleAndTheModeButtonsSetTheSharedModel) {
    auto& screen = OpenScreen();
    auto& model = *GlobalState->AutoCombatModel;
    auto* modes = screen.AutoCombatAiMode();
    EXPECT_FALSE(modes->GetGameObject().IsActiveSelf()) << "the modes show only while auto-play is on";

    Driver->Tap("Auto");
    EXPECT_EQ(model.InputMode(), PlayerInputMode::Auto);
    EXPECT_TRUE(modes->GetGameObject().IsActiveSelf());
    ASSERT_EQ(Analytics->Names, std::vector<std::string>{"auto_play_toggle"});
    EXPECT_EQ(Analytics->Text("value"), "True");

    Driver->Tap("Attack");
    EXPECT_EQ(model.AutoAiBehaviour(), AiBehaviour::Aggressive);
    // The caption tapped is Attack, while the object is named Aggressive. Choosing one mode must
    // leave the others unmarked.
    EXPECT_TRUE(Driver->Find("Aggressive").GetComponent<AutoCombatModeButton>()->IsMarked());
    EXPECT_FALSE(Driver->Find("Normal").GetComponent<AutoCombatModeButton>()->IsMarked());

    Driver->Tap("Auto");
    EXPECT_EQ(model.InputMode(), PlayerInputMode::Manual);
    EXPECT_FALSE(modes->GetGameObject().IsActiveSelf());
    // Entry 1 is the second recorded toggle, the one that switched auto-play off.
    EXPECT_EQ(Analytics->Text("value", 1), "False");
}

TEST_F(CombatScreenTest, TheSpeedButtonCyclesTheSpeedAndTheCombatClockFollowsIt) {
    auto& screen = OpenScreen();
    auto& model = GlobalState->CombatSpeedModel;
    // The controller works through a pointer to this clock, so the clock is declared first and
    // outlives it.
    Engine::NamedClock clock{"Combat"};
    CombatSpeedController controller(model, &clock);

    // Each round checks the label and the scale before it taps, so the first row is the starting
    // state. Four taps on a cycle of three end one step past the start, at DOUBLE. The labels are
    // not the factors: 2X runs the clock at 1.4 and 4X at 1.8.
    const std::vector<std::pair<std::string, float>> cycle = {{"1X", 1.0f}, {"2X", 1.4f}, {"4X", 1.8f}, {"1X", 1.0f}};
    for (const auto& [label, scale] : cycle) {
        EXPECT_NE(Driver->TryFind(label), nullptr) << label;
        EXPECT_NEAR(clock.Scale, scale, 1e-6) << label;
        Driver->Tap(label);
    }
    EXPECT_EQ(model->Speed(), CombatSpeed::DOUBLE);

    model->SetSpeed(CombatSpeed::NONE);
    EXPECT_DOUBLE_EQ(clock.Scale, 1.0) << "no speed runs the clock at normal speed";
    screen.Speed()->SelectNextSpeed();
    EXPECT_EQ(model->Speed(), CombatSpeed::NORMAL) << "a speed outside the cycle gives way to its first";

    controller.Terminate();
    // A count of 0 with the screen still open means that the controller was the only listener on
    // the model.
    EXPECT_EQ(model->CombatSpeedChanged.Count(), 0U);
    CombatSpeedController inert(model, nullptr);
    EXPECT_EQ(model->CombatSpeedChanged.Count(), 0U) << "without a combat clock nothing listens";
}

TEST_F(CombatScreenTest, TheScreenSharesTheGlobalModelsAndHidesTheTutorialsControls) {
    auto& screen = OpenScreen();
    auto& state = dynamic_cast<CombatScreenState&>(*screen.State());
    // These compare the shared pointers themselves, so a copy with equal settings would not pass.
    EXPECT_EQ(state.AutoCombatModel, GlobalState->AutoCombatModel);
    EXPECT_EQ(state.CombatSpeedModel, GlobalState->CombatSpeedModel);

    screen.HideCombatSpeedInfo();
    screen.HideBackButton();
    // The controls are looked up after a frame has run. Between them, the two calls take away
    // three controls.
    Driver->Step();
    EXPECT_EQ(Driver->TryFind("Auto"), nullptr);
    EXPECT_EQ(Driver->TryFind("1X"), nullptr);
    EXPECT_EQ(Driver->TryFind("Back"), nullptr);
}

TEST_F(CombatScreenTest, ShowEndsInOverlayModeAfterTheCallerAndTheEndGivesTheCanvasBackToTheCamera) {
    // The canvas starts in camera mode so that the change to overlay, and the change back at the
    // end, can be seen.
    Service->ChangeCanvasMode(Engine::CanvasMode::Camera);
    Service->Create(UiId::WaveTransitionOverlay);  // the stack never closes its last element
    auto& screen = dynamic_cast<CombatScreen&>(Service->Create(UiId::Combat));
    auto& canvas = SharedCanvas(screen);
    std::optional<Engine::CanvasMode> duringCallback;

    // The callback records the mode at the moment it runs, which has to come before the switch to
    // overlay. If it never ran, the empty optional would not equal Camera and the check would
    // fail.
    screen.Show(std::nullopt, [&] { duringCallback = canvas.Mode; });
    Driver->RunFor(0.5);
    EXPECT_EQ(duringCallback, Engine::CanvasMode::Camera);
    EXPECT_EQ(canvas.Mode, Engine::CanvasMode::Overlay);
    // The service may have no UI camera. The mode checks hold either way, and the camera's own
    // state is checked only when there is one.
    if (auto* camera = Service->UiCamera()) {
        EXPECT_FALSE(camera->GetGameObject().IsActiveSelf());
    }

    // The canvas is read again after the screen is closed, so the reference must be to a canvas
    // that outlives the screen.
    Service->Close(&screen);
    Driver->RunFor(0.5);
    EXPECT_EQ(canvas.Mode, Engine::CanvasMode::Camera);
    if (auto* camera = Service->UiCamera()) {
        EXPECT_TRUE(camera->GetGameObject().IsActiveSelf());
    }
}

TEST_F(CombatScreenTest, TheBackButtonAsksToQuit) {
    OpenScreen();
    std::vector<std::string> published;
    Hub->Subscribe<ButtonEventMessage>([&](const ButtonEventMessage& message) { published.push_back(message.Id); });

    Driver->Tap("Back");

    // The button only publishes a request; the test does not expect a dialog to open.
    EXPECT_EQ(published, std::vector<std::string>{"OpenQuitGameConfirmationDialog"});
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
