/*
 * Checks how a player's team is set, led, read and first created, against the in-memory stores of
 * HeroWorld. Handler calls name both the team and the player, and a player who does not own the
 * team is refused. Tests compare the returned team and also the stored one, because a refused
 * change must leave the store as it was. The last tests cover the power sum and the factory for a
 * player's default team.
 */
#include "domain/HeroWorld.h"
#include "domain/combatants/PlayerTeamHandler.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach {
namespace {

using Testing::Fixed;
using Testing::HeroWorld;

// Player one owns five heroes, of which the first four form the team. Heroes[4] is thus a hero the
// player owns but has not placed, and ForeignHero belongs to the other player.
struct TeamWorld : HeroWorld {
    std::vector<Commons::Guid> Heroes;
    Commons::Guid TeamId;
    Commons::Guid ForeignHero;

    TeamWorld() {
        for (int index = 0; index < 5; ++index) {
            Heroes.push_back(AddHero(KnightId()).Id);
        }
        ForeignHero = AddHero(MageId(), 1, 1, 1, &OtherPlayerId).Id;
        PlayerTeam team;
        team.PlayerId = PlayerId;
        team.CombatantIds = {Heroes[0], Heroes[1], Heroes[2], Heroes[3]};
        TeamId = Teams.Create(team)->Id;
    }

    // Reads from the store again, so tests see what was saved and not merely what the handler
    // returned.
    std::vector<Commons::Guid> StoredIds() const { return Teams.Get(TeamId)->CombatantIds; }
};

TEST(PlayerTeamHandlerTest, SetCombatantsKeepsTheGivenOrderAndDropsUnknownIds) {
    TeamWorld world;
    PlayerTeamHandler handler(world.Teams, world.Combatants);
    const Commons::Guid unknown = Commons::Guid::Parse("00000000-0000-0000-0000-00000000dead");
    // The ids run against the order of creation, so sorting by store order would show. The unknown
    // id in the middle is dropped without an error.
    auto team = handler.SetCombatants(world.TeamId, world.PlayerId, {world.Heroes[4], unknown, world.Heroes[1]});
    EXPECT_EQ(team->CombatantIds, (std::vector<Commons::Guid>{world.Heroes[4], world.Heroes[1]}));
    EXPECT_EQ(world.StoredIds(), team->CombatantIds);
}

TEST(PlayerTeamHandlerTest, RefusedTeamsStayUnchanged) {
    struct Case {
        const char* Name;
        std::vector<Commons::Guid> Ids;
        const char* Parameter;  // null: ForbiddenException
    };
    TeamWorld world;
    const auto& heroes = world.Heroes;
    const Commons::Guid unknown = Commons::Guid::Parse("00000000-0000-0000-0000-00000000dead");
    // Each row breaks one rule. The repeated hero comes in a list of three, within the size of
    // four that the team already has, so only the repetition can be the reason for refusal. A list
    // of nothing but unknown ids fails like an empty one.
    const Case cases[] = {
        {"five heroes", {heroes[0], heroes[1], heroes[2], heroes[3], heroes[4]}, "combatantIds"},
        {"no heroes", {}, "combatantIds"},
        {"only unknown ids", {unknown}, "combatantIds"},
        {"a hero twice", {heroes[0], heroes[4], heroes[0]}, "combatantIds"},
        {"another player's hero", {heroes[0], world.ForeignHero}, nullptr},
    };
    PlayerTeamHandler handler(world.Teams, world.Combatants);
    const auto before = world.StoredIds();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // The expected exception type differs by row, and its contents are checked too, so the
        // test catches by hand instead of using EXPECT_THROW.
        try {
            handler.SetCombatants(world.TeamId, world.PlayerId, test.Ids);
            // Reaching the next line means that nothing was thrown. ADD_FAILURE records this and
            // lets the remaining rows run.
            ADD_FAILURE() << "the team was accepted";
        } catch (const Commons::ArgumentException& error) {
            ASSERT_NE(test.Parameter, nullptr) << error.what();
            EXPECT_EQ(error.ParamName, test.Parameter);
        } catch (const Commons::ForbiddenException& error) {
            EXPECT_EQ(test.Parameter, nullptr);
            // The message must name the hero that caused the refusal.
            EXPECT_NE(std::string(error.what()).find(world.ForeignHero.ToString()), std::string::npos);
        }
        EXPECT_EQ(world.StoredIds(), before);
    }
    // The other player offers a hero of their own, so it is the ownership of the team that refuses
    // the call.
    EXPECT_THROW(handler.SetCombatants(world.TeamId, world.OtherPlayerId, {world.ForeignHero}),
                 Commons::ForbiddenException);
    EXPECT_THROW(handler.Get(unknown, world.PlayerId), Commons::ItemNotFoundException);
}

TEST(PlayerTeamHandlerTest, SetLeaderMovesOneHeroToTheFront) {
    TeamWorld world;
    PlayerTeamHandler handler(world.Teams, world.Combatants);
    const auto& heroes = world.Heroes;
    EXPECT_EQ(handler.SetLeader(world.TeamId, world.PlayerId, heroes[2])->CombatantIds,
              (std::vector<Commons::Guid>{heroes[2], heroes[0], heroes[1], heroes[3]}));
    // Choosing the current leader again succeeds and changes nothing.
    EXPECT_EQ(handler.SetLeader(world.TeamId, world.PlayerId, heroes[2])->CombatantIds,
              (std::vector<Commons::Guid>{heroes[2], heroes[0], heroes[1], heroes[3]}));
    try {
        // Heroes[4] belongs to the player but not to the team, and leading does not add a hero to
        // it.
        handler.SetLeader(world.TeamId, world.PlayerId, heroes[4]);
        ADD_FAILURE() << "a hero outside the team became leader";
    } catch (const Commons::ArgumentException& error) {
        EXPECT_EQ(std::string(error.what()),
                  heroes[4].ToString() + " is not a part of team with id " + world.TeamId.ToString());
    }
    EXPECT_THROW(handler.SetLeader(world.TeamId, world.OtherPlayerId, heroes[0]), Commons::ForbiddenException);
    EXPECT_EQ(world.StoredIds(), (std::vector<Commons::Guid>{heroes[2], heroes[0], heroes[1], heroes[3]}));

    // Only the order changes: a team stored before repeats were refused keeps every entry.
    world.Teams.Items[0].CombatantIds = {heroes[1], heroes[0], heroes[2], heroes[0]};
    // Both entries of heroes[0] move to the front, and the others keep their order: 1, 0, 2, 0
    // becomes 0, 0, 1, 2.
    EXPECT_EQ(handler.SetLeader(world.TeamId, world.PlayerId, heroes[0])->CombatantIds,
              (std::vector<Commons::Guid>{heroes[0], heroes[0], heroes[1], heroes[2]}));
}

TEST(PlayerTeamHandlerTest, GetCombatantsHandsOutWholeHeroes) {
    TeamWorld world;
    // The second combatant in the store is expected to be the second hero of the team, as both
    // follow the order of creation.
    world.Combatants.Items[1].Power = Fixed(42);
    PlayerTeamHandler handler(world.Teams, world.Combatants);
    auto heroes = handler.GetCombatants(world.TeamId, world.PlayerId);
    ASSERT_EQ(heroes.size(), 4U);
    EXPECT_EQ(heroes[1]->Power, Fixed(42));
    EXPECT_EQ(heroes[1]->PlayerId, world.PlayerId);
    EXPECT_EQ(handler.GetAll(world.PlayerId).size(), 1U);
    EXPECT_THROW(handler.GetCombatants(world.TeamId, world.OtherPlayerId), Commons::ForbiddenException);
}

// Parsing 20.5 brings in a fraction, so a sum cut to whole numbers would fail: 10 + 20.5 + 30 =
// 60.5. A team without heroes has power zero.
TEST(PlayerTeamTest, TeamPowerIsTheSumOfHeroPowers) {
    std::vector<PlayerCombatant> team(3);
    team[0].Power = Fixed(10);
    team[1].Power = Commons::FixedPoint::Parse("20.5");
    team[2].Power = Fixed(30);
    EXPECT_EQ(GetTeamPower(team), Commons::FixedPoint::Parse("60.5"));
    EXPECT_EQ(GetTeamPower(std::vector<PlayerCombatant>{}), Commons::FixedPoint::Zero);
}

TEST(DefaultPlayerTeamFactoryTest, MakesNewHeroesOfTheConfiguredCharacters) {
    HeroWorld world;
    PlayerTeamConfig config;
    // Mage before Knight is deliberate for the checks below: the team must follow the configured
    // order.
    config.DefaultCharacterIds = {HeroWorld::MageId(), HeroWorld::KnightId()};
    world.Config.Put(config);
    DefaultPlayerTeamFactory factory(world.Teams, world.Characters, world.Config);
    auto team = factory.Create(world.PlayerId);
    ASSERT_EQ(team->CombatantIds.size(), 2U);
    // The factory is not handed the combatant store itself, yet the heroes it makes must be found
    // there under the team's ids.
    EXPECT_EQ(world.Combatants.Get(team->CombatantIds[0])->CharacterId, HeroWorld::MageId());
    EXPECT_EQ(world.Combatants.Get(team->CombatantIds[1])->Stars, 1);
    EXPECT_EQ(team->PlayerId, world.PlayerId);
}

}  // namespace
}  // namespace Zentor::Tidereach
