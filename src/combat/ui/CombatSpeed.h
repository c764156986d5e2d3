// Combat speed: the button that cycles it, and the controller that runs the combat clock at it. Only the clock
// "Combat" speeds up; the label reads the speed's number ("2X", "4X") while the clock runs 1.4 and 1.8 times as fast.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/events/Event.h"
#include "services/globalstate/CombatSettingsModels.h"

#include <memory>
#include <vector>

namespace Zentor::Engine {
struct NamedClock;
}

namespace Zentor::Tidereach::Game {

class CombatSpeedPresenter : public Engine::Component {
public:
    static constexpr const char* SpeedFormat = "{0}X";

    /// "_combatSpeedButton", "_combatSpeedText", "_speeds" (the cycle, by name).
    static void Describe(Engine::Fields<CombatSpeedPresenter>& fields);

    void Initialize(std::shared_ptr<CombatSpeedModel> combatSpeedModel);
    /// The speed after the model's in the cycle; the first when the model's is not in it.
    void SelectNextSpeed();

    Engine::Button* Button() const { return _combatSpeedButton.Get(); }

private:
    void ShowSpeed();

    Engine::Handle<Engine::Button> _combatSpeedButton;
    Engine::Handle<Engine::Label> _combatSpeedText;
    std::vector<CombatSpeed> _speeds;
    std::shared_ptr<CombatSpeedModel> _currentSpeed;
};

/// Runs the combat clock at the model's speed for one battle.
class CombatSpeedController {
public:
    static constexpr float NORMAL_SPEED = 1.0f;
    static constexpr float DOUBLE_SPEED = 1.4f;
    static constexpr float FOUR_TIMES_SPEED = 1.8f;

    /// Without a combat clock the controller does nothing at all.
    CombatSpeedController(std::shared_ptr<CombatSpeedModel> combatSpeedModel, Engine::NamedClock* combatClock);
    /// Stops its own listening when the battle ends without Terminate.
    ~CombatSpeedController();
    CombatSpeedController(const CombatSpeedController&) = delete;
    CombatSpeedController& operator=(const CombatSpeedController&) = delete;

    void SetSpeed(CombatSpeed speed);
    /// Clears every listener of the model's speed, not only its own, and lets go of the clock.
    void Terminate();

    static float TimeScaleOf(CombatSpeed speed);

private:
    std::shared_ptr<CombatSpeedModel> _combatSpeedModel;
    Engine::NamedClock* _combatClock = nullptr;
    Commons::Subscription _speedChanged;
};

}  // namespace Zentor::Tidereach::Game
