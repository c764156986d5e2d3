// The hero collection: its two orders, the count of unlocked heroes, the in-place unlock (once, for the hero tapped,
// whatever the pooled item shows by the end of the burn), a refused unlock, and portraits that arrive late.
#include "screens/herocollection/HeroesFixture.h"

#include "engine/ui/UiImage.h"
#include "foundation/errors/Exceptions.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/herocollection/HeroCollectionScreen.h"
#include "screens/herocollection/HeroCollectionSorter.h"
#include "shell/ui/UiMessages.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Shares the helpers for opening the collection, reading what it draws and counting unlock
// changes. Heroes are named by number: 1 is Maren, 2 Sol, 3 Nyx and 4 Brann; the Mire Warden is
// the fifth in the list and starts locked.
class HeroCollectionTest : public HeroesFixture {
protected:
    /// Over level select, as the hub would have it: the last element of the stack is never closed.
    HeroCollectionScreen& OpenCollection() {
        // Skipped when something is already open, so a test can close the collection and open it
        // again over the same level select.
        if (Service->Stack().Count() == 0) {
            OpenLevelSelect(MockIds::CampaignId);
        }
        return dynamic_cast<HeroCollectionScreen&>(Service->CreateAndShow(UiId::HeroCollectionScreen));
    }

    static std::vector<std::string> Names(const CharacterModelList& heroes) {
        std::vector<std::string> names;
        for (const auto& hero : heroes) {
            names.push_back(hero->Blueprint()->Name);
        }
        return names;
    }

    /// The heroes of the list's items in the order they are drawn.
    static std::vector<std::string> DrawnOrder(HeroCollectionList& list) {
        // Pairs compare by sibling index first, so sorting them gives the drawing order whatever
        // the order of Items().
        std::vector<std::pair<int, std::string>> placed;
        for (const auto& item : list.Items()) {
            placed.emplace_back(item->GetGameObject().SiblingIndex(), item->CharacterModel()->Blueprint()->Name);
        }
        std::sort(placed.begin(), placed.end());
        std::vector<std::string> names;
        for (auto& [index, name] : placed) {
            names.push_back(name);
        }
        return names;
    }

    /// Counts the changes of a hero's unlocked state from now on.
    int& CountChanges(const CharacterModelPointer& hero) {
        // Both the test class and the handler hold the counter, so the returned reference stays
        // valid after more counters are added and after the subscription ends.
        auto counter = std::make_shared<int>(0);
        _counters.push_back(counter);
        hero->PlayerCombatantChanged.Subscribe(_lifetime, [counter](const auto&, const auto&) { ++*counter; });
        return *counter;
    }

    std::string Label(Engine::GameObject& root, const char* path) {
        auto* object = root.FindChild(path);
        // A missing object gives a text naming its path, so the comparison fails readably and
        // nothing null is dereferenced.
        return object ? Driver->ReadLabel(*object) : std::string("(no ") + path + ")";
    }

    void TearDown() override {
        // Ends the subscriptions before the base class takes down the heroes they listen to.
        _lifetime.End();
        HeroesFixture::TearDown();
    }

private:
    Commons::Lifetime _lifetime;
    std::vector<std::shared_ptr<int>> _counters;
};

TEST_F(HeroCollectionTest, UnlockedHeroesComeFirstThenEachOrdersKeysAndTiesKeepTheirPlaceAcrossAToggle) {
    // Offline powers: Maren 8722, Sol 2385, Nyx 1285, Brann 3900; all one star. The Mire Warden is a hero nobody
    // has unlocked, without tokens.
    Lock(Hero(2), 5);
    // Sol and Nyx now tie at 5 tokens and the Warden has none, while Maren and Brann stay unlocked
    // and lead with 8722 and 3900.
    Lock(Hero(3), 5);
    HeroCollectionSorter sorter(Heroes->GetHeroes(), *Wallet);
    EXPECT_EQ(sorter.SortingText(), "Power");
    EXPECT_EQ(Names(sorter.PlayerCharacters()),
              (std::vector<std::string>{"Maren Tidecaller", "Brann Emberjaw", "Sol Amberhand", "Nyx Duskveil",
                                        "Mire Warden"}))
        << "locked heroes with equal tokens: the later name first";
    // With 9 tokens against 5, Nyx passes Sol among the locked heroes; the new balance counts from
    // the next toggle.
    SetTokens(Hero(3), 9);
    sorter.ToggleSorting();
    EXPECT_EQ(sorter.SortingText(), "Stars");
    EXPECT_EQ(Names(sorter.PlayerCharacters()),
              (std::vector<std::string>{"Maren Tidecaller", "Brann Emberjaw", "Nyx Duskveil", "Sol Amberhand",
                                        "Mire Warden"}))
        << "equal stars fall to power; locked heroes to their tokens";
    // At 5 tokens each, Nyx is back at index 3, behind Sol: the tie is settled afresh, not by the
    // place Nyx held with 9 tokens.
    SetTokens(Hero(3), 5);
    sorter.ToggleSorting();
    EXPECT_EQ(sorter.SortingText(), "Power");
    EXPECT_EQ(Names(sorter.PlayerCharacters())[3], "Nyx Duskveil");
    EXPECT_THROW(sorter.SortHeroes("Level"), Commons::ArgumentException);
}

TEST_F(HeroCollectionTest, OpensWithEveryHeroAndTheCountAndTheSortButtonReordersTheItems) {
    // Nyx joins the Warden among the locked, which makes the count 3 of 5. With no tokens on
    // either, the later name, Nyx, is drawn first.
    Lock(Hero(3), 0);
    auto& screen = OpenCollection();
    Settle();
    EXPECT_EQ(Label(screen.GetGameObject(), "Count/Text"), "3/5");
    auto& list = *screen.CollectionList();
    EXPECT_EQ(DrawnOrder(list), (std::vector<std::string>{"Maren Tidecaller", "Brann Emberjaw", "Sol Amberhand",
                                                          "Nyx Duskveil", "Mire Warden"}));
    EXPECT_EQ(Label(screen.GetGameObject(), "Sort/Label"), "Power");
    Hub->Publish(ButtonEventMessage("Sort"));
    EXPECT_EQ(Label(screen.GetGameObject(), "Sort/Label"), "Stars");
    Hub->Publish(ButtonEventMessage("SomethingElse"));
    EXPECT_EQ(Label(screen.GetGameObject(), "Sort/Label"), "Stars");
    // The loader holds every portrait until told otherwise, so without this the picture would be
    // taken before they arrive.
    FinishPortraits();
    Pictures("hero-collection");
    Service->Close(&screen);
    Settle();
    EXPECT_EQ(Pools->FindPool<HeroCollectionListItem>()->IdleCount(), 5) << "every item back in its pool";
}

TEST_F(HeroCollectionTest, ATappedUnlockBurnsUnlocksThatHeroOnceAndRewritesTheCount) {
    Lock(Hero(3), 20);  // a rare hero unlocks with 20 tokens
    auto& screen = OpenCollection();
    Settle();
    auto* item = screen.CollectionList()->ItemOf(Hero(3));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsUnlockable());
    Pictures("hero-collection-unlockable");
    // Counting starts after Lock, whose own change of the combatant would otherwise be included.
    auto& changes = CountChanges(Hero(3));
    item->OnButtonClicked();
    item->OnButtonClicked();  // a second tap during the burn does nothing
    Driver->RunFor(0.5);
    EXPECT_FALSE(Hero(3)->IsUnlocked()) << "the burn is still on";
    // 1.2 seconds have now passed since the tap, enough for the burn to end and the unlock to
    // follow it.
    Driver->RunFor(0.7);
    EXPECT_TRUE(Hero(3)->IsUnlocked());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(item->IsUnlockable());
    EXPECT_EQ(Label(screen.GetGameObject(), "Count/Text"), "4/5");
}

// The token bar's picture is pale: drawn as it is, every bar would fill white.
TEST_F(HeroCollectionTest, ATokenBarFillsInItsHerosColourAndOneReadyToUnlockInGold) {
    // Maren stays unlocked with a few tokens and Nyx is locked with enough to unlock, which gives
    // one bar of each colour.
    SetTokens(Hero(1), 3);
    Lock(Hero(3), 20);
    auto& screen = OpenCollection();
    Settle();
    auto fillOf = [&screen](const CharacterModelPointer& hero) {
        auto* item = screen.CollectionList()->ItemOf(hero);
        auto* fill = item ? item->GetGameObject().FindChild("Tokens/Fill") : nullptr;
        auto* image = fill ? fill->GetComponent<Engine::UiImage>() : nullptr;
        // A missing item, fill or image reads as -1, which no real tint has, so the checks fail
        // without a crash.
        return image ? image->Tint : Engine::Color(-1.0f);
    };
    const auto* item = screen.CollectionList()->ItemOf(Hero(1));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->Assets() && item->Assets()->Colors());
    const auto gold = item->Assets()->Colors()->Star.Active;
    const auto own = item->Assets()->GetProgressBarBackground(Hero(1)->PlayerCombatant()->Color).Tint;
    EXPECT_EQ(fillOf(Hero(1)), own);
    // Guards the check before it: if the hero's own colour were white, an untinted bar would pass
    // too.
    EXPECT_NE(own, Engine::Color(1.0f));
    EXPECT_EQ(fillOf(Hero(3)), gold) << "locked, with the tokens to unlock";
}

TEST_F(HeroCollectionTest, AnItemGivenBackDuringTheBurnUnlocksItsHeroThenAndNotTheNextHeroItShows) {
    Lock(Hero(3), 20);
    Lock(Hero(2), 0);
    auto& screen = OpenCollection();
    Settle();
    auto* item = screen.CollectionList()->ItemOf(Hero(3));
    // Both counters start after the locks, so they see only what the burn causes.
    auto& nyxChanges = CountChanges(Hero(3));
    auto& solChanges = CountChanges(Hero(2));
    item->OnButtonClicked();
    Driver->RunFor(0.3);
    Service->Close(&screen);
    Driver->RunFor(0.35);  // the screen's hide has played: its items went back to their pool mid-burn
    EXPECT_EQ(Pools->FindPool<HeroCollectionListItem>()->IdleCount(), 5);
    EXPECT_TRUE(Hero(3)->IsUnlocked()) << "the burn was cut short, not the unlock";
    EXPECT_EQ(nyxChanges, 1);
    // The same pooled items now show the heroes afresh; nothing of the old burn reaches any of them.
    auto& again = OpenCollection();
    // Longer than a whole burn, so one left running on a reused item would have finished and shown
    // itself in the counters.
    Driver->RunFor(2.0);
    EXPECT_EQ(nyxChanges, 1);
    EXPECT_EQ(solChanges, 0);
    EXPECT_FALSE(Hero(2)->IsUnlocked());
    auto* reused = again.CollectionList()->ItemOf(Hero(2));
    ASSERT_NE(reused, nullptr);
    // Tint and burn are what the animation changes; both must be back at 1 although this item may
    // have been given back half burnt.
    EXPECT_EQ(reused->Tint(), 1.0f) << "a locked hero keeps its tint";
    EXPECT_EQ(reused->Burn(), 1.0f);
}

TEST_F(HeroCollectionTest, AnItemDestroyedMidBurnAfterTheHeroServiceHasGoneLeavesItAlone) {
    // As the game quits, the hub's items may be destroyed after the services have been let go.
    Lock(Hero(3), 20);
    auto& screen = OpenCollection();
    Settle();
    auto* item = screen.CollectionList()->ItemOf(Hero(3));
    ASSERT_NE(item, nullptr);
    item->OnButtonClicked();
    Driver->RunFor(0.3);
    // Emptied while the burn is on, so the item finds no service when its destruction cuts the
    // burn short.
    Commons::ServiceLocator<CharacterService>::SetService(nullptr);
    GameWorld->Destroy(item->GetGameObject());
    Driver->Step(2);
    EXPECT_FALSE(Hero(3)->IsUnlocked()) << "the item reached a service that had gone";
    // The locator is shared state, so the service is put back before the teardown runs.
    Commons::ServiceLocator<CharacterService>::SetService(Heroes);
}

TEST_F(HeroCollectionTest, ARefusedUnlockShowsTheHeroAsTheModelHasItAndTheLabelComesBackForTheNextHero) {
    Lock(Hero(3), 20);
    auto& screen = OpenCollection();
    Settle();
    auto* item = screen.CollectionList()->ItemOf(Hero(3));
    item->OnButtonClicked();
    Driver->RunFor(0.6);
    // The tokens were there at the tap and are gone when the burn ends, so the refusal can only
    // come from the unlock itself.
    SetTokens(Hero(3), 0);  // spent elsewhere while the burn plays
    // The unlock runs inside a frame, so its exception comes out of RunFor.
    EXPECT_THROW(Driver->RunFor(0.6), Commons::ApplicationException) << "the refusal is reported";
    Driver->RunFor(0.1);
    EXPECT_FALSE(Hero(3)->IsUnlocked());
    EXPECT_FALSE(item->IsUnlockable());
    EXPECT_EQ(item->Tint(), 1.0f) << "drawn locked again";
    EXPECT_EQ(Label(screen.GetGameObject(), "Count/Text"), "3/5");
    SetTokens(Hero(3), 20);
    // Shown again by hand, as when a pooled item is lent out again. With 20 tokens the unlock
    // label must be active and fully opaque, though the burn had faded it.
    item->Show(Hero(3));
    auto* label = item->GetGameObject().FindChild("Unlock");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->IsActiveSelf());
    EXPECT_EQ(label->GetComponent<Engine::Label>()->Tint.a, 1.0f) << "the fade of the refused burn is undone";
}

TEST_F(HeroCollectionTest, ATapThatDoesNotUnlockChoosesTheHeroAndAHeroScreenThatCannotOpenIsNotSwallowed) {
    auto& screen = OpenCollection();
    Settle();
    // These UI settings hold no hero screen: the tap's caller gets the error (the engine logs it), not a quiet tap.
    EXPECT_THROW(screen.CollectionList()->ItemOf(Hero(4))->OnButtonClicked(), Commons::KeyNotFoundException);
    // The choice is stored before the hero screen is opened, so it stands even though opening
    // failed, and the collection remains on top.
    EXPECT_EQ(Global->SelectedCharacterId, Hero(4)->Blueprint()->Id);
    EXPECT_EQ(OpenElements().back(), "HeroCollectionScreen");
}

TEST_F(HeroCollectionTest, APortraitThatArrivesAfterItsItemMovedToAnotherHeroIsDropped) {
    auto& list = GameWorld->CreateObject("List").AddComponent<HeroCollectionList>();
    list.Initialize({});
    list.Set({Hero(1)});
    auto* item = list.Items().front().Get();
    ASSERT_EQ(Icons->Requests.size(), 1U);
    // Gives the item back while Maren's portrait is still on its way. The next Set then borrows
    // that same item for Sol, leaving two requests that end at one picture.
    list.Terminate();
    list.Set({Hero(2)});
    ASSERT_EQ(list.Items().front().Get(), item) << "the pool lends the same item again";
    auto* photo = item->GetGameObject().FindChild("Photo")->GetComponent<Engine::UiImage>();
    // Finished in reverse: Sol's portrait first, then Maren's. Were the late one not dropped, it
    // would be the last written and stay on show.
    Icons->Requests[1].Source.TrySetResult(Icons->Requests[1].Picture);
    Driver->Step();
    Icons->Requests[0].Source.TrySetResult(Icons->Requests[0].Picture);
    Driver->Step();
    EXPECT_EQ(photo->Picture, Icons->Requests[1].Picture) << "Maren's late portrait does not cover Sol's";
    list.Terminate();
}

TEST_F(HeroCollectionTest, SetAppendsHideTakesTheFirstItemOfAHeroAndSortMovesTheNamedHeroesToTheFront) {
    auto& screenList = GameWorld->CreateObject("List").AddComponent<HeroCollectionList>();
    screenList.Initialize({});
    screenList.Set({});
    EXPECT_TRUE(screenList.Items().empty());
    screenList.Set(Heroes->GetHeroes());
    // Maren now has two items, the first among the five heroes and this one at index 5, which
    // makes six.
    screenList.Set({Hero(1)});
    EXPECT_EQ(screenList.Items().size(), 6U) << "Set appends";
    // Each hero named hides one item, so Maren's second at index 5 stays active.
    screenList.HideHeroes(Heroes->GetHeroes());
    EXPECT_TRUE(screenList.Items()[5]->GetGameObject().IsActiveSelf()) << "only the first item of a hero hides";
    // A partial list is enough: Brann and Sol take sibling indices 0 and 1 in the order given,
    // ahead of the heroes not named.
    screenList.Sort({Hero(4), Hero(2)});
    EXPECT_EQ(screenList.ItemOf(Hero(4))->GetGameObject().SiblingIndex(), 0);
    EXPECT_EQ(screenList.ItemOf(Hero(2))->GetGameObject().SiblingIndex(), 1);
    screenList.Terminate();
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
