// The developer tools, as a developer meets them: the character testing room opened after the game's start-up, and
// the UI workshop opened on its own.
#include "play/PlayFixture.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <string>
#include <utility>

#include "app/startup/CloudPagePresenter.h"
#include "devtools/previewscenes/PreviewSceneComponents.h"
#include "devtools/testroom/TestRoomAutoCombatDirector.h"
#include "devtools/testroom/TestRoomController.h"
#include "devtools/testroom/TestRoomUI.h"
#include "devtools/workshop/WorkshopUiDebugScene.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/main/MainScreen.h"
#include "screens/shop/ShopScreen.h"
#include "services/resources/ResourceService.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/messaging/MessengerService.h"
#include "shell/scenes/SceneService.h"
#include "shell/secondary/SecondaryUi.h"
#include "shell/ui/UiMessages.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game::Testing {
namespace PlayToolsTestFile {

using PlayTools = PlayFixture;

// Looks the controller up afresh and throws when there is none, so a test first waits with
// RunUntil until the same lookup succeeds. The reference is good for as long as the room is open;
// nothing here uses it after Exit.
TestRoomController& Room(GameHost& game) {
    auto* room = game.World().FindObjectOfType<TestRoomController>();
    if (room == nullptr) {
        throw Commons::ItemNotFoundException("The testing room is not open.");
    }
    return *room;
}

/// The victory and defeat screens on the stack.
int EndScreensOpen(const UiService& ui) {
    int count = 0;
    for (const auto& item : ui.Stack().Items()) {
        // An entry whose element is gone yields null and is not counted.
        const auto* element = item.Ui.Get();
        // The names are matched as substrings, so an object name with something before or after
        // the screen's name still counts. Two screens stacked on each other give 2, which a lookup
        // by id would not tell apart from one.
        if (element != nullptr && (element->GetGameObject().Name.find("VictoryScreen") != std::string::npos ||
                                   element->GetGameObject().Name.find("DefeatScreen") != std::string::npos)) {
            ++count;
        }
    }
    return count;
}

bool Shows(Engine::PlayDriver& driver, const std::string& text) {
    auto texts = driver.VisibleTexts();
    // The whole text has to match: "Timescale: 2x" is found as a complete label, not as a part of
    // a longer one.
    return std::ranges::find(texts, text) != texts.end();
}

/// The numbers of the workshop shop's pages that are shown, and of its tabs that are shaded: "1" and "23" while the
/// first tab is chosen.
struct ShopTabsShown {
    std::string Pages;
    std::string Shaded;
    // Both strings are compared, so a right page with wrong shading is still a mismatch.
    bool operator==(const ShopTabsShown&) const = default;
};

// Pages and shades are read independently, so a tab that switches one without the other is caught.
// The digits are added in rising order, which lets the expected strings be written plainly: with
// the second tab chosen the result is "2" and "13".
ShopTabsShown ShownShopTabs(const ShopScreen& shop) {
    ShopTabsShown shown;
    for (const char* number : {"1", "2", "3"}) {
        // IsActiveSelf reads the object's own switch and not its parents', so the answer is about
        // the tabs even when something above them is hidden.
        if (shop.GetGameObject().FindChild(std::string("Pages/Page") + number)->IsActiveSelf()) {
            shown.Pages += number;
        }
        if (shop.GetGameObject().FindChild(std::string("Tabs/Tab") + number + "/Shade")->IsActiveSelf()) {
            shown.Shaded += number;
        }
    }
    return shown;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShopTabsShown. Without it a failed comparison would print the struct as raw bytes.
void PrintTo(const ShopTabsShown& shown, std::ostream* out) {
    *out << "pages '" << shown.Pages << "', shaded tabs '" << shown.Shaded << "'";
}

// The steps build on each other: the ruins and the double speed are still on when Exit is tapped,
// so the checks in the hub show that leaving puts things back.
TEST_F(PlayTools, TheTestingRoomIsWorkedFromItsPanelAndExitRestoresTheHub) {
    Start({.Scene = "TestRoom"});
    Driver().RunUntil([this] { return Game().World().FindObjectOfType<TestRoomController>() != nullptr; }, 600.0,
                      "the testing room");
    auto& room = Room(Game());
    // The controller can be found before its characters stand there; slots and views are looked at
    // after this second wait.
    Driver().RunUntil([&room] { return room.IsReady(); }, 10.0, "the room's start characters");
    auto& interaction = room.InteractionController();
    // The slot is kept for the whole test, while its view and character are asked for anew each
    // time, because picking another character changes them.
    auto* first = room.PlayerTeam()->FirstSlot();
    ASSERT_EQ(interaction.CurrentlySelectedSlot(), first) << "the slot the panel shows is the selected one";
    ASSERT_NE(first->View(), nullptr);
    EXPECT_TRUE(Shows(Driver(), "Ishbel"));
    SavePicture("devtools-test-room");

    // a colour, then an ability by its button: the buttons play what they name
    Driver().Tap("Blue");
    EXPECT_EQ(first->View()->GetCharacterColor(), CharacterColor::Blue);
    auto abilities = first->GetAbilityData();
    ASSERT_FALSE(abilities.empty());
    auto* abilityButtons = room.UI()->CharacterUI()->ButtonController()->AbilityButtons();
    ASSERT_NE(abilityButtons, nullptr);
    // The button is tapped by its object's name, taken from the list, so the test does not depend
    // on what the first ability is called.
    Driver().Tap(abilityButtons->Buttons().front()->GetGameObject().Name);
    // Read straight after the tap with no time run in between: the button has to be locked by
    // then, not some frames later.
    EXPECT_FALSE(abilityButtons->Buttons().front()->GetGameObject().GetComponent<Engine::Button>()->Interactable)
        << "the play buttons wait for the timeline";

    // another character in the selected slot
    Driver().Tap("Change");
    Driver().Tap("Pick Orla");
    Driver().RunFor(0.5);
    ASSERT_TRUE(first->CurrentCharacter());
    EXPECT_EQ(first->CurrentCharacter()->AssetName, "orla");
    EXPECT_NE(first->View(), nullptr);
    EXPECT_TRUE(Shows(Driver(), "Orla"));

    // a battle room in place of the room's own set, then the set again
    Driver().Tap("Test Room");
    // The taps go in pairs, first the name of the set now shown and then the wanted one: Test Room
    // and Marsh here, Marsh and Ruins below.
    Driver().Tap("Marsh");
    Driver().RunUntil([&room] { return room.EnvironmentSpawner()->ActiveEnvironment() == "marsh"; }, 60.0, "the marsh");
    SavePicture("devtools-test-room-marsh");
    Driver().Tap("Marsh");
    Driver().Tap("Ruins");
    Driver().RunUntil([&room] { return room.EnvironmentSpawner()->ActiveEnvironment() == "ruins"; }, 60.0, "the ruins");
    // The active name alone would not show a marsh scene left loaded under the ruins, so the scene
    // list is asked as well.
    EXPECT_EQ(Game().World().Scenes().Find("marsh"), nullptr) << "one room at a time";

    // automatic combat with the empty third slot, at double speed
    auto* speed = Game().World().FindObjectOfType<PlayBackSpeedSelectorUI>();
    ASSERT_NE(speed, nullptr);
    // The slider's value is a position and not the speed itself: position 3 stands for 2x, as the
    // label and the time scale confirm.
    speed->GetGameObject().GetComponentInChildren<Engine::Slider>()->SetValue(3);
    EXPECT_TRUE(Shows(Driver(), "Timescale: 2x"));
    Driver().RunFor(3.0);
    EXPECT_NEAR(Game().World().Time().TimeScale, 2.0, 1e-6);
    Driver().Tap("Auto");
    auto* director = room.AutoCombat();
    // Asks for at least six turns, so the wait still ends if the count passes six between two
    // looks.
    Driver().RunUntil([director] { return director->TurnsPlayed() >= 6; }, 120.0, "six turns of automatic combat");
    Driver().Tap("Auto");
    EXPECT_FALSE(director->IsRunning());

    Driver().Tap("Exit");
    Driver().RunUntil([this] { return Game().World().FindObjectOfType<MainScreen>() != nullptr; }, 60.0, "the hub");
    // The slider was left at 2x, so 1.0 here means that leaving the room reset the time scale.
    EXPECT_NEAR(Game().World().Time().TimeScale, 1.0, 1e-6) << "the hub runs at normal speed";
    auto* service = Commons::ServiceLocator<UiService>::TryService();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->GetGameObject().IsActiveSelf()) << "the stack UI is back";
}

// Works on the fourth enemy stand, since selecting by a tap in the scene has to work where no
// figure stands to be hit.
TEST_F(PlayTools, AnEnemyStandTheStartListLeavesEmptyIsSelectedByATapAndFilledFromThePicker) {
    Start({.Scene = "TestRoom"});
    Driver().RunUntil([this] { return Game().World().FindObjectOfType<TestRoomController>() != nullptr; }, 600.0,
                      "the testing room");
    auto& room = Room(Game());
    Driver().RunUntil([&room] { return room.IsReady(); }, 10.0, "the room's start characters");
    const auto enemies = room.EnemyTeam()->Slots();
    // Guards the index 3 below, which needs all four stands.
    ASSERT_EQ(enemies.size(), 4U);
    auto* fourth = enemies[3];
    ASSERT_EQ(fourth->View(), nullptr) << "the start list names two enemies for four stands";

    Driver().Tap("Player");  // the team toggle: now the enemies are worked on
    auto& interaction = room.InteractionController();
    ASSERT_EQ(interaction.CurrentSelectedTeam(), room.EnemyTeam());
    auto* camera = Game().World().FindObjectOfType<Engine::SceneCamera>();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 stand = fourth->Disc()->GetTransform().Position();
    // The stand has no label to tap by, so its world position is projected to a screen point. The
    // size given has to be that of the screen the driver taps on, or the tap lands beside the
    // disc.
    Driver().TapAt(glm::vec2(camera->Current().WorldToScreenPoint(stand, {1280, 720})));
    ASSERT_EQ(interaction.CurrentlySelectedSlot(), fourth) << "a tap on the empty stand selects it";
    EXPECT_TRUE(fourth->Disc()->IsSelected());

    Driver().Tap("Change");
    Driver().Tap("Pick Gullwing");
    Driver().RunFor(0.5);
    ASSERT_TRUE(fourth->CurrentCharacter());
    EXPECT_EQ(fourth->CurrentCharacter()->AssetName, "gullwing");
    EXPECT_NE(fourth->View(), nullptr);
    // Two enemies from the start list and the new one make three; the third stand stays empty.
    EXPECT_EQ(room.EnemyTeam()->Targeting()->GetAllFilledSlots().size(), 3U);
    SavePicture("devtools-test-room-fourth-enemy");
}

// The dialogs, the shop and the end screens are taken in turn within one workshop, and each part
// closes what it opened before the next begins, except the last end screen.
TEST_F(PlayTools, TheWorkshopsKeysShowTheDialogsAndTheEndScreens) {
    Start({.Scene = "Workshop"});
    auto* workshop = Game().World().FindObjectOfType<WorkshopUiDebugScene>();
    ASSERT_NE(workshop, nullptr);
    Driver().RunUntil([workshop] { return workshop->IsStarted(); }, 600.0, "the workshop's modules");
    // The core's scene service serves the secondary UI as well: no second one is made beside it.
    EXPECT_EQ(Game().World().FindObjectsOfType<SceneService>(true).size(), 1U);
    Driver().PressKey(WorkshopUiDebugScene::KEY_TWO_BUTTON_DIALOG);
    Driver().Find("Cancel");
    Driver().RunFor(1.0);  // the dialog takes taps once it has come in
    SavePicture("devtools-workshop-two-buttons");
    Driver().Tap("Cancel");
    // The dialog gets a second to go before its absence is checked.
    Driver().RunFor(1.0);
    EXPECT_EQ(Driver().TryFind("Cancel"), nullptr);
    Driver().PressKey(WorkshopUiDebugScene::KEY_ONE_BUTTON_DIALOG);
    Driver().Find("OK");
    Driver().RunFor(1.0);
    Driver().Tap("OK");
    Driver().RunFor(1.0);

    // The shop screen: its button shows it in place of the keys, each tab shows its own page of the wallet.
    auto* registry = Commons::ServiceLocator<UISystem::UiService>::TryService();
    // This is the registry of whole screens, a different class from the UiService further down,
    // which holds the stack with the end screens.
    ASSERT_NE(registry, nullptr);
    auto* shop = registry->Screens.Get<ShopScreen>("ShopScreen");
    ASSERT_NE(shop, nullptr) << "the workshop registers its shop under the object's name";
    Driver().Tap("Shop");
    EXPECT_EQ(registry->Screens.CurrentScreen(), shop);
    EXPECT_FALSE(Shows(Driver(), "UI Workshop")) << "the keys make way for the shop";
    // The parentheses around the braced value are needed: the preprocessor would otherwise split
    // the macro's arguments at the comma inside the braces.
    EXPECT_EQ(ShownShopTabs(*shop), (ShopTabsShown{"1", "23"}));
    auto& wallet = Commons::ServiceLocator<IResourceService>::Service();
    // The expected text is made from the wallet's own amount with the presentation code, so a
    // different starting balance does not break the test.
    EXPECT_EQ(Driver().ReadLabel(*shop->GetGameObject().FindChild("Pages/Page1/Items/Driftcoin/Counter/Amount")),
              ValuePresentationExtensions::ToPresentation(wallet.CreateOrGet("currency_soft")->Amount()));
    SavePicture("devtools-workshop-shop-coin");
    // Coin comes last, so the shop ends on its first page, where the Driftcoin text is looked for.
    // Its picture was taken before the loop and is skipped inside it.
    const std::pair<std::string, ShopTabsShown> tabs[] = {
        {"Supplies", {"2", "13"}}, {"Tokens", {"3", "12"}}, {"Coin", {"1", "23"}}};
    for (const auto& [tab, shown] : tabs) {
        Driver().Tap(tab);
        EXPECT_EQ(ShownShopTabs(*shop), shown) << tab;
        if (tab != "Coin") {
            SavePicture("devtools-workshop-shop-" + tab);
        }
    }
    EXPECT_TRUE(Shows(Driver(), "Driftcoin"));
    // A tab id without its tab is logged and leaves no page shown; the tabs still answer.
    ExpectLoggedError("Unhandled shop tab index: 3, Tab id: ShopTab4");
    // The message is published directly because the shop has three tabs and none sends this id.
    // ShopTab4 gives index 3, one past the last page at index 2, so no page matches and all three
    // tabs are shaded.
    Commons::ServiceLocator<MessengerService>::Service().Publish(ButtonEventMessage("ShopTab4"));
    EXPECT_EQ(ShownShopTabs(*shop), (ShopTabsShown{"", "123"}));
    Driver().Tap("Tokens");
    EXPECT_EQ(ShownShopTabs(*shop), (ShopTabsShown{"3", "12"}));
    Driver().Tap("Back");
    EXPECT_TRUE(Shows(Driver(), "UI Workshop"));
    // The shop is hidden and not destroyed, so the pointer taken earlier can still be asked.
    EXPECT_FALSE(shop->GetGameObject().IsActiveSelf());

    auto* ui = Commons::ServiceLocator<UiService>::TryService();
    ASSERT_NE(ui, nullptr);
    // 2 then 3 leaves the one victory screen with three stars; 1 and 4 in one frame show the victory screen alone
    Driver().PressKey(WorkshopUiDebugScene::KEY_TWO_STARS);
    Driver().RunFor(1.0);
    Driver().PressKey(WorkshopUiDebugScene::KEY_THREE_STARS);
    Driver().RunFor(2.0);
    // A second victory screen stacked on the first would give 2 here; the new result has to
    // replace the old one.
    EXPECT_EQ(EndScreensOpen(*ui), 1);
    EXPECT_NE(ui->GetById("VictoryScreen"), nullptr);
    EXPECT_EQ(workshop->ShownStars(), 3);
    SavePicture("devtools-workshop-victory");
    const std::int32_t oneAndDefeat[] = {WorkshopUiDebugScene::KEY_DEFEAT, WorkshopUiDebugScene::KEY_ONE_STAR};
    // Both keys are handed over in one call, so they count as pressed in the same frame. Defeat is
    // put first, and the victory screen still has to win.
    workshop->HandleKeys(oneAndDefeat);
    Driver().RunFor(2.0);
    EXPECT_EQ(EndScreensOpen(*ui), 1);
    EXPECT_EQ(ui->GetById("DefeatScreen"), nullptr);
    // The stars fall from 3 to 1, which shows that the victory screen is the new one and not the
    // one left from before.
    EXPECT_EQ(workshop->ShownStars(), 1);
    Driver().PressKey(WorkshopUiDebugScene::KEY_DEFEAT);
    Driver().RunFor(2.0);
    EXPECT_EQ(ui->GetById("VictoryScreen"), nullptr);
    EXPECT_NE(ui->GetById("DefeatScreen"), nullptr);
    EXPECT_EQ(EndScreensOpen(*ui), 1);
    SavePicture("devtools-workshop-end-screen");
}

TEST_F(PlayTools, ThePreviewRoomShowsItsTwoBackdropLayersAndRedrawsThemWhenEdited) {
    Start({.Scene = "PreviewRoom"});  // opened on its own, without the game's start-up
    auto& world = Game().World();
    Driver().RunUntil([&world] { return world.FindObjectOfType<BackgroundSettings>() != nullptr; }, 600.0,
                      "the preview room");
    Driver().RunFor(0.5);
    // Gives null both when the object is missing and when it has no picture component; the asserts
    // below cover the two cases together.
    auto image = [&world](std::string_view name) {
        auto* object = world.FindObject(name);
        return object != nullptr ? object->GetComponent<Engine::TextureImage>() : nullptr;
    };
    auto* back = image("Back");
    auto* front = image("Front");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back->Picture, nullptr);
    // A layer without a picture is drawn with a black texture one pixel wide, so a width above 1
    // means a real picture was loaded.
    EXPECT_GT(back->Picture->Width(), 1) << "the deep sea behind";
    EXPECT_NEAR(front->UvRect.Height, 0.35f, 1e-6f) << "each layer keeps its own tiling";
    ASSERT_NE(world.FindObjectOfType<Recolor::CharacterColor>(), nullptr);
    ASSERT_NE(world.FindObjectOfType<CustomTemplateEnvironmentLoader>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<CustomTemplateEnvironmentLoader>()->Template(), nullptr);
    SavePicture("devtools-preview-room");

    // an edit of the settings shows in the next frame: a layer without a picture is black, tiling repeats
    auto settings = Engine::Resources::Load<EnvBackgroundObject>("Debugging/PreviewBackground");
    // The edit below reaches the room because this is the same settings object that the room draws
    // from.
    ASSERT_NE(settings, nullptr);
    // The exchange empties the texture name and hands back the authored one, which is put back at
    // the end so that the loaded settings do not stay altered.
    auto authoredFront = std::exchange(settings->FrontTex.Texture, std::string());
    auto authoredTiling = std::exchange(settings->BackTex.Tiling, glm::vec2(2.0f, 1.0f));
    Driver().RunFor(0.1);
    ASSERT_NE(front->Picture, nullptr);
    EXPECT_EQ(front->Picture->Width(), 1) << "black";
    // The horizontal tiling becomes the width of the UV rectangle: a tiling of 2 by 1 gives a
    // width of 2, so the picture is repeated twice across.
    EXPECT_NEAR(back->UvRect.Width, 2.0f, 1e-6f);
    settings->FrontTex.Texture = authoredFront;
    settings->BackTex.Tiling = authoredTiling;
}

TEST_F(PlayTools, ThePreviewRoomsKeysPlayTheChosenMotionOnItsFigureOnce) {
    Start({.Scene = "PreviewRoom"});
    auto& world = Game().World();
    PreviewFigure* preview = nullptr;
    Driver().RunUntil(
        [&] {
            // The lookup writes to the outer variable, so the pointer is ready for use once the
            // wait ends. The component can be there before its figure, hence the second condition.
            preview = world.FindObjectOfType<PreviewFigure>();
            return preview != nullptr && preview->Figure() != nullptr;
        },
        600.0, "the preview room's figure");
    auto* tool = world.FindObjectOfType<SetAnimation>();
    ASSERT_NE(tool, nullptr);
    auto* model = preview->Figure()->FindChild("Model");
    ASSERT_NE(model, nullptr);
    // The tool and the preview hold the figure separately, so both have to mean the same model, or
    // the keys would play on something not shown.
    EXPECT_EQ(tool->model.Get(), model) << "the switch drives the figure shown";
    auto& animator = *model->GetComponent<Engine::Animator>();
    Driver().RunFor(1.0);
    auto* label = world.FindObject("Motion")->GetComponent<Engine::Label>();
    EXPECT_NE(label->Text.find("Hurt"), std::string::npos) << label->Text;

    // Right, Right, Left chooses the motion after Hurt; Left once more comes back round to Hurt.
    Driver().PressKey(SDLK_RIGHT);
    Driver().PressKey(SDLK_RIGHT);
    Driver().PressKey(SDLK_LEFT);
    EXPECT_EQ(tool->anim, SetAnimation::Animation::Buff);
    EXPECT_NE(label->Text.find("BuffTrigger: this figure has no such motion"), std::string::npos) << label->Text;
    Driver().PressKey(SDLK_LEFT);
    EXPECT_EQ(tool->anim, SetAnimation::Animation::Hurt);
    EXPECT_EQ(label->Text.find("no such motion"), std::string::npos) << label->Text;
    // Read before Space is pressed, so that the Hurt state seen later can be put down to Space.
    EXPECT_NE(animator.CurrentState().Name, "Hurt") << "choosing plays nothing";

    Driver().PressKey(SDLK_SPACE);
    // Play acts as a one-shot switch: it is already off again when the key press returns, so the
    // next frame does not fire the trigger a second time.
    EXPECT_FALSE(tool->Play) << "one tick";
    EXPECT_EQ(tool->animator.Get(), &animator);
    Driver().RunFor(0.2);
    EXPECT_EQ(animator.CurrentState().Name, "Hurt");
    SavePicture("devtools-preview-room-hurt");
    Driver().RunUntil([&] { return animator.CurrentState().Name != "Hurt"; }, 5.0, "the flinch over");
    // A trigger still set would start the flinch again after it ended; the extra second gives that
    // time to show.
    Driver().RunFor(1.0);
    EXPECT_NE(animator.CurrentState().Name, "Hurt") << "the trigger fired once, not again";

    // A motion the figure's controller lacks: the label says so, and Space leaves the figure at rest.
    Driver().PressKey(SDLK_RIGHT);
    EXPECT_EQ(tool->anim, SetAnimation::Animation::Buff);
    EXPECT_NE(label->Text.find("no such motion"), std::string::npos) << label->Text;
    Driver().RunFor(0.1);
    SavePicture("devtools-preview-room-no-such-motion");
    Driver().PressKey(SDLK_SPACE);
    EXPECT_FALSE(tool->Play);
    // Twenty looks 0.05 seconds apart cover one second, because a single look at the end could
    // miss a short motion that had already finished.
    for (int frame = 0; frame < 20; ++frame) {
        Driver().RunFor(0.05);
        const auto& state = animator.CurrentState().Name;
        // The resting figure may be in either of these states, so both are accepted.
        EXPECT_TRUE(state == "Idle" || state == "Gesture") << state;
    }
}

}  // namespace PlayToolsTestFile
}  // namespace Zentor::Tidereach::Game::Testing
