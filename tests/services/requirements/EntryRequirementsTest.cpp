// A dungeon's entry requirements as entries, and each entry judged against the heroes taken in.
#include "services/requirements/EntryRequirementValidators.h"

#include "services/HeroesFixture.h"

namespace Zentor::Tidereach::Game {
namespace EntryRequirementsTestFile {

using namespace Testing;

// The part of an entry that the order test compares: which validator judges it and the text it
// shows. The typed value is left out and checked separately through GetValue. The defaulted
// comparison lets whole vectors be compared at once.
struct EntryShape {
    std::string ValidatorId;
    std::string Name;
    bool operator==(const EntryShape&) const = default;
};

std::vector<EntryShape> Shapes(const EntryRequirementsModel& model) {
    std::vector<EntryShape> shapes;
    for (const auto& entry : model.Entries()) {
        shapes.push_back({entry->ValidatorId, entry->Name});
    }
    return shapes;
}

// Gives each entry's mark in the model's order, so an expected list must follow the order in which
// the factory creates entries, not the order in which a test sets the record's fields.
std::vector<bool> Marks(const EntryRequirementsModel& model) {
    std::vector<bool> marks;
    for (const auto& entry : model.Entries()) {
        marks.push_back(entry->IsFulfilled());
    }
    return marks;
}

class EntryRequirementsTest : public HeroesFixture {
protected:
    void SetUp() override {
        HeroesFixture::SetUp();
        Dungeons->Add(MakeDungeon("beach"));
        // The player has finished beach, and nothing here mentions reef, so the two ids serve as
        // the played and the unplayed dungeon. The record is set before LoadDungeons, so that the
        // loaded service can know of it.
        Client->Finished = {FinishedRecord("beach", Player.Id, 3, Commons::DateTime(2030, 5, 1, 0, 0, 0))};
        Service = LoadDungeons();
    }

    /// Validates a record against heroes; gives each entry's mark and the model's.
    std::pair<std::vector<bool>, bool> Judge(const EntryRequirements& record, const CharacterModelList& heroes) {
        // A new model for each call, so no mark is carried over from an earlier record.
        auto model = EntryRequirementsModelFactory().Create(record);
        // The validator gets a plain pointer, so Service has to outlive it.
        DungeonCompositeEntryRequirementsValidator validator(Service.get(), Profile());
        validator.ValidateRequirements(*model, heroes);
        return {Marks(*model), model->IsFulfilled()};
    }

    std::shared_ptr<DungeonService> Service;
};

}  // namespace EntryRequirementsTestFile

using namespace EntryRequirementsTestFile;

TEST_F(EntryRequirementsTest, ARecordBecomesItsEntriesInTheShownOrder) {
    // Fills every kind of requirement the test knows, with two races so that a field with several
    // values is seen to give an entry for each.
    EntryRequirements record;
    record.AnyRequiredTagsForAnyHero = std::vector<std::string>{"pirate"};
    record.AnyRequiredTagsForAllHeroes = std::vector<std::string>{"sea"};
    record.AllRequiredTagsForAnyHero = std::vector<std::string>{"captain"};
    record.AllRequiredTagsForAllHeroes = std::vector<std::string>{"brave"};
    record.MinimumTeamPower = Commons::FixedPoint(500);
    record.MinimumPlayerLevel = 4;
    record.MinimumHeroStars = 2;
    record.MinimumHeroPower = Commons::FixedPoint::Parse("12.5");
    record.MinimumHeroLevel = 3;
    record.HeroRoles = std::vector{HeroRole::Support};
    record.HeroRaces = std::vector{CharacterRace::Mire, CharacterRace::Human};
    record.HeroColors = std::vector{CharacterColor::Blue};
    record.DungeonPlayed = "beach";
    auto model = EntryRequirementsModelFactory().Create(record);
    // The dungeon comes first and the tags last, and the two races keep the order of their list.
    // Fields that speak of all heroes share the id TagsAllHeroes, whether they ask for all tags or
    // any tag (brave and sea), and TagsAnyHero is shared in the same way (captain and pirate). The
    // id alone therefore does not tell which rule applies.
    EXPECT_EQ(Shapes(*model), (std::vector<EntryShape>{{"DungeonPlayed", "beach"},
                                                       {"Color", "Blue"},
                                                       {"Race", "Orc"},
                                                       {"Race", "Human"},
                                                       {"Role", "Support"},
                                                       {"HeroLevel", "Hero Lv 3"},
                                                       {"HeroPower", "Hero Power 12.5"},
                                                       {"Stars", "Stars 2"},
                                                       {"PlayerLevel", "Player Lv 4"},
                                                       {"TeamPower", "Team Power 500"},
                                                       {"TagsAllHeroes", "brave"},
                                                       {"TagsAnyHero", "captain"},
                                                       {"TagsAllHeroes", "sea"},
                                                       {"TagsAnyHero", "pirate"}}));
    EXPECT_FALSE(model->IsFulfilled()) << "not fulfilled until validated";
    EXPECT_EQ(model->Entries()[1]->GetValue<CharacterColor>(), CharacterColor::Blue);
    EXPECT_EQ(model->Entries()[2]->GetValue<CharacterRace>(), CharacterRace::Mire);
    EXPECT_EQ(model->Entries()[13]->GetValue<std::string>(), "pirate");
    // GetValue gives the value only as the type it was stored with. A colour cannot be read as a
    // role, and the dungeon entry does not hold a plain string although its name reads like one,
    // while the tag at index 13 does.
    EXPECT_THROW(model->Entries()[1]->GetValue<HeroRole>(), Commons::InvalidCastException);
    EXPECT_THROW(model->Entries()[0]->GetValue<std::string>(), Commons::InvalidCastException);
    // The ids only select: the result keeps the model's order, so Color comes first although it is
    // asked for last. One colour, two races and one role make 4.
    auto chips = EntryRequirementsModelExtensions::GetEntries(*model, {"Race", "Role", "Color"});
    ASSERT_EQ(chips.size(), 4U);
    EXPECT_EQ(chips[0]->ValidatorId, "Color");
    EXPECT_EQ(chips[3]->ValidatorId, "Role");

    // A record with nothing set gives a model without entries, not a null model.
    EXPECT_TRUE(EntryRequirementsModelFactory().Create(EntryRequirements{})->Entries().empty());
}

TEST_F(EntryRequirementsTest, EachEntryIsJudgedByItsKind) {
    // The two heroes differ in every property, so each rule can be met by one and missed by the
    // other. Together their power is 300 + 200 = 500, their lowest level is 2 and their lowest
    // star count is 1.
    auto red = Hero("ara", {.Color = CharacterColor::Red,
                            .Race = CharacterRace::Vale,
                            .Role = HeroRole::Tank,
                            .Tags = {"sea", "brave"},
                            .Level = 5,
                            .Stars = 3,
                            .Power = 300});
    auto blue = Hero("bex", {.Color = CharacterColor::Blue,
                             .Race = CharacterRace::Mire,
                             .Role = HeroRole::Damage,
                             .Tags = {"pirate"},
                             .Level = 2,
                             .Stars = 1,
                             .Power = 200});
    // One row of the table: Set fills in an empty record, Heroes is the team, and Marks is the
    // expected outcome of each entry in the model's order.
    struct Case {
        const char* Name;
        std::function<void(EntryRequirements&)> Set;
        CharacterModelList Heroes;
        std::vector<bool> Marks;
    };
    // Colours are judged one by one: red is met by the red hero, green by nobody. Races and roles
    // are judged as a list: every hero must have one of those listed, so with Vale and Mire both
    // entries pass, while Vale alone fails for the Mire hero. An any-tag list also gives all its
    // entries one outcome: ghost is marked as met when a hero has pirate. A null hero is skipped,
    // so the level rule is judged on the red hero's 5 alone.
    const std::vector<Case> cases = {
        {"a colour per entry, met by some hero",
         [](auto& r) { r.HeroColors = std::vector{CharacterColor::Red, CharacterColor::Green}; },
         {red, blue},
         {true, false}},
        {"two races: either race may go",
         [](auto& r) { r.HeroRaces = std::vector{CharacterRace::Vale, CharacterRace::Mire}; },
         {red, blue},
         {true, true}},
        {"a race that one hero lacks",
         [](auto& r) { r.HeroRaces = std::vector{CharacterRace::Vale}; },
         {red, blue},
         {false}},
        {"two roles: either role may go",
         [](auto& r) { r.HeroRoles = std::vector{HeroRole::Tank, HeroRole::Damage}; },
         {red, blue},
         {true, true}},
        {"a role every hero must have", [](auto& r) { r.HeroRoles = std::vector{HeroRole::Tank}; }, {red}, {true}},
        {"hero level, power, stars",
         [](auto& r) {
             // Minimums hold for each hero, so the weakest one decides. Level 2 and 1 star are
             // just met by the blue hero, but its power of 200 misses 250, although the red hero
             // has 300.
             r.MinimumHeroLevel = 2;
             r.MinimumHeroPower = Commons::FixedPoint(250);
             r.MinimumHeroStars = 1;
         },
         {red, blue},
         {true, false, true}},
        {"player level and team power",
         [](auto& r) {
             r.MinimumPlayerLevel = 3;
             // One more than the team's 300 + 200 = 500, so the sum just fails.
             r.MinimumTeamPower = Commons::FixedPoint(501);
         },
         {red, blue},
         {true, false}},
        {"all tags: every hero, some hero",
         [](auto& r) {
             // The blue hero has no sea tag, so the rule over all heroes fails. It does have
             // pirate, and one such hero is enough for the other rule.
             r.AllRequiredTagsForAllHeroes = std::vector<std::string>{"sea"};
             r.AllRequiredTagsForAnyHero = std::vector<std::string>{"pirate"};
         },
         {red, blue},
         {false, true}},
        {"any tag for all heroes: one listed tag each is enough",
         [](auto& r) { r.AnyRequiredTagsForAllHeroes = std::vector<std::string>{"sea", "pirate"}; },
         {red, blue},
         {true, true}},
        {"any tag for some hero: one listed tag is enough",
         [](auto& r) { r.AnyRequiredTagsForAnyHero = std::vector<std::string>{"ghost", "pirate"}; },
         {red},
         {false, false}},
        {"any tag for some hero, met",
         [](auto& r) { r.AnyRequiredTagsForAnyHero = std::vector<std::string>{"ghost", "pirate"}; },
         {red, blue},
         {true, true}},
        {"rules over every hero pass for nobody, rules over some hero fail",
         [](auto& r) {
             // With an empty team, colour and the any-hero tag need a hero to meet them and fail.
             // Race, level and the all-heroes tag find nobody who breaks them and pass, even with
             // a minimum level of 9. The expected marks follow the entry order: colour, race,
             // level, all-heroes tag, any-hero tag.
             r.HeroColors = std::vector{CharacterColor::Red};
             r.HeroRaces = std::vector{CharacterRace::Vale};
             r.MinimumHeroLevel = 9;
             r.AllRequiredTagsForAllHeroes = std::vector<std::string>{"sea"};
             r.AllRequiredTagsForAnyHero = std::vector<std::string>{"sea"};
         },
         {},
         {false, true, true, true, false}},
        {"a finished dungeon", [](auto& r) { r.DungeonPlayed = "beach"; }, {red}, {true}},
        {"a dungeon never played", [](auto& r) { r.DungeonPlayed = "reef"; }, {red}, {false}},
        {"an unresolved hero is left out", [](auto& r) { r.MinimumHeroLevel = 3; }, {red, nullptr}, {true}},
    };
    for (const auto& testCase : cases) {
        // Names the row in a failure message, since all rows share the same expectations below.
        SCOPED_TRACE(testCase.Name);
        EntryRequirements record;
        testCase.Set(record);
        auto [marks, fulfilled] = Judge(record, testCase.Heroes);
        EXPECT_EQ(marks, testCase.Marks);
        // The model as a whole is fulfilled exactly when every entry is, so one false mark is
        // enough to fail it.
        EXPECT_EQ(fulfilled, std::all_of(marks.begin(), marks.end(), [](bool mark) { return mark; }));
    }
}

TEST_F(EntryRequirementsTest, AnUnknownKeyNeverPassesAndAModelWithoutEntriesAlwaysDoes) {
    // No validator is registered for this id. The entry is refused, so a kind of requirement the
    // program does not know blocks entry instead of being ignored.
    EntryRequirementModel unknown("Weather", "Storm");
    DungeonCompositeEntryRequirementsValidator validator(Service.get(), Profile());
    EXPECT_FALSE(validator.Validate(EntryRequirements{}, unknown, {Hero("ara")}));

    EntryRequirementsModel none;
    EXPECT_TRUE(none.IsFulfilled());
    // Validating an empty model for an empty team must not turn it to unfulfilled, as there is no
    // entry that could fail.
    validator.ValidateRequirements(none, {});
    EXPECT_TRUE(none.IsFulfilled());
}

TEST_F(EntryRequirementsTest, RevalidatingTheSameTeamRaisesNoEvents) {
    EntryRequirements record;
    record.HeroColors = std::vector{CharacterColor::Red};
    record.MinimumHeroLevel = 1;
    auto model = EntryRequirementsModelFactory().Create(record);
    std::vector<std::pair<bool, bool>> modelChanges;
    int entryChanges = 0;
    // Subscribed before the first validation, because the entries start unfulfilled and the change
    // to fulfilled has to be caught.
    model->IsFulfilledChanged.Subscribe([&](bool was, bool now) { modelChanges.emplace_back(was, now); });
    for (const auto& entry : model->Entries()) {
        entry->IsFulfilledChanged.Subscribe([&](bool, bool) { ++entryChanges; });
    }
    DungeonCompositeEntryRequirementsValidator validator(Service.get(), Profile());
    // The hero is made with the fixture's default values, which have to meet both entries: red,
    // and at least level 1.
    CharacterModelList team{Hero("ara")};
    validator.ValidateRequirements(*model, team);
    validator.ValidateRequirements(*model, team);
    // Two entries each turn once in the first run; the second run finds the same marks and raises
    // nothing.
    EXPECT_EQ(entryChanges, 2);
    // The model reports a single change from false to true, not one for each entry that turns.
    EXPECT_EQ(modelChanges, (std::vector<std::pair<bool, bool>>{{false, true}}));
}

TEST_F(EntryRequirementsTest, OneHeroAloneIsJudgedOnlyByThePerHeroKinds) {
    EntryRequirements record;
    record.HeroColors = std::vector{CharacterColor::Red, CharacterColor::Blue};
    // A team power no single hero here reaches and a dungeon that was not played: both would fail
    // for a whole team, so a pass below shows that they are skipped.
    record.MinimumTeamPower = Commons::FixedPoint(100000);
    record.DungeonPlayed = "reef";
    record.MinimumHeroLevel = 2;
    auto model = EntryRequirementsModelFactory().Create(record);
    // Asks whether a hero could go at all, as when picking from a list, so only colour and level
    // count here. Two listed colours mean that either will do, unlike the team check, which wants
    // each colour covered by someone.
    CharacterCompositeEntryRequirementsValidator perHero(Service.get(), Profile());
    EXPECT_TRUE(perHero.FulfillsRequirements(*model, {Hero("ara", {.Color = CharacterColor::Red, .Level = 2})}))
        << "a red hero passes a red-or-blue record; team and player entries don't count for one hero";
    EXPECT_TRUE(perHero.FulfillsRequirements(*model, {Hero("bex", {.Color = CharacterColor::Blue, .Level = 2})}));
    // Green is on neither side of the red-or-blue choice. The next hero has a listed colour but
    // level 1 where 2 is needed, so each of the two rules is seen to refuse on its own.
    EXPECT_FALSE(perHero.FulfillsRequirements(*model, {Hero("cal", {.Color = CharacterColor::Green, .Level = 2})}));
    EXPECT_FALSE(perHero.FulfillsRequirements(*model, {Hero("dax", {.Color = CharacterColor::Red, .Level = 1})}));
    // A model without entries lets any hero pass, as it does for a team.
    EXPECT_TRUE(perHero.FulfillsRequirements(EntryRequirementsModel{}, {Hero("eve")}));
}

}  // namespace Zentor::Tidereach::Game
