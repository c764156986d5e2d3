// Dungeons loaded with their finished records and requirements, validated against the first team at start-up, quick
// loot, and the record a won battle brings.
#include "services/dungeons/DungeonService.h"

#include "services/HeroesFixture.h"

namespace Zentor::Tidereach::Game {
namespace DungeonServiceTestFile {

using namespace Testing;

class DungeonServiceTest : public HeroesFixture {
protected:
    // Sets up three dungeons: beach without requirements, cove with the shared record "vale_only",
    // and reef with the same record plus a level of its own.
    void SetUp() override {
        HeroesFixture::SetUp();
        // Level events go to the recorder of this test, where they can be read back.
        LevelAnalytics = &Levels;
        EntryRequirements vale;
        vale.Id = "vale_only";
        vale.HeroRaces = std::vector{CharacterRace::Vale};
        // A low bar that the player of level 3 clears, so that for cove the race of the heroes
        // decides.
        vale.MinimumPlayerLevel = 1;
        Requirements->Add(vale);
        Dungeons->Add(MakeDungeon("beach"));
        Dungeons->Add(MakeDungeon("cove", "vale_only"));
        auto withOwnLevel = MakeDungeon("reef", "vale_only");
        // Set on this dungeon's own requirements, not on the shared record, so cove keeps the
        // level of 1.
        withOwnLevel.Requirements->MinimumPlayerLevel = 9;
        Dungeons->Add(withOwnLevel);
    }

    RecordingLevelAnalytics Levels;
};

}  // namespace DungeonServiceTestFile

using namespace DungeonServiceTestFile;

TEST_F(DungeonServiceTest, LoadingKeepsTheOrderTheRecordsAndTheRequirementsOfEachDungeon) {
    // Two records of the same dungeon, the better and later one second. Loading goes by the order
    // of the answer and not by rating or date, so the model gets the rating of 2.
    Client->Finished = {FinishedRecord("cove", Player.Id, 2, Commons::DateTime(2030, 5, 1, 0, 0, 0)),
                        FinishedRecord("cove", Player.Id, 3, Commons::DateTime(2030, 5, 2, 0, 0, 0))};
    auto service = LoadDungeons();
    auto models = service->GetAll().ToVector();
    ASSERT_EQ(models.size(), 3U);
    EXPECT_EQ(models[0]->Id(), "beach");
    EXPECT_TRUE(models[0]->CanEnter()) << "no requirements: open from the start";
    EXPECT_FALSE(models[0]->HasBeenPlayed());
    EXPECT_EQ(models[1]->DungeonFinished()->Rating, 2) << "the first record of the dungeon";
    EXPECT_FALSE(models[1]->CanEnter()) << "not fulfilled until validated";
    ASSERT_TRUE(models[2]->Requirements()->Blueprint());
    EXPECT_EQ(models[2]->Requirements()->Blueprint()->MinimumPlayerLevel, 9) << "the dungeon's own level wins";
    // Only one of the two cove records is stored on loading.
    EXPECT_EQ(service->FinishedRepository().GetByCriteria({Player.Id, "cove"}).size(), 1U);
    EXPECT_TRUE(service->FinishedRepository().GetByCriteria({Player.Id, std::nullopt}).empty())
        << "without a dungeon only records naming none match";
    // Beach has no requirements either, but it was loaded and is open. A model made on demand for
    // an unknown id stays closed.
    EXPECT_FALSE(service->CreateOrGet("unknown")->CanEnter()) << "a model made later has no requirements";
}

TEST_F(DungeonServiceTest, ADungeonNamingAMissingRecordFailsTheLoading) {
    // One broken reference is enough: the loading fails as a whole, although the three dungeons of
    // the set-up are in order.
    Dungeons->Add(MakeDungeon("lost", "nowhere"));
    DungeonService::Dependencies dependencies{Dungeons, Requirements, Client, Profile(), nullptr};
    DungeonService service(std::move(dependencies));
    auto load = service.CacheAllAsync();
    // The failure does not surface while the task is pumped but at Get, which is why only that
    // call stands inside EXPECT_THROW.
    Pump(load);
    EXPECT_THROW(
        {
            try {
                load.Get();
            } catch (const Commons::ItemNotFoundException& error) {
                EXPECT_STREQ(error.what(), "Cannot find item with id 'nowhere'.");
                throw;
            }
        },
        Commons::ItemNotFoundException);
}

TEST_F(DungeonServiceTest, StartUpJudgesEveryDungeonAgainstTheFirstTeamLeavingOutUnresolvedHeroes) {
    AddHero("ara", {.Race = CharacterRace::Vale});
    AddHero("bex", {.Race = CharacterRace::Mire});
    auto heroes = LoadHeroes();
    auto service = LoadDungeons();

    auto noTeam = LoadTeams(heroes);
    auto validate = service->ValidateRequirementsAsync(*noTeam);
    Pump(validate);
    validate.Get();
    EXPECT_TRUE(service->Get("beach")->CanEnter());
    EXPECT_FALSE(service->Get("cove")->CanEnter()) << "without a team nothing is judged";

    // "gone" matches no hero and leaves an empty slot, so the team keeps its size of 2 with null
    // at index 1. Code that walks a team must expect such slots.
    auto team = Team({"ara", "gone"});
    // The second team holds only a hero of race Mire, who would fail "vale_only". Cove opening
    // below shows that the first team is the one judged.
    TeamsClient->Teams = {team, Team({"bex"}, "second")};
    auto teams = LoadTeams(heroes);
    ASSERT_EQ(teams->GetPlayerTeam()->Characters().size(), 2U);
    EXPECT_EQ(teams->GetPlayerTeam()->Characters()[1], nullptr);
    // The same service is validated again, which turns cove from closed to open.
    validate = service->ValidateRequirementsAsync(*teams);
    Pump(validate);
    validate.Get();
    EXPECT_TRUE(service->Get("cove")->CanEnter()) << "the hero nobody has does not count against the team";
    // Ara meets the race here too, so the level alone keeps reef closed.
    EXPECT_FALSE(service->Get("reef")->CanEnter()) << "player level 3 is below the dungeon's 9";
}

TEST_F(DungeonServiceTest, QuickLootLogsAWinOnlyOnceTheBackendHasAnswered) {
    auto service = LoadDungeons();
    // Makes the backend refuse the next request. QuickLoot passes the exception on to its caller
    // and logs nothing.
    Client->ResolveFailure = std::make_exception_ptr(Commons::ForbiddenException("Not enough stars."));
    EXPECT_THROW(service->QuickLoot("beach"), Commons::ForbiddenException);
    EXPECT_TRUE(Levels.Finished.empty());

    Client->ResolveFailure = nullptr;
    auto loot = service->QuickLoot("beach");
    ASSERT_TRUE(loot);
    // Both calls reached the backend, the refused one included, yet only the second one logs a
    // win.
    EXPECT_EQ(Client->ResolvedIds, (std::vector<std::string>{"beach", "beach"}));
    EXPECT_EQ(Levels.Finished, (std::vector<LevelFinished>{{true, LevelStateEventOutCome::Win, std::nullopt}}));
}

TEST_F(DungeonServiceTest, AWonBattleGivesTheModelTheNewestRecordWhileTheStoreKeepsTheFirst) {
    const auto first = Commons::DateTime(2030, 5, 1, 0, 0, 0);
    Client->Finished = {FinishedRecord("cove", Player.Id, 1, first)};
    auto service = LoadDungeons();
    auto cove = service->Get("cove");
    // Subscribed after loading, so the loaded rating of 1 is not in the list and only later
    // changes are.
    std::vector<std::int32_t> ratings;
    cove->DungeonFinishedChanged.Subscribe(
        [&](const auto& /*previous*/, const auto& current) { ratings.push_back(current->Rating); });

    auto newer = FinishedRecord("cove", Player.Id, 3, Commons::DateTime(2030, 5, 3, 0, 0, 0));
    // The answer also holds a record of beach. The model of cove must take the one that names its
    // own dungeon.
    Client->Finished = {newer, FinishedRecord("beach", Player.Id, 2, first)};
    auto add = service->AddFinishedDungeon("cove");
    Pump(add);
    add.Get();
    EXPECT_EQ(ratings, std::vector<std::int32_t>{3});
    EXPECT_EQ(cove->DungeonFinished()->Id, newer.Id);
    // The store still answers with the first record, of 1 May, while the model already shows the
    // one of 3 May. The two differ on purpose in what they return.
    EXPECT_EQ(service->FinishedRepository().GetFinishedTime("cove", Player.Id), first);
    EXPECT_EQ(service->FinishedRepository().GetByCriteria({Player.Id, "cove"}).size(), 2U)
        << "a record of a new id joins the store behind the first";

    // The client gives the same answer again, so a store that did not compare ids would now hold
    // three cove records.
    add = service->AddFinishedDungeon("cove");
    Pump(add);
    add.Get();
    EXPECT_EQ(service->FinishedRepository().GetByCriteria({Player.Id, "cove"}).size(), 2U)
        << "a record already stored under its id is not taken again";
}

}  // namespace Zentor::Tidereach::Game
