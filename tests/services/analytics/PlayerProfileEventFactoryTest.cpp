/*
 * Checks the player snapshot sent to analytics: which keys it holds, how heroes, wallet and teams
 * are summed up in it, and what happens when a source is missing. SetUp fills the shared Sources
 * except for the wallet, which a test adds with LoadWallet before it calls Snapshot. Snapshot
 * builds a new factory from Sources each time, so a test can swap a service or change the team
 * list in between.
 */
#include "services/analytics/PlayerProfileEventFactory.h"

#include <gtest/gtest.h>

#include "services/HeroesFixture.h"
#include "services/WalletFixture.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/resources/ResourceService.h"
#include "shell/analytics/AnalyticsParameters.h"

namespace Zentor::Tidereach::Game {
namespace PlayerProfileEventFactoryTestFile {

using namespace Testing;

/// Four heroes: Ember (300 power, seven stars), Tide (200), Fern (100) and Moss, still locked; a wallet of energy,
/// both currencies and experience; a profile at level 3.
class PlayerProfileEventFactoryTest : public HeroesFixture {
protected:
    void SetUp() override {
        HeroesFixture::SetUp();
        AddHero("Ember", HeroSpec{.Stars = 7, .Power = 300});
        AddHero("Tide", HeroSpec{.Stars = 3, .Power = 200});
        AddHero("Fern", HeroSpec{.Power = 100});
        // The largest power of the four, so a locked hero that slipped into a power sum or a team
        // would show at once.
        AddHero("Moss", HeroSpec{.Power = 900, .Unlocked = false});
        Sources.Characters = LoadHeroes();
        Sources.Teams = TeamsClient;
        // Fixed readings replace the device's own, so fps and memory_info can be compared exactly.
        Sources.CurrentFps = [] { return 30; };
        Sources.SystemMemorySize = [] { return std::int64_t{7945}; };
        Profiles->Model()->SetPlayerProfile(Player);
        // Sources holds its own pointer, so a test that replaces Profiles has to assign it again.
        Sources.Profiles = Profiles;
    }

    void LoadWallet(const std::vector<std::pair<std::string, std::int64_t>>& balances) {
        auto blueprints = std::make_shared<ListRepository<Resource, std::string>>();
        auto records = std::make_shared<FixedPlayerResourcesClient>();
        for (const auto& [id, amount] : balances) {
            blueprints->Add(MakeResource(id));
            PlayerResource record;
            record.ResourceId = id;
            record.Amount = amount;
            records->Records.push_back(record);
        }
        Sources.Resources = std::make_shared<ResourceService>(blueprints, records, nullptr);
        auto load = Sources.Resources->CacheAllAsync();
        Pump(load);
        load.Get();
    }

    AnalyticsParameters Snapshot() const {
        return EventPropertiesConverter().Convert(PlayerProfileEventFactory(Sources).Create());
    }

    PlayerProfileSources Sources;
    std::shared_ptr<PlayerProfileService> Profiles =
        std::make_shared<PlayerProfileService>(std::make_shared<PlayerProfileClient>(nullptr));
};

}  // namespace PlayerProfileEventFactoryTestFile

using namespace PlayerProfileEventFactoryTestFile;

TEST_F(PlayerProfileEventFactoryTest, TheSnapshotHoldsThePlayerHeroesWalletTeamAndDevice) {
    LoadWallet({{"energy_campaign", 40}, {"currency_hard", 7}, {"currency_soft", 1500}, {"PlayerExperience", 250}});
    TeamsClient->Teams = {Team({"Tide"}, "first"), Team({"Ember", "Fern"}, "second")};

    auto snapshot = Snapshot();
    // Comparing the whole vector also fixes the order of the keys.
    EXPECT_EQ(snapshot.Keys(), (std::vector<std::string>{"hero_at_max_rank", "player_level", "total_hero",
                                                         "total_collective_power", "energy", "hc", "sc", "xp",
                                                         "player_id", "strongest_team", "memory_info", "fps"}));
    // Power is 300 + 200 + 100 = 600, without the 900 of locked Moss, though Moss does count among
    // the 4 heroes. Ember alone has the seven stars of the top rank. The second team wins with 300
    // + 100 = 400 against 200.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"hero_at_max_rank", "1"},
        {"player_level", "3"},
        {"total_hero", "4"},
        {"total_collective_power", "600"},
        {"energy", "40"},
        {"hc", "7"},
        {"sc", "1500"},
        {"xp", "250"},
        {"player_id", Player.Id.ToString()},
        {"strongest_team", "Ember,Fern"},
        {"memory_info", "7945"},
        {"fps", "30"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(ToText(*snapshot.Find(key)), value) << key;
    }
}

TEST_F(PlayerProfileEventFactoryTest, TheStrongestTeamHasTheMostPowerAndOnATieTheLaterOneWins) {
    struct Case {
        const char* Name;
        std::vector<PlayerTeam> Teams;
        std::optional<std::string> Strongest;
    };
    // In the tie Ember's 300 meets the 200 + 100 of Tide and Fern, so an equal sum has to beat an
    // earlier one. Moss's 900 counts for nothing and its name is left out, like that of the
    // unknown hero.
    const std::vector<Case> cases{
        {"the strongest first", {Team({"Ember"}, "a"), Team({"Tide"}, "b")}, "Ember"},
        {"the strongest last", {Team({"Tide"}, "a"), Team({"Ember"}, "b")}, "Ember"},
        {"a tie", {Team({"Ember"}, "a"), Team({"Tide", "Fern"}, "b")}, "Tide,Fern"},
        {"a locked hero and an unknown one add nothing", {Team({"Tide", "Moss", "Nobody"}, "a")}, "Tide"},
        {"no team", {}, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(StrongestTeamNames(test.Teams, *Sources.Characters), test.Strongest);
    }
}

TEST_F(PlayerProfileEventFactoryTest, WhatThePlayerLacksIsZeroOrAbsentAndNothingIsCreatedForIt) {
    // Energy is missing from this wallet on purpose: it must read as 0 without a model being
    // created, which the count taken below would reveal.
    LoadWallet({{"currency_soft", 5}});
    Profiles = std::make_shared<PlayerProfileService>(std::make_shared<PlayerProfileClient>(nullptr));
    Sources.Profiles = Profiles;
    const auto models = Sources.Resources->Count();

    auto snapshot = Snapshot();
    EXPECT_EQ(ToText(*snapshot.Find("player_level")), "0");
    EXPECT_FALSE(snapshot.Contains("player_id"));
    EXPECT_FALSE(snapshot.Contains("strongest_team")) << "the backend lists no team";
    EXPECT_EQ(ToText(*snapshot.Find("energy")), "0");
    EXPECT_EQ(ToText(*snapshot.Find("sc")), "5");
    EXPECT_EQ(Sources.Resources->Count(), models) << "reading the wallet builds no models";

    // The client now lists a team, but the empty sources don't point to that client, so
    // strongest_team stays out. Ten is the full twelve keys less player_id and strongest_team.
    TeamsClient->Teams = {Team({"Ember"})};
    auto empty = EventPropertiesConverter().Convert(PlayerProfileEventFactory(PlayerProfileSources{}).Create());
    EXPECT_EQ(empty.Size(), 10U) << "with no services, every number is 0 and the texts are absent";
}

}  // namespace Zentor::Tidereach::Game
