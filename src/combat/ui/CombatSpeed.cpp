/*
 * Keeps the speed button, its label and the combat clock in step through one shared model. A click
 * writes the next speed of the cycle into the model, and the controller, listening to the model's
 * event, turns that speed into a clock scale. Presenter and controller never call each other, so
 * either works without the other.
 */
#include "combat/ui/CombatSpeed.h"

#include "engine/time/NamedClock.h"
#include "foundation/errors/Exceptions.h"

#include <fmt/format.h>

#include <algorithm>

namespace Zentor::Tidereach::Game {

void CombatSpeedPresenter::Describe(Engine::Fields<CombatSpeedPresenter>& fields) {
    fields.Add("_combatSpeedButton", &CombatSpeedPresenter::_combatSpeedButton)
        .Add("_combatSpeedText", &CombatSpeedPresenter::_combatSpeedText)
        .Add("_speeds", &CombatSpeedPresenter::_speeds);
}

void CombatSpeedPresenter::Initialize(std::shared_ptr<CombatSpeedModel> combatSpeedModel) {
    if (!combatSpeedModel) {
        throw Commons::ArgumentNullException("combatSpeedModel");
    }
    _currentSpeed = std::move(combatSpeedModel);
    ShowSpeed();
    if (auto* button = _combatSpeedButton.Get()) {
        button->Clicked.Subscribe(*this, [this] { SelectNextSpeed(); });
    }
}

void CombatSpeedPresenter::SelectNextSpeed() {
    if (!_currentSpeed || _speeds.empty()) {
        return;
    }
    auto found = std::find(_speeds.begin(), _speeds.end(), _currentSpeed->Speed());
    // With a cycle of NORMAL, DOUBLE, FOUR_TIMES, the speed DOUBLE leads to FOUR_TIMES, and
    // FOUR_TIMES wraps to NORMAL. The test for a missing speed comes first because std::next must
    // not be applied to end().
    auto next = found == _speeds.end() || std::next(found) == _speeds.end() ? _speeds.begin() : std::next(found);
    _currentSpeed->SetSpeed(*next);
    ShowSpeed();
}

void CombatSpeedPresenter::ShowSpeed() {
    if (auto* text = _combatSpeedText.Get()) {
        text->Text = fmt::format(fmt::runtime(SpeedFormat), static_cast<int>(_currentSpeed->Speed()));
    }
}

CombatSpeedController::CombatSpeedController(std::shared_ptr<CombatSpeedModel> combatSpeedModel,
                                             Engine::NamedClock* combatClock)
    : _combatSpeedModel(std::move(combatSpeedModel)), _combatClock(combatClock) {
    if (!_combatSpeedModel) {
        throw Commons::ArgumentNullException("combatSpeedModel");
    }
    if (_combatClock == nullptr) {
        return;
    }
    _speedChanged = _combatSpeedModel->CombatSpeedChanged.Subscribe(
        [this](const CombatSpeed& /*previous*/, const CombatSpeed& current) { SetSpeed(current); });
    // The event tells only of later changes, so the speed already chosen is applied by hand.
    SetSpeed(_combatSpeedModel->Speed());
}

CombatSpeedController::~CombatSpeedController() {
    _speedChanged.Unsubscribe();
}

float CombatSpeedController::TimeScaleOf(CombatSpeed speed) {
    switch (speed) {
        case CombatSpeed::FOUR_TIMES:
            return FOUR_TIMES_SPEED;
        case CombatSpeed::DOUBLE:
            return DOUBLE_SPEED;
        default:
            return NORMAL_SPEED;
    }
}

void CombatSpeedController::SetSpeed(CombatSpeed speed) {
    if (_combatClock != nullptr) {
        _combatClock->Scale = TimeScaleOf(speed);
    }
}

void CombatSpeedController::Terminate() {
    // A null clock also marks a controller that has already terminated: a second call returns here
    // and leaves listeners added since then alone.
    if (_combatClock == nullptr) {
        return;
    }
    _combatSpeedModel->CombatSpeedChanged.Clear();
    _combatClock = nullptr;
}

}  // namespace Zentor::Tidereach::Game
