// The player's auto-play and speed choices, which outlive a battle in the global state so that the next battle starts
// with them. Their setters notify on every assignment, also of the same value.
#pragma once

#include "battle/ai/AiInputStrategy.h"
#include "services/catalogue/ServiceBase.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <utility>

namespace Zentor::Tidereach::Game {

enum class PlayerInputMode : std::int32_t { Manual = 0, Auto = 1 };
BOOST_DESCRIBE_ENUM(PlayerInputMode, Manual, Auto)

/// The number is also what the speed button shows.
enum class CombatSpeed : std::int32_t { NONE = 0, NORMAL = 1, DOUBLE = 2, FOUR_TIMES = 4 };
BOOST_DESCRIBE_ENUM(CombatSpeed, NONE, NORMAL, DOUBLE, FOUR_TIMES)

class AutoCombatModel {
public:
    AutoCombatModel(PlayerInputMode inputMode, AiBehaviour autoAiBehaviour)
        : _inputMode(inputMode), _autoAiBehaviour(autoAiBehaviour) {}

    PlayerInputMode InputMode() const { return _inputMode; }
    void SetInputMode(PlayerInputMode inputMode) {
        auto previous = std::exchange(_inputMode, inputMode);
        InputModeChanged.Raise(previous, _inputMode);
    }

    AiBehaviour AutoAiBehaviour() const { return _autoAiBehaviour; }
    void SetAutoAiBehaviour(AiBehaviour behaviour) {
        auto previous = std::exchange(_autoAiBehaviour, behaviour);
        AutoAiBehaviourChanged.Raise(previous, _autoAiBehaviour);
    }

    ValueChangedCallback<PlayerInputMode> InputModeChanged;
    ValueChangedCallback<AiBehaviour> AutoAiBehaviourChanged;

private:
    PlayerInputMode _inputMode;
    AiBehaviour _autoAiBehaviour;
};

class CombatSpeedModel {
public:
    explicit CombatSpeedModel(CombatSpeed speed) : _speed(speed) {}

    CombatSpeed Speed() const { return _speed; }
    void SetSpeed(CombatSpeed speed) {
        auto previous = std::exchange(_speed, speed);
        CombatSpeedChanged.Raise(previous, _speed);
    }

    ValueChangedCallback<CombatSpeed> CombatSpeedChanged;

private:
    CombatSpeed _speed;
};

}  // namespace Zentor::Tidereach::Game
