// A one-dimensional Kalman filter for a value that is measured again and again: a constant observed with noise, no
// state transition and no control input. Loading bars pass the raw download figures through it so that they glide
// instead of jumping from report to report. All arithmetic is in double precision.
#pragma once

namespace Zentor::Tidereach::Game {

class Kalman {
public:
    /// The start-up screens smooth their bars with these.
    static constexpr double PROCESS_NOISE = 0.25;
    static constexpr double SENSOR_NOISE = 302.0;
    static constexpr double ESTIMATED_ERROR = 10023.0;
    static constexpr double INITIAL_VALUE = 0.0;

    Kalman(double processNoise, double sensorNoise, double estimatedError, double initialValue)
        : _processNoiseCovariance(processNoise),
          _measureNoiseCovariance(sensorNoise),
          _value(initialValue),
          _estimationErrorCovariance(estimatedError) {}

    /// One step with this measurement; the new estimate.
    double GetFilteredValue(double measurement);

    /// Keeps the estimate and the last gain.
    void SetParameters(double processNoise, double sensorNoise, double estimatedError);
    /// Keeps the error estimate as well.
    void SetParameters(double processNoise, double sensorNoise);

    double GetProcessNoise() const { return _processNoiseCovariance; }
    double GetSensorNoise() const { return _measureNoiseCovariance; }
    double GetEstimatedError() const { return _estimationErrorCovariance; }
    /// The gain of the last step; 0 before the first.
    double GetGain() const { return _kalmanGain; }

private:
    double _processNoiseCovariance;
    double _measureNoiseCovariance;
    double _value;
    double _estimationErrorCovariance;
    double _kalmanGain = 0.0;
};

}  // namespace Zentor::Tidereach::Game
