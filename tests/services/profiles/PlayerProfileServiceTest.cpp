/*
 * Checks how a player's experience turns into level-ups, using a ladder of thirty levels and a
 * back end that grants one level a request. Start puts the experience into the wallet, initializes
 * the service and begins to record rewards; Check runs one progress check and reads the resulting
 * level from the model. The service compares the experience balance with the next level's
 * requirement, and an answer from the back end changes wallet, profile and rewards together.
 */
#include "services/profiles/PlayerProfileService.h"

#include <gtest/gtest.h>

#include <atomic>

#include "services/WalletFixture.h"

namespace Zentor::Tidereach::Game {
namespace PlayerProfileServiceTestFile {

using Testing::MakeResource;

/// Levels the player up by one with the rewards of the new level's row, as the backend does.
class LevelingBackend final : public PlayerProfileClient {
public:
    // The base class is given null, so both requests the service makes are overridden to answer
    // from the fields.
    LevelingBackend(PlayerProfile profile, PlayerLevelingConfig config)
        : PlayerProfileClient(nullptr), Profile(std::move(profile)), Config(std::move(config)) {}

    std::optional<PlayerProfile> GetPlayerProfile() override { return Profile; }
    std::optional<PlayerLevelingResult> LevelUp() override {
        ++LevelUps;
        // The level rises first, so profile, rewards and balance below all belong to the new
        // level.
        Profile.Level += 1;
        PlayerLevelingResult result;
        result.Profile = Profile;
        result.Rewards = Config.GetLevel(Profile.Level).Rewards;
        PlayerResource hard;
        hard.PlayerId = Profile.Id;
        hard.ResourceId = "currency_hard";
        // A new balance, not a gain: reaching level 4 reports 40 while the reward is 4. The
        // differing numbers show whether the wallet took the balance or added the reward.
        hard.Amount = 10 * Profile.Level;
        result.AffectedResources = {hard};
        return result;
    }

    PlayerProfile Profile;
    PlayerLevelingConfig Config;
    std::atomic<int> LevelUps = 0;
};

/// Levels 1 to 30; level n needs 100 × (n - 1) experience in total.
PlayerLevelingConfig ThirtyLevels() {
    PlayerLevelingConfig config;
    for (int level = 1; level <= 30; ++level) {
        // Level 1 needs 0, level 5 needs 400 and level 30 needs 2900. The reward is as many
        // currency_hard as the level's number.
        config.Levels.push_back(PlayerLevel{level, 100LL * (level - 1), {{"currency_hard", level}}});
    }
    return config;
}

class PlayerProfileServiceTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        for (const auto* id : {"player_xp", "currency_hard"}) {
            Resources->Add(MakeResource(id));
        }
    }

    /// The player at level with experience, loaded as start-up does.
    void Start(std::int32_t level, std::int64_t experience) {
        // The back end copies the profile when it is made, so the level has to be set before that.
        Profile.Level = level;
        Backend = std::make_shared<LevelingBackend>(Profile, ThirtyLevels());
        // The experience is a wallet balance, so the record must be in place before the wallet
        // loads.
        Balances->Records = {Record("player_xp", experience)};
        LoadWallet(false);
        Service = std::make_shared<PlayerProfileService>(Backend);
        auto initialize = Service->InitializeAsync(Wallet, ThirtyLevels());
        Pump(initialize);
        initialize.Get();
        // Subscribed after initialization, so RewardsSeen holds only what later checks bring.
        Service->Model()->LevelUpRewardsChanged.Subscribe(
            [this](const auto& /*previous*/, const std::vector<ResourceQuantity>& current) {
                RewardsSeen.push_back(current);
            });
    }

    // Runs a single check to its end and gives the level the model then holds, not the back end's,
    // so a level-up that never reached the model would show.
    std::int32_t Check() {
        auto check = Service->CheckPlayerProgress();
        Pump(check);
        check.Get();
        return Service->Model()->GetPlayerProfile()->Level;
    }

    std::shared_ptr<LevelingBackend> Backend;
    std::shared_ptr<PlayerProfileService> Service;
    std::vector<std::vector<ResourceQuantity>> RewardsSeen;
};

TEST_F(PlayerProfileServiceTest, ALevelUpAppliesResourcesProfileAndRewardsOneLevelACheck) {
    Start(3, 400);  // enough for level 5
    int profileEvents = 0;
    Service->Model()->PlayerProfileChanged.Subscribe([&](const auto&, const auto&) { ++profileEvents; });

    // 400 is exactly what level 5 needs, yet the first check stops at 4: each check asks for one
    // level at most.
    EXPECT_EQ(Check(), 4);
    EXPECT_EQ(Wallet->Get("currency_hard")->Amount(), 40);
    EXPECT_EQ(RewardsSeen, (std::vector<std::vector<ResourceQuantity>>{{{"currency_hard", 4}}}));
    EXPECT_EQ(Check(), 5);
    EXPECT_EQ(Check(), 5);  // 400 is short of level 6's 500
    EXPECT_EQ(Backend->LevelUps, 2);
    EXPECT_EQ(profileEvents, 2);
    EXPECT_EQ(RewardsSeen.size(), 2U);
}

TEST_F(PlayerProfileServiceTest, ExperienceEqualToTheRequirementIsEnough) {
    // Level 2 needs 100 × (2 - 1) = 100, so this is the boundary itself.
    Start(1, 100);
    EXPECT_EQ(Check(), 2);
}

TEST_F(PlayerProfileServiceTest, TheHighestListedLevelIsNeverAskedForAndTheBarShowsFull) {
    // Far above the 2900 that level 30 needs, so only the rule about the highest listed level
    // holds the player at 29.
    Start(29, 1'000'000);
    EXPECT_EQ(Check(), 29);
    EXPECT_EQ(Backend->LevelUps, 0);
    EXPECT_TRUE(RewardsSeen.empty());
    EXPECT_DOUBLE_EQ(Service->GetLeveling()->ExperienceFraction(29), 1.0);
}

TEST_F(PlayerProfileServiceTest, APlayerAtTheHighestListedLevelPassesTheCheckWithoutARequest) {
    // There is no row for level 31 and asking for its requirement throws, so the check has to stop
    // before it looks one up.
    Start(30, 1'000'000);
    EXPECT_EQ(Check(), 30);
    EXPECT_EQ(Backend->LevelUps, 0);
}

TEST_F(PlayerProfileServiceTest, LevelingRules) {
    Start(3, 250);
    const auto& leveling = *Service->GetLeveling();
    EXPECT_EQ(leveling.GetXpRequired(4), 300);
    EXPECT_THROW((void)leveling.GetXpRequired(31), Commons::NoElementsException);
    EXPECT_TRUE(leveling.IsMaxLevel(30));
    EXPECT_FALSE(leveling.IsMaxLevel(29));
    // The argument is the level to reach, not the current one: 250 covers level 3's 200 but not
    // level 4's 300.
    EXPECT_TRUE(leveling.CanLevelUpPlayer(3));
    EXPECT_FALSE(leveling.CanLevelUpPlayer(4));
    // Here the argument is the current level. The fraction is the total experience over the next
    // level's total, 250 / 300, and not the progress since level 3 began, which would be 50 / 100.
    // For level 1 it would be 250 / 100 = 2.5, hence the clamp.
    EXPECT_DOUBLE_EQ(leveling.ExperienceFraction(3), 250.0 / 300.0);
    EXPECT_DOUBLE_EQ(leveling.ExperienceFraction(1), 1.0);  // clamped
}

TEST_F(PlayerProfileServiceTest, CheckingBeforeLoadingIsAnOrderFault) {
    // A new service on which InitializeAsync was never called, so it has neither wallet nor
    // leveling to check against.
    Service = std::make_shared<PlayerProfileService>(std::make_shared<LevelingBackend>(Profile, ThirtyLevels()));
    EXPECT_THROW(Service->CheckPlayerProgress().Get(), Commons::InvalidOperationException);
}

}  // namespace PlayerProfileServiceTestFile
}  // namespace Zentor::Tidereach::Game
