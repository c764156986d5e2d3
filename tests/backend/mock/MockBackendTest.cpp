/*
 * Drives the in-memory fake of the game backend through its clients and checks the answers that
 * battles, hero screens and config readers get. Growth and signatures kept inside a fake carry
 * from one call to the next within a test, so a level or signature checked late depends on the
 * calls above it. The last tests read the offline repositories and the team client directly, then
 * run a real CombatManager over the fake's state factory.
 */
#include "backend/mock/FakeApiGatewayClient.h"

#include <gtest/gtest.h>

#include "battle/ai/AiInputStrategy.h"
#include "battle/engine/CombatManager.h"
#include "battle/state/StateQueries.h"
#include "domain/combatants/PlayerCombatantFactory.h"
#include "domain/combatants/PlayerTeam.h"
#include "domain/merchants/Merchant.h"
#include "domain/progression/AbilityUpgradeHandler.h"
#include "domain/progression/AscensionHandler.h"
#include "domain/progression/ProgressionHandler.h"
#include "foundation/identity/GuidExtensions.h"
#include "foundation/json/Json.h"

namespace Zentor::Tidereach {
namespace MockBackendTestFile {

// A missing resource gives -1, so a test can tell it from a balance of 0; with duplicate ids the
// first entry wins.
std::int64_t Amount(const std::vector<PlayerResource>& balances, const std::string& resourceId) {
    for (const auto& balance : balances) {
        if (balance.ResourceId == resourceId) {
            return balance.Amount;
        }
    }
    return -1;
}

}  // namespace MockBackendTestFile

using MockBackendTestFile::Amount;

TEST(MockBackendTest, ABattleIsPaidOnlyWithTheLastSignatureAndAlwaysCarriesAListOfBalances) {
    FakeApiGatewayClient mock("debug");
    auto first = mock.CombatClient->Start(CombatContext{"dungeon1", MockIds::Team(), std::nullopt, ""});
    ASSERT_TRUE(first && first->Seed);
    auto loot = mock.CombatClient->Resolve(CombatResult{{}, first->Signature});
    ASSERT_TRUE(loot && loot->Rewards && loot->AffectedResources);
    EXPECT_EQ(*loot->Rewards,
              (std::vector<ResourceQuantity>{
                  {"SoftCurrency", 300}, {"HardCurrency", 5}, {"PlayerExperience", 123}, {MockIds::NpcToken(), 5}}));
    EXPECT_TRUE(loot->AffectedResources->empty());
    // The empty list has to survive serialisation as [], since a dropped field or a null would
    // read differently from a list with no changes.
    EXPECT_NE(Commons::Json::Serialize(*loot).find(R"("AffectedResources":[])"), std::string::npos);

    auto second = mock.CombatClient->Start(CombatContext{"dungeon1", MockIds::Team(), std::nullopt, ""});
    EXPECT_NE(second->Signature, first->Signature);
    // Starting the second battle replaced the signature, so the one that was accepted a moment ago
    // is now refused.
    EXPECT_THROW(mock.CombatClient->Resolve(CombatResult{{}, first->Signature}), Commons::ForbiddenException);
    auto quick = mock.DungeonClient->Resolve("dungeon3");
    ASSERT_TRUE(quick->AffectedResources);
    EXPECT_EQ(mock.AuthAsync().Get(), "");
}

TEST(MockBackendTest, HeroesGrowByFixedStepsWhileBalancesNeverChange) {
    FakeApiGatewayClient mock("debug");
    auto heroId = MockIds::Hero(2);
    mock.PlayerCombatantsClient->LevelUp(heroId);
    // The two calls build on each other: level 1 goes to 3, power gains 2 x 200 over 2385 and
    // health 2 x 100 over 900.
    auto twice = mock.PlayerCombatantsClient->LevelUp(heroId)->Combatant;
    EXPECT_EQ(twice.Level, 3);
    EXPECT_EQ(twice.Power, Commons::FixedPoint(2385 + 400));
    EXPECT_EQ(twice.Stats.Health, Commons::FixedPoint(900 + 200));
    auto starred = mock.PlayerCombatantsClient->StarUp(heroId)->Combatant;
    EXPECT_EQ(starred.Stars, 2);
    EXPECT_EQ(starred.Level, 3);
    // An unknown hero and an unsupported operation fail differently: the first is a missing key,
    // while Ascend is refused even for a hero that exists.
    EXPECT_THROW(mock.PlayerCombatantsClient->LevelUp(Commons::Hash("nobody")), Commons::KeyNotFoundException);
    EXPECT_THROW(mock.PlayerCombatantsClient->Ascend(heroId), Commons::NotSupportedException);

    // Two different characters unlock to one and the same combatant, and the roster still counts
    // 4, so an unlock adds nothing to it.
    auto unlockedA = mock.PlayerCombatantsClient->Unlock(Commons::AsGuid("playerCharacter1"))->Combatant;
    auto unlockedB = mock.PlayerCombatantsClient->Unlock(Commons::AsGuid("npcCharacter2"))->Combatant;
    EXPECT_EQ(unlockedA.Id, unlockedB.Id);
    EXPECT_EQ(mock.PlayerCombatantsClient->GetPlayerCombatants().size(), 4U);

    // The amounts are read after two level-ups, a star-up and two unlocks, so a cost taken by one
    // of them would show here.
    auto balances = mock.PlayerResourcesClient->GetPlayerResourcesAsync().Get();
    EXPECT_EQ(balances.size(), 6U);
    EXPECT_EQ(Amount(balances, "CampaignEnergy"), 1000);
    EXPECT_EQ(Amount(balances, MockIds::HeroToken(1)), 50);
    EXPECT_EQ(Amount(mock.PlayerResourcesClient->GetPlayerResourcesAsync().Get(), "SoftCurrency"), 100);
}

TEST(MockBackendTest, TheProfileLevelsUpThroughItsTableAndOwnsTheTeam) {
    FakeApiGatewayClient mock("debug");
    auto profile = *mock.PlayerProfileClient->GetPlayerProfile();
    EXPECT_EQ(profile.Id, Commons::Hash("player1"));
    EXPECT_EQ(profile.DeviceId, "debug");
    EXPECT_EQ(profile.Level, 1);
    EXPECT_EQ(mock.PlayerTeamClient->Get(MockIds::Team())->PlayerId, profile.Id);
    for (const auto& hero : mock.PlayerCombatantsClient->GetPlayerCombatants()) {
        EXPECT_EQ(hero.PlayerId, profile.Id);
    }

    auto levelling = mock.ConfigHandler->Get<PlayerLevelingConfig>();
    auto result = *mock.PlayerProfileClient->LevelUp();
    EXPECT_EQ(result.Profile.Level, 2);
    EXPECT_EQ(result.Profile.Id, profile.Id);
    // The rewards are those of the level just reached, 2, and not of the level left behind.
    EXPECT_EQ(result.Rewards, levelling.GetLevel(2).Rewards);
    EXPECT_FALSE(result.Rewards.empty());
    // The level is fetched anew on each pass, and the loop ends only if LevelUp really raises it.
    // It stops at the top level so that the next call is the one past the table.
    while (mock.PlayerProfileClient->GetPlayerProfile()->Level < levelling.GetMaxLevel()) {
        mock.PlayerProfileClient->LevelUp();
    }
    EXPECT_THROW(mock.PlayerProfileClient->LevelUp(), Commons::InvalidOperationException);
}

TEST(MockBackendTest, TheBalancingRecordsHaveRowsForEveryHeroAndTheShopsAreEmpty) {
    FakeApiGatewayClient mock("debug");
    const auto& config = *mock.ConfigHandler;
    EXPECT_FALSE(config.Get<LevelingConfig>().LevelingRequirements.empty());
    EXPECT_FALSE(config.Get<StarRatingConfig>().StarRatingRequirements.empty());
    EXPECT_FALSE(config.Get<AscensionConfig>().AscensionRequirements.empty());
    EXPECT_FALSE(config.Get<AbilityUpgradeConfig>().Requirements.empty());
    EXPECT_EQ(config.Get<PlayerTeamConfig>().DefaultCharacterIds.size(), 4U);
    auto purchases = config.Get<PurchaseConfig>();
    ASSERT_TRUE(purchases.PurchaseTables);
    EXPECT_TRUE(purchases.PurchaseTables->empty());
    EXPECT_TRUE(mock.Blueprints->GachaRepository->GetAll().empty());
    EXPECT_TRUE(mock.Blueprints->MerchantRepository->GetAll().empty());
    EXPECT_FALSE(mock.PlayerMerchantClient);
    EXPECT_FALSE(mock.GachaClient);
    EXPECT_FALSE(mock.PurchaseClient);

    // What the tutorial battle and the hero screens compute for each hero must find its rows.
    PlayerCombatantFactory factory(config);
    auto profileId = mock.PlayerProfileClient->GetPlayerProfile()->Id;
    for (const auto& character : GetAllHeroes(*mock.Blueprints->CharacterRepository)) {
        PlayerCombatant hero;
        ASSERT_NO_THROW(hero = factory.Create(profileId, *character)) << character->Name;
        EXPECT_GT(hero.Power, Commons::FixedPoint::Zero) << character->Name;
    }
}

TEST(MockBackendTest, TheOfflineDataAnswersAsItsRepositoriesSay) {
    FakeBlueprintClients data;
    // One id is asked for and three dungeons come back, so the size of this answer doesn't follow
    // the request.
    EXPECT_EQ(data.DungeonRepository->GetRange({"dungeon1"}).size(), 3U);
    EXPECT_THROW(data.CharacterRepository->Get(Commons::Hash("stranger")), Commons::KeyNotFoundException);
    auto damage = Commons::AsGuid("damageAbility");
    auto heal = Commons::AsGuid("healAbility");
    auto inStoredOrder = data.AbilityRepository->GetRange({heal, damage});
    ASSERT_EQ(inStoredOrder.size(), 2U);
    // Asked for heal then damage, the repository answers damage first: callers can't match results
    // to ids by position.
    EXPECT_EQ(inStoredOrder[0]->Id, damage);
    // One unknown id fails the whole range here, whereas the entry requirements below skip the
    // unknown id and return the one they know.
    EXPECT_THROW(data.ResourceRepository->GetRange({"SoftCurrency", "Nowhere"}), Commons::InvalidOperationException);
    EXPECT_THROW(data.LootTableRepository->GetRange({"lootTable1"}), Commons::NotSupportedException);
    auto one = data.CampaignRepository->Get("anything");
    auto two = data.CampaignRepository->Get("else");
    // Two calls with different ids make two separate objects with the same content, which is why
    // the serialised forms are compared next.
    EXPECT_NE(one, two);
    EXPECT_EQ(Commons::Json::Serialize(*one), Commons::Json::Serialize(*two));
    EXPECT_EQ(one->Chapters.size(), 6U);
    EXPECT_EQ(data.EntryRequirementsRepository->GetRange({"nothing", MockIds::EntryRequirementsId}).size(), 1U);

    FakePlayerTeamClient teams;
    auto order = teams.SetLeader(MockIds::Team(), MockIds::Hero(3))->CombatantIds;
    // The new leader trades places with the old one. A team of 1, 2, 3, 4 becomes 3, 2, 1, 4;
    // moving hero 3 to the front and shifting the rest would give 3, 1, 2, 4.
    EXPECT_EQ(order,
              (std::vector<Commons::Guid>{MockIds::Hero(3), MockIds::Hero(2), MockIds::Hero(1), MockIds::Hero(4)}));
    for (const auto& hero : teams.GetCombatants(MockIds::Team())) {
        EXPECT_EQ(hero->Power, Commons::FixedPoint::Zero);
    }
    EXPECT_THROW(teams.SetCombatants(MockIds::Team(), {}), Commons::NotSupportedException);
}

TEST(MockBackendTest, TheTauntMakesItsCasterTheOnlyTarget) {
    FakeApiGatewayClient mock("debug");
    CombatManager manager(mock.CombatStateFactory);
    auto state = manager.Initialize(CombatContext{"dungeon1", MockIds::Team(), 7, ""});
    AiInputStrategy ai;
    auto taunt = Commons::AsGuid("tauntAbility");
    // The AI plays the other turns until hero 1 is up; the cap of 40 keeps a battle where that
    // never happens from looping forever.
    for (int turn = 0; turn < 40; ++turn) {
        manager.StartTurn();
        auto* current = state->CurrentTurnOrder->CurrentCombatant;
        ASSERT_NE(current, nullptr);
        if (current->Combatant->Id == MockIds::Hero(1) && IsAlive(*current)) {
            manager.Execute(CombatAction{taunt, std::nullopt});
            EXPECT_TRUE(IsTaunted(*current));
            EXPECT_EQ(current->CurrentStats->Get(Stat::Critical), Commons::FixedPoint(10))
                << "the taunt changes no other stat";
            CombatantList heroes;
            for (const auto& hero : state->Players->Combatants) {
                heroes.push_back(hero.get());
            }
            auto targetable = GetTargetable(heroes);
            ASSERT_EQ(targetable.size(), 1U);
            EXPECT_EQ(targetable[0], current);
            return;
        }
        manager.Execute(ai.Execute(*state));
    }
    // Reached when 40 turns pass without the taunt, so the test can't succeed by checking nothing.
    FAIL() << "the taunting hero never had a turn";
}

}  // namespace Zentor::Tidereach
