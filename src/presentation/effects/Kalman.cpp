/*
 * Each step first widens the error estimate, then moves the value by the gain's share of the
 * difference.
 */
#include "presentation/effects/Kalman.h"

namespace Zentor::Tidereach::Game {

double Kalman::GetFilteredValue(double measurement) {
    const double predictedError = _estimationErrorCovariance + _processNoiseCovariance;
    // With the header's constants the first gain is 10023.25 / 10325.25, about 0.97, so a
    // measurement of 100 moves 0 to about 97.
    _kalmanGain = predictedError / (predictedError + _measureNoiseCovariance);
    _value = _value + _kalmanGain * (measurement - _value);
    _estimationErrorCovariance = (1.0 - _kalmanGain) * predictedError;
    return _value;
}

void Kalman::SetParameters(double processNoise, double sensorNoise, double estimatedError) {
    SetParameters(processNoise, sensorNoise);
    _estimationErrorCovariance = estimatedError;
}

void Kalman::SetParameters(double processNoise, double sensorNoise) {
    _processNoiseCovariance = processNoise;
    _measureNoiseCovariance = sensorNoise;
}

}  // namespace Zentor::Tidereach::Game
