// The player's teams: read, changed through the backend, filled up, and fitted to a dungeon's requirements.
#include "services/teams/TeamService.h"

#include "services/GatewaySession.h"

namespace Zentor::Tidereach::Game {
namespace TeamServiceTestFile {

using namespace Testing;

// GoogleTest names a suite after its fixture class and allows one class per suite, so the tests
// that run against the gateway need a name of their own.
class TeamServiceGatewayTest : public GatewaySession {};

class TeamServiceTest : public HeroesFixture {
protected:
    // Colours and levels are picked for the dungeon test: bex is too low, eve has the wrong
    // colour, and cal is locked. The order of these calls is the collection order that filling up
    // follows, so moving a line changes expected results. Heroes must be added before LoadHeroes
    // reads them.
    void SetUp() override {
        HeroesFixture::SetUp();
        AddHero("ara", {.Color = CharacterColor::Red, .Level = 5});
        AddHero("bex", {.Color = CharacterColor::Blue, .Level = 1});
        AddHero("cal", {.Unlocked = false});
        AddHero("dax", {.Color = CharacterColor::Blue, .Level = 5});
        AddHero("eve", {.Color = CharacterColor::Green, .Level = 5});
        AddHero("fin", {.Color = CharacterColor::Red, .Level = 5});
        Collection = LoadHeroes();
    }

    CharacterModelPointer Named(const std::string& name) const { return Collection->Get(TestId("character-" + name)); }
    // Takes the ids from a team built of the same names, so expected ids are derived just as those
    // in the test data are.
    std::vector<Commons::Guid> Ids(const std::vector<std::string>& names) const { return Team(names).CombatantIds; }

    std::shared_ptr<CharacterService> Collection;
};

}  // namespace TeamServiceTestFile

using namespace TeamServiceTestFile;

TEST_F(TeamServiceGatewayTest, ChangingTheHeroesOfATeamGoesThroughTheBackend) {
    auto team = Teams->GetPlayerTeam();
    ASSERT_TRUE(team);
    ASSERT_EQ(Teams->GetAll().size(), 1U);
    ASSERT_EQ(team->Characters().size(), 1U);
    EXPECT_EQ(team->Characters()[0].get(), &Ara());
    EXPECT_EQ(Teams->Get(team->Team().Id), team) << "the cached team";

    Teams->AutoFillTeam(*team);
    EXPECT_EQ(team->Characters().size(), 1U) << "no other hero is unlocked";

    SetBalance("token_b", 10);
    // Has to come before the team is changed, since a locked hero is refused.
    Heroes->Unlocking().Unlock(Bex());
    std::vector<std::string> seen;
    team->CharactersChanged.Subscribe([&](const auto&, const auto&) { seen.push_back("characters"); });
    team->TeamChanged.Subscribe([&](const auto&, const auto&) { seen.push_back("team"); });
    // Bex is put in front of Ara to show that the given order is kept.
    Teams->SetCharactersInTeam(
        *team, {Heroes->Get(Gateway::Testing::WorldIds::HeroB()), Heroes->Get(Gateway::Testing::WorldIds::HeroA())});
    // Listeners to CharactersChanged are called first; code that reacts to both events can count
    // on that order.
    EXPECT_EQ(seen, (std::vector<std::string>{"characters", "team"}));
    ASSERT_EQ(team->Characters().size(), 2U);
    EXPECT_EQ(team->Characters()[0].get(), &Bex());
    EXPECT_EQ(Teams->GetCharacters(*team), team->Characters());
    // The backend's copy of the team must hold the same ids as the model, in the same order.
    EXPECT_EQ(Client->PlayerTeamClient->Get(team->Team().Id)->CombatantIds, team->Team().CombatantIds);

    EXPECT_THROW(Teams->SetCharactersInTeam(*team, {Heroes->Get(Gateway::Testing::WorldIds::Enemy())}),
                 Commons::ArgumentException)
        << "only unlocked heroes";
    // The refused call leaves the team as it was.
    EXPECT_EQ(team->Characters().size(), 2U);
}

TEST_F(TeamServiceTest, APlayerWithoutTeamsHasNoneAndATeamReadLaterStaysCached) {
    auto teams = LoadTeams(Collection);
    EXPECT_TRUE(teams->GetAll().empty());
    EXPECT_EQ(teams->GetPlayerTeam(), nullptr);

    // Added after loading, so the first Get has to fetch this team by itself. The second returns
    // the same model without another read, which is why SingleReads stays at 1.
    TeamsClient->Teams = {Team({"ara"}, "late")};
    auto late = teams->Get(TestId("late"));
    ASSERT_TRUE(late);
    EXPECT_EQ(teams->Get(TestId("late")), late);
    EXPECT_EQ(TeamsClient->SingleReads, 1);
    EXPECT_EQ(teams->Get(TestId("unknown")), nullptr);
}

TEST_F(TeamServiceTest, TwoTeamsOfOneIdFailTheLoading) {
    // Without a second argument both teams get the same id.
    TeamsClient->Teams = {Team({"ara"}), Team({"bex"})};
    TeamService teams(TeamsClient, Collection);
    auto load = teams.CacheAllAsync();
    Pump(load);
    // The duplicate surfaces from the load's result, not from the call that starts it.
    EXPECT_THROW(load.Get(), Commons::ArgumentException);
}

TEST_F(TeamServiceTest, FillingUpAddsUnlockedHeroesInCollectionOrderAndDropsUnresolvedEntries) {
    TeamsClient->Teams = {Team({"dax", "gone"})};
    auto teams = LoadTeams(Collection);
    auto team = teams->GetPlayerTeam();
    teams->AutoFillTeam(*team);
    ASSERT_EQ(TeamsClient->Sent.size(), 1U);
    // dax keeps its place and "gone", which matches no hero, is dropped. Then ara and bex follow
    // in collection order, cal is passed over as locked, and eve makes four, leaving no room for
    // fin.
    EXPECT_EQ(TeamsClient->Sent[0], Ids({"dax", "ara", "bex", "eve"}));

    teams->AutoFillTeam(*team);
    EXPECT_EQ(TeamsClient->Sent.size(), 1U) << "a full team sends nothing";
}

TEST_F(TeamServiceTest, ATeamIsFittedToADungeonHeroByHero) {
    TeamCharactersValidator validator(Collection, nullptr, Profile());
    EntryRequirements record;
    record.HeroColors = std::vector{CharacterColor::Red, CharacterColor::Blue};
    record.MinimumHeroLevel = 5;
    // Far above what these heroes reach, so a hero judged by it would be turned away.
    record.MinimumTeamPower = Commons::FixedPoint(1000000);
    auto requirements = EntryRequirementsModelFactory().Create(record);
    // From the given list just fin passes; the empty entry is skipped. The free places are then
    // filled from the collection under the same requirements: ara and dax fit, so the team ends
    // with three heroes rather than taking unfit ones.
    auto fitted = validator.Validate({Named("bex"), nullptr, Named("eve"), Named("fin")}, *requirements);
    EXPECT_EQ(fitted, (CharacterModelList{Named("fin"), Named("ara"), Named("dax")}))
        << "bex is too low and eve is green; the team power counts for nobody alone; either listed colour may go";

    EntryRequirements impossible;
    impossible.MinimumHeroLevel = 99;
    // When nobody qualifies the result is empty; neither the given heroes nor any filler are kept.
    EXPECT_TRUE(validator.Validate({Named("ara")}, *EntryRequirementsModelFactory().Create(impossible)).empty());

    // Built directly from a requirement model, because the record has no field for such a kind.
    EntryRequirementsModel unknownOnly(EntryRequirements{},
                                       {std::make_shared<EntryRequirementModel>("Weather", "Storm")});
    EXPECT_EQ(validator.Validate({Named("bex"), Named("eve")}, unknownOnly).size(), 4U)
        << "a kind no hero is judged by keeps everyone, and the team is filled to four";
}

}  // namespace Zentor::Tidereach::Game
