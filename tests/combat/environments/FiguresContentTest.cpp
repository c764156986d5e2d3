// Every character of the design data as the build packs it: its figure instantiates from its "3d" bundle with the
// parts a character view needs, its animator plays every motion and comes back to rest, and its "2d" bundle has a
// portrait, an avatar and one ability icon for every ability. A sheet of all figures is drawn for a person to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <boost/json.hpp>

#include "combat/environments/BattleContentFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/assets/AssetLoader.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/scene/Collider.h"
#include "engine/scene/SceneCamera.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/CharacterWeaponController.h"
#include "presentation/characters/DropShadow.h"
#include "presentation/clocks/ClockBinding.h"
#include "presentation/timelines/TimelineChooser.h"
#include "shell/input/CharacterInputEventHandler.h"

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Holds every packed character against what the design data promises for it. PackedCharacters
// reads the blueprints as the build wrote them and boils each one down to an asset id and the
// number of icons it must have. The tests on figure parts and on pictures walk that list, while
// the motion test and the sheet walk StarterCharacters(), so the first test also demands that both
// lists are equally long. Figures come from the fixture's Figure() and are destroyed at the end of
// their round. Play moves an animator on by hand, without running the world's frames.
struct CharacterEntry {
    std::string AssetId;
    std::size_t ActiveAbilities = 0;
    bool HasLanding = false;
};

// Fails loudly when there is nothing to read: a missing file leaves the text empty, and the JSON
// parser throws on that instead of returning an empty list that would let the tests pass without
// checking a single character.
std::vector<CharacterEntry> PackedCharacters() {
    std::ifstream file(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "blueprints" /
                       "Zentor.Tidereach.JsonCharacterRepository.json");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<CharacterEntry> characters;
    boost::json::value blueprints = boost::json::parse(text.str());
    for (const auto& item : blueprints.as_array()) {
        const auto& character = item.as_object();
        // Member access through at() throws when a key is absent, so a blueprint without one of
        // the three keys stops the test and is not taken for a character with no abilities.
        characters.push_back({std::string(character.at("AssetId").as_string()),
                              character.at("ActiveAbilityIds").as_array().size(),
                              character.at("LandingAbilityId").as_string() != "00000000-0000-0000-0000-000000000000"});
    }
    return characters;
}

class FiguresContentTest : public BattleContentFixture {};

/// Moves the animator on frame by frame, as the game does.
void Play(Engine::Animator& animator, float seconds) {
    // Time is rounded up to whole frames: 0.05 seconds at a thirtieth each makes two steps, at 0
    // and 0.033, and ends at about 0.067. Bounds in the tests below therefore need a frame or so
    // of slack.
    constexpr float Frame = 1.0f / 30.0f;
    for (float time = 0.0f; time < seconds; time += Frame) {
        animator.Advance(Frame);
    }
}

TEST_F(FiguresContentTest, EveryCharacterOfTheDesignDataHasAFigureWithTheViewsParts) {
    auto characters = PackedCharacters();
    // Only the counts are compared. A character added to the design data but not to
    // StarterCharacters() would otherwise be skipped silently by the motion test and the sheet.
    ASSERT_EQ(characters.size(), StarterCharacters().size());
    for (const auto& character : characters) {
        SCOPED_TRACE(character.AssetId);
        auto& figure = Figure(character.AssetId);
        auto* view = figure.GetComponent<CharacterView>();
        // The view is dereferenced just below, so its absence ends the test here. Parts that are
        // merely expected let the remaining checks of the same figure go on and report too.
        ASSERT_NE(view, nullptr);
        EXPECT_NE(figure.GetComponent<TimelineChooser>(), nullptr);
        EXPECT_NE(figure.GetComponent<Engine::PlayableDirector>(), nullptr);
        // These are the references the view itself holds. The loop over locator names further down
        // looks for the nodes, so a node that exists but was never wired to the view fails only
        // here.
        EXPECT_TRUE(view->Locators().TargetLocator && view->Locators().CharacterBarLocator &&
                    view->Locators().LandingSkillStartLocator && view->Locators().HeadAnchor);
        auto* model = figure.FindChild("Model");
        ASSERT_NE(model, nullptr);
        auto* animator = model->GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->Controller()) << "its controller is in its own bundle";
        EXPECT_NE(model->FindChild("Reference"), nullptr);
        EXPECT_NE(model->FindChild("Effects"), nullptr);
        // Taps and holds, the weapons the timelines drive, the battle's clock, the shadow on the ground.
        EXPECT_NE(model->GetComponent<CharacterInputEventHandler>(), nullptr);
        EXPECT_NE(model->GetComponent<Engine::Collider>(), nullptr);
        auto* weapons = model->GetComponent<CharacterWeaponController>();
        ASSERT_NE(weapons, nullptr);
        // What a hand holds is all part of its weapon, so that it leaves the hand and hides in one piece.
        for (const auto* weapon : {&weapons->LeftWeapon(), &weapons->RightWeapon()}) {
            // An empty hand has no weapon node and is passed over; bare-handed characters are
            // valid.
            if (auto* held = weapon->WeaponNode.Get()) {
                // The held node has to be its parent's only child. A blade lying beside its grip
                // under the same parent makes a list of two and fails, because hiding the one
                // would leave the other in the hand.
                EXPECT_EQ(held->Parent()->Children(), std::vector<Engine::GameObject*>{held}) << held->Name;
            }
        }
        EXPECT_NE(figure.GetComponent<ClockBinding>(), nullptr);
        EXPECT_TRUE(animator->ClockName.empty()) << "outside a battle the figure keeps its own time";
        EXPECT_NE(figure.FindChild("Shadow")->GetComponent<DropShadow>(), nullptr);
        // The head joint lies somewhere below the model; the locators stand outside it.
        bool hasHead = false;
        // Two skeleton layouts are in use, and a figure needs the head of just one of them.
        for (const char* path : {"Reference/Hips/Spine/Head", "Reference/Stance/Body/Head"}) {
            hasHead = hasHead || model->FindChild(path) != nullptr;
        }
        EXPECT_TRUE(hasHead);
        for (const char* locator : {"TargetLocator", "CharacterBarLocator", "LandingSkillStartLocator"}) {
            EXPECT_NE(figure.FindChild(std::string("Locators/") + locator), nullptr) << locator;
        }
        auto* bar = figure.FindChild("Locators/CharacterBarLocator");
        // This is the height at which the highest part's node stands, not the upper edge of its
        // mesh. Starting from zero means that the bar has to be above the ground even if no part
        // is.
        float top = 0.0f;
        for (auto* part : GameWorld->FindObjectsOfType<Engine::MeshRenderer>()) {
            // The search covers the whole world, the battle rig included, so parts are sorted out
            // by their root. That works because the figure was made without a parent and is its
            // own root.
            if (&part->GetGameObject().Root() == &figure) {
                top = std::max(top, part->GetTransform().Position().y);
            }
        }
        EXPECT_GT(bar->GetTransform().Position().y, top) << "the bar floats over every part";
        GameWorld->Destroy(figure);
    }
}

// Plays all motions one after another on the same animator, so each has to start from the state
// the previous one left. The order of the table matters: Death stays down, and Revive, right
// behind it, is what brings the animator back to Idle.
TEST_F(FiguresContentTest, EveryMotionPlaysAndEndsAtRest) {
    struct Motion {
        const char* Trigger;
        const char* Playing;
    };
    const Motion motions[] = {{"ArriveTrigger", "Arrive"},   {"RunTrigger", "Run"},     {"HurtTrigger", "Hurt"},
                              {"VictoryTrigger", "Victory"}, {"DeathTrigger", "Death"}, {"ReviveTrigger", "Revive"}};
    for (const auto& id : StarterCharacters()) {
        SCOPED_TRACE(id);
        auto& figure = Figure(id);
        auto& animator = *figure.FindChild("Model")->GetComponent<Engine::Animator>();
        // A few frames let the animator settle in its starting state before the first trigger is
        // set.
        Play(animator, 0.1f);
        ASSERT_EQ(animator.CurrentState().Name, "Idle");
        for (const auto& motion : motions) {
            SCOPED_TRACE(motion.Trigger);
            ASSERT_TRUE(animator.HasParameter(motion.Trigger));
            animator.SetTrigger(motion.Trigger);
            // Sampled at 0.3 seconds, when the motion must have been entered and not yet be over,
            // and again 3 seconds later, when it must have returned. A motion that needs more than
            // about 3.3 seconds to get back to Idle fails the second check.
            Play(animator, 0.3f);
            EXPECT_EQ(animator.CurrentState().Name, motion.Playing);
            Play(animator, 3.0f);
            // A fall stays down until the revive; everything else is back in Idle.
            EXPECT_EQ(animator.CurrentState().Name,
                      std::string_view(motion.Trigger) == "DeathTrigger" ? "Death" : "Idle");
        }
        // The trigger starts the slump and the bool holds it, so the bool is set first. After 2.5
        // seconds the figure must still be down, and one second after the bool is cleared it must
        // be up again.
        animator.SetBool("KeepIncapacitatedBool", true);
        animator.SetTrigger("IncapacitatedTrigger");
        Play(animator, 2.5f);
        EXPECT_EQ(animator.CurrentState().Name, "Incapacitated") << "slumped for as long as the bool stays set";
        animator.SetBool("KeepIncapacitatedBool", false);
        Play(animator, 1.0f);
        EXPECT_EQ(animator.CurrentState().Name, "Idle");
        EXPECT_FLOAT_EQ(animator.GetFloat("ArriveRotationFloat"), 0.0f) << "the arrival hands the idle turn back";
        GameWorld->Destroy(figure);
    }
}

TEST_F(FiguresContentTest, EveryCharacterHasItsPicturesAndOneIconAnAbility) {
    for (const auto& character : PackedCharacters()) {
        SCOPED_TRACE(character.AssetId);
        auto& pictures = Bundle(character.AssetId + "2d");
        EXPECT_TRUE(pictures.LoadAsset<Engine::Sprite>("Icon"));
        EXPECT_TRUE(pictures.LoadAsset<Engine::Sprite>("IconAvatar"));
        auto icons = pictures.LoadAssetWithSubAssets<Engine::Sprite>("AbilityIcons");
        // Without this stop, a character with neither active abilities nor a landing would pass
        // the counts below with no icons at all.
        ASSERT_FALSE(icons.empty());
        std::size_t actives = 0;
        std::size_t landings = 0;
        for (const auto& icon : icons) {
            // Icons are told apart by the start of their names. Three active abilities and a
            // landing need exactly three names starting with Active and one starting with Landing;
            // surplus icons of either kind fail as well as missing ones.
            actives += icon->Name.starts_with("Active") ? 1 : 0;
            landings += icon->Name.starts_with("Landing") ? 1 : 0;
        }
        EXPECT_EQ(actives, character.ActiveAbilities);
        EXPECT_EQ(landings, character.HasLanding ? 1U : 0U);
        // Checked both ways: the texture must be there with a landing ability and must be absent
        // without one.
        EXPECT_EQ(static_cast<bool>(pictures.LoadAsset<Engine::Sprite>("UI_CombatHUD_Texture_LandingSkill")),
                  character.HasLanding);
    }
}

// The heroes, then the enemies, each in a row on a plain stage, one above the other, for a person to look at.
TEST_F(FiguresContentTest, DrawsASheetOfAllFigures) {
    auto& camera = PictureCamera({0.0f, 2.2f, -12.0f}, 24.0f);
    const auto& ids = StarterCharacters();
    // The split relies on the order of StarterCharacters(): the first eight are the heroes,
    // whatever follows is an enemy.
    const std::vector<std::vector<std::string>> rows{{ids.begin(), ids.begin() + 8}, {ids.begin() + 8, ids.end()}};
    Engine::Image sheet(1280, 720);
    // Half the sheet's height, so that each row's picture fills its half pixel for pixel.
    Resize({1280, 360});
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // The enemies' row holds the two big ones: seen from further back.
        camera.GetTransform().LocalPosition = row == 0 ? glm::vec3(0.0f, 2.2f, -12.0f) : glm::vec3(0.0f, 2.6f, -15.0f);
        // The figures hang under one stage object, so destroying it at the end of the round clears
        // the row before the next is drawn.
        auto& stage = GameWorld->CreateObject("Row");
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            auto& figure = Figure(rows[row][column], &stage);
            float spacing = row == 0 ? 2.15f : 3.1f;
            // Centres the row on x = 0. With eight heroes 2.15 apart, column 0 stands at (0 - 3.5)
            // * 2.15 = -7.525 and column 7 at +7.525.
            float x = (static_cast<float>(column) - static_cast<float>(rows[row].size() - 1) / 2.0f) * spacing;
            figure.GetTransform().LocalPosition = {x, 0.0f, 0.0f};
            figure.GetTransform().SetLocalEulerAngles({0.0f, row == 0 ? -30.0f : 30.0f, 0.0f});
        }
        Run(0.8);
        auto stats = Drawing->LastStats();
        std::printf("figure sheet row %zu: %d draw calls, %lld triangles for %zu figures\n", row, stats.DrawCalls,
                    static_cast<long long>(stats.Triangles), rows[row].size());
        Engine::Image picture = Picture();
        for (int y = 0; y < 360; ++y) {
            for (int x = 0; x < 1280; ++x) {
                sheet.Set(x, static_cast<int>(row) * 360 + y, picture.At(x, y));
            }
        }
        GameWorld->Destroy(stage);
    }
    sheet.SavePng(Engine::Testing::PictureFolder() / "figures-sheet-1280x720.png");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
