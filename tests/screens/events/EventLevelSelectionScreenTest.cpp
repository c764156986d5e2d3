/*
 * Checks how an event's level screen decides which levels are open, which heroes a level asks for,
 * and whether the battle may start. A test adds entry records and levels first, then calls
 * UseEvent, which builds the services from them, and then OpenLevels. From there
 * SetSelectedDungeon refreshes the required heroes and BlockReason. GoToBattle starts the battle,
 * saving a team where heroes are asked for, or does nothing when blocked. Results are read from
 * the screen, the Global ids, the team client's Sent list and a count of scene loads.
 */
#include "screens/events/EventLevelSelectionScreenView.h"

#include <gtest/gtest.h>

#include "screens/events/EventScreensFixture.h"
#include "shell/scenes/SceneService.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace EventLevelSelectionScreenTestFile {

using Tidereach::MockIds;

class EventLevelSelectionScreenTest : public Testing::EventScreensFixture {
protected:
    void SetUp() override {
        EventScreensFixture::SetUp();
        auto& host = GameWorld->CreateObject("SceneService");
        auto& scenes = host.AddComponent<SceneService>();
        // shared_from_this works only once the component is owned by a shared_ptr, hence after
        // AddComponent. It yields a base pointer, which the cast narrows to SceneService.
        Commons::ServiceLocator<SceneService>::SetService(
            std::static_pointer_cast<SceneService>(scenes.shared_from_this()));
        GameWorld->Scenes().RegisterBuilder("Combat", [this](Engine::Scene& /*scene*/) { ++CombatLoads; });
    }

    void TearDown() override {
        Commons::ServiceLocator<SceneService>::SetService(nullptr);
        EventScreensFixture::TearDown();
    }

    int CombatLoads = 0;

    /// Brann, the one "Human", at a level of his own.
    void SetBrannLevel(std::int32_t level) {
        auto brann = Heroes->CreateOrGet(Commons::AsGuid("playerCharacter4"));
        // The combatant is held as const, so a changed copy replaces the whole object instead of
        // being edited in place.
        auto combatant = *brann->PlayerCombatant();
        combatant.Level = level;
        brann->SetPlayerCombatant(std::make_shared<const PlayerCombatant>(combatant));
    }
};

// A level's own ActiveWithAutoComplete stands whatever comes before it. A Locked level becomes
// Active when it has no level before it or that one is ActiveWithAutoComplete; a previous level
// that is merely Active leaves it Locked.
TEST(EventLevelStates, FollowTheLevelAskedForFirst) {
    using State = LevelSelectItemState;
    struct Case {
        State Own;
        std::optional<State> Previous;
        State Expected;
    };
    const std::vector<Case> cases = {
        {State::ActiveWithAutoComplete, std::nullopt, State::ActiveWithAutoComplete},
        {State::ActiveWithAutoComplete, State::Locked, State::ActiveWithAutoComplete},
        {State::Locked, std::nullopt, State::Active},
        {State::Locked, State::ActiveWithAutoComplete, State::Active},
        {State::Locked, State::Active, State::Locked},
        {State::Locked, State::Locked, State::Locked},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(LevelSelectBase::GetState(row.Own, row.Previous), row.Expected)
            << static_cast<int>(row.Own) << " after " << (row.Previous ? static_cast<int>(*row.Previous) : -1);
    }
}

TEST_F(EventLevelSelectionScreenTest, AChainOpensOneLevelPastTheFinishedOnesAndSelectsIt) {
    AddEntry("req_open", {});
    AddLevel("ev_1", "req_open");
    AddLevel("ev_2", "req_open", "ev_1", "loot_plain");
    AddLevel("ev_3", "req_open", "ev_2");
    UseEvent({"ev_1"});  // finished with a single star: it still opens the next

    auto& screen = OpenLevels();

    // ev_1 has a finished record, which opens ev_2; ev_2 has none, so ev_3 stays locked and shows
    // no number.
    EXPECT_EQ(Markers(screen), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(screen.CurrentDungeonId(), "ev_2");
    const auto& views = screen.DungeonViews();
    EXPECT_TRUE(views[0].second->IsInteractable);
    EXPECT_TRUE(views[1].second->IsInteractable);
    EXPECT_FALSE(views[2].second->IsInteractable);
    EXPECT_TRUE(views[2].second->IsLocked());
    EXPECT_FALSE(views[2].second->DungeonButton()->Interactable);
    // The rewards: the first token of a table, or nothing where the table holds none.
    ASSERT_TRUE(views[0].second->CurrentLootTableItem.has_value());
    // The table's first item is HardCurrency, which is passed over for the token. The fixture
    // stores the token's maximum as 5, exclusive, so the label shows the 4 that can really drop.
    EXPECT_EQ(views[0].second->CurrentLootTableItem->ResourceId, "token_maren");
    EXPECT_EQ(Driver->ReadLabel(*views[0].second->GetGameObject().FindChild("Reward/Amount")), "x4");
    EXPECT_FALSE(views[1].second->CurrentLootTableItem.has_value());
    EXPECT_FALSE(views[1].second->GetGameObject().FindChild("Reward")->IsActiveSelf());
    // Only the chosen open level wears the ring.
    EXPECT_FALSE(views[0].second->GetGameObject().FindChild("Selected")->IsActiveSelf());
    EXPECT_TRUE(views[1].second->GetGameObject().FindChild("Selected")->IsActiveSelf());
    EXPECT_TRUE(screen.BlockReason().empty()) << screen.BlockReason();
}

TEST_F(EventLevelSelectionScreenTest, RequiredHeroesShowWhatTheyLackAndBlockTheBattleUntilItIsMadeUp) {
    AddEntry("req_warden", {"Mire"});
    AddEntry("req_brann", {"Human"}, 5);
    AddLevel("ev_warden", "req_warden");
    AddLevel("ev_brann", "req_brann");
    UseEvent();
    auto& screen = OpenLevels();

    screen.SetSelectedDungeon("ev_warden");
    EXPECT_EQ(RequiredNames(screen), std::vector<std::string>{"Mire Warden"});
    auto& warden = *screen.RequirementViews()[0];
    EXPECT_TRUE(warden.GetGameObject().FindChild("Status/Find")->IsActiveSelf()) << "nobody owns the warden";
    EXPECT_EQ(screen.BlockReason(), EventLevelSelectionScreenView::HeroesMissingText);

    screen.SetSelectedDungeon("ev_brann");
    EXPECT_EQ(RequiredNames(screen), std::vector<std::string>{"Brann Emberjaw"});
    auto& brann = *screen.RequirementViews()[0];
    EXPECT_EQ(Driver->ReadLabel(*brann.GetGameObject().FindChild("Status/Upgrade/Text")), "Require level 5");
    EXPECT_TRUE(brann.GetGameObject().FindChild("Status/Upgrade")->IsActiveSelf());
    // Brann's view is now at index 0 and the warden's is at index 1, switched off but still in the
    // list. RequiredNames skips it because it is inactive.
    EXPECT_FALSE(screen.RequirementViews()[1]->GetGameObject().IsActiveSelf()) << "the warden's view went";
    EXPECT_TRUE(screen.GetGameObject().FindChild("Foot/Battle/Blocker")->IsActiveSelf());
    Pictures("event_levels_required_hero");

    // Levelled up on the hero screen while this one is open: the view and the button follow at once.
    SetBrannLevel(5);
    // Level 5 meets the minimum of 5 exactly. There is no Settle or Step after the change, so the
    // screen must react to it directly.
    EXPECT_TRUE(brann.GetGameObject().FindChild("Status/Ready")->IsActiveSelf());
    EXPECT_TRUE(brann.IsRequirementFilled());
    EXPECT_TRUE(screen.BlockReason().empty()) << screen.BlockReason();
    EXPECT_FALSE(screen.GetGameObject().FindChild("Foot/Battle/Blocker")->IsActiveSelf());

    // Only a lacking hero's card is a button.
    EXPECT_FALSE(brann.GetComponent<Engine::Button>()->Interactable);
    // Dropping to 2, below the minimum, must undo it all: the rule is applied on each change and
    // not just once.
    SetBrannLevel(2);
    EXPECT_TRUE(brann.GetComponent<Engine::Button>()->Interactable);
    EXPECT_EQ(screen.BlockReason(), EventLevelSelectionScreenView::HeroesMissingText);
}

TEST_F(EventLevelSelectionScreenTest, GoToBattleSavesTheOwnedRequiredHeroesThroughTheTeamInTheirListedOrder) {
    AddEntry("req_crew", {"Vale"});
    AddLevel("ev_crew", "req_crew");
    UseEvent();
    auto& screen = OpenLevels();
    ASSERT_EQ(RequiredNames(screen), (std::vector<std::string>{"Maren Tidecaller", "Sol Amberhand", "Nyx Duskveil"}));
    ASSERT_TRUE(screen.BlockReason().empty()) << screen.BlockReason();

    screen.GoToBattle();

    // The cached team starts with heroes 1 and 2 only, so finding hero 3 as well proves that the
    // team was replaced.
    const std::vector<Commons::Guid> listed = {MockIds::Hero(1), MockIds::Hero(2), MockIds::Hero(3)};
    ASSERT_EQ(TeamClient->Sent.size(), 1U);
    EXPECT_EQ(TeamClient->Sent[0], listed) << "the owned heroes the level asks for, as the player's list has them";
    EXPECT_EQ(Teams->GetPlayerTeam()->Team().CombatantIds, listed) << "the cached team is the one fought";
    EXPECT_EQ(Global->CurrentCampaignId, "event_test");
    EXPECT_EQ(Global->CurrentDungeonId, "ev_crew");
    EXPECT_EQ(Global->PlayerTeamId, MockIds::Team());
    Driver->Step();
    EXPECT_EQ(CombatLoads, 1);
}

TEST_F(EventLevelSelectionScreenTest, ACrewTheLevelWouldTurnAwayBlocksTheBattle) {
    // Every hero must carry both tags: the heroes listed (one per tag) can't go together.
    AddEntry("req_both", {"Human", "Vale"});
    AddLevel("ev_both", "req_both");
    UseEvent();
    auto& screen = OpenLevels();
    // Three "Vale" heroes and one "Human" make 4, which still fits the limit of four, so the block
    // comes from the tags and not from the count.
    ASSERT_EQ(RequiredNames(screen).size(), 4U);
    EXPECT_EQ(screen.BlockReason(), EventLevelSelectionScreenView::RequirementsText);
    screen.GoToBattle();
    EXPECT_TRUE(TeamClient->Sent.empty());
}

TEST_F(EventLevelSelectionScreenTest, ALevelNamingNoHeroesClearsTheLastOnesAndFightsWithTheTeamUnchanged) {
    AddEntry("req_brann", {"Human"});
    AddEntry("req_open", {});
    AddLevel("ev_brann", "req_brann");
    AddLevel("ev_open", "req_open");
    UseEvent();
    auto& screen = OpenLevels();
    screen.SetSelectedDungeon("ev_brann");
    ASSERT_EQ(RequiredNames(screen), std::vector<std::string>{"Brann Emberjaw"});

    screen.SetSelectedDungeon("ev_open");
    // An empty tag list leaves the record's tag field unset, so this level lists nobody, and Brann
    // must not linger from the level before.
    EXPECT_TRUE(RequiredNames(screen).empty());
    EXPECT_TRUE(screen.CurrentCharacters().empty());
    EXPECT_FALSE(screen.GetGameObject().FindChild("Foot/Heroes")->IsActiveSelf());
    // Nothing is sent, yet CurrentDungeonId becomes ev_open: the battle starts without a team
    // being saved.
    screen.GoToBattle();

    EXPECT_TRUE(TeamClient->Sent.empty()) << "nothing of the other level's heroes is saved";
    EXPECT_EQ(Global->CurrentDungeonId, "ev_open");
}

TEST_F(EventLevelSelectionScreenTest, TooManyRequiredHeroesFailTheSelectionAndKeepTheLevelChosenBefore) {
    AddEntry("req_open", {});
    // Heroes are listed once per tag, so the repeated tag counts the three "Vale" heroes twice: 6,
    // over the limit of 4.
    AddEntry("req_crowd", {"Vale", "Vale"});
    AddLevel("ev_crowd", "req_crowd");
    AddLevel("ev_open", "req_open", "ev_crowd");
    // Finishing ev_crowd opens ev_open, so the screen starts on that level and not on ev_crowd,
    // whose selection throws.
    UseEvent({"ev_crowd"});
    auto& screen = OpenLevels();
    screen.SetSelectedDungeon("ev_open");

    EXPECT_THROW(
        {
            try {
                screen.SetSelectedDungeon("ev_crowd");
            } catch (const Commons::ApplicationException& error) {
                EXPECT_STREQ(error.what(), "More than 4 characters found!");
                // EXPECT_THROW checks only the type, so the text is checked inside and the
                // exception thrown on; swallowing it here would fail the test.
                throw;
            }
        },
        Commons::ApplicationException);
    EXPECT_EQ(screen.CurrentDungeonId(), "ev_open");
}

TEST_F(EventLevelSelectionScreenTest, AnEventNotStartedOrALevelNotPayableBlocksTheBattleAndGoToBattleDoesNothing) {
    struct Case {
        bool Started;
        std::int32_t Cost;
        std::string_view Reason;
    };
    for (const auto& row : {Case{false, 0, EventLevelSelectionScreenView::NotOpenText},
                            Case{true, 1'000'000'000, EventLevelSelectionScreenView::NotEnoughResourcesText}}) {
        SCOPED_TRACE(std::string(row.Reason));
        // Both passes share one fixture. Without clearing, the second would add ev_brann and
        // req_brann again next to the first pass's records.
        Levels.clear();
        DungeonRecords->Items.clear();
        EntryRecords->Items.clear();
        // Brann is owned and no minimum level is set, so the heroes don't block and the reason can
        // come only from the row's start or cost.
        AddEntry("req_brann", {"Human"});
        AddLevel("ev_brann", "req_brann", "", "loot_tokens", row.Cost);
        UseEvent({}, row.Started);
        auto& screen = OpenLevels();
        EXPECT_EQ(screen.BlockReason(), row.Reason);
        EXPECT_EQ(Driver->ReadLabel(*screen.GetGameObject().FindChild("Foot/Battle/Blocker/Text")), row.Reason);

        screen.GoToBattle();

        EXPECT_TRUE(TeamClient->Sent.empty());
        EXPECT_TRUE(Global->CurrentDungeonId.empty());
        EXPECT_EQ(OpenElements().back(), "EventLevelSelectionScreen") << "no loading cover over a refused start";
        // Closed so that the next pass opens a screen built from its own records; the reference is
        // not used after this.
        Service->Close(&screen);
        Settle();
    }
}

}  // namespace EventLevelSelectionScreenTestFile
}  // namespace Zentor::Tidereach::Game
