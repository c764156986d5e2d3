// Battle preparation: what it shows of the level and the team, when Ready can be pressed, and that a screen that
// cannot be built leaves nothing of itself behind.
#include "screens/levelselect/LevelSelectFixture.h"

#include "presentation/widgets/ResourceItem.h"
#include "screens/levelselect/ExpandableResources.h"
#include "screens/preparation/BattlePreparationDungeonPresenter.h"
#include "screens/preparation/BattlePreparationLandingAbilityView.h"
#include "screens/preparation/BattlePreparationReadyButton.h"
#include "screens/preparation/BattlePreparationScreen.h"
#include "services/teams/TeamService.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Opens the real screen through the UI service and reads it by object path, as the player would
// see it, with a few builders for waves and enemies.
class BattlePreparationScreenTest : public LevelSelectFixture {
protected:
    // The screen takes its level from Global, so the id has to be set before the screen is
    // created. The cast to a reference throws if the service made a screen of another type.
    BattlePreparationScreen& OpenPreparation(const std::string& dungeonId) {
        Global->CurrentDungeonId = dungeonId;
        return dynamic_cast<BattlePreparationScreen&>(Service->CreateAndShow(UiId::BattlePreparation));
    }

    // A path that leads nowhere gives a text naming that path, so a failed comparison tells which
    // object is missing instead of crashing on a null pointer.
    std::string Label(BattlePreparationScreen& screen, const char* path) {
        auto* object = screen.GetGameObject().FindChild(path);
        return object ? Driver->ReadLabel(*object) : std::string("(no ") + path + ")";
    }

    /// The reward icons lent out of their pool right now.
    std::size_t LentRewardItems() {
        // Items waiting in the pool are found too, but they are inactive, so only those active in
        // the hierarchy count as lent.
        std::size_t lent = 0;
        for (auto* item : GameWorld->FindObjectsOfType<ResourceItem>(true)) {
            lent += item->GetGameObject().IsActiveInHierarchy() ? 1 : 0;
        }
        return lent;
    }

    // The index is given apart from the place in the list, which lets a test list waves in another
    // order than they are fought.
    static Wave MakeWave(std::int32_t index, std::vector<Enemy> enemies) {
        Wave wave;
        wave.Index = index;
        wave.Enemies = std::move(enemies);
        return wave;
    }

    // Without a colour the enemy leaves the choice to the character itself; npcCharacter2, for
    // one, then counts as Green.
    static Enemy Npc(const char* id, std::optional<CharacterColor> color = std::nullopt) {
        return Enemy{Commons::AsGuid(id), 1, color};
    }
};

TEST_F(BattlePreparationScreenTest, ShowsTheLevelItsBossAndEnemiesItsRewardsAndTheLeadersLandingAbility) {
    auto& screen = OpenPreparation("dungeon1");
    Settle();
    EXPECT_EQ(Label(screen, "Title"), "Dark Dungeon");
    EXPECT_EQ(Label(screen, "Level/Ribbon/Text"), "Green Level") << "the Mire Warden leads the last wave";
    EXPECT_EQ(Label(screen, "Level/Boss"), "Boss: Mire Warden");
    EXPECT_EQ(Label(screen, "Level/Enemies"), "Bog Crawler ×4  ·  Mire Warden ×2");
    auto* rewards = screen.GetGameObject().FindChild("Level/Rewards")->GetComponent<ExpandableResources>();
    EXPECT_EQ(rewards->Items().size(), 2U) << "coins, then the loot table's gems";
    auto* crown = screen.GetGameObject().FindChild("Level/Wheel/Green/BossAnchor/Crown");
    ASSERT_NE(crown, nullptr) << "the crown sits on the boss's colour";
    EXPECT_TRUE(crown->IsActiveSelf());
    EXPECT_EQ(Label(screen, "Team/Leader/Title"), "Leader Skill");
    EXPECT_FALSE(Label(screen, "Team/Leader/Description").empty());
    // Nobody has picked a team yet, so the first one is expected.
    EXPECT_EQ(screen.SelectedTeam(), Teams->GetAll().front());
    Pictures("battle-preparation");
}

TEST_F(BattlePreparationScreenTest, TheBossComesFromTheWaveFoughtLastAndItsOwnColourWins) {
    auto& screen = OpenPreparation("dungeon1");
    // The presenter comes from an open screen but is handed levels written here, so the waves of
    // dungeon1 play no part in the results.
    auto& presenter = *screen.GetGameObject().FindChild("Level")->GetComponent<BattlePreparationDungeonPresenter>();
    struct Case {
        const char* what;
        std::vector<Wave> waves;
        std::optional<std::string> boss;
        CharacterColor color;
    };
    // The last wave is the one with the highest index: 2 beats 1 although it is listed first, and
    // of two waves with index 1 the later listed wins. Within that wave a boss goes before a
    // minion listed ahead of it, and without any boss the first enemy is taken. A colour written
    // on the enemy goes before the character's own.
    const Case cases[] = {
        {"a miniboss after a minion",
         {MakeWave(0, {Npc("npcCharacter1", CharacterColor::Red)}),
          MakeWave(1, {Npc("npcCharacter1"), Npc("npcCharacter2")})},
         "npcCharacter2",
         CharacterColor::Green},
        {"the highest index, listed first",
         {MakeWave(2, {Npc("npcCharacter2", CharacterColor::Blue)}),
          MakeWave(1, {Npc("npcCharacter1", CharacterColor::Red)})},
         "npcCharacter2",
         CharacterColor::Blue},
        {"equal indexes: the later listed",
         {MakeWave(1, {Npc("npcCharacter2")}), MakeWave(1, {Npc("npcCharacter1", CharacterColor::Yellow)})},
         "npcCharacter1",
         CharacterColor::Yellow},
        {"no boss: the first enemy",
         {MakeWave(0, {Npc("npcCharacter1", CharacterColor::Purple), Npc("npcCharacter1")})},
         "npcCharacter1",
         CharacterColor::Purple},
        {"no waves", {}, std::nullopt, CharacterColor::None},
    };
    for (const auto& test : cases) {
        Dungeon dungeon;
        dungeon.Id = "written";
        dungeon.Waves = test.waves;
        DungeonModel model("written", std::make_shared<const Dungeon>(dungeon), nullptr);
        const auto* boss = presenter.GetBoss(*model.Blueprint());
        // Without waves there is no boss, so the pointer must be null and the colour None. Where
        // one is expected, the assertion stops the test before the pointer is used.
        if (test.boss) {
            ASSERT_NE(boss, nullptr) << test.what;
            EXPECT_EQ(boss->NpcId, Commons::AsGuid(*test.boss)) << test.what;
        } else {
            EXPECT_EQ(boss, nullptr) << test.what;
        }
        EXPECT_EQ(presenter.GetBossColor(model), test.color) << test.what;
    }
}

TEST_F(BattlePreparationScreenTest, ReadyFollowsTheWalletTheRequirementsAndTheLoadingLocks) {
    auto& screen = OpenPreparation("dungeon1");
    Settle();
    auto& ready = *screen.GetGameObject().FindChild("Ready")->GetComponent<BattlePreparationReadyButton>();
    auto* shade = screen.GetGameObject().FindChild("Ready/Go/Shade");
    // The same wallet entry that the open screen follows: the checks below expect the button to
    // change at once, without reopening the screen or stepping the driver.
    auto energy = Wallet->CreateOrGet("CampaignEnergy");
    // Makes sure the level can be entered to begin with, so that each later change of the button
    // comes from the one thing just altered.
    ASSERT_TRUE(screen.Dungeon()->CanEnter());
    energy->SetPlayerResource(PlayerResource{{}, {}, "CampaignEnergy", 100});
    EXPECT_TRUE(ready.IsEnabled()) << "the cost exactly";
    EXPECT_FALSE(shade->IsActiveSelf());
    energy->SetPlayerResource(PlayerResource{{}, {}, "CampaignEnergy", 99});
    EXPECT_FALSE(ready.IsEnabled());
    EXPECT_TRUE(shade->IsActiveSelf());
    // Back to the full cost, so that energy is no longer a reason to be disabled and the locks are
    // tested alone.
    energy->SetPlayerResource(PlayerResource{{}, {}, "CampaignEnergy", 100});

    ready.Lock("TeamCharactersLoading");
    // The same key a second time must not count twice: one Unlock below frees the button again.
    // Code that locks once for each portrait could not rely on matching pairs.
    ready.Lock("TeamCharactersLoading");
    EXPECT_FALSE(ready.IsEnabled());
    ready.Unlock("TeamCharactersLoading");
    EXPECT_TRUE(ready.IsEnabled()) << "a key is held once";

    screen.Dungeon()->Requirements()->SetIsFulfilled(false);
    EXPECT_FALSE(ready.IsEnabled());
    screen.Dungeon()->Requirements()->SetIsFulfilled(true);
    EXPECT_TRUE(ready.IsEnabled());
}

TEST_F(BattlePreparationScreenTest, ALeaderWithoutALandingAbilityShowsNoneRatherThanFailing) {
    auto& screen = OpenPreparation("dungeon1");
    auto& view = *screen.GetGameObject().FindChild("Team/Leader")->GetComponent<BattlePreparationLandingAbilityView>();
    // An empty id and an id that no ability has are treated alike: the description ends up empty
    // and nothing is thrown.
    EXPECT_NO_THROW(view.Set(Commons::Guid{}));
    EXPECT_EQ(view.DescriptionText(), "");
    EXPECT_NO_THROW(view.Set(Commons::AsGuid("no such ability")));
    EXPECT_EQ(view.DescriptionText(), "");
}

TEST_F(BattlePreparationScreenTest, AScreenThatCannotBeBuiltLeavesNothingBehindAndTheScreenBelowGoesOn) {
    auto& levels = OpenLevelSelect(MockIds::CampaignId);
    Settle();
    // Level select may show reward icons of its own, so the test compares with this count and not
    // with zero.
    const auto lentBefore = LentRewardItems();
    // A player without a team: the level's panel is filled before the team is looked for.
    auto teams = Commons::ServiceLocator<TeamService>::SharedService();
    // This team service has had no teams loaded, which makes the creation of the screen throw
    // after parts of it were already filled.
    Commons::ServiceLocator<TeamService>::SetService(std::make_shared<TeamService>(Gateway->PlayerTeamClient, Heroes));
    Global->CurrentDungeonId = "dungeon1";
    EXPECT_THROW(Service->CreateAndShow(UiId::BattlePreparation), Commons::InvalidOperationException);
    // The real service goes back at once, because the screen is opened again at the end of the
    // test and needs a team then.
    Commons::ServiceLocator<TeamService>::SetService(teams);
    Driver->Step();
    EXPECT_EQ(OpenElements(), std::vector<std::string>{"LevelSelectScreen"});
    EXPECT_EQ(GameWorld->FindObjectsOfType<BattlePreparationScreen>(true).size(), 0U);
    EXPECT_EQ(LentRewardItems(), lentBefore) << "its reward icons went back to their pool";
    const auto* heroItems = Pools->FindPool<HeroCollectionListItem>();
    // One hero is not unlocked and never got an item, hence the minus one.
    EXPECT_EQ(heroItems->IdleCount(), static_cast<int>(Heroes->GetHeroes().size()) - 1)
        << "the collection's items (every unlocked hero) went back to their pool";
    // Far below the 100 that dungeon1 costs. Level select must open the preparation all the same;
    // a short wallet holds back Ready, not this step.
    Wallet->CreateOrGet("CampaignEnergy")->SetPlayerResource(PlayerResource{{}, {}, "CampaignEnergy", 5});

    // The level select below still starts levels.
    Hub->Publish(
        LevelSelectEventMessage(Dungeons->CreateOrGet("dungeon1")->Blueprint(), LevelSelectItemState::Active, false));
    // The preparation now lies over the level select, which stays open beneath it.
    EXPECT_EQ(OpenElements(), (std::vector<std::string>{"LevelSelectScreen", "BattlePreparationScreen"}));
    (void)levels;
}

TEST_F(BattlePreparationScreenTest, BackReturnsToLevelSelect) {
    // Opened first so that "Back" has a screen to return to.
    OpenLevelSelect(MockIds::CampaignId);
    Settle();
    OpenPreparation("dungeon1");
    Settle();
    Driver->Tap("Back");
    Settle();
    EXPECT_EQ(OpenElements(), std::vector<std::string>{"LevelSelectScreen"});
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
