// Level select: which chapter opens, what state each card shows, how chapter changes are animated in, and what a
// card's play button starts.
#include "screens/levelselect/LevelSelectFixture.h"

#include "engine/render/Material.h"
#include "engine/ui/UiImage.h"
#include "presentation/widgets/LevelTab.h"
#include "screens/levelselect/AutoCompleteToggle.h"
#include "screens/levelselect/ExpandableResources.h"
#include "screens/preparation/BattlePreparationScreen.h"
#include "services/teams/TeamService.h"
#include "shell/ui/UiMessages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using State = LevelSelectItemState;

class LevelSelectScreenTest : public LevelSelectFixture {};

// The level asked about is always "dungeon2"; the table varies its own rating and that of the
// level it asks for. Its own record wins: 2 stars give Active and 3 stars ActiveWithAutoComplete
// even though "dungeon1" has no record. Only without an own record does the requirement count,
// where 1 star on "dungeon1" is enough and no star locks. An empty requirement leaves the level
// open.
TEST_F(LevelSelectScreenTest, ALevelsStateFollowsItsOwnRecordAndThenTheRecordOfTheLevelItAsksFor) {
    struct Case {
        std::int32_t ownRating;
        std::int32_t requiredRating;
        std::string required;
        State expected;
    };
    const Case cases[] = {
        {2, 0, "dungeon1", State::Active}, {3, 0, "dungeon1", State::ActiveWithAutoComplete},
        {0, 1, "dungeon1", State::Active}, {0, 0, "dungeon1", State::Locked},
        {0, 0, "", State::Active},
    };
    // The screen is opened before any rating is written, so ResolveState has to answer from the
    // records as they are at the call, not as they were when the cards were filled.
    auto& screen = OpenLevelSelect(MockIds::CampaignId);
    for (const auto& test : cases) {
        // Both ratings are written in every round because records live on between cases, and the
        // offline player starts with "dungeon1" finished. A 0 here removes the record rather than
        // storing a rating of zero.
        SetRating("dungeon2", test.ownRating);
        SetRating("dungeon1", test.requiredRating);
        DungeonRequirements requirements;
        requirements.DungeonPlayed = test.required;
        EXPECT_EQ(screen.ResolveState(requirements, "dungeon2"), test.expected)
            << test.ownRating << " stars, asks for '" << test.required << "' with " << test.requiredRating;
    }
}

TEST_F(LevelSelectScreenTest, OpensOnTheFirstChapterByIdThatHasAnUnfinishedLevelAndLocksALevelWhoseFirstLiesFurtherOn) {
    // "b_second" holds the level that "a_first"'s level asks for; neither has been won.
    UseCampaigns({MakeCampaign({MakeChapter("b_second", {"dungeon1"}), MakeChapter("a_first", {"dungeon2"})})});
    // "dungeon1" is finished in the offline player's data. With that record left in place
    // "dungeon2" would have its requirement met and open as Active instead of Locked. Both
    // removals come before the opening because the chapter is chosen there.
    SetRating("dungeon1", 0);
    SetRating("dungeon2", 0);
    auto& screen = OpenLevelSelect("test_campaign");
    // Index 0 counts in id order, not in the order the campaign lists its chapters: "a_first" is
    // listed second, yet comes first. An index into the list as given would be 1.
    EXPECT_EQ(screen.ChapterIndex(), 0);
    auto cards = ShownCards(screen);
    ASSERT_EQ(cards.size(), 1U) << "a short chapter shows only its own levels";
    EXPECT_EQ(cards[0]->Dungeon()->Id(), "dungeon2");
    EXPECT_EQ(cards[0]->CurrentState(), State::Locked) << "its first level lies in a chapter not shown yet";
    EXPECT_FALSE(cards[0]->IsPlayable());
}

TEST_F(LevelSelectScreenTest, ACampaignWonThroughOpensOnItsLastChapter) {
    // Listed as c, a, b and ordered by id as a, b, c, so index 2 is "c", which stands first in the
    // list. The chapter sizes tell the two candidates apart as well: "c" shows one card where "b"
    // would show two.
    UseCampaigns({MakeCampaign(
        {MakeChapter("c", {"dungeon3"}), MakeChapter("a", {"dungeon1"}), MakeChapter("b", {"dungeon2", "dungeon1"})})});
    // Two stars are enough for a level to count as won when the opening chapter is chosen; a third
    // star matters only for quick loot.
    for (const char* id : {"dungeon1", "dungeon2", "dungeon3"}) {
        SetRating(id, 2);
    }
    auto& screen = OpenLevelSelect("test_campaign");
    EXPECT_EQ(screen.ChapterIndex(), 2) << "chapter 'c', the last by id";
    EXPECT_EQ(ShownCards(screen).size(), 1U);
}

TEST_F(LevelSelectScreenTest, SpareCardsOfAShortChapterAreHiddenAndPlayNothing) {
    UseCampaigns(
        {MakeCampaign({MakeChapter("a", {"dungeon1", "dungeon2", "dungeon3"}), MakeChapter("b", {"dungeon1"})})});
    // Chapter "a" opens because "dungeon2" has no record. That puts three filled cards on the
    // screen, so the change to "b" leaves two that have to be emptied.
    auto& screen = OpenLevelSelect("test_campaign");
    Settle();
    ASSERT_EQ(ShownCards(screen).size(), 3U);
    screen.OnChapterSelected(1);
    Settle();
    EXPECT_EQ(screen.ChapterIndex(), 1);
    auto cards = ShownCards(screen);
    ASSERT_EQ(cards.size(), 1U);
    EXPECT_EQ(cards[0]->Dungeon()->Id(), "dungeon1");
    // Levels() holds the hidden cards too, which ShownCards filters out. A hidden card that kept
    // its dungeon could still start a level of the chapter before.
    for (const auto& card : screen.Levels()) {
        if (!card->GetGameObject().IsActiveSelf()) {
            EXPECT_EQ(card->Dungeon(), nullptr) << "a hidden card keeps no level of the chapter before";
        }
    }
    // Two chapters use tabs 0 and 1, so tab 2 is the first spare one. It exists like the spare
    // cards do and is only switched off.
    EXPECT_EQ(screen.Tabs()[2]->GetGameObject().IsActiveSelf(), false) << "a tab only for each chapter";
}

TEST_F(LevelSelectScreenTest, AChapterPickedDuringTheOpeningIsShownOnceTheOpeningEnds) {
    auto& screen = OpenLevelSelect(MockIds::CampaignId);
    ASSERT_TRUE(screen.IsShowing());
    // No Settle comes before this call on purpose: the screen is still playing its show, and the
    // pick has to be kept until that ends instead of being dropped or applied halfway.
    screen.OnChapterSelected(3);
    Driver->Step();
    // The first card is enough to tell the chapters apart: in the offline campaign only the first
    // chapter starts with "dungeon1", while chapter index 3 starts with "dungeon3".
    EXPECT_EQ(ShownCards(screen)[0]->Dungeon()->Id(), "dungeon1") << "still the opening chapter";
    Settle();
    EXPECT_FALSE(screen.IsAnimatingLevels());
    EXPECT_EQ(screen.ChapterIndex(), 3);
    EXPECT_EQ(ShownCards(screen)[0]->Dungeon()->Id(), "dungeon3");
}

TEST_F(LevelSelectScreenTest, AChapterPickedWhileTheScreenIsShownAgainIsShownOnceThatShowEnds) {
    auto& screen = OpenLevelSelect(MockIds::CampaignId);
    Settle();
    // Publishing the message stands in for a press on the card's play button. It opens battle
    // preparation, which is what switches level select off and makes its second show possible.
    Hub->Publish(LevelSelectEventMessage(Dungeons->CreateOrGet("dungeon1")->Blueprint(), State::Active, false));
    Settle();
    ASSERT_FALSE(screen.GetGameObject().IsActiveSelf()) << "preparation hides the screen below it";
    Service->Pop();  // back from preparation: level select plays its show again
    // One frame is enough to have the show running again, and short enough that it has not ended.
    // The pick below must land inside that window, which the assertion on IsShowing makes sure of.
    Driver->Step();
    ASSERT_TRUE(screen.IsShowing());
    screen.OnChapterSelected(3);
    Settle();
    EXPECT_EQ(screen.ChapterIndex(), 3);
    EXPECT_FALSE(screen.IsAnimatingLevels());
    EXPECT_EQ(ShownCards(screen)[0]->Dungeon()->Id(), "dungeon3") << "the cards follow the tab";
}

TEST_F(LevelSelectScreenTest, OfTwoTabsPressedDuringAChapterChangeOnlyTheSecondIsShownAfterIt) {
    // Chapter "c" holds the same level twice so that its card count of 2 differs from the single
    // card of "a" and "b". A stop at the wrong chapter then shows in the number of cards as well
    // as in the index.
    UseCampaigns({MakeCampaign(
        {MakeChapter("a", {"dungeon1"}), MakeChapter("b", {"dungeon2"}), MakeChapter("c", {"dungeon3", "dungeon3"})})});
    auto& screen = OpenLevelSelect("test_campaign");
    Settle();
    // "dungeon1" is finished in the offline data, so "a" is passed over, and "dungeon2" without a
    // record makes "b" the opening chapter.
    ASSERT_EQ(screen.ChapterIndex(), 1) << "the first chapter with a level not won";
    screen.OnChapterSelected(0);
    ASSERT_TRUE(screen.IsAnimatingLevels());
    // The change to chapter 0 is already running, so this pick and the next both have to wait.
    // There is one waiting place, not a queue: 2 replaces 1, and after the change to 0 the screen
    // goes on to 2.
    screen.OnChapterSelected(1);
    screen.OnChapterSelected(2);
    Settle();
    EXPECT_EQ(screen.ChapterIndex(), 2);
    auto cards = ShownCards(screen);
    ASSERT_EQ(cards.size(), 2U);
    EXPECT_EQ(cards[0]->Dungeon()->Id(), "dungeon3");
}

TEST_F(LevelSelectScreenTest, PlayWritesTheLevelAndTheFirstTeamAndOpensBattlePreparation) {
    auto& screen = OpenLevelSelect(MockIds::CampaignId);
    Settle();
    auto dungeon = Dungeons->CreateOrGet("dungeon1")->Blueprint();
    // The last argument is the auto-complete wish, false for a plain play. The checks follow
    // without a frame in between, so the ids are written and preparation is on the stack by the
    // time Publish returns.
    Hub->Publish(LevelSelectEventMessage(dungeon, State::Active, false));
    EXPECT_EQ(Global->CurrentDungeonId, "dungeon1");
    EXPECT_EQ(Global->PlayerTeamId, Teams->GetAll().front()->Team().Id);
    // OpenElements lists the stack from the bottom up, so preparation comes last because it lies
    // on top of level select.
    EXPECT_EQ(OpenElements(), (std::vector<std::string>{"LevelSelectScreen", "BattlePreparationScreen"}));
    EXPECT_EQ(Global->AutoCombatModel, nullptr) << "a plain play leaves the auto-play choice alone";

    // Auto-complete asked for on a level without three stars plays it on auto; a later plain play keeps that.
    Service->Pop();
    Settle();
    // State and wish are separate: Active with the wish set means a battle on auto, while
    // ActiveWithAutoComplete with the wish set means quick loot without a battle.
    Hub->Publish(LevelSelectEventMessage(dungeon, State::Active, true));
    ASSERT_NE(Global->AutoCombatModel, nullptr);
    EXPECT_EQ(Global->AutoCombatModel->InputMode(), PlayerInputMode::Auto);
    Service->Pop();
    Settle();
    Hub->Publish(LevelSelectEventMessage(dungeon, State::Active, false));
    EXPECT_EQ(Global->AutoCombatModel->InputMode(), PlayerInputMode::Auto);
    (void)screen;
}

TEST_F(LevelSelectScreenTest, QuickLootPaysOutAtOnceAndItsDialogClosesByItsOwnButtonOnly) {
    OpenLevelSelect(MockIds::CampaignId);
    Settle();
    auto dungeon = Dungeons->CreateOrGet("dungeon1")->Blueprint();
    // A level with three stars and the wish set skips battle preparation altogether; the stack
    // gets the result dialog instead.
    Hub->Publish(LevelSelectEventMessage(dungeon, State::ActiveWithAutoComplete, true));
    EXPECT_EQ(Global->CurrentDungeonId, "dungeon1");
    ASSERT_EQ(OpenElements(), (std::vector<std::string>{"LevelSelectScreen", "GenericDialog"}));
    Settle();
    const auto texts = Driver->VisibleTexts();
    // The search compares whole label texts, so the line break at the end is part of what the
    // dialog must show.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Received Coins = 1\n"), texts.end());
    // Button messages travel over the shared hub and reach every listener, so the dialog has to
    // compare the name and close only for its own button.
    Hub->Publish(ButtonEventMessage("SomethingElse"));
    EXPECT_EQ(OpenElements().size(), 2U) << "another button's message changes nothing";
    Driver->Tap("Ok");
    Settle();
    EXPECT_EQ(OpenElements(), std::vector<std::string>{"LevelSelectScreen"});

    // Short of the cost, quick loot does nothing at all.
    Global->CurrentDungeonId.clear();
    // "dungeon1" costs 100 CampaignEnergy, so 99 is one short. The dungeon id was cleared just
    // before because the first quick loot left "dungeon1" there, and a second write of the same id
    // would go unnoticed.
    Wallet->CreateOrGet("CampaignEnergy")->SetPlayerResource(PlayerResource{{}, {}, "CampaignEnergy", 99});
    Hub->Publish(LevelSelectEventMessage(dungeon, State::ActiveWithAutoComplete, true));
    EXPECT_TRUE(Global->CurrentDungeonId.empty());
    EXPECT_EQ(OpenElements(), std::vector<std::string>{"LevelSelectScreen"});
}

TEST_F(LevelSelectScreenTest, BackClosesTheScreenAndItNoLongerHearsPlayMessages) {
    OpenLevelSelect(MockIds::CampaignId);
    Settle();
    // A second level select goes on top of the first, so two screens listen for play messages
    // until Back closes the upper one. If the closed screen still answered, the stack would end
    // with two preparation screens instead of one.
    OpenLevelSelect(MockIds::CampaignId);
    Settle();
    Driver->Tap("Back");
    Settle();
    ASSERT_EQ(OpenElements(), std::vector<std::string>{"LevelSelectScreen"});
    Hub->Publish(LevelSelectEventMessage(Dungeons->CreateOrGet("dungeon1")->Blueprint(), State::Active, false));
    EXPECT_EQ(OpenElements(), (std::vector<std::string>{"LevelSelectScreen", "BattlePreparationScreen"}))
        << "only the screen still open answers";
}

// ---- The cards

class LevelSelectItemTest : public LevelSelectFixture {
protected:
    // Needs a shown card, since the front of an empty list is undefined. The list is a temporary,
    // but the reference is to the card itself and stays good after it. It names the card that was
    // first at the time of the call.
    LevelSelectItem& FirstCard(LevelSelectScreen& screen) { return *ShownCards(screen).front(); }
};

TEST_F(LevelSelectItemTest, AThreeStarLevelShownWhileTheUnlockOfTheLevelBeforeStillPlaysKeepsItsQuickLoot) {
    SetRating("dungeon1", 0);
    SetRating("dungeon2", 0);
    UseCampaigns({MakeCampaign({MakeChapter("a", {"dungeon1"})})});
    auto& screen = OpenLevelSelect("test_campaign");
    Settle();
    auto& card = FirstCard(screen);
    auto model = Dungeons->CreateOrGet("dungeon3");
    // The true at the end and the CheckAndPlayAnimation call after it together bring the unlock
    // show about; the tests that want it use both, in this order.
    card.SetLevel(State::Active, Dungeons->CreateOrGet("dungeon2"), nullptr, nullptr, {}, 0, false, true);
    card.CheckAndPlayAnimation();
    ASSERT_TRUE(card.IsUnlockPlaying());
    // The same card is filled again with no time passing, so the unlock of "dungeon2" is still
    // running. Neither its stop nor its end may write the plain Active look over the three-star
    // one: the toggle must stay on and usable, and the button must read "Collect".
    card.SetLevel(State::ActiveWithAutoComplete, model, nullptr, nullptr, {}, 3, true, false);
    EXPECT_EQ(card.CurrentState(), State::ActiveWithAutoComplete);
    auto* toggle = card.GetGameObject().GetComponentInChildren<AutoCompleteToggle>(true);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(toggle->IsInteractive());
    EXPECT_EQ(Driver->ReadLabel(*card.GetGameObject().FindChild("Foot/Play/Label")), "Collect");
    std::vector<bool> published;
    // One entry is added per message, true only when both the wish and the three-star state are in
    // it. Comparing with a list of one true therefore also rules out a second message from the
    // same tap.
    Hub->Subscribe<LevelSelectEventMessage>([&](const LevelSelectEventMessage& message) {
        published.push_back(message.IsAutoComplete && message.State == State::ActiveWithAutoComplete);
    });
    Driver->RunFor(0.1);
    Driver->Tap("Collect");  // the one card of the chapter
    EXPECT_EQ(published, std::vector<bool>{true});
}

// A level that opens plays the card's unlock show: the lock knocks, then closes into the lock's middle on a material
// of that card's own (the other cards' locks stay as they are) and is gone, with the card at rest, once the show ends.
TEST_F(LevelSelectItemTest, AnOpeningLevelClosesItsOwnLockAlone) {
    // Two levels are needed because the second card serves as the control: its lock must not
    // change while the first one closes.
    UseCampaigns({MakeCampaign({MakeChapter("a", {"dungeon1", "dungeon2"})})});
    auto& screen = OpenLevelSelect("test_campaign");
    Settle();
    auto cards = ShownCards(screen);
    ASSERT_GE(cards.size(), 2U);
    // Returns the material itself, so the comparisons below are about identity. Two cards sharing
    // one material would close their locks together, whereas panel and icon of one card must share
    // theirs.
    auto lockMaterial = [](LevelSelectItem& card) {
        return card.GetGameObject().FindChild("Lock")->GetComponent<Engine::UiImage>()->CustomMaterial;
    };
    ASSERT_NE(lockMaterial(*cards[0]), nullptr);
    EXPECT_NE(lockMaterial(*cards[0]), lockMaterial(*cards[1])) << "each card's lock has a material of its own";
    EXPECT_EQ(lockMaterial(*cards[0]),
              cards[0]->GetGameObject().FindChild("Lock/Icon")->GetComponent<Engine::UiImage>()->CustomMaterial)
        << "the lock's panel and icon close as one";

    auto& card = *cards[0];
    auto& lock = *card.GetGameObject().FindChild("Lock");
    auto& icon = *card.GetGameObject().FindChild("Lock/Icon");
    auto& foot = *card.GetGameObject().FindChild("Foot");
    auto* director = card.GetGameObject().GetComponent<Engine::PlayableDirector>();
    ASSERT_NE(director, nullptr);
    card.SetLevel(State::Active, Dungeons->CreateOrGet("dungeon2"), nullptr, nullptr, {}, 0, false, true);
    card.CheckAndPlayAnimation();
    ASSERT_TRUE(director->IsPlaying()) << "the card's own show, not the plain shrink";
    // Read while the show is playing and used further down to run past its end, so the test does
    // not depend on how long the show is.
    const double length = director->Duration();
    Driver->RunFor(0.12);
    EXPECT_GT(icon.GetTransform().LocalScale.x, 1.1f) << "the lock knocks first";
    // This brings the show to 0.52 seconds, past the knock and into the closing. The card's
    // progress and the "_Veil" value on its own material must both have moved by then, and the
    // other card's value must still be 0.
    Driver->RunFor(0.4);
    EXPECT_GT(card.UnlockProgress(), 0.2f);
    EXPECT_GT(lockMaterial(card)->Properties.GetFloat("_Veil"), 0.2f);
    EXPECT_FLOAT_EQ(lockMaterial(*cards[1])->Properties.GetFloat("_Veil"), 0.0f);
    // A whole length on top of the 0.52 seconds already played is past the end for a show of
    // whatever length.
    Driver->RunFor(length);
    EXPECT_FALSE(card.IsUnlockPlaying());
    EXPECT_FALSE(lock.IsActiveSelf());
    EXPECT_FLOAT_EQ(card.UnlockProgress(), 0.0f) << "at rest for the next time the card shows a lock";
    EXPECT_FLOAT_EQ(lock.GetTransform().LocalScale.x, 1.0f);
    EXPECT_FLOAT_EQ(foot.GetTransform().LocalScale.x, 1.0f);
}

// The card shows a closed level while its unlock show is half-way: the lock is back, whole and still, and the foot
// is at its own size.
TEST_F(LevelSelectItemTest, ALevelShownMidUnlockStartsFromTheCardAtRest) {
    UseCampaigns({MakeCampaign({MakeChapter("a", {"dungeon1", "dungeon2"})})});
    auto& screen = OpenLevelSelect("test_campaign");
    Settle();
    auto& card = FirstCard(screen);
    card.SetLevel(State::Active, Dungeons->CreateOrGet("dungeon2"), nullptr, nullptr, {}, 0, false, true);
    card.CheckAndPlayAnimation();
    // Half a second in, the lock is partly closed and scales have been changed, as the test above
    // shows, so there is something to put back. The assertion after it makes sure the show has not
    // ended by itself.
    Driver->RunFor(0.5);
    ASSERT_TRUE(card.IsUnlockPlaying());
    card.SetLevel(State::Locked, Dungeons->CreateOrGet("dungeon3"), nullptr, nullptr, {}, 0, false, true);
    // A few frames are run before checking so that a show which was not really stopped would get
    // the chance to move the lock, icon or foot again.
    Driver->RunFor(0.1);
    EXPECT_FALSE(card.IsUnlockPlaying());
    auto& lock = *card.GetGameObject().FindChild("Lock");
    EXPECT_TRUE(lock.IsActiveSelf());
    EXPECT_FLOAT_EQ(lock.GetTransform().LocalScale.x, 1.0f);
    EXPECT_FLOAT_EQ(card.GetGameObject().FindChild("Lock/Icon")->GetTransform().LocalScale.x, 1.0f);
    EXPECT_FLOAT_EQ(card.GetGameObject().FindChild("Foot")->GetTransform().LocalScale.x, 1.0f);
    EXPECT_FLOAT_EQ(card.UnlockProgress(), 0.0f);
}

TEST_F(LevelSelectItemTest, ThePlayButtonFollowsTheWalletAtTheCostExactly) {
    UseCampaigns({MakeCampaign({MakeChapter("a", {"dungeon1"}), MakeChapter("b", {"dungeon1"})})});
    auto& screen = OpenLevelSelect("test_campaign");
    Settle();
    auto& card = FirstCard(screen);
    auto energy = Wallet->CreateOrGet("CampaignEnergy");
    // The card is neither filled again nor given a frame between the two amounts, so IsPlayable
    // has to follow the wallet's model directly. With a cost of 100, 99 is refused and 100
    // accepted: the comparison includes the cost itself.
    energy->SetPlayerResource(PlayerResource{{}, {}, "CampaignEnergy", 99});
    EXPECT_FALSE(card.IsPlayable());
    energy->SetPlayerResource(PlayerResource{{}, {}, "CampaignEnergy", 100});
    EXPECT_TRUE(card.IsPlayable()) << "the cost exactly";

    // Filled while the wallet holds exactly the cost, too.
    screen.OnChapterSelected(1);
    Settle();
    EXPECT_TRUE(FirstCard(screen).IsPlayable());
}

TEST_F(LevelSelectItemTest, AFreeLevelShownAfterAPaidOneNoLongerFollowsTheWallet) {
    UseCampaigns({MakeCampaign({MakeChapter("a", {"dungeon1"})})});
    auto& screen = OpenLevelSelect("test_campaign");
    Settle();
    auto& card = FirstCard(screen);
    // This is a copy, so taking the cost away leaves the blueprint held by the dungeon service as
    // it was. The new id keeps the free level apart from "dungeon1".
    auto blueprint = *Dungeons->CreateOrGet("dungeon1")->Blueprint();
    blueprint.Id = "free_level";
    blueprint.Cost.reset();
    auto free = std::make_shared<DungeonModel>("free_level", std::make_shared<const Dungeon>(blueprint), nullptr);
    card.SetLevel(State::Active, free, nullptr, nullptr, {}, 0, false, false);
    EXPECT_TRUE(card.IsPlayable());
    // The card was following this wallet entry for "dungeon1". If filling it with the free level
    // did not end that, an amount of 0 would make the card unplayable here.
    Wallet->CreateOrGet("CampaignEnergy")->SetPlayerResource(PlayerResource{{}, {}, "CampaignEnergy", 0});
    EXPECT_TRUE(card.IsPlayable()) << "the energy of the level shown before no longer counts";
    EXPECT_EQ(Driver->ReadLabel(*card.GetGameObject().FindChild("Foot/Cost/Amount")), "");
}

TEST_F(LevelSelectItemTest, SixRewardsShowTheMoreButtonAndOpeningAndClosingTheStripPutsItBack) {
    auto& screen = OpenLevelSelect(MockIds::CampaignId);
    Settle();
    auto& card = FirstCard(screen);
    auto coins = Wallet->CreateOrGet("SoftCurrency")->Blueprint();
    // The same resource five times over is fine, because the strip makes one item per entry and
    // does not merge equal ones.
    std::vector<Commons::ItemPtr<Resource>> five(5, coins);
    auto six = five;
    six.push_back(coins);
    auto* strip = card.GetGameObject().GetComponentInChildren<ExpandableResources>(true);
    ASSERT_NE(strip, nullptr);
    auto* more = card.GetGameObject().FindChild("Rewards/More");
    ASSERT_NE(more, nullptr);
    card.SetLevel(State::Active, Dungeons->CreateOrGet("dungeon1"), nullptr, nullptr, five, 1, true, false);
    EXPECT_FALSE(more->IsActiveSelf());
    EXPECT_EQ(strip->Items().size(), 5U);
    // Five items are already in the strip when six arrive. The count must be 6; an 11 would mean
    // the old items had stayed. Six is also the first amount that brings up the More button.
    card.SetLevel(State::Active, Dungeons->CreateOrGet("dungeon1"), nullptr, nullptr, six, 1, true, false);
    EXPECT_TRUE(more->IsActiveSelf());
    EXPECT_EQ(strip->Items().size(), 6U) << "the items of the level before went back to their pool";

    auto* viewport = card.GetGameObject().FindChild("Rewards/Anchor/Viewport")->GetComponent<Engine::RectTransform>();
    // Taken while the strip is closed, as the value that closing must bring back exactly.
    const float height = viewport->Size().y;
    strip->OnShowMoreRewards();
    Settle();
    EXPECT_TRUE(strip->IsExpanded());
    EXPECT_GT(viewport->Size().y, height);
    // The same call opens and closes: each one flips the strip. It is settled in between so that
    // the size is read at the end of the movement.
    strip->OnShowMoreRewards();
    Settle();
    EXPECT_FALSE(strip->IsExpanded());
    EXPECT_FLOAT_EQ(viewport->Size().y, height);
}

TEST_F(LevelSelectItemTest, ACardOfAScreenOpenedLaterStillGetsItsRewardIconsOnceTheFirstScreenHasClosed) {
    auto& first = OpenLevelSelect(MockIds::CampaignId);
    Settle();
    auto& second = OpenLevelSelect(MockIds::CampaignId);
    Settle();
    // The lower and older screen is closed, not the top one. Anything the second screen's cards
    // use for their reward icons must not go away with the first.
    Service->Close(&first);
    Settle();
    auto coins = Wallet->CreateOrGet("SoftCurrency")->Blueprint();
    // Forty is well beyond the five that fit without the More button, and the count is compared in
    // full, so a single icon that could not be had makes the test fail.
    std::vector<Commons::ItemPtr<Resource>> many(40, coins);
    auto& card = FirstCard(second);
    card.SetLevel(State::Active, Dungeons->CreateOrGet("dungeon1"), nullptr, nullptr, many, 1, true, false);
    auto* strip = card.GetGameObject().GetComponentInChildren<ExpandableResources>(true);
    EXPECT_EQ(strip->Items().size(), many.size());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
