// Every typed operation of the gateway client against the development gateway over loopback, on the gateway tests'
// small world: sign-in, design data, a battle played with the client's own battle-state factory, and every player
// operation.
#include "backend/gateway/ApiGatewayClient.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "backend/authentication/AppEnvFactory.h"
#include "battle/ai/AiInputStrategy.h"
#include "battle/engine/CombatControllers.h"
#include "battle/engine/CombatManager.h"
#include "domain/merchants/Merchant.h"
#include "foundation/text/StringExtensions.h"
#include "standins/gateway/GatewayWorld.h"

namespace Zentor::Tidereach {
namespace DevelopmentGatewayTestFile {

using Gateway::Testing::GatewayWorld;
using Gateway::Testing::WorldIds;

// Starts a gateway inside the test process for each test and talks to it through real HTTP on a
// loopback port. The tests reach it through SignedInClient, so calls already carry a bearer.
class DevelopmentGatewayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Server = std::make_unique<Gateway::Gateway>(World.Options(true));
        // Port 0 lets the system choose a free port, so the number that comes back must be used to
        // build the client's address.
        Port = Server->Listen(0);
        // The client's blueprint files go into a folder of their own beneath the world's data
        // folder.
        Folder = std::filesystem::path(World.DataFolder()) / "client";
        std::filesystem::create_directories(Folder);
    }

    std::shared_ptr<ApiGatewayClient> SignedInClient(const std::string& deviceId) {
        Commons::HttpClientSettings settings;
        // The gateway's operations sit directly under the root, so the base address has no further
        // path.
        settings.BaseAddress = "http://127.0.0.1:" + std::to_string(Port) + "/";
        AppEnvSource source;
        source.DeviceAccountId = deviceId;
        auto client = std::make_shared<ApiGatewayClient>(
            std::make_shared<AppEnvFactory>(source), std::make_shared<Commons::JsonClient>(settings), Folder.string());
        // Waits for the sign-in to finish and throws if it failed, so a client that is returned is
        // ready for player operations.
        client->AuthAsync().Get();
        return client;
    }

    /// Plays the signed battle with the enemy AI's choices for the heroes too, through the client's own factory.
    static CombatResult Play(ApiGatewayClient& client, const CombatContext& signedContext) {
        CombatManager manager(client.CombatStateFactory);
        manager.Initialize(signedContext);
        AiInputStrategy ai;
        CombatResult result;
        // The signature ties the log to the battle that Start handed out; an unknown one is
        // refused, as the refusal test shows.
        result.Signature = signedContext.Signature;
        // Two limits, 1000 turns and 200 logged actions, end a battle that would never finish. A
        // log cut off there is returned as it stands.
        for (int turn = 0; turn < 1000 && result.Actions.size() < 200; ++turn) {
            const auto& state = *manager.State();
            // Checked before a turn begins, so no action is logged once either side has won.
            if (state.Players->AllDead() || state.Dungeon->IsCompleted()) {
                break;
            }
            manager.StartTurn();
            // StartTurn can leave no turn in process. Such a turn takes no action and adds nothing
            // to the log, but it still counts towards the 1000.
            if (manager.Controller().TurnInProcess()) {
                // The choice is made from the state as it is after StartTurn, and actions are
                // logged in the order they are executed.
                auto action = ai.Execute(*manager.State());
                manager.Execute(action);
                result.Actions.push_back(action);
            }
        }
        return result;
    }

    // Declared before Server so that it is destroyed after it; the gateway is built from this
    // world's options.
    GatewayWorld World;
    std::unique_ptr<Gateway::Gateway> Server;
    int Port = 0;
    std::filesystem::path Folder;
};

}  // namespace DevelopmentGatewayTestFile

using DevelopmentGatewayTestFile::DevelopmentGatewayTest;
using DevelopmentGatewayTestFile::WorldIds;

// Each repository downloads its data on its first read, so the Get and GetAll calls here are also
// what creates the files checked at the end.
TEST_F(DevelopmentGatewayTest, DesignDataSyncsIntoFilesAndConfigurationReadsFromIt) {
    auto client = SignedInClient("device-design");
    const auto& blueprints = *client->Blueprints;
    EXPECT_TRUE(blueprints.DungeonRepository->Get("d1"));
    EXPECT_TRUE(blueprints.CampaignRepository->Get("c1"));
    // Heroes and other characters come from one repository and are separated by the helpers, so
    // both calls share characters.json.
    EXPECT_EQ(GetAllHeroes(*blueprints.CharacterRepository).size(), 2U);
    EXPECT_EQ(GetAllNpcs(*blueprints.CharacterRepository).size(), 1U);
    EXPECT_TRUE(blueprints.AbilityRepository->Get(WorldIds::Strike()));
    EXPECT_TRUE(blueprints.GachaRepository->Get("g1"));
    EXPECT_TRUE(blueprints.MerchantRepository->Get("m1"));
    EXPECT_TRUE(blueprints.LootTableRepository->Get("loot_d1"));
    EXPECT_TRUE(blueprints.ResourceRepository->Get("xp_potion"));
    // The result is not examined; the call only has to finish without throwing.
    blueprints.EntryRequirementsRepository->GetAll();
    // The configuration handler reads the synced data as well, and this read accounts for
    // configs.json in the list below.
    EXPECT_EQ(client->ConfigHandler->Get<PlayerLevelingConfig>().GetLevel(2).XpRequired, 50);
    for (const char* file : {"dungeons.json", "characters.json", "configs.json", "merchants.json"}) {
        EXPECT_TRUE(std::filesystem::exists(Folder / file)) << file;
    }
}

// All steps use one player and build on each other, so their order matters. The battle comes
// before the finished-dungeon check, the second hero is unlocked before the team of two is formed,
// and the player is deleted last.
TEST_F(DevelopmentGatewayTest, ASignedBattleIsPlayedAndPaidAndEveryPlayerOperationAnswers) {
    auto client = SignedInClient("device-player");
    auto teams = client->PlayerTeamClient->Get();
    ASSERT_EQ(teams.size(), 1U);
    auto team = teams[0];
    EXPECT_EQ(client->PlayerTeamClient->Get(team.Id)->Id, team.Id);

    // Seed and signature are left empty in the request. The gateway returns the context with both
    // filled in, and Play needs that returned version.
    auto signedContext = client->CombatClient->Start(CombatContext{"d1", team.Id, std::nullopt, ""});
    ASSERT_TRUE(signedContext && signedContext->Seed && !signedContext->Signature.empty());
    // The played log has to win, because the gateway refuses one that does not. A difference
    // between the client's battle rules and the gateway's would therefore surface here.
    auto loot = client->CombatClient->Resolve(Play(*client, *signedContext));
    ASSERT_TRUE(loot && loot->AffectedResources);
    EXPECT_FALSE(loot->AffectedResources->empty());
    // The single entry comes from the battle just won.
    EXPECT_EQ(client->DungeonClient->GetAllFinished().size(), 1U);
    EXPECT_TRUE(client->DungeonClient->Resolve("d1"));

    auto heroId = team.CombatantIds.at(0);
    // The player starts with one hero, the same one that makes up the team. Unlock adds the second
    // further down.
    EXPECT_EQ(client->PlayerCombatantsClient->GetPlayerCombatants().size(), 1U);
    EXPECT_EQ(client->PlayerCombatantsClient->LevelUp(heroId)->Combatant.Level, 2);
    EXPECT_TRUE(client->PlayerCombatantsClient->StarUp(heroId));
    EXPECT_TRUE(client->PlayerCombatantsClient->Ascend(heroId));
    EXPECT_TRUE(client->PlayerCombatantsClient->UpgradeAbility(heroId, WorldIds::Strike()));

    EXPECT_TRUE(client->PlayerProfileClient->GetPlayerProfile());
    EXPECT_EQ(client->PlayerProfileClient->LevelUp()->Profile.Level, 2);
    EXPECT_EQ(client->PlayerProfileClient->SelectName("Tide Walker")->Name, "Tide Walker");
    EXPECT_THROW(client->PlayerProfileClient->SelectName("!"), Commons::ArgumentException);

    // The merchant is found through the currency it trades in, and the answer is its current
    // stock. The first item is bought next, so an empty stock has to stop the test.
    auto stock = client->PlayerMerchantClient->GetByResourceId("currency_soft");
    ASSERT_TRUE(stock && !stock->Items.empty());
    EXPECT_TRUE(client->PlayerMerchantClient->Purchase("m1", stock->Items[0].Id));
    EXPECT_TRUE(client->PlayerMerchantClient->Refresh("m1"));
    EXPECT_TRUE(client->GachaClient->Purchase("g1"));
    EXPECT_TRUE(client->PlayerCombatantsClient->Unlock(WorldIds::HeroB()));
    EXPECT_EQ(client->PurchaseClient->Purchase("currency_hard", "energy")->PurchaseCount, 1);
    // Reading the count must not raise it, so it is still 1 after the one purchase.
    EXPECT_EQ(client->PurchaseClient->GetCurrentCount("currency_hard", "energy")->PurchaseCount, 1);

    auto heroes = client->PlayerCombatantsClient->GetPlayerCombatants();
    ASSERT_EQ(heroes.size(), 2U);
    // The order of the returned heroes is not relied upon: the newcomer is whichever of the two is
    // not the original hero.
    auto newcomer = heroes[0].Id == heroId ? heroes[1].Id : heroes[0].Id;
    auto changed = client->PlayerTeamClient->SetCombatants(team.Id, {heroId, newcomer});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->CombatantIds.size(), 2U);
    // The leader is the first member. The team was set to the old hero followed by the newcomer,
    // so choosing the newcomer has to move it to position 0.
    EXPECT_EQ(client->PlayerTeamClient->SetLeader(team.Id, newcomer)->CombatantIds.at(0), newcomer);
    EXPECT_EQ(client->PlayerTeamClient->GetCombatants(team.Id).size(), 2U);
    auto balances = client->PlayerResourcesClient->GetPlayerResourcesAsync().Get();
    EXPECT_FALSE(balances.empty());

    // Shares the signed-in HTTP client, so the debug operations act on the same player.
    DebugClient debug(client->HttpClient);
    EXPECT_TRUE(debug.PlayDungeons({"d1"}));
    debug.DeletePlayer();
    EXPECT_THROW(client->PlayerProfileClient->GetPlayerProfile(), Commons::UnauthorizedAccessException)
        << "a deleted player's token no longer signs in";
}

TEST_F(DevelopmentGatewayTest, RefusalsArriveAsTheirOwnKinds) {
    auto client = SignedInClient("device-refusals");
    // The signature was never handed out by Start, so the result is refused before the question of
    // winning matters.
    EXPECT_THROW(client->CombatClient->Resolve(CombatResult{{}, "forged"}), Commons::InvalidOperationException);
    EXPECT_THROW(client->PlayerCombatantsClient->LevelUp(Commons::AsGuid("nobody's hero")),
                 Commons::InvalidOperationException);
    EXPECT_THROW(client->GachaClient->Purchase("no-such-gacha"), Commons::InvalidOperationException);
    auto team = client->PlayerTeamClient->Get().at(0);
    auto signedContext = client->CombatClient->Start(CombatContext{"d1", team.Id, std::nullopt, ""});
    // Here the signature is genuine and only the log is empty, which yields a different exception
    // from the forged signature above. Callers can tell the two cases apart by type.
    EXPECT_THROW(client->CombatClient->Resolve(CombatResult{{}, signedContext->Signature}), Commons::ForbiddenException)
        << "a log that does not win the battle is refused";
}

}  // namespace Zentor::Tidereach
