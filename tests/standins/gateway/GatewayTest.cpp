// A player over loopback: signs in, fights a signed battle, spends on every kind of progression and shop, and finds it
// all again after the gateway restarts; a second player can reach none of it.
#include "standins/gateway/GatewayWorld.h"

#include "domain/resources/PlayerResource.h"
#include "foundation/json/Json.h"
#include "foundation/time/Clock.h"
#include "standins/gateway/rules/Blueprints.h"

#include <gtest/gtest.h>

#include <thread>

namespace Zentor::Tidereach::Gateway::Testing {
namespace GatewayTest {

std::string Text(const boost::json::value& value, const char* member) {
    return std::string(value.at(member).as_string());
}

/// A reply that moved the wallet must name the balances it changed: the game applies them as they come.
void ExpectPaid(const boost::json::value& reply, const std::string& what) {
    // if_contains gives null for a missing member, so a reply without the list, or with an empty
    // one, fails the expectation instead of throwing.
    const auto* changed = reply.is_object() ? reply.as_object().if_contains("AffectedResources") : nullptr;
    EXPECT_TRUE(changed != nullptr && changed->is_array() && !changed->as_array().empty()) << what;
}

/// The process's clock, moved by hand for as long as this lives.
class ClockAtHand {
public:
    // Installing replaces the clock of the whole process, so the gateway, which runs in this
    // process, sees the moved time too. Make this object before Start(), so that times taken
    // during the start come from it as well.
    ClockAtHand() { Commons::Clock::Install(_clock); }
    // A null clock ends the override; left installed, the hand-moved time would leak into later
    // tests of the same process.
    ~ClockAtHand() { Commons::Clock::Install(nullptr); }
    ClockAtHand(const ClockAtHand&) = delete;
    ClockAtHand& operator=(const ClockAtHand&) = delete;

    void AdvanceMinutes(int minutes) { _clock->Advance(Commons::TimeSpan::FromMinutes(minutes).Ticks()); }
    void AdvanceTicks(std::int64_t ticks) { _clock->Advance(ticks); }
    Commons::DateTime Now() const { return Commons::DateTime(_clock->UtcTicks()); }

private:
    // Shared with the installed clock, so an advance made here is what Commons::Clock reports. It
    // begins at noon on 1 January 2030.
    std::shared_ptr<Commons::VirtualClock> _clock =
        std::make_shared<Commons::VirtualClock>(Commons::DateTime(2030, 1, 1, 12, 0, 0).Ticks());
};

// Each test gets a fresh world and, after Start(), a gateway on a real loopback port in the same
// process. Members are destroyed in reverse order, so the gateway goes before the world removes
// the folders under it.
class GatewayTest : public ::testing::Test {
protected:
    void Start() {
        Server = std::make_unique<Gateway>(World.Options());
        // Port 0 lets the system pick a free port, so the number is known only after this call and
        // may differ after a restart.
        Port = Server->Listen(0);
    }
    void Restart() {
        // The old gateway must be gone before the new one opens the same store; assigning over it
        // in Start() would build the new one first. Players made before this call hold the old
        // port, so tests make new ones afterwards.
        Server.reset();
        Start();
    }

    GatewayWorld World;
    std::unique_ptr<Gateway> Server;
    int Port = 0;
};

// One long run whose steps feed each other: quick loot relies on the battle having been won with
// rating 3, and the gacha pull earns the token_b that the unlock spends. The expected balances
// follow from the amounts GatewayWorld writes, so a change there shows up here.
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
    // The battle is played on this side, from the signed context and the heroes just fetched,
    // before a level-up changes them. The log carries the signature back to the gateway.
    auto log = PlayBattle(World, started, heroes);
    auto loot = player.Ok(player.Post("combat/resolve", log));
    EXPECT_FALSE(loot.at("AffectedResources").as_array().empty());
    EXPECT_EQ(player.Balance("energy"), 2) << "the entry cost is paid once";
    // The wallet starts with 1000 and the dungeon pays 100.
    EXPECT_EQ(player.Balance("currency_soft"), 1100);
    EXPECT_EQ(player.Ok(player.Post("combat/resolve", log)), loot) << "a second resolve answers the same, unpaid";
    EXPECT_EQ(player.Balance("currency_soft"), 1100);
    auto finished = player.Ok(player.Get("dungeons/finished")).as_array();
    ASSERT_EQ(finished.size(), 1U);
    EXPECT_EQ(finished[0].at("Rating").as_int64(), 3);

    ExpectPaid(player.Ok(player.Post("dungeons/d1/resolve")), "quick loot");
    EXPECT_EQ(player.Balance("currency_soft"), 1200) << "quick loot of a dungeon finished with full rating";
    // These GET routes change the hero and cost resources; the starting wallet has to cover one
    // step of each.
    for (const char* step : {"levelup", "starup", "ascend"}) {
        ExpectPaid(player.Ok(player.Get("player/combatants/" + heroId + "/" + step)), step);
    }
    auto upgraded = player.Ok(
        player.Get("player/combatants/" + heroId + "/abilities/" + WorldIds::Strike().ToString() + "/upgrade"));
    EXPECT_FALSE(upgraded.at("AffectedResources").as_array().empty());
    auto leveled = player.Ok(player.Get("player/profile/levelup"));
    ExpectPaid(leveled, "player level-up");
    EXPECT_EQ(leveled.at("Profile").at("Level").as_int64(), 2);

    auto stock = player.Ok(player.Get("player/merchant/m1"));
    // The offer's id changes from one stock to the next, so it is read from the reply instead of
    // being fixed in the world. It has to be read before the refresh further down.
    auto offer = Text(stock.at("Items").as_array().at(0), "Id");
    ExpectPaid(player.Ok(player.Get("player/merchant/m1/purchase/" + offer)), "merchant purchase");
    EXPECT_EQ(player.Get("player/merchant/m1/purchase/" + offer).Status, 400) << "an offer sells once";
    ExpectPaid(player.Ok(player.Get("player/merchant/m1/refresh")), "merchant refresh");
    ExpectPaid(player.Ok(player.Get("gachas/g1/purchase")), "gacha pull");
    // A new player has no token_b. One pull drops exactly 10, which is what HeroB's unlock needs
    // on the next line, so these two steps cannot be swapped.
    EXPECT_EQ(player.Balance("token_b"), 10);
    ExpectPaid(player.Ok(player.Get("characters/" + WorldIds::HeroB().ToString() + "/unlock")), "unlock");
    auto exchanged = player.Ok(player.Get("purchase/energy/using/currency_hard"));
    ExpectPaid(exchanged, "exchange");
    EXPECT_EQ(exchanged.at("PurchaseCount").as_int64(), 1);
    // The body is a bare JSON string, so the quotes are part of it.
    player.Ok(player.Post("player/profile/name", R"("Tide Walker")"));

    // Taken after the last change, so the comparison past the restart covers the whole run.
    auto balancesBefore = player.Ok(player.Get("player/resources"));
    auto heroesBefore = player.Ok(player.Get("player/combatants"));
    Restart();
    // The same device id must lead back to the same player. A new Player object is needed because
    // the port may have changed.
    Player again(Port, "device-one");
    EXPECT_EQ(again.Ok(again.Get("player/resources")), balancesBefore);
    EXPECT_EQ(again.Ok(again.Get("player/combatants")), heroesBefore);
    // HeroA from the starting team and HeroB from the unlock.
    EXPECT_EQ(again.Ok(again.Get("player/combatants")).as_array().size(), 2U);
    EXPECT_EQ(Text(again.Ok(again.Get("player/profile")), "Name"), "Tide Walker");
    EXPECT_EQ(again.Ok(again.Get("purchase/energy/using/currency_hard/count")).at("PurchaseCount").as_int64(), 1);
    EXPECT_EQ(again.Ok(again.Get("dungeons/finished")).as_array().size(), 1U);
}

// A refused log must not use up the battle: the same signature comes first with no actions and
// then with a real log, and the second must pass. A known signature with wrong actions gives 403,
// an unknown signature 404.
TEST_F(GatewayTest, ALostOrForgedLogIsRefusedAndTheSignatureStaysUsable) {
    Start();
    Player player(Port, "device-two");
    auto teamId = Text(player.Ok(player.Get("player/teams")).as_array().at(0), "Id");
    auto started = player.Ok(player.Post("combat/start", R"({"DungeonId":"d1","PlayerTeamId":")" + teamId + R"("})"));
    auto signature = Text(started, "Signature");
    auto refused = player.Post("combat/resolve", R"({"Actions":[],"Signature":")" + signature + R"("})");
    EXPECT_EQ(refused.Status, 403);
    // Starting the battle has not charged the entry cost either; it is taken when a result is
    // accepted.
    EXPECT_EQ(player.Balance("energy"), 3) << "nothing is paid for a refused log";
    auto heroes = player.Ok(player.Get("player/teams/" + teamId + "/combatants"));
    player.Ok(player.Post("combat/resolve", PlayBattle(World, started, heroes)));
    EXPECT_EQ(player.Post("combat/resolve", R"({"Actions":[],"Signature":"forged"})").Status, 404);
}

// Both players are properly signed in, so this is about ownership and not about sign-in. The
// intruder uses real ids and even a correct log of the owner's battle.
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
    // The intruder's try with this very log must have left the battle open, or the owner's resolve
    // would fail here. The finished dungeon then counts for the owner and not for the intruder.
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
            // The threads sign in with the same device id over connections of their own, so four
            // clients spend from one wallet. The player already exists by then, so the race is
            // about purchases and not about creating the player.
            Player buyer(Port, "device-rich");
            for (int pull = 0; pull < 5; ++pull) {
                bought += buyer.Get("gachas/g1/purchase").Status == 200 ? 1 : 0;
            }
        });
    }
    for (auto& buyer : buyers) {
        buyer.join();
    }
    // Four threads of five pulls make 20 tries. 100 / 10 lets ten of them through, and each drops
    // 10 token_b, so the balances end at 0 and 100.
    EXPECT_EQ(bought.load(), 10);
    EXPECT_EQ(player.Balance("currency_hard"), 0);
    EXPECT_EQ(player.Balance("token_b"), 100);
}

TEST_F(GatewayTest, JunkGivesAClientErrorAndChangesNothing) {
    Start();
    Player player(Port, "device-junk");
    // Compared again at the end, where a refused request that still moved a balance would show.
    auto balances = player.Ok(player.Get("player/resources"));
    struct Junk {
        std::string Method;
        std::string Path;
        std::string Body;
        int Status;
    };
    // A malformed id gives 400 in a body or a query but 404 in a path. The purchase with player_xp
    // is refused because the world's one purchase table takes currency_hard.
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
        // The Exception member is demanded of a refusal whose body is a JSON object; a plain text
        // body is let through.
        if (answer.Status >= 400 && answer.Body.is_object()) {
            EXPECT_TRUE(answer.Body.as_object().contains("Exception")) << junk.Path;
        }
    }
    // 2 << 20 is 2097152 bytes of text that is not JSON either; the answer must be 413 for its
    // size, not the 400 that short junk gets.
    EXPECT_EQ(player.Post("combat/start", std::string(2 << 20, 'x')).Status, 413);
    EXPECT_EQ(player.Ok(player.Get("player/resources")), balances);
}

TEST_F(GatewayTest, SignInIsNeededAndSurvivesARestart) {
    Start();
    // A bare client, because a Player signs in as soon as it is made.
    httplib::Client anonymous("127.0.0.1", Port);
    EXPECT_EQ(anonymous.Get("/")->status, 200);
    EXPECT_EQ(anonymous.Get("/health")->status, 200);
    EXPECT_EQ(anonymous.Get("/player/resources")->status, 401);
    EXPECT_EQ(anonymous.Get("/player/resources", {{"Authorization", "Bearer nonsense"}})->status, 401);
    Player player(Port, "device-keep");
    const std::string& bearer = player.Bearer();
    Restart();
    Player kept(Port, "device-keep");
    // Making this player signed it in again, so the earlier bearer is put in place of the new one.
    // The read then shows that the old bearer works with the new gateway.
    kept.UseBearer(bearer);
    EXPECT_EQ(kept.Get("player/profile").Status, 200) << "a bearer survives a restart";
}

TEST_F(GatewayTest, BlueprintsAreServedByIdListAndChangeTime) {
    Start();
    Player player(Port, "device-design");
    EXPECT_EQ(Text(player.Ok(player.Get("dungeons/d1")), "Name"), "Drowned Steps");
    // Two of the world's three characters are asked for, so an ignored filter would return one too
    // many.
    auto heroes =
        player.Ok(player.Get("characters?ids=" + WorldIds::HeroA().ToString() + "," + WorldIds::Enemy().ToString()));
    EXPECT_EQ(heroes.as_array().size(), 2U);
    // The time is written already encoded, + for the space and %3a for the colon, because Player
    // sends paths untouched. Twelve is the number of configs WriteBalancing stores and must be
    // changed along with it. The filter for the year 9999 lies after their creation, so it finds
    // none.
    EXPECT_EQ(player.Ok(player.Get("configs?createdAfter=0001-01-01+00%3a00%3a00Z")).as_array().size(), 12U);
    EXPECT_EQ(player.Ok(player.Get("configs?createdAfter=9999-01-01+00%3a00%3a00Z")).as_array().size(), 0U);
    EXPECT_EQ(player.Get("campaigns/requirements").Status, 200);
    EXPECT_EQ(player.Get("dungeons/none").Status, 404);
}

TEST_F(GatewayTest, TheMerchantsStockHoldsUpToTheInstantOfItsRestock) {
    ClockAtHand clock;
    Start();
    Player player(Port, "device-shopper");
    // Each call fetches the stock anew. A restock shows as a different id on the first offer, even
    // though the loot table behind it has a single item to drop.
    auto offerOf = [&] { return Text(player.Ok(player.Get("player/merchant/m1")).at("Items").as_array().at(0), "Id"); };
    const auto first = offerOf();
    clock.AdvanceMinutes(60);  // the merchant restocks every hour
    EXPECT_EQ(offerOf(), first) << "served unchanged at the restock time itself";
    // The two checks pin the limit to one tick: at exactly 60 minutes the old stock still stands,
    // and one tick later it is replaced.
    clock.AdvanceTicks(1);
    EXPECT_NE(offerOf(), first) << "restocked just after it";
}

TEST_F(GatewayTest, EnergyRechargesWhenReadAndBeforeEveryCharge) {
    {
        // One energy every five minutes, up to 5 and the player's level.
        Blueprints design(World.BlueprintFolder());
        // Edited as a copy and written back before Start(), so the gateway starts with the changed
        // design. The block ends this Blueprints object before the gateway opens the same folder.
        Resource energy = *design.Resources->Get("energy");
        energy.RechargeRate = 5;
        energy.DefaultCap = 5;
        design.Resources->Update(energy);
    }
    ClockAtHand clock;
    Start();
    Player player(Port, "device-tired");
    auto teamId = Text(player.Ok(player.Get("player/teams")).as_array().at(0), "Id");
    const std::string start = R"({"DungeonId":"d1","PlayerTeamId":")" + teamId + R"("})";
    EXPECT_EQ(player.Balance("energy"), 3);
    // Twelve minutes hold two steps of five, so 3 becomes 5. The hour after that would add at
    // least twelve more, but the cap of 5 plus level 1 stops it at 6.
    clock.AdvanceMinutes(12);
    EXPECT_EQ(player.Balance("energy"), 5) << "two whole steps";
    clock.AdvanceMinutes(60);
    EXPECT_EQ(player.Balance("energy"), 6) << "never above the cap";

    // The record is taken from the gateway's own reply, so its other members stay as they were and
    // just the amount and the recharge time are replaced.
    PlayerResource empty;
    auto balances = player.Ok(player.Get("player/resources"));
    for (const auto& balance : balances.as_array()) {
        if (balance.at("ResourceId").as_string() == "energy") {
            empty = Commons::Json::FromValue<PlayerResource>(balance);
        }
    }
    empty.Amount = 0;
    // Without a fresh recharge time, minutes that have already passed could refill the emptied
    // balance at once.
    empty.LastRecharge = clock.Now();
    player.Ok(player.Send("PUT", "debug/player/resource", Commons::Json::Serialize(empty)));
    auto refused = player.Post("combat/start", start);
    EXPECT_EQ(refused.Status, 403) << "the entry cost is not affordable";
    EXPECT_EQ(Text(refused.Body, "Exception"), "NonSufficientResourcesException");
    // One step of five minutes gives the one energy that the dungeon costs.
    clock.AdvanceMinutes(5);
    auto started = player.Ok(player.Post("combat/start", start));
    auto heroes = player.Ok(player.Get("player/teams/" + teamId + "/combatants"));

    // Spent again behind the battle's back: only the recharge due by the time of the result pays for it.
    empty.LastRecharge = clock.Now();
    player.Ok(player.Send("PUT", "debug/player/resource", Commons::Json::Serialize(empty)));
    auto log = PlayBattle(World, started, heroes);
    // The log itself is right, as the same one passes five minutes later. The refusal is about the
    // missing energy, and it must leave the battle open.
    EXPECT_EQ(player.Post("combat/resolve", log).Status, 403);
    clock.AdvanceMinutes(5);
    auto loot = player.Ok(player.Post("combat/resolve", log));
    EXPECT_EQ(player.Balance("energy"), 0) << "one recharged energy, paid at once";
    // If the reply names energy, it must give the balance after both the recharge and the payment:
    // 0 + 1 - 1 = 0.
    for (const auto& balance : loot.at("AffectedResources").as_array()) {
        if (balance.at("ResourceId").as_string() == "energy") {
            EXPECT_EQ(balance.at("Amount").as_int64(), 0);
        }
    }
}

TEST_F(GatewayTest, AnIdWithReservedCharactersStaysOneSegment) {
    {
        Blueprints design(World.BlueprintFolder());
        // The new gachas are copies of g1 under other ids, so they cost and drop the same, and one
        // pull below gives 10 token_b.
        Gacha gacha = *design.Gachas->Get("g1");
        gacha.Id = "tide/deep +1";
        design.Gachas->Create(gacha);
        gacha.Id = "tide,shallow";
        design.Gachas->Create(gacha);
    }
    Start();
    Player player(Port, "device-escaped");
    // The game's client escapes a text id into its path segment.
    const std::string escaped = "tide%2Fdeep%20%2B1";
    EXPECT_EQ(Text(player.Ok(player.Get("gachas/" + escaped)), "Id"), "tide/deep +1");
    player.Ok(player.Get("gachas/" + escaped + "/purchase"));
    EXPECT_EQ(player.Balance("token_b"), 10);
    // Here the path splits into gachas, tide, deep +1 and purchase, one segment more than the
    // purchase route has.
    EXPECT_EQ(player.Get("gachas/tide/deep%20%2B1/purchase").Status, 404) << "an unescaped slash splits the id";
    // The list must be split at its bare commas before the ids are decoded. It has four entries,
    // and the empty one after g1 is skipped, which leaves three.
    auto listed = player.Ok(player.Get("gachas?ids=tide%2Cshallow,g1,," + escaped));
    ASSERT_EQ(listed.as_array().size(), 3U) << "an escaped comma stays inside its id";
    EXPECT_EQ(Text(listed.as_array().at(0), "Id"), "tide,shallow");
}

TEST_F(GatewayTest, ADeletedPlayerComesBackFresh) {
    Start();
    // Kept outside the block because the old battle is tried again by the new player at the end.
    std::string signature;
    {
        Player player(Port, "device-again");
        auto teamId = Text(player.Ok(player.Get("player/teams")).as_array().at(0), "Id");
        auto started =
            player.Ok(player.Post("combat/start", R"({"DungeonId":"d1","PlayerTeamId":")" + teamId + R"("})"));
        signature = Text(started, "Signature");
        // Leaves a purchase count of 1 and a smaller currency_hard balance, so anything left of
        // the old player would be noticed after the deletion.
        player.Ok(player.Get("purchase/energy/using/currency_hard"));
    }
    // The first start had no player to copy. This one does, so from here on there is a copy from
    // which the player could wrongly come back.
    Restart();
    const auto copy = std::filesystem::path(World.DataFolder()) / (std::string(Gateway::StoreFileName) + ".backup");
    ASSERT_TRUE(std::filesystem::exists(copy)) << "the start keeps a copy that holds the player";
    {
        Player player(Port, "device-again");
        player.Ok(player.Send("DELETE", "debug/player", {}));
        EXPECT_EQ(player.Get("player/profile").Status, 401);
    }

    // The emptied store is what the deletion meant, not damage to mend from the copy.
    Restart();
    // This start meets an emptied store beside a copy that still holds the player; the empty
    // message shows that it reported no recovery.
    EXPECT_EQ(Server->Recovery().Message, "") << Server->Recovery().Details;
    Player player(Port, "device-again");
    EXPECT_EQ(player.Ok(player.Get("purchase/energy/using/currency_hard/count")).at("PurchaseCount").as_int64(), 0)
        << "the day's purchases were the old player's";
    auto oldBattle = R"({"Actions":[],"Signature":")" + signature + R"("})";
    EXPECT_EQ(player.Post("combat/resolve", oldBattle).Status, 404) << "the old player's battle is gone";
    // The full starting amount, so the old player's spending is gone as well.
    EXPECT_EQ(player.Balance("currency_hard"), 100);
}

}  // namespace GatewayTest
}  // namespace Zentor::Tidereach::Gateway::Testing
