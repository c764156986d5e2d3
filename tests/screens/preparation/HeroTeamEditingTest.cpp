// Team editing in battle preparation: swapping two places, filling a place from the collection, Ready held while a
// portrait loads (also one that fails), and every edit saved at once, or not at all when the save is refused.
#include "screens/herocollection/HeroesFixture.h"

#include "engine/ui/Button.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/WrittenBundles.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "presentation/photostudio/StudioFixture.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/preparation/BattlePreparationLandingAbilityView.h"
#include "screens/preparation/BattlePreparationReadyButton.h"
#include "screens/preparation/BattlePreparationScreen.h"
#include "screens/preparation/HeroTeamPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Drives the screen through the handlers for taps on places and on the collection, and judges each
// edit by what the team client was sent, by the views and by whether Ready can be pressed.
class HeroTeamEditingTest : public HeroesFixture {
protected:
    // Settling does not finish the portraits: a test that needs Ready calls FinishPortraits
    // itself, and one about loading relies on them still being under way.
    BattlePreparationScreen& OpenPreparation() {
        Global->CurrentDungeonId = "dungeon1";
        auto& screen = dynamic_cast<BattlePreparationScreen&>(Service->CreateAndShow(UiId::BattlePreparation));
        Settle();
        return screen;
    }

    // Teams are compared by the ids of the player's combatants, in the order of the places. A hero
    // that is not unlocked has no combatant and must not be passed in.
    static std::vector<Commons::Guid> Ids(const CharacterModelList& heroes) {
        std::vector<Commons::Guid> ids;
        for (const auto& hero : heroes) {
            ids.push_back(hero->PlayerCombatant()->Id);
        }
        return ids;
    }

    // Looks at the button that takes the tap, so it covers the whole way from the loading locks to
    // what the player can press.
    static bool ReadyEnabled(BattlePreparationScreen& screen) {
        return screen.GetGameObject().FindChild("Ready/Go")->GetComponent<Engine::Button>()->Interactable;
    }

    static std::string LeaderSkill(BattlePreparationScreen& screen) {
        return screen.GetGameObject()
            .FindChild("Team/Leader")
            ->GetComponent<BattlePreparationLandingAbilityView>()
            ->DescriptionText();
    }
};

TEST_F(HeroTeamEditingTest, TwoPlacesSwapTheirHeroesTheirViewsTradePlacesAndOnlyALeaderChangeRereadsTheSkill) {
    auto& client = KeepTeam({Hero(1), Hero(2), Hero(3), Hero(4)});
    auto& screen = OpenPreparation();
    FinishPortraits();
    auto& presenter = *screen.TeamPresenter();
    // Plain pointers kept to recognise the two views after the swap; they are only compared.
    auto* viewOfSlot1 = presenter.SlotViews()[1].Get();
    auto* viewOfSlot3 = presenter.SlotViews()[3].Get();
    // Counted after all portraits are in, so any request made by the swap would show as a higher
    // number.
    const auto portraits = Icons->Requests.size();
    const auto skill = LeaderSkill(screen);

    // The first tap chooses a place and brings up the collection; nothing is saved until a second
    // place is tapped.
    screen.OnTeamSlotClicked(1);
    EXPECT_EQ(screen.SelectedSlot(), 1);
    EXPECT_TRUE(screen.CollectionList()->GetGameObject().IsActiveSelf());
    Pictures("battle-preparation-selected");
    screen.OnTeamSlotClicked(3);
    // Places 1 and 3 trade heroes: 1, 2, 3, 4 becomes 1, 4, 3, 2. Place 0 keeps its hero, so the
    // leader's skill must stay as it is.
    EXPECT_EQ(client.Sent.back(), Ids({Hero(1), Hero(4), Hero(3), Hero(2)}));
    EXPECT_EQ(presenter.SlotViews()[1].Get(), viewOfSlot3) << "the views follow their heroes";
    EXPECT_EQ(presenter.SlotViews()[3].Get(), viewOfSlot1);
    EXPECT_EQ(Icons->Requests.size(), portraits) << "no portrait loads again";
    EXPECT_EQ(LeaderSkill(screen), skill);
    EXPECT_EQ(screen.SelectedSlot(), -1);

    screen.OnTeamSlotClicked(0);
    screen.OnTeamSlotClicked(2);
    // This swap starts from the saved 1, 4, 3, 2, and trading places 0 and 2 gives 3, 4, 1, 2 with
    // a new leader in front.
    EXPECT_EQ(client.Sent.back(), Ids({Hero(3), Hero(4), Hero(1), Hero(2)}));
    EXPECT_NE(LeaderSkill(screen), skill) << "Nyx leads now";

    const auto saves = client.Sent.size();
    screen.OnTeamSlotClicked(2);
    screen.OnTeamSlotClicked(2);
    EXPECT_EQ(client.Sent.size(), saves) << "the chosen place tapped again only puts it down";
    EXPECT_EQ(screen.SelectedSlot(), -1);
}

TEST_F(HeroTeamEditingTest, EachPlaceDrawsItsHeroInAPortraitStudioInTheCombatantsColourAndGivesTheStudioBack) {
    KeepTeam({Hero(1), Hero(2), Hero(3)});
    WrittenBundles bundles;
    for (const auto& hero : Heroes->GetHeroes()) {
        std::string bundle = hero->Blueprint()->AssetId;
        // The bundle's name is the asset id in lower case with "3d" added. The letters go through
        // unsigned char because std::tolower is undefined for negative values.
        std::transform(bundle.begin(), bundle.end(), bundle.begin(),
                       [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
        bundles.Add(bundle + "3d",
                    [](auto& writer) { writer.AddTemplate("ID_Character_Visual", FigureNodes("CharacterView")); });
    }
    auto studios = std::make_shared<PhotoStudioService>(
        *GameWorld, PhotoStudioServiceSettings{},
        std::vector<std::shared_ptr<const Engine::Template>>{StudioTemplate(PhotoStudioType::Portrait, 1, true)});
    // Registered before the screen opens, since its places ask for their studios while it is being
    // shown.
    Commons::ServiceLocator<PhotoStudioService>::SetService(studios);
    // One hero wears another colour than its figure's own.
    auto combatant = *Hero(2)->PlayerCombatant();
    // Always ends on another colour than the present one: Red turns to Blue, anything else to Red.
    // A view that kept its figure's colour would then be caught.
    combatant.Color = combatant.Color == CharacterColor::Red ? CharacterColor::Blue : CharacterColor::Red;
    // The model holds its combatant as shared and const, so the change is made on a copy and the
    // whole combatant is replaced.
    Hero(2)->SetPlayerCombatant(std::make_shared<const PlayerCombatant>(combatant));

    OpenLevelSelect(MockIds::CampaignId);  // a screen to go back to
    auto& screen = OpenPreparation();
    Driver->RunFor(0.5);
    EXPECT_EQ(studios->InUseCount(), 4) << "every place holds a studio";
    for (const auto& slot : screen.TeamPresenter()->SlotViews()) {
        const auto& hero = slot->Character();
        auto* studio = slot->Studio();
        ASSERT_NE(studio, nullptr);
        if (!hero) {
            // A place without a hero still holds a studio, but no figure stands in it.
            EXPECT_EQ(studio->CharacterView(), nullptr);
            continue;
        }
        SCOPED_TRACE(hero->Blueprint()->Name);
        ASSERT_NE(studio->CharacterView(), nullptr);
        EXPECT_EQ(studio->CharacterView()->GetCharacterColor(), hero->PlayerCombatant()->Color);
        EXPECT_EQ(studio->View()->PhotoStudio()->Type(), PhotoStudioType::Portrait);
        EXPECT_FALSE(slot->IsLoading());
    }
    EXPECT_TRUE(ReadyEnabled(screen));

    ASSERT_TRUE(Service->Close(&screen));
    Settle();
    EXPECT_EQ(Service->GetById("BattlePreparation"), nullptr);
    EXPECT_EQ(studios->InUseCount(), 0);
    // The locator outlives this test, while the service refers to this test's world, so it must
    // not stay registered.
    Commons::ServiceLocator<PhotoStudioService>::SetService(nullptr);
}

TEST_F(HeroTeamEditingTest, AnEmptyPlaceIsNotChosenAndAHeroOfTheCollectionFillsTheChosenPlace) {
    // Kept before Lock takes it away from the hero, so that the same combatant can be given back
    // further down.
    const auto brann = Hero(4)->PlayerCombatant();
    Lock(Hero(4), 0);  // not unlocked: the team cannot be filled up with it
    auto& client = KeepTeam({Hero(1), Hero(2), Hero(3)});
    auto& screen = OpenPreparation();
    EXPECT_TRUE(client.Sent.empty()) << "a team that fits the level is not sent again";
    EXPECT_EQ(screen.CollectionList()->Items().size(), 3U) << "the unlocked heroes that may go in";
    screen.OnTeamSlotClicked(3);
    EXPECT_EQ(screen.SelectedSlot(), -1) << "an empty place is not chosen";

    Hero(4)->SetPlayerCombatant(brann);  // unlocked meanwhile
    const auto skill = LeaderSkill(screen);
    screen.OnTeamSlotClicked(0);
    screen.OnCollectionItemClicked(Hero(4));
    // Hero 4 replaces hero 1 in the chosen place 0, so 1, 2, 3 becomes 4, 2, 3. Hero 1 leaves the
    // team rather than moving to the empty place.
    EXPECT_EQ(client.Sent.back(), Ids({Hero(4), Hero(2), Hero(3)}));
    EXPECT_NE(LeaderSkill(screen), skill) << "the new leader's landing ability";
    screen.OnCollectionItemClicked(Hero(1));
    EXPECT_EQ(client.Sent.size(), 1U) << "no place is chosen any more: the tap changes nothing";
}

TEST_F(HeroTeamEditingTest, ReadyIsHeldWhileAPortraitLoadsAndAFailedLoadDoesNotHoldItForGood) {
    KeepTeam({Hero(1), Hero(2), Hero(3), Hero(4)});
    auto& screen = OpenPreparation();
    EXPECT_FALSE(ReadyEnabled(screen)) << "four portraits on their way";
    ASSERT_EQ(Icons->Requests.size(), 8U) << "the collection's four icons, then the four places' portraits";
    // Finishes seven of the eight requests and leaves the last, a place's portrait, open: one
    // portrait is enough to hold Ready. Writing index + 1 on the left avoids subtracting from an
    // unsigned size, which would wrap at zero.
    for (std::size_t index = 0; index + 1 < Icons->Requests.size(); ++index) {
        Icons->Requests[index].Source.TrySetResult(Icons->Requests[index].Picture);
    }
    Driver->Step();
    EXPECT_FALSE(ReadyEnabled(screen));
    // The eighth request ends with an error instead of a picture. Its lock must be released on
    // this path too, or the player could never start the level.
    Icons->Requests.back().Source.TrySetException(
        std::make_exception_ptr(Commons::IOException("The portrait could not be read.")));
    Driver->Step();
    EXPECT_TRUE(ReadyEnabled(screen)) << "the failed portrait no longer holds Ready";
    EXPECT_TRUE(screen.TeamPresenter()->IsFullyLoaded());
}

TEST_F(HeroTeamEditingTest, ReplacingAHeroHoldsReadyUntilItsPortraitHasLoaded) {
    KeepTeam({Hero(1), Hero(2), Hero(3), Hero(4)});
    auto& screen = OpenPreparation();
    FinishPortraits();
    // Ready has to be free before the change, otherwise the check after it would prove nothing.
    ASSERT_TRUE(ReadyEnabled(screen));
    screen.OnTeamSlotClicked(0);
    screen.SetCharacter(Hero(2), 0);  // a new hero in the leader's place loads its portrait
    EXPECT_FALSE(ReadyEnabled(screen));
    FinishPortraits();
    EXPECT_TRUE(ReadyEnabled(screen));
}

TEST_F(HeroTeamEditingTest, ARefusedSaveKeepsTheTeamAndTheChosenPlace) {
    auto& client = KeepTeam({Hero(1), Hero(2), Hero(3), Hero(4)});
    auto& screen = OpenPreparation();
    FinishPortraits();
    // Switched on after the screen has opened, so only the edit below is refused.
    client.Refuse = true;
    screen.OnTeamSlotClicked(1);
    // The first tap merely chose place 1; this one tries to swap it with place 2 and save. The
    // refusal reaches the caller as an exception.
    EXPECT_ANY_THROW(screen.OnTeamSlotClicked(2));
    // The order must be the one from before the swap, so the team on screen never differs from the
    // saved one. Place 1 stays chosen below, and the player can try again.
    EXPECT_EQ(Ids(screen.SelectedTeam()->Characters()), Ids({Hero(1), Hero(2), Hero(3), Hero(4)}));
    EXPECT_EQ(screen.SelectedSlot(), 1);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
