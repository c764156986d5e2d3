/*
 * Drives HeroAnalytics with hand-made heroes and tokens and reads the sent events back from a
 * recording adapter. Heroes come from the shared blueprint and record builders, and a token gets
 * its last change from two assignments in a row. Abilities reach HeroAnalytics through a function
 * that returns their repository, so one test can hand it a null one. The tests cover complete
 * heroes, heroes with parts missing, refused arguments and the rounding of a change.
 */
#include "services/analytics/HeroAnalytics.h"

#include <gtest/gtest.h>

#include "services/HeroesFixture.h"
#include "services/WalletFixture.h"
#include "shell/analytics/RecordingAnalyticsAdapter.h"

#include <functional>
#include <limits>

namespace Zentor::Tidereach::Game {
namespace HeroAnalyticsTestFile {

using namespace Testing;

// The repository, Ember's ability levels and the upgrade call all take the id from here, so they
// agree without sharing an object.
Commons::Guid Slash() {
    return TestId("ability-slash");
}
Commons::Guid Guard() {
    return TestId("ability-guard");
}

// Builds a new repository at each call. The ids come out the same each time, so names are still
// found for heroes made earlier.
std::shared_ptr<ListRepository<Ability, Commons::Guid>> Abilities() {
    auto abilities = std::make_shared<ListRepository<Ability, Commons::Guid>>();
    for (const auto& [id, name] : {std::pair{Slash(), "Slash"}, std::pair{Guard(), "Guard"}}) {
        Ability ability;
        ability.Id = id;
        ability.Name = name;
        abilities->Add(ability);
    }
    return abilities;
}

/// Ember: a level 12 damage hero of the Mire, blue, four stars, tier 2, with Slash at 3 and Guard at 1.
CharacterModelPointer Ember() {
    HeroSpec spec;
    spec.Color = CharacterColor::Blue;
    spec.Race = CharacterRace::Mire;
    spec.Role = HeroRole::Damage;
    spec.Level = 12;
    spec.Stars = 4;
    auto blueprint = HeroBlueprint("Ember", spec);
    // Copied out of the shared pointer, because HeroRecord returns a const record and the tier,
    // power and abilities are still to be set.
    PlayerCombatant combatant = *HeroRecord(*blueprint, spec);
    combatant.AscensionTier = 2;
    // The raw value has 32 fraction bits: 1234 shifted by 32 is the whole part, and 3 shifted by
    // 30 is three quarters of one. The fraction is there to show that the event's value is rounded
    // down.
    combatant.Power = Commons::FixedPoint::FromRaw((std::int64_t{1234} << 32) + (std::int64_t{3} << 30));  // 1234.75
    combatant.AbilityLevels = std::map<Commons::Guid, std::int32_t>{{Slash(), 3}, {Guard(), 1}};
    return std::make_shared<CharacterModel>(blueprint, std::make_shared<const PlayerCombatant>(combatant));
}

/// A hero token whose last assignment changed it by diff.
std::shared_ptr<ResourceModel> TokenChangedBy(std::int64_t diff, const std::string& id = "token_ember") {
    auto blueprint = std::make_shared<const Resource>(MakeResource(id));
    PlayerResource record;
    record.ResourceId = id;
    // The model is built with 100 and then assigned 100 + diff, so -7 leaves 93 with a last change
    // of -7. A large negative diff takes the amount below zero, which does not matter here: the
    // tests look at the difference.
    record.Amount = 100;
    auto model = std::make_shared<ResourceModel>(id, blueprint, record);
    record.Amount += diff;
    model->SetPlayerResource(record);
    return model;
}

std::string Expected(const std::string& key, const std::string& value) {
    return key + "=" + value;
}

}  // namespace HeroAnalyticsTestFile

using namespace HeroAnalyticsTestFile;

TEST(HeroAnalyticsTest, EveryOperationSendsItsEventsWithTheHeroFilledIn) {
    // Names is the complete list of events a call must send, in order. LastEvent holds just the
    // pairs special to the operation; the hero's common fields are checked once for all cases in
    // the loop.
    struct Case {
        const char* Operation;
        std::function<void(HeroAnalytics&, const CharacterModel&)> Call;
        std::vector<std::string> Names;
        std::vector<std::string> LastEvent;  // key=value pairs of the last event, as the remote service gets them
    };
    // The lambdas in the table take these two by reference, so they have to live as long as the
    // cases do.
    auto token = TokenChangedBy(5);
    auto spent = TokenChangedBy(-7);
    const std::vector<Case> cases{
        {"unlocked", [](auto& a, const auto& m) { a.LogHeroUnlocked(&m); }, {"hero_unlocked"}, {"source=None"}},
        {"level", [](auto& a, const auto& m) { a.LogLevelUpgrade(&m); }, {"hero_level_upgrade"}, {}},
        {"rank", [](auto& a, const auto& m) { a.LogRankUpgrade(&m); }, {"hero_rank_upgrade"}, {}},
        {"ascension", [](auto& a, const auto& m) { a.LogAscensionUpgrade(&m); }, {"hero_ascension_upgrade"}, {}},
        {"ability",
         [](auto& a, const auto& m) { a.LogAbilityUpgrade(&m, Slash()); },
         {"hero_ability_upgrade"},
         {"context=Slash", "ability_level=3"}},
        {"token spent",
         [&](auto& a, const auto& m) {
             // The token went from 100 to 93, and the event says Spent with the value 7: the
             // direction is in change_type and the value has no sign.
             a.LogHeroTokenConsumed(&m, spent.get(), AnalyticsEventSource::HeroRankUpgrade);
         },
         {"token_changed"},
         {"id=token_ember", "change_type=Spent", "source=HeroRankUpgrade", "type=hero_token", "value=7"}},
        {"token received",
         [&](auto& a, const auto& m) { a.LogHeroTokenReceived(&m, token.get(), AnalyticsEventSource::LevelComplete); },
         {"token_changed", "hero_token_received"},
         {"source=LevelComplete", "hero_level=12"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Operation);
        // A new adapter for each case, so the events of one operation cannot be counted for
        // another.
        auto adapter = std::make_shared<RecordingAnalyticsAdapter>();
        HeroAnalytics analytics(adapter, [] { return Abilities(); });
        auto hero = Ember();
        test.Call(analytics, *hero);
        // An ASSERT ends the test on a mismatch, so the lines below can index the last event
        // knowing that there is one.
        ASSERT_EQ(adapter->Names, test.Names);
        const auto last = adapter->Names.size() - 1;
        for (const auto& pair : test.LastEvent) {
            // Splits at the equals sign: "ability_level=3" gives the key ability_level. The pair
            // is then rebuilt from the text that was sent and compared whole, so a failure shows
            // the key along with both values.
            auto key = pair.substr(0, pair.find('='));
            EXPECT_EQ(Expected(key, adapter->Text(key, last)), pair);
        }
        // token_changed describes the token, so its id and type are not the hero's. Receiving a
        // token ends with hero_token_received, which does go through the hero checks below.
        if (adapter->Names[last] == "token_changed") {
            continue;
        }
        // The hero's own fields, the same in every hero event.
        EXPECT_EQ(adapter->Text("active_ability", last), "Guard_1,Slash_3");
        EXPECT_EQ(adapter->Text("category", last), "Damage");
        EXPECT_EQ(adapter->Text("details", last), "Blue");
        EXPECT_EQ(adapter->Text("hero_level", last), "12");
        EXPECT_EQ(adapter->Text("id", last), hero->Blueprint()->Id.ToString());
        EXPECT_EQ(adapter->Text("tier", last), "2");
        EXPECT_EQ(adapter->Text("type", last), "Mire");
        EXPECT_EQ(adapter->Text("star", last), "4");
        EXPECT_EQ(adapter->Text("value", last), "1234") << "power, rounded down";
        // Compared with a flag and not just expected, so the two ability fields must be there in
        // an ability upgrade and absent from the other hero events.
        const bool abilityEvent = adapter->Names[last] == "hero_ability_upgrade";
        EXPECT_EQ(adapter->Parameters[last].Contains("context"), abilityEvent);
        EXPECT_EQ(adapter->Parameters[last].Contains("ability_level"), abilityEvent);
    }
}

// Two kinds of gaps are kept apart: a hero with missing parts is still sent with fewer fields,
// while a missing or wrong argument throws before anything is sent.
TEST(HeroAnalyticsTest, MissingPartsOfAHeroAreLeftOutAndBadArgumentsReachTheCaller) {
    auto adapter = std::make_shared<RecordingAnalyticsAdapter>();
    HeroAnalytics analytics(adapter, [] { return Abilities(); });

    // A locked hero has a blueprint but no player record: the level is sent as 0, and the category
    // still comes from the blueprint, Tank by default.
    auto locked = Hero("Tide", HeroSpec{.Unlocked = false});
    analytics.LogHeroUnlocked(locked.get());
    EXPECT_FALSE(adapter->Parameters[0].Contains("active_ability")) << "no player's hero: no abilities";
    EXPECT_EQ(adapter->Text("hero_level"), "0");
    EXPECT_EQ(adapter->Text("category"), "Tank");

    // This model has an id but neither blueprint nor record, and the ability is not in the
    // repository, so neither the hero's fields nor the ability's can be filled in.
    CharacterModel unknown(TestId("nobody"), nullptr);
    analytics.LogAbilityUpgrade(&unknown, TestId("no-such-ability"));
    for (const char* key : {"category", "details", "id", "type", "context", "ability_level"}) {
        EXPECT_FALSE(adapter->Parameters[1].Contains(key)) << key;
    }

    auto hero = Ember();
    auto notAToken = std::make_shared<ResourceModel>("currency_soft", nullptr, std::nullopt);
    EXPECT_THROW(analytics.LogLevelUpgrade(nullptr), Commons::ArgumentNullException);
    EXPECT_THROW(analytics.LogAbilityUpgrade(hero.get(), Commons::Guid()), Commons::ArgumentException);
    EXPECT_THROW(analytics.LogHeroTokenConsumed(hero.get(), nullptr, AnalyticsEventSource::None),
                 Commons::ArgumentNullException);
    // This call normally sends two events, so the token has to be checked before the first one
    // goes out.
    EXPECT_THROW(analytics.LogHeroTokenReceived(hero.get(), notAToken.get(), AnalyticsEventSource::None),
                 Commons::ArgumentException);
    EXPECT_EQ(adapter->Names.size(), 2U) << "a refused call sends nothing, not even half of a pair";

    // The function returns a null repository. The event still goes out, at index 2, because the
    // refused calls above added nothing.
    HeroAnalytics withoutGateway(adapter, [] { return AbilityRepositoryPointer(); });
    withoutGateway.LogLevelUpgrade(hero.get());
    // Looks for Slash's part alone, as the text also holds an entry for Guard.
    EXPECT_NE(adapter->Text("active_ability", 2).find(Slash().ToString() + "_3"), std::string::npos)
        << "an ability without a name is named by its id";
}

TEST(HeroAnalyticsTest, AChangeIsCountedThroughASingleFloat) {
    // A float holds whole numbers exactly up to 16,777,216; above that it steps by 2. 16,777,217
    // lies halfway and goes to the even neighbour, 16,777,216, and 16,777,219 goes up to
    // 16,777,220 in the same way. The sign is dropped, so -5 gives 5.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases{
        {0, 0}, {-5, 5}, {16'777'216, 16'777'216}, {16'777'217, 16'777'216}, {-16'777'219, 16'777'220},
    };
    for (const auto& [diff, magnitude] : cases) {
        EXPECT_EQ(LastChangeMagnitude(*TokenChangedBy(diff)), magnitude) << diff;
    }
    PlayerResource record;
    record.ResourceId = "token_ember";
    record.Amount = 0;
    auto model = std::make_shared<ResourceModel>("token_ember", nullptr, record);
    // Starting from 0 makes the change the largest 64-bit value itself. As a float it rounds up to
    // 2 to the power 63, which no longer fits, so the result must be held at the maximum.
    record.Amount = std::numeric_limits<std::int64_t>::max();
    model->SetPlayerResource(record);
    EXPECT_EQ(LastChangeMagnitude(*model), std::numeric_limits<std::int64_t>::max()) << "no overflow at the top";
}

}  // namespace Zentor::Tidereach::Game
