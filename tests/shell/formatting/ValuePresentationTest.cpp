/*
 * Pins down the exact text that numbers, percentages and time spans are turned into for display.
 * Most tests are tables or lists of input and expected string, so a change in rounding, grouping
 * or omitted units shows up as a differing literal.
 */
#include "shell/formatting/ValuePresentation.h"

#include <gtest/gtest.h>

#include <limits>

namespace Zentor::Tidereach::Game {

TEST(ValuePresentationTest, WholeNumbersAreGroupedByThreeWithABlank) {
    struct Case {
        std::int64_t Value;
        std::string Expected;
    };
    // The smallest 64-bit value has a magnitude one larger than the greatest positive one, so code
    // that negates the number before formatting would overflow on the last row.
    const std::vector<Case> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1 000"},
        {-1234, "-1 234"},
        {1234567, "1 234 567"},
        // Balances beyond 32 bits keep every digit and their sign.
        {5'000'000'000, "5 000 000 000"},
        {std::numeric_limits<std::int64_t>::max(), "9 223 372 036 854 775 807"},
        {std::numeric_limits<std::int64_t>::min(), "-9 223 372 036 854 775 808"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(ValuePresentationExtensions::ToPresentation(testCase.Value), testCase.Expected);
    }
    EXPECT_EQ(ValuePresentationExtensions::ToPresentation(std::int32_t{-5}), "-5");
}

TEST(ValuePresentationTest, FractionsRoundHalfToEvenFirst) {
    // Ties go to the even neighbour: 2.5 gives 2, but 3.5 gives 4. Rounding comes before grouping,
    // so -1234.6 becomes -1235 and then "-1 235".
    EXPECT_EQ(ValuePresentationExtensions::ToPresentation(2.5F), "2");
    EXPECT_EQ(ValuePresentationExtensions::ToPresentation(3.5F), "4");
    EXPECT_EQ(ValuePresentationExtensions::ToPresentation(-1234.6F), "-1 235");
    EXPECT_EQ(ValuePresentationExtensions::ToPresentation(Commons::FixedPoint(5) / Commons::FixedPoint(2)), "2");
    EXPECT_EQ(ValuePresentationExtensions::ToPresentation(Commons::FixedPoint(12345)), "12 345");
}

TEST(ValuePresentationTest, PercentagesCommasAndMilliseconds) {
    EXPECT_EQ(ValueExtensions::ToNumericPresentation(1234567), "1,234,567");
    // Percentages are cut off, not rounded: 45.6 shows as 45%.
    EXPECT_EQ(ValueExtensions::ToPercentagePresentation(0.456F), "45%");
    EXPECT_EQ(ValueExtensions::ToPercentagePresentation(1.0F), "100%");
    EXPECT_EQ(ValueExtensions::ToPercentagePresentation(1, 3), "33%");
    // A total of zero yields 0% instead of a division by zero.
    EXPECT_EQ(ValueExtensions::ToPercentagePresentation(5, 0), "0%");
    EXPECT_EQ(ValueExtensions::Clamp(12, 0, 10), 10);
    EXPECT_EQ(ValueExtensions::Clamp(-0.5F, 0.0F, 1.0F), 0.0F);
    EXPECT_EQ(FloatExtensions::ToMilliseconds(1.2345F), 1234);
}

TEST(ValuePresentationTest, DurationsShowHoursMinutesAndSecondsFromTheFirstThatIsSet) {
    using Commons::TimeSpan;
    struct Case {
        TimeSpan Span;
        std::string Expected;
    };
    // 3723 seconds are 3600 + 2 * 60 + 3. Whole days are left out, so 26 hours show as 2, and
    // exactly one day gives the same empty text as zero. Units after the first one shown stay even
    // when they are zero.
    const std::vector<Case> cases = {
        {TimeSpan::FromSeconds(3723), "01h 02m 03s"},
        {TimeSpan::FromMinutes(5), "05m 00s"},
        {TimeSpan::FromSeconds(45), "45s"},
        {TimeSpan::FromSeconds(0), ""},
        {TimeSpan::FromHours(26), "02h 00m 00s"},
        {TimeSpan::FromDays(1), ""},
        {TimeSpan::FromDays(1) + TimeSpan::FromSeconds(5), "05s"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(TimeSpanExtensions::ToPresentation(testCase.Span), testCase.Expected) << testCase.Expected;
    }
}

}  // namespace Zentor::Tidereach::Game
