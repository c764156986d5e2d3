// A player over loopback: signs in, fights a signed battle, spends on every kind of progression and shop, and finds it
// all again after the gateway restarts; a second player can reach none of it.
#include "standins/gateway/GatewayWorld.h"

#include <gtest/gtest.h>

#include <thread>

namespace Zentor::Tidereach::Gateway::Testing {
namespace GatewayTest {

std::string Text(const boost::json::value& value, const char* member) {
    return std::string(value.at(member).as_string());
}

class GatewayTest : public ::testing::Test {
protected:
    void Start() {
        Server = std::make_unique<Gateway>(World.Options());
        Port = Server->Listen(0);
    }
    void Restart() {
        Server.reset();
        Start();
    }

    GatewayWorld World;
    std::unique_ptr<Gateway> Server;
    int Port = 0;
};

TEST_F(GatewayTest, APlayerPlaysEverythingAndFindsItAfterARestart) {
    Start();
    Player player(Port, "device-one");
    auto team = player.Ok(player.Get("player/teams")).as_array().at(0);
    auto teamId = Text(team, "Id");
    auto heroId = std::string(team.at("CombatantIds").as_array().at(0).as_string());
    EXPECT_EQ(player.Balance("energy"), 3);

    auto started = player.Ok(player.Post("combat/start", R"({"DungeonId":"d1","PlayerTeamId":")" + teamId + R"("})"));
    ASSERT_TRUE(started.as_object().contains("Seed"));
    auto heroes = player.Ok(player.Get("player/teams/" + teamId + "/combatants"));
    auto log = PlayBattle(World, started, heroes);
    auto loot = player.Ok(player.Post("combat/resolve", log));
    EXPECT_FALSE(loot.at("AffectedResources").as_array().empty());
    EXPECT_EQ(player.Balance("energy"), 2) << "the entry cost is paid once";
    EXPECT_EQ(player.Balance("currency_soft"), 1100);
    EXPECT_EQ(player.Ok(player.Post("combat/resolve", log)), loot) << "a second resolve answers the same, unpaid";
    EXPECT_EQ(player.Balance("currency_soft"), 1100);
    auto finished = player.Ok(player.Get("dungeons/finished")).as_array();
    ASSERT_EQ(finished.size(), 1U);
    EXPECT_EQ(finished[0].at("Rating").as_int64(), 3);

    player.Ok(player.Post("dungeons/d1/resolve"));
    EXPECT_EQ(player.Balance("currency_soft"), 1200) << "quick loot of a dungeon finished with full rating";
    player.Ok(player.Get("player/combatants/" + heroId + "/levelup"));
    player.Ok(player.Get("player/combatants/" + heroId + "/starup"));
    player.Ok(player.Get("player/combatants/" + heroId + "/ascend"));
    auto upgraded = player.Ok(
        player.Get("player/combatants/" + heroId + "/abilities/" + WorldIds::Strike().ToString() + "/upgrade"));
    EXPECT_FALSE(upgraded.at("AffectedResources").as_array().empty());
    auto profile = player.Ok(player.Get("player/profile/levelup")).at("Profile");
    EXPECT_EQ(profile.at("Level").as_int64(), 2);

    auto stock = player.Ok(player.Get("player/merchant/m1"));
    auto offer = Text(stock.at("Items").as_array().at(0), "Id");
    player.Ok(player.Get("player/merchant/m1/purchase/" + offer));
    EXPECT_EQ(player.Get("player/merchant/m1/purchase/" + offer).Status, 400) << "an offer sells once";
    player.Ok(player.Get("player/merchant/m1/refresh"));
    player.Ok(player.Get("gachas/g1/purchase"));
    EXPECT_EQ(player.Balance("token_b"), 10);
    player.Ok(player.Get("characters/" + WorldIds::HeroB().ToString() + "/unlock"));
    auto exchanged = player.Ok(player.Get("purchase/energy/using/currency_hard"));
    EXPECT_EQ(exchanged.at("PurchaseCount").as_int64(), 1);
    player.Ok(player.Post("player/profile/name", R"("Tide Walker")"));

    auto balancesBefore = player.Ok(player.Get("player/resources"));
    auto heroesBefore = player.Ok(player.Get("player/combatants"));
    Restart();
    Player again(Port, "device-one");
    EXPECT_EQ(again.Ok(again.Get("player/resources")), balancesBefore);
    EXPECT_EQ(again.Ok(again.Get("player/combatants")), heroesBefore);
    EXPECT_EQ(again.Ok(again.Get("player/combatants")).as_array().size(), 2U);
    EXPECT_EQ(Text(again.Ok(again.Get("player/profile")), "Name"), "Tide Walker");
    EXPECT_EQ(again.Ok(again.Get("purchase/energy/using/currency_hard/count")).at("PurchaseCount").as_int64(), 1);
    EXPECT_EQ(again.Ok(again.Get("dungeons/finished")).as_array().size(), 1U);
}

TEST_F(GatewayTest, ALostOrForgedLogIsRefusedAndTheSignatureStaysUsable) {
    Start();
    Player player(Port, "device-two");
    auto teamId = Text(player.Ok(player.Get("player/teams")).as_array().at(0), "Id");
    auto started = player.Ok(player.Post("combat/start", R"({"DungeonId":"d1","PlayerTeamId":")" + teamId + R"("})"));
    auto signature = Text(started, "Signature");
    auto refused = player.Post("combat/resolve", R"({"Actions":[],"Signature":")" + signature + R"("})");
    EXPECT_EQ(refused.Status, 403);
    EXPECT_EQ(player.Balance("energy"), 3) << "nothing is paid for a refused log";
    auto heroes = player.Ok(player.Get("player/teams/" + teamId + "/combatants"));
    player.Ok(player.Post("combat/resolve", PlayBattle(World, started, heroes)));
    EXPECT_EQ(player.Post("combat/resolve", R"({"Actions":[],"Signature":"forged"})").Status, 404);
}

TEST_F(GatewayTest, OnePlayerCannotReachAnothersHeroesTeamsOrBattles) {
    Start();
    Player owner(Port, "device-owner");
    Player intruder(Port, "device-intruder");
    auto team = owner.Ok(owner.Get("player/teams")).as_array().at(0);
    auto teamId = Text(team, "Id");
    auto heroId = std::string(team.at("CombatantIds").as_array().at(0).as_string());
    auto started = owner.Ok(owner.Post("combat/start", R"({"DungeonId":"d1","PlayerTeamId":")" + teamId + R"("})"));
    auto heroes = owner.Ok(owner.Get("player/teams/" + teamId + "/combatants"));
    auto log = PlayBattle(World, started, heroes);

    for (const auto& path : {"player/teams/" + teamId, "player/teams/" + teamId + "/combatants",
                             "player/combatants/" + heroId + "/levelup", "player/combatants/" + heroId + "/starup"}) {
        auto answer = intruder.Get(path);
        EXPECT_TRUE(answer.Status == 403 || answer.Status == 404) << path << " gave " << answer.Status;
    }
    EXPECT_EQ(intruder.Post("player/teams/" + teamId + "/leader/" + heroId).Status, 403);
    EXPECT_EQ(intruder.Post("combat/start", R"({"DungeonId":"d1","PlayerTeamId":")" + teamId + R"("})").Status, 403);
    EXPECT_EQ(intruder.Post("combat/resolve", log).Status, 404);
    owner.Ok(owner.Post("combat/resolve", log));
    EXPECT_EQ(intruder.Ok(intruder.Get("dungeons/finished")).as_array().size(), 0U);
    EXPECT_EQ(owner.Ok(owner.Get("player/teams/" + teamId)).at("Id"), team.at("Id"));
}

TEST_F(GatewayTest, ConcurrentPurchasesNeverOverdraw) {
    Start();
    Player player(Port, "device-rich");
    // 100 hard currency buys ten pulls at 10 each; twenty pulls race for them.
    std::vector<std::thread> buyers;
    std::atomic<int> bought = 0;
    for (int index = 0; index < 4; ++index) {
        buyers.emplace_back([&] {
            Player buyer(Port, "device-rich");
            for (int pull = 0; pull < 5; ++pull) {
                bought += buyer.Get("gachas/g1/purchase").Status == 200 ? 1 : 0;
            }
        });
    }
    for (auto& buyer : buyers) {
        buyer.join();
    }
    EXPECT_EQ(bought.load(), 10);
    EXPECT_EQ(player.Balance("currency_hard"), 0);
    EXPECT_EQ(player.Balance("token_b"), 100);
}

TEST_F(GatewayTest, JunkGivesAClientErrorAndChangesNothing) {
    Start();
    Player player(Port, "device-junk");
    auto balances = player.Ok(player.Get("player/resources"));
    struct Junk {
        std::string Method;
        std::string Path;
        std::string Body;
        int Status;
    };
    const std::vector<Junk> cases = {
        {"POST", "combat/start", "", 400},
        {"POST", "combat/start", "{", 400},
        {"POST", "combat/start", "[1,2,3]", 400},
        {"POST", "combat/start", R"({"DungeonId":"d1","PlayerTeamId":"not-a-guid"})", 400},
        {"POST", "combat/start", R"({"DungeonId":"nowhere","PlayerTeamId":"00000000-0000-0000-0000-000000000001"})",
         404},
        {"POST", "combat/resolve", R"({"Actions":"many","Signature":1})", 400},
        {"POST", "player/teams/00000000-0000-0000-0000-000000000001/combatants", R"({"a":1})", 400},
        {"POST", "player/profile/name", R"("x")", 400},
        {"POST", "player/profile/name", R"("Robert'); DROP TABLE records;--")", 400},
        {"POST", "auth", R"({"DeviceAccountId":""})", 400},
        {"GET", "player/combatants/not-a-guid/levelup", "", 404},
        {"GET", "player/combatants/00000000-0000-0000-0000-000000000009/levelup", "", 404},
        {"GET", "player/merchant/nobody", "", 404},
        {"GET", "player/merchant/m1/purchase/00000000-0000-0000-0000-000000000009", "", 400},
        {"GET", "gachas/none/purchase", "", 404},
        {"GET", "purchase/energy/using/player_xp", "", 400},
        {"GET", "characters?ids=zz", "", 400},
        {"GET", "dungeons?createdAfter=yesterday", "", 400},
        {"GET", "nothing/here", "", 404},
        {"PUT", "player/profile", "", 405},
    };
    for (const auto& junk : cases) {
        auto answer = player.Send(junk.Method, junk.Path, junk.Body);
        EXPECT_EQ(answer.Status, junk.Status) << junk.Method << " " << junk.Path << " " << junk.Body;
        if (answer.Status >= 400 && answer.Body.is_object()) {
            EXPECT_TRUE(answer.Body.as_object().contains("Exception")) << junk.Path;
        }
    }
    EXPECT_EQ(player.Post("combat/start", std::string(2 << 20, 'x')).Status, 413);
    EXPECT_EQ(player.Ok(player.Get("player/resources")), balances);
}

TEST_F(GatewayTest, SignInIsNeededAndSurvivesARestart) {
    Start();
    httplib::Client anonymous("127.0.0.1", Port);
    EXPECT_EQ(anonymous.Get("/")->status, 200);
    EXPECT_EQ(anonymous.Get("/health")->status, 200);
    EXPECT_EQ(anonymous.Get("/player/resources")->status, 401);
    EXPECT_EQ(anonymous.Get("/player/resources", {{"Authorization", "Bearer nonsense"}})->status, 401);
    Player player(Port, "device-keep");
    const std::string& bearer = player.Bearer();
    Restart();
    Player kept(Port, "device-keep");
    kept.UseBearer(bearer);
    EXPECT_EQ(kept.Get("player/profile").Status, 200) << "a bearer survives a restart";
}

TEST_F(GatewayTest, BlueprintsAreServedByIdListAndChangeTime) {
    Start();
    Player player(Port, "device-design");
    EXPECT_EQ(Text(player.Ok(player.Get("dungeons/d1")), "Name"), "Drowned Steps");
    auto heroes =
        player.Ok(player.Get("characters?ids=" + WorldIds::HeroA().ToString() + "," + WorldIds::Enemy().ToString()));
    EXPECT_EQ(heroes.as_array().size(), 2U);
    EXPECT_EQ(player.Ok(player.Get("configs?createdAfter=0001-01-01+00%3a00%3a00Z")).as_array().size(), 12U);
    EXPECT_EQ(player.Ok(player.Get("configs?createdAfter=9999-01-01+00%3a00%3a00Z")).as_array().size(), 0U);
    EXPECT_EQ(player.Get("campaigns/requirements").Status, 200);
    EXPECT_EQ(player.Get("dungeons/none").Status, 404);
}

}  // namespace GatewayTest
}  // namespace Zentor::Tidereach::Gateway::Testing
