/*
 * Checks that the state of a feature gate follows from its date and the player's level: ComingSoon
 * while the date lies ahead, Locked below the level, otherwise Unlocked. The fixture builds a
 * service from a list of gates and drives it through the shared profile model, where a new level
 * makes the service evaluate its gates again. Models stay the same objects across these changes,
 * so a test can subscribe once and watch. The final test reads the shipped gates instead and
 * checks their levels, dates and order.
 */
#include "services/featuregates/FeatureGateService.h"

#include <gtest/gtest.h>

#include "foundation/json/Json.h"
#include "foundation/time/SystemTimeZone.h"
#include "services/ServicesFixture.h"

namespace Zentor::Tidereach::Game {
namespace FeatureGateServiceTestFile {

using Commons::DateTime;

// The default date lies in the past, so a gate made without one depends on the level alone.
FeatureGate Gate(std::string id, std::int32_t level, DateTime availability = DateTime(2020, 1, 1)) {
    FeatureGate gate;
    gate.Id = std::move(id);
    gate.Name = gate.Id + " feature";
    gate.PlayerLevel = level;
    gate.AvailabilityDate = DateTimeWrapper(availability);
    return gate;
}

class FeatureGateServiceTest : public Testing::ServicesFixture {
protected:
    // The level is put into the profile before Initialize, so the gates are first evaluated
    // against it and not against an empty profile. A second call in the same test replaces the
    // service but keeps the profile model.
    void Start(std::vector<FeatureGate> gates, std::int32_t level) {
        FeatureGateRepository repository;
        repository.FeatureGates = std::move(gates);
        Service = std::make_shared<FeatureGateService>(repository);
        PlayerProfile profile;
        profile.Level = level;
        Profile->SetPlayerProfile(profile);
        Service->Initialize(Profile);
    }

    // Assigns a changed copy of the whole profile, as a real update would. It needs a profile to
    // copy, so Start must have run before.
    void SetLevel(std::int32_t level) {
        auto profile = *Profile->GetPlayerProfile();
        profile.Level = level;
        Profile->SetPlayerProfile(profile);
    }

    std::shared_ptr<PlayerProfileModel> Profile = std::make_shared<PlayerProfileModel>();
    std::shared_ptr<FeatureGateService> Service;
};

TEST_F(FeatureGateServiceTest, AGateOpensWhenTheLevelIsReachedRaisingEachEventOnce) {
    Start({Gate("merchant", 10)}, 9);
    auto merchant = Service->Get("merchant");
    EXPECT_EQ(merchant->State(), FeatureGateState::Locked);
    // Gate level minus player level: 10 - 9 = 1.
    EXPECT_EQ(merchant->LevelsRemaining(), 1);
    std::vector<FeatureGateState> states;
    std::vector<std::int32_t> remaining;
    merchant->StateChanged.Subscribe([&](auto /*previous*/, FeatureGateState current) { states.push_back(current); });
    merchant->LevelsRemainingChanged.Subscribe(
        [&](auto /*previous*/, std::int32_t current) { remaining.push_back(current); });

    // The profile is assigned anew with the same level, and no event may follow.
    SetLevel(9);  // an experience gain keeps the level
    EXPECT_TRUE(states.empty());
    SetLevel(10);
    EXPECT_EQ(states, std::vector<FeatureGateState>{FeatureGateState::Unlocked});
    EXPECT_EQ(remaining, std::vector<std::int32_t>{0});
    // The state was already Unlocked and is raised a second time, so listeners must cope with
    // repeats. The levels remaining go below zero: 10 - 12 = -2.
    SetLevel(12);
    EXPECT_EQ(states.size(), 2U) << "every re-evaluation assigns, also an unchanged state";
    EXPECT_EQ(merchant->LevelsRemaining(), -2);
}

TEST_F(FeatureGateServiceTest, StatesByDateAndLevel) {
    Start({Gate("future", 1, DateTime(2031, 1, 1)), Gate("reached", 3), Gate("typo", 2)}, 5);
    // The date comes before the level: the player is four levels past this gate (1 - 5 = -4), and
    // it still is not open.
    EXPECT_EQ(Service->Get("future")->State(), FeatureGateState::ComingSoon);
    EXPECT_EQ(Service->Get("future")->LevelsRemaining(), -4);
    EXPECT_EQ(Service->Get("reached")->State(), FeatureGateState::Unlocked);
    EXPECT_EQ(Service->Get("reached")->LevelsRemaining(), -2);

    // Reading does not throw on the bad text but falls back to the earliest date, which has passed
    // on any clock.
    auto typo = Commons::Json::Deserialize<FeatureGate>(R"({"Id":"typo","AvailabilityDate":"soon-ish"})");
    EXPECT_EQ(typo.AvailabilityDate.Value, DateTime::MinValue) << "an unreadable date counts as available";
}

struct ZoneCase {
    // A zone in POSIX notation, which counts the hours west of UTC: "JST-9" is nine hours ahead
    // and "HST10" ten hours behind.
    const char* Zone;
    // Expected state of the gate dated 06:00 and, in the next field, of the one dated 18:00. At
    // 21:00 in Tokyo both times have passed, at 02:00 in Honolulu neither, and at noon in UTC only
    // the first.
    FeatureGateState Morning;
    FeatureGateState Evening;
};

// The clock stands at 2030-06-01 12:00 UTC: 21:00 in Tokyo, 02:00 in Honolulu.
const ZoneCase ZoneCases[] = {
    {"UTC0", FeatureGateState::Unlocked, FeatureGateState::ComingSoon},
    {"JST-9", FeatureGateState::Unlocked, FeatureGateState::Unlocked},
    {"HST10", FeatureGateState::ComingSoon, FeatureGateState::ComingSoon},
};

TEST_F(FeatureGateServiceTest, AGateDatedOnADayOpensAtThatTimeOnThePlayersOwnClock) {
    for (const auto& example : ZoneCases) {
        SCOPED_TRACE(example.Zone);
        // Set before Start, because the gates are evaluated there and must already see this zone.
        // It lasts for one pass of the loop.
        Commons::Testing::SystemTimeZone zone(example.Zone);
        // Both gates and the player are at level 1, so only the clock decides.
        Start({Gate("morning", 1, DateTime(2030, 6, 1, 6, 0, 0)), Gate("evening", 1, DateTime(2030, 6, 1, 18, 0, 0))},
              1);
        EXPECT_EQ(Service->Get("morning")->State(), example.Morning);
        EXPECT_EQ(Service->Get("evening")->State(), example.Evening);
        SetLevel(2);  // a re-evaluation reads the same clock
        EXPECT_EQ(Service->Get("morning")->State(), example.Morning);
        EXPECT_EQ(Service->Get("evening")->State(), example.Evening);
    }
}

TEST_F(FeatureGateServiceTest, AnUnknownIdIsComingSoonAndSurvivesLevelChanges) {
    Start({Gate("gacha", 4)}, 1);
    // An unknown id gives a stand-by model instead of null, and asking again returns the same one.
    auto unknown = Service->Get("x");
    EXPECT_EQ(unknown->State(), FeatureGateState::ComingSoon);
    EXPECT_EQ(unknown->LevelsRemaining(), 999);
    EXPECT_EQ(unknown->Blueprint().PlayerLevel, FeatureGate::UnreachableLevel);
    EXPECT_EQ(Service->Get("x"), unknown);

    // Level 4 opens the real gate, which proves that an evaluation took place. The unknown one
    // must come through it unchanged.
    SetLevel(4);
    EXPECT_EQ(unknown->State(), FeatureGateState::ComingSoon);
    EXPECT_EQ(Service->Get("gacha")->State(), FeatureGateState::Unlocked);
}

TEST_F(FeatureGateServiceTest, OrderingDuplicatesAndLookUpsByLevel) {
    // In level order the list reads profile 3, profile 5, heroes 7, shop 7. Gates of equal level
    // keep the order in which they were given.
    Start({Gate("heroes", 7), Gate("profile", 3), Gate("shop", 7), Gate("profile", 5)}, 1);
    EXPECT_EQ(Service->Get("profile")->Blueprint().PlayerLevel, 5) << "the later gate in level order is kept";
    // The search is for a level strictly above the given one: after 5 comes 7, and after 7 there
    // is nothing.
    EXPECT_EQ(Service->GetNext(5)->Blueprint().Id, "heroes");
    EXPECT_EQ(Service->GetNext(7), nullptr);
    // Returns the gates of exactly this level, so profile with its 5 is left out.
    auto atSeven = Service->GetAllUnlockedAt(7);
    ASSERT_EQ(atSeven.size(), 2U);
    EXPECT_EQ(atSeven[0]->Blueprint().Id, "heroes");
    EXPECT_EQ(atSeven[1]->Blueprint().Id, "shop");
}

}  // namespace FeatureGateServiceTestFile
}  // namespace Zentor::Tidereach::Game

#include "engine/assets/Resources.h"

#include <filesystem>

namespace Zentor::Tidereach::Game {
namespace FeatureGateServiceTestFile {

TEST(FeatureGateContent, TheShippedGatesOpenEveryHubFeatureInLevelOrder) {
    Engine::Resources::Mount(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "resources" / "resources.bundle");
    auto repository = FeatureGateRepository::Load();
    // The repository holds its gates by now, so the checks below run without the bundle.
    Engine::Resources::Unmount();

    for (const auto* id :
         {"PlayerProfile", "Campaigns", "HeroCollection", "Settings", "Help", "Merchant", "Gacha", "Events"}) {
        auto gate = repository.Get(id);
        // An id without a gate shows up here through its unreachable level, so a feature missing
        // from the content fails the test by name.
        EXPECT_LT(gate.PlayerLevel, FeatureGate::UnreachableLevel) << id << " has no gate and would never open";
        EXPECT_LT(gate.AvailabilityDate.Value, DateTime(2026, 1, 1)) << id;
    }
    EXPECT_EQ(repository.Get("Merchant").PlayerLevel, 2);
    const auto& gates = repository.GetAll();
    // Equal levels may stand side by side; only a lower level after a higher one fails.
    EXPECT_TRUE(std::ranges::is_sorted(gates, {}, &FeatureGate::PlayerLevel));
}

}  // namespace FeatureGateServiceTestFile
}  // namespace Zentor::Tidereach::Game
