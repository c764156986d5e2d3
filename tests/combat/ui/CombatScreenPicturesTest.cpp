// Pictures of the combat screen over a stand-in battle, at the default window and at the widest shape, for a person
// to look at: the strip, the bars with shields and effects, texts in flight, the ability row, the auto-play modes, and
// the overlays.
#include "combat/ui/CombatOverlays.h"
#include "combat/ui/CombatUiFixture.h"
#include "combat/ui/TurnOrderMovementController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// One combatant of the staged battle. A Shield of 0 leaves the bar without a shield, and Where is
// turned into a position only when a picture size is known.
struct Figure {
    const char* Name;
    CombatantType Type;
    glm::vec2 Where;  // as a fraction of the window
    float Health;
    float MaxHealth;
    float Shield;
    std::vector<int> Effects;  // ability icons standing in for status-effect icons, with their turns left
};

// Stage builds the scene once, and Pictures then places the same bars and texts anew for each
// window size. Nothing compares the images, so a test here mostly proves that the scene can be
// built and drawn.
class CombatScreenPicturesTest : public CombatUiFixture {
protected:
    void SetUp() override {
        CombatUiFixture::SetUp();
        auto& canvas = GameWorld->CreateObject("Room").AddComponent<Engine::Canvas>();
        // The negative order keeps the backdrop behind canvases of a higher order, such as one
        // left at 0.
        canvas.SortingOrder = -10;
        auto& backdrop =
            Engine::Testing::UiFixture::Box(canvas.GetGameObject(), "Backdrop", glm::vec2(0.5f), {0, 0}, {2560, 1440});
        backdrop.GetGameObject().AddComponent<Engine::UiImage>().SetSprite("UI/Backdrops/Coast");
    }

    static std::shared_ptr<Engine::Sprite> Sprite(const std::string& path) {
        return Engine::Resources::Load<Engine::Sprite>(path);
    }

    // Fills the screen without a running battle: combatants, bars, turn strip and ability row are
    // set directly. Bars and texts are remembered with their fractions, since PlaceAt has to move
    // them for each size.
    void Stage(CombatScreen& screen) {
        const std::vector<Figure> figures = {
            {"ishbel", CombatantType::Player, {0.14f, 0.56f}, 390, 390, 0, {1}},
            {"kestrel", CombatantType::Player, {0.25f, 0.48f}, 210, 320, 80, {}},
            {"marrow", CombatantType::Player, {0.34f, 0.58f}, 120, 450, 0, {2, 3, 4}},
            {"nacre", CombatantType::Player, {0.42f, 0.46f}, 300, 300, 0, {}},
            {"gullwing", CombatantType::Npc, {0.62f, 0.52f}, 90, 150, 0, {1}},
            {"saltcrab", CombatantType::Npc, {0.74f, 0.44f}, 240, 240, 60, {}},
            {"tidewyrm", CombatantType::Npc, {0.86f, 0.56f}, 2400, 3000, 0, {2, 4}},
        };
        for (const auto& figure : figures) {
            // All figures get the same four abilities: one ready, one with 2 of 3 cooldown turns
            // left, one ready with a cooldown of 4, and one muted. The ability row thus shows its
            // different looks in one picture.
            People.Add(figure.Name, figure.Type, static_cast<int>(figure.Health),
                       {{0, 0, false}, {3, 2, false}, {4, 0, false}, {2, 0, true}});
            auto* bar =
                Pools->GetObject<CharacterBar>(CharacterBar::PoolId, &screen.HealthBarsAnchor()->GetGameObject());
            bar->Initialize(GameWorld->CreateObject(std::string(figure.Name) + "Locator"));
            // The bar is filled to its maximum first and then lowered, so kestrel goes to 320 and
            // then to 210 and is drawn partly empty.
            bar->SetHealth(figure.MaxHealth, figure.MaxHealth, false);
            bar->SetHealth(figure.Health, 0, false);
            if (figure.Shield > 0) {
                bar->SetShield(figure.Shield);
            }
            // The count starts anew for each figure and rises with each effect, so marrow's three
            // icons show 1, 2 and 3 turns.
            int turns = 1;
            for (int effect : figure.Effects) {
                bar->AddBuff("effect" + std::to_string(effect), Sprite("UI/Combat/AbilityIcons/" + std::to_string(effect)),
                             turns++);
            }
            _bars.emplace_back(bar, figure.Where);
        }
        auto* strip = screen.TurnOrder();
        // The controller gets its slot count from the strip, so the changes it works out fit the
        // strip that shows them.
        TurnOrderMovementController controller(strip->NumSlots());
        std::vector<CombatantState*> turns = {&People["ishbel"], &People["gullwing"], &People["kestrel"],
                                              &People["tidewyrm"], &People["marrow"]};
        strip->Refresh(controller.ResolveChanges(turns));
        screen.SetCombatantInfo(People["ishbel"]);
        // The bars and the strip get two seconds to settle before the texts exist. Made earlier,
        // the texts would be two seconds further into their flight when the pictures are taken.
        Driver->RunFor(2.0);
        // The positions repeat those of gullwing and marrow, so the damage and the healing appear
        // at their bars.
        for (const auto& [text, where, controllerName] :
             std::vector<std::tuple<const char*, glm::vec2, const char*>>{
                 {"-128", {0.62f, 0.52f}, "Damage"}, {"+45", {0.34f, 0.58f}, "Heal"}}) {
            auto* floating =
                Pools->GetObject<CombatText>(CombatText::PoolId, &screen.HealthBarsAnchor()->GetGameObject());
            floating->Show(text, {0, 0, 0}, controllerName);
            _texts.emplace_back(floating, where);
        }
        Driver->RunFor(0.4);
    }

    /// The bars and texts where their figures would stand on a window of that size.
    void PlaceAt(CombatScreen& screen, glm::ivec2 size) {
        // The anchor is measured only after a frame has run with the new size. Without that step
        // the fractions would be applied to the previous window's area.
        Ui->ScreenSize = size;
        Driver->Step();
        const glm::vec2 area = screen.HealthBarsAnchor()->Size();
        for (auto& [bar, where] : _bars) {
            // On an area of 1280 by 720, ishbel's fractions 0.14 and 0.56 give a position of about
            // 179 by 403.
            Engine::RectOf(bar->GetGameObject()).AnchoredPosition = where * area;
        }
        for (auto& [text, where] : _texts) {
            // The offset of 96 keeps a text from lying on the bar that shares its fractions.
            Engine::RectOf(text->GetGameObject()).AnchoredPosition = where * area + glm::vec2(0, 96);
        }
    }

    void Pictures(CombatScreen& screen, const std::string& name) {
        // The size goes into the file name, as in combat-screen-1280x720.png, so the two pictures
        // do not overwrite each other.
        for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2560, 1080)}) {
            PlaceAt(screen, size);
            Picture(size, name + "-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
        }
    }

    // These point at objects handed out by the pool and do not own them.
    std::vector<std::pair<CharacterBar*, glm::vec2>> _bars;
    std::vector<std::pair<CombatText*, glm::vec2>> _texts;
};

TEST_F(CombatScreenPicturesTest, TheCombatScreenOverAStandInBattle) {
    auto& screen = OpenScreen();
    Stage(screen);
    Pictures(screen, "combat-screen");

    // Auto comes first because the mode buttons, Guard among them, show only while auto-play is
    // on.
    Driver->Tap("Auto");
    Driver->Tap("Guard");
    Driver->Step();
    Pictures(screen, "combat-screen-auto");
    EXPECT_EQ(GlobalState->AutoCombatModel->AutoAiBehaviour(), AiBehaviour::Defensive);
}

TEST_F(CombatScreenPicturesTest, TheOverlaysOverABattle) {
    auto& screen = OpenScreen();
    Stage(screen);
    // The cast is to a reference, so a service that returned another kind of element would end the
    // test with an exception and not with a null pointer.
    auto& room = dynamic_cast<RoomIndicator&>(Service->CreateAndShow(UiId::RoomIndicator));
    room.SetRoom(2, 3);
    Driver->RunFor(0.6);
    Pictures(screen, "combat-room");
    Driver->RunFor(1.5);

    auto& banner = dynamic_cast<LandingAbilityOverlay&>(Service->Create(UiId::LandingSkillOverlay));
    // The banner is created, filled and only then shown, so it never appears without its icon and
    // name.
    banner.Set(Sprite("UI/Icons/icons/token_ishbel"), "Boarding Party", CharacterColor::Red);
    banner.Show();
    Driver->RunFor(0.6);
    Pictures(screen, "combat-landing");
    Driver->RunFor(2.0);

    Service->CreateAndShow(UiId::WaveTransitionOverlay);
    Driver->RunFor(0.3);
    Pictures(screen, "combat-wave");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
