/*
 * Builds level events from three services (global state, campaigns, teams) and reads them back
 * through a recording adapter. The fixture loads the services into Sources; the first test
 * rewrites the global state for each table row and hands Sources straight to the factories. The
 * second takes the services from the static locator instead, so it has to register them itself and
 * clear them afterwards.
 */
#include "services/analytics/LevelStateAnalytics.h"

#include <gtest/gtest.h>

#include "foundation/modules/ServiceLocator.h"
#include "services/HeroesFixture.h"
#include "services/campaigns/CampaignService.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/analytics/RecordingAnalyticsAdapter.h"

namespace Zentor::Tidereach::Game {
namespace LevelStateEventFactoryTestFile {

using namespace Testing;

/// A regular and an event campaign, and a first team of Ember and Tide (asset ids "ember" and "tide").
class LevelStateEventFactoryTest : public HeroesFixture {
protected:
    void SetUp() override {
        HeroesFixture::SetUp();
        // The asset ids differ from the names in case, so "ember;tide" in an event proves that
        // asset ids are sent. Blueprint and player record must both be in place before LoadHeroes.
        for (const auto& [name, assetId] : {std::pair{"Ember", "ember"}, std::pair{"Tide", "tide"}}) {
            Character hero = *HeroBlueprint(name);
            hero.AssetId = assetId;
            Characters->Add(hero);
            Combatants->Heroes.push_back(*HeroRecord(hero));
        }
        TeamsClient->Teams = {Team({"Ember", "Tide"}), Team({"Tide"}, "second")};
        auto heroes = LoadHeroes();
        Sources.Teams = LoadTeams(heroes);
        auto campaigns = std::make_shared<ListRepository<Campaign, std::string>>();
        for (const auto& [id, type] : {std::pair{"c1", CampaignType::Regular}, std::pair{"ev", CampaignType::Event}}) {
            Campaign campaign;
            campaign.Id = id;
            campaign.Name = id;
            campaign.Type = type;
            campaigns->Add(campaign);
        }
        Sources.Campaigns = std::make_shared<CampaignService>(campaigns, LoadDungeons(), Profile());
        auto load = Sources.Campaigns->CacheAllAsync();
        // Get rethrows what the load failed with, so a broken load stops here and not in a later
        // expectation.
        Pump(load);
        load.Get();
        Sources.GlobalState = std::make_shared<GlobalStateService>();
    }

    LevelSources Sources;
};

}  // namespace LevelStateEventFactoryTestFile

using namespace LevelStateEventFactoryTestFile;

TEST_F(LevelStateEventFactoryTest, TheLevelBeingPlayedComesFromTheGlobalStateCampaignsAndFirstTeam) {
    struct Case {
        const char* Name;
        std::string CampaignId;
        std::string DungeonId;
        std::optional<PlayerInputMode> InputMode;
        std::optional<CombatSpeed> Speed;
        std::vector<std::pair<std::string, std::string>> Sent;
        std::vector<std::string> Absent;
    };
    // Quick play follows the input mode, while auto_enabled stays False even on Auto. Without a
    // battle the null speed model still sends 0, but a null input model leaves quick_play out, as
    // an empty dungeon id does level_id.
    const std::vector<Case> cases{
        {"a regular level on auto at four times",
         "c1",
         "d1",
         PlayerInputMode::Auto,
         CombatSpeed::FOUR_TIMES,
         {{"level_type", "Regular"},
          {"level_id", "d1"},
          {"quick_play", "True"},
          {"auto_enabled", "False"},
          {"team_info", "ember;tide"},
          {"combat_speed", "4"}},
         {}},
        {"an event level by hand",
         "ev",
         "e7",
         PlayerInputMode::Manual,
         CombatSpeed::NORMAL,
         {{"level_type", "Event"}, {"quick_play", "False"}, {"combat_speed", "1"}},
         {}},
        {"before any battle",
         "c1",
         "",
         std::nullopt,
         std::nullopt,
         {{"combat_speed", "0"}, {"auto_enabled", "False"}},
         {"quick_play", "level_id"}},
        {"a campaign nobody knows", "zz", "d1", std::nullopt, std::nullopt, {{"level_id", "d1"}}, {"level_type"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        auto& state = *Sources.GlobalState;
        state.CurrentCampaignId = test.CampaignId;
        state.CurrentDungeonId = test.DungeonId;
        // Both models are rebuilt or set to null in each round, or a row without them would
        // inherit the previous row's.
        state.AutoCombatModel =
            test.InputMode ? std::make_shared<AutoCombatModel>(*test.InputMode, AiBehaviour::Normal) : nullptr;
        state.CombatSpeedModel = test.Speed ? std::make_shared<CombatSpeedModel>(*test.Speed) : nullptr;
        // Taken before the event is built, because a lookup that creates missing models would add
        // one for the unknown "zz".
        const auto campaigns = Sources.Campaigns->Count();

        // A new adapter for each row keeps its event at index 0, which Text also reads when given
        // no index.
        RecordingAnalyticsAdapter adapter;
        adapter.LogEvent("LevelStarted", LevelStateEventFactory(Sources).Create(false));
        for (const auto& [key, value] : test.Sent) {
            EXPECT_EQ(adapter.Text(key), value) << key;
        }
        for (const auto& key : test.Absent) {
            EXPECT_FALSE(adapter.Parameters[0].Contains(key)) << key;
        }
        EXPECT_EQ(Sources.Campaigns->Count(), campaigns) << "looking a campaign up stores nothing";

        auto toggle = AutoPlayToggleEventFactory::Create(Sources);
        // Both events must agree on the level type, including its absence: for "zz" neither has
        // one.
        EXPECT_EQ(toggle.LevelType, adapter.Parameters[0].Contains("level_type")
                                        ? std::optional<std::string>(adapter.Text("level_type"))
                                        : std::nullopt);
        EXPECT_EQ(toggle.Value, test.InputMode == PlayerInputMode::Auto);
    }
}

TEST_F(LevelStateEventFactoryTest, TheGameBuilderReadsTheRegisteredServicesAtEveryEvent) {
    auto adapter = std::make_shared<RecordingAnalyticsAdapter>();
    // The sources are handed over while the locator is still empty. That the second event sees the
    // services shows they are looked up when an event is logged, not when this object is built.
    LevelStateAnalytics analytics(adapter, LevelStateEventFactory::Registered());
    analytics.LogLevelFinished(true, LevelStateEventOutCome::Forfeit, std::nullopt);
    EXPECT_EQ(adapter->Text("team_info"), "") << "nothing registered: an empty team";

    Commons::ServiceLocator<GlobalStateService>::SetService(Sources.GlobalState);
    Commons::ServiceLocator<CampaignService>::SetService(Sources.Campaigns);
    Commons::ServiceLocator<TeamService>::SetService(Sources.Teams);
    Sources.GlobalState->CurrentCampaignId = "ev";
    analytics.LogLevelFinished(true, LevelStateEventOutCome::Win, 3);
    // The locator is static and outlives the fixture, so leftovers would reach later tests in the
    // same process.
    Commons::ServiceLocator<GlobalStateService>::SetService(nullptr);
    Commons::ServiceLocator<CampaignService>::SetService(nullptr);
    Commons::ServiceLocator<TeamService>::SetService(nullptr);

    EXPECT_EQ(adapter->Text("level_type", 1), "Event");
    EXPECT_EQ(adapter->Text("team_info", 1), "ember;tide");
    EXPECT_EQ(adapter->Text("level_out_come", 1), "Win");
    EXPECT_EQ(adapter->Text("hero_survived", 1), "3");
}

}  // namespace Zentor::Tidereach::Game
