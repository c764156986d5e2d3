/*
 * Checks the gates in front of combat, dungeon loot and gacha pulls, and what is paid and won once
 * they open. An unlock window is worked out from a date or a finished dungeon, the verifier joins
 * broken rules into one message, and the looter and gacha roller charge a cost before handing out
 * rewards. Time is pinned and the loot table has a fixed outcome, so the results are exact. The
 * worlds build on each other, from heroes to campaign to looting, and the tests edit stored
 * blueprints in place between calls.
 */
#include "domain/HeroWorld.h"
#include "domain/TestDoubles.h"
#include "domain/campaigns/DungeonLooter.h"
#include "domain/gachas/GachaRoller.h"
#include "domain/requirements/RequirementValidators.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach {
namespace {

using Commons::DateTime;
using Commons::TimeSpan;
using Testing::Fixed;
using Testing::HeroWorld;

TimeSpan Hours(std::int64_t hours) {
    return TimeSpan::FromTicks(hours * TimeSpan::TicksPerHour);
}

// The window opens at its start and is already closed at its end. With the dungeon finished at
// ten, a 2 hour delay and 24 active hours, it runs from ten + 2 up to, but not including, ten +
// 26.
TEST(UnlockCalculatorTest, Windows) {
    const DateTime ten(2026, 5, 1, 10, 0, 0);
    struct Case {
        const char* Name;
        // Initialized in the order dungeon id, delay in hours, date, active hours. An empty id and
        // no date mean no start condition.
        UnlockRequirement Requirement;
        bool Finished;
        DateTime Now;
        UnlockStatus Status;
        // Empty when no start can be known, as while the dungeon is unfinished; End is also empty
        // when the window never closes.
        std::optional<DateTime> Start;
        std::optional<DateTime> End;
    };
    // Where a date and a delay both apply, the later one wins: finished at ten with a 1 hour delay
    // gives ten + 1, but the date says ten + 5, so at ten + 3 it has not started.
    const Case cases[] = {
        {"date in the future", {"", 0, ten, std::nullopt}, false, ten - Hours(1), UnlockStatus::NotStarted, ten, {}},
        {"at that date", {"", 0, ten, std::nullopt}, false, ten, UnlockStatus::Active, ten, {}},
        {"dungeon not finished", {"d1", 2, std::nullopt, 24}, false, ten, UnlockStatus::NotStarted, {}, {}},
        {"finished, delay running",
         {"d1", 2, std::nullopt, 24},
         true,
         ten + Hours(1),
         UnlockStatus::NotStarted,
         ten + Hours(2),
         ten + Hours(26)},
        {"finished, open",
         {"d1", 2, std::nullopt, 24},
         true,
         ten + Hours(2),
         UnlockStatus::Active,
         ten + Hours(2),
         ten + Hours(26)},
        {"finished, ended at the end",
         {"d1", 2, std::nullopt, 24},
         true,
         ten + Hours(26),
         UnlockStatus::Ended,
         ten + Hours(2),
         ten + Hours(26)},
        {"no rule", {}, false, ten, UnlockStatus::Active, {}, {}},
        {"zero active hours never close", {"", 0, ten, 0}, false, ten + Hours(9999), UnlockStatus::Active, ten, {}},
        {"the later of date and delay",
         {"d1", 1, ten + Hours(5), std::nullopt},
         true,
         ten + Hours(3),
         UnlockStatus::NotStarted,
         ten + Hours(5),
         {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // The calculator is given no clock, so the pinned time must be in place before the call
        // and stay alive during it.
        Testing::PinnedTime now(test.Now);
        DungeonFinished finished;
        finished.DungeonId = "d1";
        finished.CreatedAt = ten;
        UnlockDetails details =
            UnlockCalculator().GetUnlockDetails(test.Requirement, test.Finished ? &finished : nullptr);
        EXPECT_EQ(details.CurrentStatus, test.Status);
        EXPECT_EQ(details.StartTime, test.Start);
        EXPECT_EQ(details.EndTime, test.End);
    }
    // A record of another dungeon is a caller's mistake and throws, rather than being treated as
    // unfinished.
    DungeonFinished other;
    other.DungeonId = "d2";
    EXPECT_THROW(UnlockCalculator().GetUnlockDetails({"d1", 0, std::nullopt, std::nullopt}, &other),
                 Commons::ArgumentException);
}

/// A campaign, a dungeon with entry requirements, a player with a team of two heroes.
struct CampaignWorld : HeroWorld {
    Testing::PinnedTime Now{DateTime(2026, 5, 1, 10, 0, 0)};
    Testing::MemoryBlueprints<Dungeon, std::string> Dungeons;
    Testing::MemoryBlueprints<Campaign, std::string> Campaigns;
    Testing::MemoryBlueprints<EntryRequirements, std::string> Requirements;
    Testing::MemoryProfiles Profiles;
    Testing::MemoryDungeonFinished Finished;
    UnlockRequirementsDispatcher Unlock{Finished};
    DungeonRequirementsDispatcher DungeonRules{MakeDefaultValidators(Characters, Finished), Combatants, Requirements};
    CombatRequirementVerifier Verifier{{Dungeons, Profiles, Teams, Campaigns}, Unlock, DungeonRules};
    Commons::Guid TeamId;
    std::vector<Commons::Guid> Heroes;

    CampaignWorld() {
        PlayerProfile profile;
        // The profile takes the id the hero world already uses, so heroes, team and profile belong
        // to one player.
        profile.Id = PlayerId;
        profile.Level = 3;
        Profiles.Create(profile);
        // Knight first, then mage; refusal messages list the heroes in this order.
        Heroes = {AddHero(KnightId(), 2).Id, AddHero(MageId(), 2).Id};
        PlayerTeam team;
        team.PlayerId = PlayerId;
        team.CombatantIds = Heroes;
        TeamId = Teams.Create(team)->Id;
        Campaign campaign;
        campaign.Id = "c1";
        Campaigns.Add(campaign);
        Dungeon dungeon;
        dungeon.Id = "d2";
        dungeon.CampaignId = "c1";
        dungeon.Requirements = DungeonRequirements{};
        // This id links the dungeon to the rules record below. Without the link the rules are not
        // applied at all.
        dungeon.Requirements->EntryRequirementsId = "r1";
        dungeon.Cost = DungeonResourceCost{"CampaignEnergy", 6};
        // The 50 is paid as player experience; the table reference points to a table that the
        // looting world adds.
        dungeon.Rewards = DungeonRewards{0, 50, DungeonLootTable{"loot", 1}};
        Dungeons.Add(dungeon);
        EntryRequirements requirements;
        requirements.Id = "r1";
        Requirements.Add(requirements);
    }
    // Returns the stored record itself, so a change made through it takes effect at the next
    // verification.
    EntryRequirements& Rules() { return Requirements.Items[0]; }
    Dungeon& TheDungeon() { return Dungeons.Items[0]; }
    CombatContext Context() const { return CombatContext{"d2", TeamId, std::nullopt, ""}; }
    // Turns a refusal into its message and an acceptance into an empty string. Exceptions of other
    // types pass through and fail the test.
    std::string Refusal() {
        try {
            Verifier.Verify(Context(), PlayerId);
        } catch (const Commons::ForbiddenException& error) {
            return error.what();
        }
        return {};
    }
};

// Verification does not stop at the first broken rule. Both heroes are level 2 against a minimum
// of 5 and get a line each, then the player's level 3 against 4 adds one; newlines stand between
// the lines, with none at the end.
TEST(CombatRequirementVerifierTest, ListsEveryBrokenRuleOnePerLine) {
    CampaignWorld world;
    EXPECT_EQ(world.Refusal(), "");
    world.Rules().MinimumHeroLevel = 5;
    world.Rules().MinimumPlayerLevel = 4;
    EXPECT_EQ(world.Refusal(), "Combatant level for " + world.Heroes[0].ToString() +
                                   " is too low.\nCombatant level for " + world.Heroes[1].ToString() +
                                   " is too low.\nPlayer level is too low.");

    world.Rules() = EntryRequirements{};
    // The reset also wiped the id, and without it the dungeon would no longer find its record.
    world.Rules().Id = "r1";
    world.Rules().AllRequiredTagsForAnyHero = std::vector<std::string>{"brave"};
    world.Rules().HeroRaces = std::vector<CharacterRace>{CharacterRace::Mire};
    // The campaign's own window is checked as well, and its line comes after those of the entry
    // rules.
    world.Campaigns.Items[0].Requirement = UnlockRequirement{"", 0, world.Now.Now() + Hours(1), std::nullopt};
    const std::string race = " does not have the required race.\n";
    // Races are judged per hero and give two lines, while the tag rule asks for any one hero and
    // gives a single line for the team.
    EXPECT_EQ(world.Refusal(), "Character with id " + HeroWorld::KnightId().ToString() + race + "Character with id " +
                                   HeroWorld::MageId().ToString() + race +
                                   "Heroes does not have the required tags.\nRequirement has not started");
}

TEST(CombatRequirementVerifierTest, DungeonOverridesApplyOnlyWithARequirementsRecord) {
    CampaignWorld world;
    world.Rules().MinimumPlayerLevel = 10;
    // The player is level 3, so the record's 10 would refuse and the dungeon's 3 just lets the
    // player in.
    world.TheDungeon().Requirements->MinimumPlayerLevel = 3;
    EXPECT_EQ(world.Refusal(), "") << "the dungeon's 3 replaces the record's 10";
    world.TheDungeon().Requirements->MinimumTeamPower = Fixed(100000);
    EXPECT_EQ(world.Refusal(), "Team power is too low.");
    // The dungeon still demands 100000 team power here, yet entry is granted once the link to the
    // record is gone.
    world.TheDungeon().Requirements->EntryRequirementsId.clear();
    EXPECT_EQ(world.Refusal(), "") << "without a record no rule applies, also not the dungeon's own";
}

TEST(CombatRequirementVerifierTest, TheTeamMustBeThePlayersOwn) {
    CampaignWorld world;
    PlayerProfile other;
    other.Id = world.OtherPlayerId;
    // The other player needs a profile, so that the refusal is about the team and not about an
    // unknown player.
    world.Profiles.Create(other);
    // This rule would fail for both heroes. Its absence from the exact message shows that
    // ownership is settled before the entry rules run.
    world.Rules().MinimumHeroLevel = 99;
    try {
        world.Verifier.Verify(world.Context(), world.OtherPlayerId);
        ADD_FAILURE() << "another player's team was accepted";
    } catch (const Commons::ForbiddenException& error) {
        EXPECT_EQ(std::string(error.what()), "Player with id " + world.OtherPlayerId.ToString() +
                                                 " does not own the team with id " + world.TeamId.ToString() + ".");
    }
    CombatContext missing = world.Context();
    missing.DungeonId = "nowhere";
    EXPECT_THROW(world.Verifier.Verify(missing, world.PlayerId), Commons::ItemNotFoundException);
}

// The comparison is strict: at the very instant of finishing, the dungeon does not count, and one
// tick later it does. The unlock window differs, as it is already open at its exact start.
TEST(DungeonFinishedValidatorTest, TheDelayMustHaveFullyPassed) {
    CampaignWorld world;
    world.Rules().DungeonPlayed = "d1";
    EXPECT_EQ(world.Refusal(), "Player has not finished the required dungeon d1.");
    world.Finished.SetFinished("d1", world.PlayerId, 3);
    EXPECT_EQ(world.Refusal(), "Player has not finished the required dungeon d1.") << "finished this very instant";
    world.Now.Advance(TimeSpan::FromTicks(1));
    EXPECT_EQ(world.Refusal(), "");
    // The message prints month before day with leading zeros, so 2 June reads 06/02. Day and month
    // differ here to expose a swap.
    world.Rules().DateTimeMustHavePassed = DateTime(2026, 6, 2, 8, 5, 9);
    EXPECT_EQ(world.Refusal(), "The requirement needs to pass 06/02/2026 08:05:09, which hasn't passed yet");
}

// Rules that loop over heroes find nothing to reject in an empty team, while a rule that needs
// some hero to match cannot be met. One message is expected even though the record requires no
// tags.
TEST(EntryRequirementsTest, EmptyTeamFailsOnlyTheSomeHeroTagRules) {
    CampaignWorld world;
    PlayerProfile player;
    EXPECT_TRUE(CompositeRequirementValidator(MakeDefaultValidators(world.Characters, world.Finished))
                    .Verify(world.Rules(), {}, player)
                    .size() == 1);
    EXPECT_EQ(EntryRequirementsExtensions::GetRequiredTags(world.Rules()).size(), 0U);
}

// Adds the reward chain: processors feed the roller, and the roller feeds the looter, in that
// order of construction. The inherited stores exist before any of them.
struct LootingWorld : CampaignWorld {
    Testing::MemoryBlueprints<LootTable, std::string> Tables;
    Testing::MemoryClaimedItems Claims;
    Testing::MemoryCache Pity;
    Testing::ScriptedRandomFactory Randoms;
    RewardsProcessorFactory Processors{Randoms, Tables, Claims, Pity};
    RewardRoller Roller{Processors, Claims, Transactions};
    DungeonLooter Looter{Dungeons, Finished, Roller, Config};

    LootingWorld() {
        LootTable table;
        table.Id = "loot";
        LootTableItem gem;
        gem.ResourceId = "Gem";
        // A chance of 100 and equal minimum and maximum amounts make the drop certain: 2 gems per
        // roll, without scripting the random source.
        gem.DropBehaviour = Behaviour::Chance;
        gem.DropValue = 100;
        gem.MinAmount = 2;
        gem.MaxAmount = 2;
        table.Items = {gem};
        Tables.Add(table);
        // Enough for the dungeon's cost of 6 and the gacha's cost of 4 used in the tests.
        Balances.Give(PlayerId, "CampaignEnergy", 20);
    }
};

TEST(DungeonLooterTest, PaysTheCostRollsTheTableAndAddsTheFixedRewards) {
    LootingWorld world;
    // The unfinished dungeon is refused before the cost is taken.
    EXPECT_THROW(world.Looter.Loot("d2", world.PlayerId), Commons::ForbiddenException);
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "CampaignEnergy"), 20) << "an unfinished dungeon costs nothing";
    // A rating of 2 is enough for normal looting but not for the quick variant.
    world.Finished.SetFinished("d2", world.PlayerId, 2);
    LootResults results = world.Looter.Loot("d2", world.PlayerId);
    // The order counts in this comparison: rolled items first, then the fixed experience. The cost
    // takes the energy from 20 to 14.
    EXPECT_EQ(*results.Rewards, (std::vector<ResourceQuantity>{{"Gem", 2}, {"PlayerExperience", 50}}));
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "CampaignEnergy"), 14);

    try {
        world.Looter.QuickLoot("d2", world.PlayerId);
        ADD_FAILURE() << "quick loot without the full rating";
    } catch (const Commons::ForbiddenException& error) {
        EXPECT_STREQ(error.what(), "You must get max rating on the dungeon before quick looting it");
    }
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "CampaignEnergy"), 14);
    // Raises the stored rating to the maximum; quick looting then yields the same rewards as a
    // normal run.
    world.Finished.Items[0].Rating = 3;
    EXPECT_EQ(*world.Looter.QuickLoot("d2", world.PlayerId).Rewards, *results.Rewards);
    // A dungeon without a cost is not free: looting it throws.
    world.TheDungeon().Cost.reset();
    EXPECT_THROW(world.Looter.Loot("d2", world.PlayerId), Commons::ArgumentNullException);
}

// The window opens one hour from now. Before that a pull is refused with the balance still at 20;
// at exactly one hour it succeeds, costs 4 once and leaves 16.
TEST(GachaRollerTest, PullsOnlyWhileOpenAndChargesOnce) {
    LootingWorld world;
    Testing::MemoryBlueprints<Gacha, std::string> gachas;
    Gacha gacha;
    gacha.Id = "g1";
    gacha.LootTableId = "loot";
    gacha.Cost = RollCost{"CampaignEnergy", 4};
    gacha.Requirement = UnlockRequirement{"", 0, world.Now.Now() + Hours(1), std::nullopt};
    gachas.Add(gacha);
    GachaRewardRoller rewards(world.Roller);
    GachaRoller roller(rewards, world.Profiles, world.Unlock, gachas);

    EXPECT_THROW(roller.Roll(world.PlayerId, "g1"), Commons::ForbiddenException);
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "CampaignEnergy"), 20);
    world.Now.Advance(Hours(1));
    // Just the rolled gems, since the fixed experience belongs to the dungeon's rewards and not to
    // the table both share.
    EXPECT_EQ(*roller.Roll(world.PlayerId, "g1").Rewards, (std::vector<ResourceQuantity>{{"Gem", 2}}));
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "CampaignEnergy"), 16);

    gachas.Items[0].LootTableId.clear();
    // The gacha is now both closed and without a loot table. The exception type shows that the
    // missing table is found before the window is looked at.
    gachas.Items[0].Requirement->DateTimeMustHavePassed = world.Now.Now() + Hours(5);
    EXPECT_THROW(roller.Roll(world.PlayerId, "g1"), Commons::ArgumentException) << "design data first";
    EXPECT_THROW(roller.Roll(world.PlayerId, "nothing"), Commons::ItemNotFoundException);
}

}  // namespace
}  // namespace Zentor::Tidereach
