/*
 * Turns pointer events on a displayed hero into spins and animation triggers. HeroInteraction
 * gathers its settings through Describe, and OnCreated copies them into a HeroTapTrigger and a
 * HeroRotator, so the settings must be in place by then. A drag sets the rotator's velocity, which
 * Update damps and applies to the view each frame. A press is only remembered; the release decides
 * whether it was a tap, then whether it completes a run of taps. Both helpers reach the character
 * through the presenter's handle at the moment of use, so the view may come and go.
 */
#include "presentation/photostudio/HeroInteraction.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/photostudio/PhotoStudioView.h"

namespace Zentor::Tidereach::Game {

namespace HeroInteractionDetail {

/// A critically damped spring from current towards target over smoothTime seconds, its speed limited to maxSpeed.
float SmoothDampTowards(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (deltaTime <= 0.0f) {
        return current;
    }
    // The floor keeps omega finite when smoothTime is zero.
    float time = std::max(0.0001f, smoothTime);
    float omega = 2.0f / time;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The speed limit works through the distance: the spring is pulled by at most maxSpeed * time,
    // and goal moves nearer to match.
    float maxChange = maxSpeed * time;
    float change = std::clamp(current - target, -maxChange, maxChange);
    float goal = current - change;
    float temporary = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temporary) * decay;
    float result = goal + (change + temporary) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (result > target)) {
        // Clearing the velocity too keeps the next frame from carrying on past the target.
        result = target;
        velocity = 0.0f;
    }
    return result;
}

// Null when the presenter has gone or shows no character; callers must test for it.
CharacterView* HeldView(const Engine::Handle<PhotoStudioCharacterViewPresenter>& presenter) {
    auto* live = presenter.Get();
    return live ? live->CharacterView() : nullptr;
}

}  // namespace HeroInteractionDetail

HeroRotator::HeroRotator(HeroRotationConfiguration config, Engine::Handle<PhotoStudioCharacterViewPresenter> presenter)
    : _config(std::move(config)), _characterViewPresenter(std::move(presenter)) {}

float HeroRotator::CalculateRotation(float deltaX) const {
    float rotation = deltaX * static_cast<float>(_invertRotation) * _config.Sensitivity;
    // The same limit holds both ways round, so MaxRotationSpeed must not be negative: std::clamp
    // needs its lower bound at or below the upper.
    return std::clamp(rotation, -_config.MaxRotationSpeed, _config.MaxRotationSpeed);
}

void HeroRotator::Drag(float deltaX) {
    float rotation = CalculateRotation(deltaX);
    // The newest drag replaces the spin velocity, while the dizzy velocity adds up with its sign.
    // Leaving the damping aside, three drags of 30 make 90, but 30 and then -30 cancel out, so it
    // takes spinning one way to get dizzy.
    _rotationVelocity = rotation;
    _dizzyVelocity += rotation;
    CheckDizziness();
}

void HeroRotator::CheckDizziness() {
    if (_config.AllowDizziness && std::abs(_dizzyVelocity) >= _config.DizzyVelocityThreshold) {
        TriggerDizziness();
    }
}

void HeroRotator::TriggerDizziness() {
    if (auto* view = HeroInteractionDetail::HeldView(_characterViewPresenter)) {
        view->TriggerAnimation(_config.DizzyAnimationTrigger);
    }
    // Starts the sum afresh, even without a view; otherwise the next drag could set off the
    // animation again at once.
    _dizzyVelocity = 0.0f;
}

void HeroRotator::ReduceVelocities(float deltaTime) {
    constexpr float unlimited = 1.0e30f;
    // Each velocity has its own reference velocity, the spring's state from frame to frame;
    // sharing one would mix the two motions.
    _rotationVelocity = HeroInteractionDetail::SmoothDampTowards(_rotationVelocity, 0.0f, _referenceVelocity,
                                                                 _config.Smoothing, unlimited, deltaTime);
    // The spin window is the damping time here, so a longer one lets slower spinning still reach
    // the threshold.
    _dizzyVelocity = HeroInteractionDetail::SmoothDampTowards(
        _dizzyVelocity, 0.0f, _dizzyReferenceVelocity, _config.DizzySpinWindow, _config.MaxDizzySpeed, deltaTime);
}

void HeroRotator::RotateHero() {
    auto* view = HeroInteractionDetail::HeldView(_characterViewPresenter);
    if (!view || _rotationVelocity == 0.0f) {
        return;
    }
    // A turn about the view's own up axis; per frame, as the drag events that set it come once a frame.
    auto& transform = view->GetTransform();
    // The velocity is in degrees, angleAxis takes radians.
    transform.LocalRotation =
        transform.LocalRotation * glm::angleAxis(glm::radians(_rotationVelocity), glm::vec3(0.0f, 1.0f, 0.0f));
}

void HeroRotator::Update(float deltaTime) {
    // Damping comes first, so even a velocity freshly set by a drag is reduced before it turns the
    // hero.
    ReduceVelocities(deltaTime);
    RotateHero();
}

HeroTapTrigger::HeroTapTrigger(HeroTapConfiguration config, Engine::Handle<PhotoStudioCharacterViewPresenter> presenter)
    : _config(std::move(config)), _characterViewPresenter(std::move(presenter)) {}

void HeroTapTrigger::SetupDragThreshold(glm::ivec2 screenSize) {
    auto width = static_cast<float>(screenSize.x);
    auto height = static_cast<float>(screenSize.y);
    // A squared distance, which spares IsClickValid a square root. The fraction therefore acts on
    // the square: for 1280 by 720 the sum is 2156800, and a divisor of 100 would allow a tenth of
    // the diagonal, about 147 pixels.
    _dragThreshold = (width * width + height * height) / SCREEN_FRACTION;
}

void HeroTapTrigger::PointerDown(glm::vec2 position, double now) {
    _pointerDownTime = now;
    _pointerDownPosition = position;
}

bool HeroTapTrigger::IsClickValid(glm::vec2 position, double now) const {
    bool fastEnough = now - _pointerDownTime <= static_cast<double>(_config.ClickTimeThreshold);
    glm::vec2 moved = position - _pointerDownPosition;
    // Compares squares with squares. Only the end points count, not the path between them.
    bool notSwipe = glm::dot(moved, moved) <= _dragThreshold;
    return fastEnough && notSwipe;
}

void HeroTapTrigger::PointerUp(glm::vec2 position, double now) {
    if (!IsClickValid(position, now)) {
        return;
    }
    // Must come before the cooldown test: a multi-tap animation moves _nextAnimationTime forward,
    // which keeps the plain tap from also playing on this release. Taps made during a cooldown
    // still count towards the run.
    HandleMultiClick(now);
    if (now >= _nextAnimationTime) {
        TriggerTapAnimation(now);
    }
}

void HeroTapTrigger::HandleMultiClick(double now) {
    if (!_config.AllowMultiTapping) {
        return;
    }
    // The window runs from the previous tap, not from the first of the run. A tap after a pause
    // sets the counter to 0 and quick ones raise it to 1, 2, 3, so a threshold of 3 is met on the
    // fourth tap; a fifth starts again at 0.
    bool withinWindow = now - _lastTap <= static_cast<double>(_config.MultiTapWindow);
    if (withinWindow && _multiClickCounter < _config.MultiTapThreshold) {
        ++_multiClickCounter;
    } else {
        _multiClickCounter = 0;
    }
    if (_multiClickCounter >= _config.MultiTapThreshold) {
        TriggerMultiTapAnimation(now);
    }
    _lastTap = now;
}

void HeroTapTrigger::TriggerTapAnimation(double now) {
    if (auto* view = HeroInteractionDetail::HeldView(_characterViewPresenter)) {
        view->TriggerAnimation(_config.TapAnimationTrigger);
    }
    // The cooldown starts even when there was no view to animate.
    _nextAnimationTime = now + static_cast<double>(_config.TapAnimationCooldown);
}

void HeroTapTrigger::TriggerMultiTapAnimation(double now) {
    if (auto* view = HeroInteractionDetail::HeldView(_characterViewPresenter)) {
        // An earlier tap of the run may have left its trigger set; clearing it keeps the plain tap
        // animation from playing beside the multi-tap one.
        view->ResetAnimationTrigger(_config.TapAnimationTrigger);
        view->TriggerAnimation(_config.MultiTapAnimationTrigger);
    }
    _nextAnimationTime = now + static_cast<double>(_config.MultiTapAnimationCooldown);
}

void HeroInteraction::Describe(Engine::Fields<HeroInteraction>& fields) {
    using Self = HeroInteraction;
    // The presenter is a member of the component itself; the rest lie inside the two configuration
    // structs, so each goes through a setter.
    fields.Add("_characterViewPresenter", &Self::_characterViewPresenter)
        .AddSetter<float>("_sensitivity", [](Self& self, float value) { self._rotationConfig.Sensitivity = value; })
        .AddSetter<float>("_smoothing", [](Self& self, float value) { self._rotationConfig.Smoothing = value; })
        .AddSetter<float>("_maxRotationSpeed",
                          [](Self& self, float value) { self._rotationConfig.MaxRotationSpeed = value; })
        .AddSetter<float>("_maxDizzySpeed", [](Self& self, float value) { self._rotationConfig.MaxDizzySpeed = value; })
        .AddSetter<std::string>(
            "_dizzyAnimationTrigger",
            [](Self& self, std::string value) { self._rotationConfig.DizzyAnimationTrigger = value; })
        .AddSetter<float>("_dizzySpinWindow",
                          [](Self& self, float value) { self._rotationConfig.DizzySpinWindow = value; })
        .AddSetter<float>("_dizzyVelocityThreshold",
                          [](Self& self, float value) { self._rotationConfig.DizzyVelocityThreshold = value; })
        .AddSetter<bool>("_allowRotating", [](Self& self, bool value) { self._rotationConfig.AllowRotating = value; })
        .AddSetter<bool>("_allowDizziness", [](Self& self, bool value) { self._rotationConfig.AllowDizziness = value; })
        .AddSetter<bool>("_allowTapping", [](Self& self, bool value) { self._tapConfig.AllowTapping = value; })
        .AddSetter<bool>("_allowMultiTapping",
                         [](Self& self, bool value) { self._tapConfig.AllowMultiTapping = value; })
        .AddSetter<int>("_multiTapThreshold", [](Self& self, int value) { self._tapConfig.MultiTapThreshold = value; })
        .AddSetter<float>("_multiTapWindow", [](Self& self, float value) { self._tapConfig.MultiTapWindow = value; })
        .AddSetter<float>("_clickTimeThreshold",
                          [](Self& self, float value) { self._tapConfig.ClickTimeThreshold = value; })
        .AddSetter<std::string>("_tapAnimationTrigger",
                                [](Self& self, std::string value) { self._tapConfig.TapAnimationTrigger = value; })
        .AddSetter<std::string>("_multiTapAnimationTrigger",
                                [](Self& self, std::string value) { self._tapConfig.MultiTapAnimationTrigger = value; })
        .AddSetter<float>("_multiTapAnimationCooldown",
                          [](Self& self, float value) { self._tapConfig.MultiTapAnimationCooldown = value; })
        .AddSetter<float>("_tapAnimationCooldown",
                          [](Self& self, float value) { self._tapConfig.TapAnimationCooldown = value; });
}

void HeroInteraction::OnCreated() {
    Initialize();
}

void HeroInteraction::Initialize() {
    // The helpers keep copies, so settings changed later do not reach them. The AllowRotating and
    // AllowTapping switches are read from this component's own configurations at each event and do
    // take effect.
    _heroTapper = std::make_unique<HeroTapTrigger>(_tapConfig, _characterViewPresenter);
    // The display as the UI sees it; the default window without one.
    auto* ui = Engine::UiSystem::TryCurrent();
    // The threshold is worked out once, from the screen size at this moment.
    _heroTapper->SetupDragThreshold(ui ? ui->ScreenSize : glm::ivec2(1280, 720));
    _heroRotator = std::make_unique<HeroRotator>(_rotationConfig, _characterViewPresenter);
}

double HeroInteraction::Now() const {
    // Press and release both take their time from this world clock, so their difference is a true
    // duration on it.
    return GetGameObject().GetWorld().Time().Time;
}

void HeroInteraction::OnDrag(Engine::PointerEventData& event) {
    // Switching rotation off stops new drags only; a spin under way still runs down in Update. The
    // pointer test covers events that come before Initialize.
    if (_rotationConfig.AllowRotating && _heroRotator) {
        _heroRotator->Drag(event.Delta.x);
    }
}

void HeroInteraction::OnPointerDown(Engine::PointerEventData& event) {
    if (_tapConfig.AllowTapping && _heroTapper) {
        _heroTapper->PointerDown(event.Position, Now());
    }
}

void HeroInteraction::OnPointerUp(Engine::PointerEventData& event) {
    if (_tapConfig.AllowTapping && _heroTapper) {
        _heroTapper->PointerUp(event.Position, Now());
    }
}

void HeroInteraction::Update() {
    if (_heroRotator) {
        // Runs every frame, dragged or not, since this is what lets the spin and the dizziness die
        // away.
        _heroRotator->Update(static_cast<float>(GetGameObject().GetWorld().Time().DeltaTime));
    }
}

}  // namespace Zentor::Tidereach::Game
