/*
 * Checks how an event struct becomes a name and a set of parameters. Names come from the type
 * name, while keys and values come from the members listed in the Boost.Describe macros. One
 * sample record with plain, optional and enumeration members is converted twice, first with its
 * defaults and then with the optionals filled in. The last test covers the text form of single
 * values and the rule that two parameter sets sharing a key cannot be joined.
 */
#include "shell/analytics/AnalyticsParameters.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach::Game {
namespace AnalyticsParametersTestFile {

enum class Outcome { None, Win, Lose };
BOOST_DESCRIBE_ENUM(Outcome, None, Win, Lose)

struct SampleRecordEvent {
    std::int32_t HeroLevel = 0;
    bool QuickPlay = false;
    std::int64_t Value = 0;
    std::string Id;
    std::optional<std::string> Details;
    std::optional<std::int32_t> HeroSurvived;
    std::optional<bool> AutoEnabled;
    Outcome LevelOutCome = Outcome::Win;
    std::optional<Outcome> Previous;
};
// The order of this list matters: the converted keys are compared as an ordered list, not as a
// set.
BOOST_DESCRIBE_STRUCT(SampleRecordEvent, (),
                      (HeroLevel, QuickPlay, Value, Id, Details, HeroSurvived, AutoEnabled, LevelOutCome, Previous))

struct EventAppStartEvent {};

}  // namespace AnalyticsParametersTestFile

using namespace AnalyticsParametersTestFile;

TEST(AnalyticsParametersTest, TypeNamesLoseTheirNamespacesAndEveryEvent) {
    EXPECT_EQ(EventNameFromTypeName("Zentor::Tidereach::Game::AppStartEvent"), "app_start");
    EXPECT_EQ(EventNameFromTypeName("MerchantShopVisitedEvent"), "merchant_shop_visited");
    // "Event" is dropped at both ends, so EventAppStartEvent shrinks to AppStart and then becomes
    // app_start.
    EXPECT_EQ(EventNameOf<EventAppStartEvent>(), "app_start");
    EXPECT_EQ(EventNameOf<SampleRecordEvent>(), "sample_record");
}

TEST(AnalyticsParametersTest, ValuesAreAlwaysSentAndOptionalsOnlyWhenSet) {
    SampleRecordEvent record;
    auto parameters = EventPropertiesConverter().Convert(record);
    EXPECT_EQ(parameters.Keys(),
              (std::vector<std::string>{"hero_level", "quick_play", "value", "id", "level_out_come"}));
    EXPECT_EQ(std::get<std::int32_t>(*parameters.Find("hero_level")), 0);
    EXPECT_FALSE(std::get<bool>(*parameters.Find("quick_play")));
    EXPECT_EQ(std::get<std::string>(*parameters.Find("id")), "") << "an empty text is sent";
    EXPECT_EQ(std::get<std::string>(*parameters.Find("level_out_come")), "Win") << "enumerations go by name";

    record.Details = "";
    record.HeroSurvived = 2;
    record.AutoEnabled = false;
    // 7 lies outside the enumerators 0 to 2, so there is no name to send.
    record.Previous = static_cast<Outcome>(7);
    parameters = EventPropertiesConverter().Convert(record);
    // Five plain members plus four optionals make nine: an empty Details and a false AutoEnabled
    // still count as set.
    EXPECT_EQ(parameters.Size(), 9U);
    EXPECT_EQ(std::get<std::int32_t>(*parameters.Find("hero_survived")), 2);
    EXPECT_FALSE(std::get<bool>(*parameters.Find("auto_enabled")));
    EXPECT_EQ(std::get<std::string>(*parameters.Find("previous")), "7") << "a value without a name keeps its number";
}

TEST(AnalyticsParametersTest, TextFormsAndDuplicateKeys) {
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(false), "False");
    EXPECT_EQ(ToText(std::int64_t{-9'000'000'000}), "-9000000000");
    EXPECT_EQ(ToText(std::int32_t{7}), "7");
    EXPECT_EQ(ToText(std::string("Win")), "Win");

    AnalyticsParameters first;
    first.Add("id", std::int32_t{1});
    AnalyticsParameters second;
    second.Add("player_level", std::int32_t{3});
    second.Add("id", std::string("x"));
    // The two "id" values differ in type and content, yet the shared key alone makes Append throw.
    EXPECT_THROW(first.Append(second), Commons::InvalidOperationException);
}

}  // namespace Zentor::Tidereach::Game
