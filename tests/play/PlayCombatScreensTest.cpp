// The screens around a battle as a player sees them: preparation's team drawn by the portrait studio, a hold on an
// ability or on a hero that shows its details (and a slide off that does not), and the victory, which poses the
// team in its studio over the room alone, without the battle's strip and controls.
#include "play/BattlePlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/presentation/CombatMarkers.h"
#include "combat/scene/CombatScene.h"
#include "combat/ui/AbilitiesPresenter.h"
#include "combat/ui/CharacterBar.h"
#include "combat/ui/CombatScreen.h"
#include "combat/ui/Tooltips.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "screens/preparation/HeroTeamSlotView.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

// Everything of this file is in a namespace of its own: the play-throughs are compiled together.
namespace Zentor::Tidereach::Game::Testing::PlayCombatScreensFile {
namespace {

using PlayCombatScreens = BattlePlayFixture;

/// Frames at the driver's rate for that long.
constexpr double HoldSeconds = 0.7;

UiService& Ui() {
    return Commons::ServiceLocator<UiService>::Service();
}

/// A finger down at a point, held there, and then lifted there or after sliding off by slide (screen pixels).
void PressAndHold(Engine::PlayDriver& driver, glm::vec2 at, double seconds, glm::vec2 slide = {0.0f, 0.0f}) {
    // The finger stays down when this returns, so the caller can check what shows during the hold;
    // each call needs a Lift afterwards to end the touch. With a slide, the move comes after the
    // first 0.1 seconds, so the press is seen at the starting point before it leaves it.
    driver.QueuePointer({Engine::PointerPhase::Down, 0, 1, at});
    driver.RunFor(0.1);
    if (slide != glm::vec2(0.0f)) {
        driver.QueuePointer({Engine::PointerPhase::Move, 0, 1, at + slide});
    }
    // The first 0.1 seconds count towards the hold, so seconds must be more than 0.1: a hold of
    // 0.7 runs 0.1 and then 0.6.
    driver.RunFor(seconds - 0.1);
}

// The point must be where the finger ended, slide included. The two steps let the release take
// effect before the caller's next check.
void Lift(Engine::PlayDriver& driver, glm::vec2 at) {
    driver.QueuePointer({Engine::PointerPhase::Up, 0, 1, at});
    driver.Step(2);
}

CombatScreen& Screen() {
    // The cast gives null both when nothing is open under this id and when the element is of
    // another type; either way the throw ends the test with a message instead of a null
    // dereference.
    auto* screen = dynamic_cast<CombatScreen*>(Ui().GetById("Combat"));
    if (screen == nullptr) {
        throw Commons::InvalidOperationException("No combat screen is open.");
    }
    return *screen;
}

/// Where a hero's body is on screen: a little below its floating bar.
glm::vec2 FigurePoint(Engine::PlayDriver& driver, const CombatantState& hero) {
    auto* figure = hero.Metadata.Get<CharacterPresentation>();
    auto* bar = figure ? figure->HealthBar() : nullptr;
    if (bar == nullptr) {
        throw Commons::InvalidOperationException("The hero has no bar.");
    }
    // Screen y grows upwards here, so taking 90 away goes down from the bar: a bar at (400, 600)
    // gives (400, 510).
    return driver.ScreenPosition(bar->GetGameObject()) - glm::vec2(0.0f, 90.0f);
}

TEST_F(PlayCombatScreens, PreparationDrawsEachHeroOfTheTeamInItsOwnPortraitStudio) {
    StartOnHub();
    OpenPreparation();

    auto slots = Game().World().FindObjectsOfType<HeroTeamSlotView>();
    int portraits = 0;
    for (auto* slot : slots) {
        // A slot without a hero has no portrait to check and does not count towards the total
        // below.
        if (!slot->Character()) {
            continue;
        }
        auto* studio = slot->Studio();
        ASSERT_NE(studio, nullptr) << "the slot borrowed a portrait studio";
        ASSERT_NE(studio->CharacterView(), nullptr) << slot->Character()->Blueprint()->Name << " is drawn";
        EXPECT_EQ(studio->View()->PhotoStudio()->Type(), PhotoStudioType::Portrait);
        EXPECT_TRUE(studio->GetGameObject().IsActiveInHierarchy());
        ++portraits;
    }
    // Without this count the test would pass even if no slot held a hero and the loop had checked
    // nothing.
    EXPECT_GE(portraits, 3);
    SavePicture("battle-preparation-portraits");

    // Back to level select: every slot gives its studio back.
    auto& studios = Commons::ServiceLocator<PhotoStudioService>::Service();
    Driver().PressBack();
    Driver().RunFor(1.5);
    // The count is the service's own, not one per slot, so zero means that no studio is still lent
    // out to anyone.
    EXPECT_EQ(studios.InUseCount(), 0);
}

// One battle carries through all the steps, so their order matters: the holds must not spend the
// hero's turn, because the later steps still need it.
TEST_F(PlayCombatScreens, AHoldShowsAnAbilitysOrAHerosDetailsASlideOffDoesNotAndTheVictoryPosesTheTeam) {
    StartOnHub();
    EnterFirstLevel();
    Driver().RunUntil([this] { return Driver().TryFind("Ability1") != nullptr; }, 120.0, "the first hero's turn");
    Driver().RunFor(0.5);

    {
        auto* marker = Screen().SelectedAllyMarker();
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->GetGameObject().IsActiveInHierarchy()) << "the chosen ally is marked";
        const auto at = Driver().ScreenPosition(marker->GetGameObject());
        // Starts far above the limit, so that finding no bar at all fails the check below instead
        // of passing it.
        float nearest = 1.0e9f;
        for (const auto& member : Commons::ServiceLocator<GlobalStateService>::Service().PlayerCombatants) {
            auto* figure = member->Metadata.Get<CharacterPresentation>();
            if (auto* bar = figure ? figure->HealthBar() : nullptr) {
                // Only the horizontal distance counts, since the marker stands above the bar. With
                // the marker at x 500 and bars at 300 and 497, nearest ends at 3, which is under
                // 8.
                nearest = std::min(nearest, std::abs(Driver().ScreenPosition(bar->GetGameObject()).x - at.x));
            }
        }
        EXPECT_LT(nearest, 8.0f) << "the arrow stands over a hero's bar, at x " << at.x;
        SavePicture("battle-ally-arrow");
    }
    auto* tooltip = Screen().Abilities()->AbilityTooltip();
    ASSERT_NE(tooltip, nullptr);
    const auto ability = Driver().ScreenPosition(Driver().Find("Ability1"));
    // The finger slides off after 0.1 seconds and stays down for 0.15 more, then for HoldSeconds:
    // 0.95 in all, longer than the hold that does show the tooltip below. A missing tooltip is
    // therefore due to the slide, not to a short press.
    PressAndHold(Driver(), ability, 0.25, {0.0f, 200.0f});
    Driver().RunFor(HoldSeconds);
    EXPECT_FALSE(tooltip->IsShown()) << "a finger that slid off early holds nothing";
    Lift(Driver(), ability + glm::vec2(0.0f, 200.0f));

    PressAndHold(Driver(), ability, HoldSeconds);
    // Checked before the lift, because the tooltip lasts only as long as the finger is down.
    EXPECT_TRUE(tooltip->IsShown()) << "holding an ability shows its tooltip";
    SavePicture("battle-ability-tooltip");
    Lift(Driver(), ability);
    EXPECT_FALSE(tooltip->IsShown());
    EXPECT_NE(Driver().TryFind("Ability1"), nullptr) << "a hold is no tap: the hero still waits";

    const auto& hero = *Commons::ServiceLocator<GlobalStateService>::Service().PlayerCombatants.front();
    const auto body = FigurePoint(Driver(), hero);
    PressAndHold(Driver(), body, HoldSeconds);
    Lift(Driver(), body);
    Driver().RunFor(0.5);
    // Unlike the tooltip, the details are looked for after the lift: they stay open until Close is
    // tapped.
    ASSERT_NE(Ui().GetById("DetailsDialog"), nullptr) << "holding a hero shows its details";
    SavePicture("battle-hero-details");
    Driver().Tap("Close");
    Driver().RunFor(1.0);
    EXPECT_EQ(Ui().GetById("DetailsDialog"), nullptr);

    PlayByTaps();
    Driver().RunUntil([] { return Commons::ServiceLocator<UiService>::Service().GetById("VictoryScreen"); }, 60.0,
                      "the victory");
    Driver().RunFor(3.0);
    // Looked up afresh, since the wait above only tells that the screen appeared; null here means
    // it went away during the three seconds.
    auto* victory = Ui().GetById("VictoryScreen");
    ASSERT_NE(victory, nullptr);
    auto* picture = victory->GetGameObject().FindChild("TeamPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsActiveInHierarchy()) << "the team's picture shows";
    for (const auto& member : Commons::ServiceLocator<GlobalStateService>::Service().PlayerCombatants) {
        auto* figure = member->Metadata.Get<CharacterPresentation>();
        ASSERT_NE(figure, nullptr);
        // A hero without a view is passed over, so the layer is checked only for those that have
        // one.
        if (auto* view = figure->View()) {
            EXPECT_EQ(view->GetGameObject().Layer, 20) << "the studio took the hero out of the room";
        }
    }
    for (const char* control : {"Ability1", "Auto", "Speed", "Now"}) {
        EXPECT_EQ(Driver().TryFind(control), nullptr) << control << " shows under the victory";
    }
    SavePicture("battle-victory-team");

    LeaveBattle();
    // Read only after leaving the battle, since the victory keeps its studio while it is on
    // screen.
    EXPECT_EQ(Commons::ServiceLocator<PhotoStudioService>::Service().InUseCount(), 0)
        << "the victory gave its studio back";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing::PlayCombatScreensFile
