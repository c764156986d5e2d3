// Playing with the hero shown in a photo studio: a sideways drag over the studio picture spins the hero with momentum
// that dies away, a hard spin makes it dizzy, a quick tap makes it react and a quick series of taps plays a bigger
// reaction. HeroInteraction sits on the studio picture beside the screen's character presenter; it acts on whatever
// hero the presenter holds at the moment, so a new hero picks up a spin that is still dying away.
#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Zentor::Tidereach::Game {

class PhotoStudioCharacterViewPresenter;

struct HeroRotationConfiguration {
    float Sensitivity = 1.0f;
    /// Seconds for a spin to die away.
    float Smoothing = 0.125f;
    /// Degrees a frame, the most one drag event gives.
    float MaxRotationSpeed = 25.0f;
    /// How fast the gathered spin may fall, degrees a second.
    float MaxDizzySpeed = 350.0f;
    std::string DizzyAnimationTrigger = "IncapacitatedTrigger";
    /// Seconds over which gathered spin is forgotten.
    float DizzySpinWindow = 0.3f;
    /// Gathered degrees that make the hero dizzy.
    float DizzyVelocityThreshold = 1000.0f;
    bool AllowRotating = true;
    bool AllowDizziness = true;
};
BOOST_DESCRIBE_STRUCT(HeroRotationConfiguration, (),
                      (Sensitivity, Smoothing, MaxRotationSpeed, MaxDizzySpeed, DizzyAnimationTrigger, DizzySpinWindow,
                       DizzyVelocityThreshold, AllowRotating, AllowDizziness))

struct HeroTapConfiguration {
    bool AllowTapping = true;
    bool AllowMultiTapping = true;
    /// Quick taps after the first one that make a series.
    int MultiTapThreshold = 5;
    /// Seconds within which the next tap of a series must come.
    float MultiTapWindow = 0.15f;
    /// Seconds a press may last and still be a tap.
    float ClickTimeThreshold = 0.1f;
    std::string TapAnimationTrigger = "IdleStand_TouchTrigger";
    std::string MultiTapAnimationTrigger = "ReviveTrigger";
    float MultiTapAnimationCooldown = 4.0f;
    float TapAnimationCooldown = 1.0f;
};
BOOST_DESCRIBE_STRUCT(HeroTapConfiguration, (),
                      (AllowTapping, AllowMultiTapping, MultiTapThreshold, MultiTapWindow, ClickTimeThreshold,
                       TapAnimationTrigger, MultiTapAnimationTrigger, MultiTapAnimationCooldown, TapAnimationCooldown))

/// Turns the presenter's hero by drags.
class HeroRotator {
public:
    HeroRotator(HeroRotationConfiguration config, Engine::Handle<PhotoStudioCharacterViewPresenter> presenter);

    /// One drag event of horizontal movement deltaX pixels: sets the spin speed and gathers spin for dizziness.
    void Drag(float deltaX);
    /// Slows both speeds over the frame's time, then turns the hero.
    void Update(float deltaTime);
    /// The turn one drag event asks for: against the drag, scaled and clamped to the highest speed.
    float CalculateRotation(float deltaX) const;
    void ReduceVelocities(float deltaTime);
    void RotateHero();

    float RotationVelocity() const { return _rotationVelocity; }
    float DizzyVelocity() const { return _dizzyVelocity; }

private:
    void CheckDizziness();
    void TriggerDizziness();

    HeroRotationConfiguration _config;
    Engine::Handle<PhotoStudioCharacterViewPresenter> _characterViewPresenter;
    float _rotationVelocity = 0.0f;
    float _referenceVelocity = 0.0f;
    int _invertRotation = -1;
    float _dizzyVelocity = 0.0f;
    float _dizzyReferenceVelocity = 0.0f;
};

/// Turns presses on the presenter's hero into reactions.
class HeroTapTrigger {
public:
    /// The share of the screen's squared diagonal that a press may move and still be a tap.
    static constexpr float SCREEN_FRACTION = 60.0f;

    HeroTapTrigger(HeroTapConfiguration config, Engine::Handle<PhotoStudioCharacterViewPresenter> presenter);

    /// From the display's size in pixels: the squared distance a tap may move.
    void SetupDragThreshold(glm::ivec2 screenSize);
    void PointerDown(glm::vec2 position, double now);
    /// A quick release close to the press counts for the series and plays the tap reaction unless one played lately.
    void PointerUp(glm::vec2 position, double now);

    float DragThreshold() const { return _dragThreshold; }
    int MultiClickCounter() const { return _multiClickCounter; }

private:
    bool IsClickValid(glm::vec2 position, double now) const;
    void HandleMultiClick(double now);
    void TriggerTapAnimation(double now);
    void TriggerMultiTapAnimation(double now);

    HeroTapConfiguration _config;
    Engine::Handle<PhotoStudioCharacterViewPresenter> _characterViewPresenter;
    double _nextAnimationTime = 0.0;
    double _pointerDownTime = 0.0;
    /// Far in the past, so that the first tap starts a series.
    double _lastTap = -1.0e9;
    float _dragThreshold = 0.0f;
    glm::vec2 _pointerDownPosition{0.0f};
    int _multiClickCounter = 0;
};

class HeroInteraction : public Engine::Component,
                        public Engine::PointerDownHandler,
                        public Engine::PointerUpHandler,
                        public Engine::DragHandler {
public:
    /// "_characterViewPresenter", and each member of the two configurations under its name with a leading underscore
    /// and a lower-case first letter ("_sensitivity", "_allowTapping", ...).
    static void Describe(Engine::Fields<HeroInteraction>& fields);

    /// A new rotator and tapper: spins and tap counts start again.
    void Initialize();

    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;

    const HeroRotator* Rotator() const { return _heroRotator.get(); }
    const HeroTapTrigger* Tapper() const { return _heroTapper.get(); }

protected:
    void OnCreated() override;
    void Update() override;

private:
    double Now() const;

    std::unique_ptr<HeroTapTrigger> _heroTapper;
    std::unique_ptr<HeroRotator> _heroRotator;
    HeroTapConfiguration _tapConfig;
    HeroRotationConfiguration _rotationConfig;
    Engine::Handle<PhotoStudioCharacterViewPresenter> _characterViewPresenter;
};

}  // namespace Zentor::Tidereach::Game
