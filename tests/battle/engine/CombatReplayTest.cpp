/*
 * Plays battles with the AI, then repeats them from the logged actions on a new manager with the
 * same seed and compares digests of the final states. CombatReplay::Run accepts only a log that
 * wins the battle exactly, so lost battles are repeated through PlayLogged instead. Logs go
 * through JSON first, which shows that the text holds all a replay needs besides the seed. The
 * last test writes to the action log directly, without playing.
 */
#include <gtest/gtest.h>

#include "battle/SampleBattle.h"
#include "battle/engine/CombatReplay.h"
#include "foundation/json/Json.h"

namespace Zentor::Tidereach::Testing {
namespace {

class CombatReplayTest : public ::testing::Test {
protected:
    CombatReplayTest() { MakeSampleWorld(world); }
    World world;
};

TEST_F(CombatReplayTest, SeededAiBattlesReplayFromTheirJsonLogs) {
    uint64_t checksum = 0;
    int32_t won = 0;
    int32_t lost = 0;
    int32_t actions = 0;
    const AiBehaviour tempers[] = {AiBehaviour::Normal, AiBehaviour::Aggressive, AiBehaviour::Defensive};
    // The remainder picks the temper: seed 1 plays Aggressive, 2 Defensive, 3 Normal, and so on
    // round.
    for (int32_t seed = 1; seed <= 1500; ++seed) {
        auto played = world.Start(seed);
        AiBattle battle = PlayWithAi(*played, tempers[seed % 3]);
        const uint64_t expected = Digest(*played->State());
        const std::string json = Commons::Json::Serialize(battle.Result);
        const auto log = Commons::Json::Deserialize<CombatResult>(json);
        // Checked before replaying, so that a digest mismatch further down can't come from the
        // JSON round trip.
        ASSERT_EQ(log.Actions, battle.Result.Actions);
        auto replayed = world.Start(seed);
        if (battle.Completed) {
            ASSERT_NO_THROW(CombatReplay::Run(*replayed, log.Actions)) << "seed " << seed;
            won += 1;
        } else {
            EXPECT_THROW(CombatReplay::Run(*replayed, log.Actions), Commons::ForbiddenException) << "seed " << seed;
            lost += 1;
            // Run has already played on the manager it refused, so the digest needs a new battle
            // from the same seed.
            replayed = world.Start(seed);
            PlayLogged(*replayed, log.Actions);
        }
        ASSERT_EQ(Digest(*replayed->State()), expected)
            << "seed " << seed << " completed " << battle.Completed << " dead " << battle.PlayersDead << " actions "
            << log.Actions.size();
        // Multiplying before adding makes the sum depend on the order of battles as well as their
        // digests. Unsigned overflow simply wraps. The result is printed for comparison between
        // runs and not asserted.
        checksum = checksum * 1099511628211ULL + expected;
        actions += static_cast<int32_t>(log.Actions.size());
    }
    // Guards the loop itself: if the sample world stopped giving both wins and losses, one of the
    // two branches would pass untested.
    EXPECT_GT(won, 100);
    EXPECT_GT(lost, 0);
    std::printf("replayed %d won and %d lost battles, %d actions, checksum %016llx\n", won, lost, actions,
                static_cast<unsigned long long>(checksum));
}

TEST_F(CombatReplayTest, RefusesLogsThatDoNotWinExactly) {
    auto played = world.Start(7);
    AiBattle battle = PlayWithAi(*played, AiBehaviour::Aggressive);
    ASSERT_TRUE(battle.Completed);
    // Without its last action the log stops short of the win. The next log goes one action past
    // it, the third is played under another seed, and the last names a landing ability as a chosen
    // action.
    std::vector<CombatAction> shortened(battle.Result.Actions.begin(), battle.Result.Actions.end() - 1);
    EXPECT_THROW(CombatReplay::Run(*world.Start(7), shortened), Commons::ForbiddenException);
    std::vector<CombatAction> longer = battle.Result.Actions;
    longer.push_back(longer.back());
    EXPECT_THROW(CombatReplay::Run(*world.Start(7), longer), Commons::ForbiddenException);
    std::vector<CombatAction> wrongSeed = battle.Result.Actions;
    EXPECT_THROW(CombatReplay::Run(*world.Start(8), wrongSeed), Commons::ForbiddenException);
    std::vector<CombatAction> landing = battle.Result.Actions;
    landing.front().AbilityId = world.Characters->Get(Player(*played->State(), 0).Character->Id)->LandingAbilityId;
    EXPECT_THROW(CombatReplay::Run(*world.Start(7), landing), Commons::ForbiddenException);
}

TEST_F(CombatReplayTest, ActionLogsOfBattleAfterBattleHoldExactlyTheirOwnActions) {
    const Guid ability = Commons::AsGuid("ability");
    const Guid a = Commons::AsGuid("a");
    const Guid b = Commons::AsGuid("b");
    const Guid c = Commons::AsGuid("c");
    // Longer, shorter, empty and absent lists after one another: the logs of earlier battles on this thread lend
    // their storage to later ones.
    const std::vector<CombatAction> first = {{ability, std::vector<Guid>{a, b, c}},
                                             {ability, std::vector<Guid>{a}},
                                             {ability, std::vector<Guid>{}},
                                             {ability, std::vector<Guid>{b, c}}};
    const std::vector<CombatAction> second = {{ability, std::nullopt},
                                              {ability, std::vector<Guid>{c}},
                                              {ability, std::vector<Guid>{a, b, c, a, b}},
                                              {ability, std::vector<Guid>{}},
                                              {ability, std::nullopt}};
    // Six battles run in turn, each manager gone before the next starts. Position 0 goes from
    // three ids to none at all and back, and position 3 from two ids to an empty list, so
    // leftovers from an earlier log would show up. Absent and empty lists must stay distinct,
    // since CombatAction compares them as unequal.
    for (int32_t round = 0; round < 3; ++round) {
        for (const auto* actions : {&first, &second}) {
            auto manager = world.Start(1);
            for (const CombatAction& action : *actions) {
                AddCombatAction(*manager->State(), action);
            }
            EXPECT_EQ(GetCombatActions(*manager->State()), *actions) << "round " << round;
        }
    }
}

}  // namespace

}  // namespace Zentor::Tidereach::Testing
