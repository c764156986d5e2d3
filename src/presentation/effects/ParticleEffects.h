// Scene scripts that animate lights and steer particles: a light that flickers along a curve, particles drawn to a
// target once they are old enough, and particles accelerated towards their own object.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Fields.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "foundation/tasks/Task.h"

namespace Zentor::Tidereach::Game {

/// Runs its light through _curve over and over, each run lasting a random _speedMin to _speedMax seconds: the
/// intensity is the curve's value times _maxIntensity, the colour _color at that value.
class FlickeringLight : public Engine::Component {
public:
    /// "_curve" (points [time, value] joined by straight lines), "_color" (colours evenly spaced over 0 to 1),
    /// "_speedMin", "_speedMax", "_maxIntensity".
    static void Describe(Engine::Fields<FlickeringLight>& fields);

    /// The colour at 0 to 1 of a list of evenly spaced colours, blended between neighbours; white for none.
    static Engine::Color EvaluateGradient(const std::vector<Engine::Color>& colors, float at);

    Engine::AnimationCurve _curve;
    std::vector<Engine::Color> _color;
    float _speedMin = 0.3f;
    float _speedMax = 0.8f;
    float _maxIntensity = 1.0f;

protected:
    void OnEnabled() override;

private:
    Commons::Task<> Flicker();

    Engine::Handle<Engine::SceneLight> _light;
    /// The loop now running: a quick off and on (an effect back from its pool) replaces it rather than run two.
    Engine::RoutineHandle _flicker;
};

/// Pulls every particle past _startAtLifePercent of its life by at most _power units a frame towards _target.
class ShootParticles : public Engine::Component {
public:
    /// "_particleSystem", "_target", "_radius", "_startAtLifePercent", "_power".
    static void Describe(Engine::Fields<ShootParticles>& fields);

    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    Engine::Handle<Engine::GameObject> _target;
    float _radius = 0.2f;
    float _startAtLifePercent = 0.3f;
    float _power = 0.1f;

protected:
    void Update() override;
};

/// After animation adds power times the direction towards its object to each live particle's velocity.
class ParticleGravitate : public Engine::Component {
public:
    /// "system", "power".
    static void Describe(Engine::Fields<ParticleGravitate>& fields);

    // NOLINTBEGIN(readability-identifier-naming): the names layouts use
    Engine::Handle<Engine::ParticleSystem> system;
    float power = 0.1f;
    glm::vec3 newVelocity{0.0f};
    // NOLINTEND(readability-identifier-naming)

protected:
    void AfterAnimation() override;

private:
    /// Sized to the system's maximum and reused every frame.
    std::vector<Engine::ParticleState> _particles;
};

}  // namespace Zentor::Tidereach::Game
