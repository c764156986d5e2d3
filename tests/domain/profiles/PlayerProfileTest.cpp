/*
 * Checks how a player comes into being and grows: the generated name, resource caps, the sign-in
 * that creates or finds a profile, and player levelling. The tests run the real builder, resolver,
 * loader and handler over in-memory stores, then read those stores directly to see what was
 * written. The two world structs wire stores into factories or handlers, and a test gets its own
 * instance, so nothing carries over between tests. Within a test the calls build on each other: a
 * second sign-in or level-up depends on what the first one stored.
 */
#include "domain/HeroWorld.h"
#include "domain/profiles/PlayerLevelingHandler.h"
#include "domain/profiles/PlayerProfileFactory.h"
#include "foundation/text/StringExtensions.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace Zentor::Tidereach {
namespace {

using Testing::HeroWorld;

// The id is fixed, so the part after '#' must be identical on each build while the word before it
// varies.
TEST(PlayerNameBuilderTest, NameHashSuffixFromTheIdBytes) {
    PlayerNameBuilder builder;
    const Commons::Guid id = Commons::Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
    std::set<std::string> names;
    for (int attempt = 0; attempt < 400; ++attempt) {
        const std::string name = builder.Build(id);
        ASSERT_TRUE(std::regex_match(name, std::regex("[A-Za-z]+#MyIRAF"))) << name;
        names.insert(name.substr(0, name.find('#')));
    }
    // Passes only if 400 builds hit each default name at least once. A much longer list would make
    // a miss likelier, and a duplicate entry in the list would keep the set smaller than the list
    // for good.
    EXPECT_EQ(names.size(), PlayerNameBuilder::DefaultNames.size());
}

// The cap is the resource's default plus the player's level, here 20 + 3 = 23. Without a default
// the answer is 0 and the empty player id goes unnoticed; with one, the same empty id throws.
TEST(ResourceCapResolverTest, BaseCapPlusPlayerLevel) {
    Testing::MemoryProfiles profiles;
    PlayerProfile profile;
    profile.Level = 3;
    const Commons::Guid player = profiles.Create(profile)->Id;
    ResourceCapResolver resolver(profiles);
    Resource energy;
    EXPECT_EQ(resolver.GetCap(energy, Commons::Guid::Empty), 0) << "uncapped resources never look the player up";
    energy.DefaultCap = 20;
    EXPECT_EQ(resolver.GetCap(energy, player), 23);
    EXPECT_THROW(resolver.GetCap(energy, Commons::Guid::Empty), Commons::ArgumentNullException);
}

// Members are built in declaration order and take references to earlier ones, so the loader must
// stay after the profile factory, and that after the two factories it uses.
struct SignInWorld : HeroWorld {
    Testing::MemoryProfiles Profiles;
    DefaultPlayerTeamFactory TeamFactory{Teams, Characters, Config};
    DefaultPlayerResourcesFactory ResourceFactory{Store, Config};
    PlayerProfileFactory ProfileFactory{Profiles, TeamFactory, ResourceFactory, Store};
    PlayerProfileLoader Loader{Profiles, ProfileFactory};

    SignInWorld() {
        // This runs after the factories are constructed, so they must read the team config when
        // used and not when built.
        PlayerTeamConfig team;
        team.DefaultCharacterIds = {KnightId(), MageId()};
        Config.Put(team);
    }
};

TEST(PlayerProfileLoaderTest, FirstSignInMakesThePlayerLaterOnesRenewTheSession) {
    SignInWorld world;
    auto created = world.Loader.Load("device-7", "lantern-1", "session-1");
    EXPECT_EQ(created->Level, 1);
    EXPECT_EQ(created->DeviceId, "device-7");
    EXPECT_EQ(created->LanternId, "lantern-1");
    // The id is derived from the device account alone, which is how the second sign-in finds the
    // same profile without any other lookup key.
    EXPECT_EQ(created->Id, Commons::AsGuid("device-7"));
    ASSERT_EQ(world.Teams.Items.size(), 1U);
    EXPECT_EQ(world.Teams.Items[0].CombatantIds.size(), 2U);
    EXPECT_EQ(world.Balances.AmountOf(created->Id, "CampaignEnergy"), 1000);
    EXPECT_EQ(world.Balances.AmountOf(created->Id, "XpPotion"), 10);
    EXPECT_EQ(world.Balances.AmountOf(created->Id, "SoftCurrency"), 500);
    EXPECT_EQ(world.Store.Log.front().TransactionItemId, "InitialTransaction");

    auto again = world.Loader.Load("device-7", "lantern-1", "session-2");
    EXPECT_EQ(again->Id, created->Id);
    EXPECT_EQ(again->LanternSessionId, "session-2");
    // Names are drawn at random, so an equal name shows that the stored profile was reused and not
    // built again.
    EXPECT_EQ(again->Name, created->Name);
    EXPECT_EQ(world.Profiles.Items.size(), 1U);
    EXPECT_EQ(world.Teams.Items.size(), 1U);
}

// A failure while the team is made must leave no profile and no starting balance behind; a
// leftover profile would be found by the next sign-in and never get its team.
TEST(PlayerProfileLoaderTest, CreationIsAllOrNothing) {
    SignInWorld world;
    // A default character without hero attributes: the team cannot be made.
    Character enemy = world.MakeCharacter(HeroWorld::MageId(), HeroRarity::Rare, 1);
    enemy.HeroAttributes.reset();
    world.Characters.Items[1] = enemy;
    EXPECT_THROW(world.Loader.Load("device-7", "lantern-1", "session-1"), Commons::ArgumentNullException);
    EXPECT_TRUE(world.Profiles.Items.empty());
    EXPECT_TRUE(world.Balances.Items.empty());
    EXPECT_TRUE(world.Teams.Items.empty());

    // Repairing the character is enough for the same device to sign in, since the failed attempt
    // left nothing in the way.
    world.Characters.Items[1] = world.MakeCharacter(HeroWorld::MageId(), HeroRarity::Rare, 1);
    EXPECT_NO_THROW(world.Loader.Load("device-7", "lantern-1", "session-1")) << "the next sign-in tries again";
    EXPECT_EQ(world.Profiles.Items.size(), 1U);
}

TEST(PlayerProfileLoaderTest, AnEmptyDeviceAccountIsRefused) {
    SignInWorld world;
    // Each of these names the empty Guid, under which no profile can be found again.
    for (const char* deviceAccountId :
         {"", "00000000-0000-0000-0000-000000000000", "00000000000000000000000000000000"}) {
        SCOPED_TRACE(deviceAccountId);
        // A try block instead of EXPECT_THROW, because the parameter name inside the exception is
        // checked too.
        try {
            world.Loader.Load(deviceAccountId, "lantern-1", "session-1");
            ADD_FAILURE() << "an empty device account was signed in";
        } catch (const Commons::ArgumentException& error) {
            EXPECT_EQ(error.ParamName, "deviceAccountId");
        }
    }
    EXPECT_TRUE(world.Profiles.Items.empty());
    EXPECT_TRUE(world.Teams.Items.empty());
    EXPECT_TRUE(world.Balances.Items.empty());
}

// A player at level 4 with a three-row level table. Store writes through to Balances, so Balances
// has to be declared first.
struct LevelingWorld {
    Testing::MemoryConfig Config;
    Testing::MemoryProfiles Profiles;
    Testing::MemoryPlayerResources Balances;
    Testing::MemoryTransactionStore Store{Balances};
    TransactionHandler Transactions{Store, Balances};
    Commons::Guid PlayerId;

    LevelingWorld() {
        PlayerLevelingConfig levels;
        // A row holds the level, the experience it needs and its rewards. Only level 5 pays
        // anything, which lets the tests tell a rewarded step from an unrewarded one.
        levels.Levels = {{5, 1000, {{"SoftCurrency", 100}, {"HardCurrency", 5}}}, {6, 1500, {}}, {7, 2000, {}}};
        Config.Put(levels);
        PlayerProfile profile;
        profile.Level = 4;
        PlayerId = Profiles.Create(profile)->Id;
    }
    // Makes a new handler per call, so successive steps can share state only through the stores.
    PlayerLevelingHandler Handler() { return PlayerLevelingHandler(Config, Profiles, Balances, Transactions); }
};

// The thresholds are totals, not prices: 1500 experience covers level 5 (1000) and then level 6
// (1500), but not level 7 (2000). The first call stops at 5 although 6 is already affordable.
TEST(PlayerLevelingHandlerTest, OneLevelPerCallWhileTheExperienceLasts) {
    LevelingWorld world;
    world.Balances.Give(world.PlayerId, "PlayerExperience", 1500);
    PlayerLevelingResult result = world.Handler().Progress(world.PlayerId);
    EXPECT_EQ(result.Profile.Level, 5);
    EXPECT_EQ(result.Rewards.size(), 2U);
    EXPECT_EQ(result.AffectedResources.size(), 2U);
    EXPECT_EQ(world.Store.Log[0].Message, "Player Level 5");
    EXPECT_EQ(world.Store.Log[0].TransactionItemId, world.PlayerId.ToString());
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "PlayerExperience"), 1500) << "experience is never spent";

    result = world.Handler().Progress(world.PlayerId);
    EXPECT_EQ(result.Profile.Level, 6);
    EXPECT_TRUE(result.AffectedResources.empty());
    EXPECT_THROW(world.Handler().Progress(world.PlayerId), NonSufficientResourcesException);
    EXPECT_EQ(world.Profiles.Get(world.PlayerId)->Level, 6);
}

TEST(PlayerLevelingHandlerTest, RefusalsChangeNothing) {
    LevelingWorld world;
    EXPECT_THROW(world.Handler().Progress(world.PlayerId), NonSufficientResourcesException) << "no experience";
    // Level 7 is the last row, so even 99999 experience cannot help; the exception type separates
    // this from a lack of experience.
    world.Profiles.Items[0].Level = 7;
    world.Balances.Give(world.PlayerId, "PlayerExperience", 99999);
    EXPECT_THROW(world.Handler().Progress(world.PlayerId), Commons::InvalidOperationException) << "top level";
    EXPECT_THROW(world.Handler().Progress(Commons::Guid::Empty), Commons::ItemNotFoundException);
    EXPECT_EQ(world.Profiles.Get(world.PlayerId)->Level, 7);
    EXPECT_TRUE(world.Store.Log.empty());

    PlayerLevelingConfig doubled;
    // Two rows for level 8 make a lookup of that level ambiguous and it throws, while the maximum
    // is still 8. An empty table has no maximum and throws as well.
    doubled.Levels = {{8, 0, {}}, {8, 0, {}}};
    EXPECT_THROW(doubled.GetLevel(8), Commons::InvalidOperationException);
    EXPECT_EQ(doubled.GetMaxLevel(), 8);
    EXPECT_THROW(PlayerLevelingConfig{}.GetMaxLevel(), Commons::InvalidOperationException);
}

}  // namespace
}  // namespace Zentor::Tidereach
