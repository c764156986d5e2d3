/*
 * Checks a one-value Kalman filter against worked figures, its settled gain and its two ways of
 * changing parameters. GetFilteredValue is a step, not a plain read: each call changes gain,
 * estimate and error, so the number and order of calls matter.
 */
#include "presentation/effects/Kalman.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach::Game {
namespace {

Kalman LoadingBarFilter() {
    return {Kalman::PROCESS_NOISE, Kalman::SENSOR_NOISE, Kalman::ESTIMATED_ERROR, Kalman::INITIAL_VALUE};
}

TEST(KalmanTest, TwoStepsTowardsOneMeasurementFollowTheTextbookFigures) {
    struct Step {
        double Gain;
        double Estimate;
        double Error;
    };
    // The first row follows from an error of 10023, process noise 0.25 and sensor noise 302: the
    // gain is 10023.25 / 10325.25 = 0.97075, and the new error is 0.97075 * 302 = 293.167. The
    // second row starts from that error.
    const Step expected[] = {
        {0.970751313527518, 970.751313527518, 293.16689668531},
        {0.492792358293431, 985.164842711277, 148.823292204616},
    };
    Kalman filter = LoadingBarFilter();
    for (const auto& step : expected) {
        EXPECT_NEAR(filter.GetFilteredValue(1000.0), step.Estimate, 1e-9);
        EXPECT_NEAR(filter.GetGain(), step.Gain, 1e-12);
        EXPECT_NEAR(filter.GetEstimatedError(), step.Error, 1e-9);
    }
}

TEST(KalmanTest, AMeasurementAtTheEstimateKeepsItAndStillShrinksTheError) {
    Kalman filter(0.25, 302.0, 10023.0, 500.0);
    EXPECT_DOUBLE_EQ(filter.GetFilteredValue(500.0), 500.0);
    EXPECT_LT(filter.GetEstimatedError(), 10023.0);
}

TEST(KalmanTest, TheGainSettlesNearThreePercentSoAJumpIsFollowedSlowly) {
    Kalman filter = LoadingBarFilter();
    // Measuring 0 keeps the estimate at 0 while the gain settles, so the jump starts from nothing:
    // about 0.0284 of 10 MiB is taken over, under the limit of 0.03.
    for (int step = 0; step < 2000; ++step) {
        filter.GetFilteredValue(0.0);
    }
    EXPECT_NEAR(filter.GetGain(), 0.0284, 0.0005);
    const double afterJump = filter.GetFilteredValue(10.0 * 1024 * 1024);
    EXPECT_LT(afterJump, 0.03 * 10.0 * 1024 * 1024) << "one report does not move the bar to its value";
}

TEST(KalmanTest, SettingTwoParametersKeepsTheErrorAndThreeReplaceIt) {
    Kalman filter = LoadingBarFilter();
    filter.GetFilteredValue(1000.0);
    const double error = filter.GetEstimatedError();
    filter.SetParameters(1.0, 2.0);
    EXPECT_EQ(filter.GetProcessNoise(), 1.0);
    EXPECT_EQ(filter.GetSensorNoise(), 2.0);
    EXPECT_EQ(filter.GetEstimatedError(), error);
    filter.SetParameters(3.0, 4.0, 5.0);
    EXPECT_EQ(filter.GetProcessNoise(), 3.0);
    EXPECT_EQ(filter.GetEstimatedError(), 5.0);
    // Measuring exactly the old estimate gives it back whatever the gain, unless SetParameters had
    // reset it.
    EXPECT_NEAR(filter.GetFilteredValue(970.751313527518), 970.751313527518, 1e-9) << "the estimate is kept";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
