/*
 * Animates a light and steers particles from component callbacks. The flicker is a coroutine
 * started on enabling, which samples a curve once a frame and writes the light's settings. The two
 * particle scripts share one pattern: copy the live particles, bring the goal into the system's
 * own space, change the copies and hand them back through SetParticles, without which the changes
 * would be lost. One moves positions directly, the other adds to velocities.
 */
#include "presentation/effects/ParticleEffects.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "presentation/effects/EffectRandom.h"
#include "presentation/effects/MotionMath.h"

namespace Zentor::Tidereach::Game {

namespace ParticleEffectsParts {

/// A point of the particle system's own space for a world point (the world itself for world-space systems).
glm::vec3 InSystemSpace(const Engine::ParticleSystem& system, const glm::vec3& world) {
    if (system.Space == Engine::SimulationSpace::World) {
        return world;
    }
    return system.GetTransform().InverseTransformPoint(world);
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maximumStep) {
    glm::vec3 change = to - from;
    float distance = glm::length(change);
    // Within one step the target itself is returned, so a particle cannot overshoot; the zero test
    // also keeps the division below defined.
    if (distance <= maximumStep || distance == 0.0f) {
        return to;
    }
    return from + change / distance * maximumStep;
}

}  // namespace ParticleEffectsParts

void FlickeringLight::Describe(Engine::Fields<FlickeringLight>& fields) {
    // The field holds bare points, so a setter turns them into a curve with tangents as they are
    // read.
    fields.AddSetter<std::vector<glm::vec2>>("_curve",
                                             [](FlickeringLight& light, const std::vector<glm::vec2>& points) {
                                                 light._curve = MotionMath::PolylineCurve(points);
                                             });
    fields.Add("_color", &FlickeringLight::_color)
        .Add("_speedMin", &FlickeringLight::_speedMin)
        .Add("_speedMax", &FlickeringLight::_speedMax)
        .Add("_maxIntensity", &FlickeringLight::_maxIntensity);
}

Engine::Color FlickeringLight::EvaluateGradient(const std::vector<Engine::Color>& colors, float at) {
    if (colors.empty()) {
        return Engine::Color(1.0f);
    }
    if (colors.size() == 1) {
        return colors.front();
    }
    // With three colours, 0.75 gives place 1.5: an even blend of the second and third.
    float place = std::clamp(at, 0.0f, 1.0f) * static_cast<float>(colors.size() - 1);
    auto low = static_cast<std::size_t>(std::floor(place));
    // At 1 low is already the last index, so high must be held inside the list.
    std::size_t high = std::min(low + 1, colors.size() - 1);
    return glm::mix(colors[low], colors[high], place - static_cast<float>(low));
}

void FlickeringLight::OnEnabled() {
    _light = GetComponent<Engine::SceneLight>();
    _flicker.Stop();
    _flicker = StartRoutine(Flicker());
}

Commons::Task<> FlickeringLight::Flicker() {
    float time = 0.0f;
    float speed = EffectRandom::Range(_speedMin, _speedMax);
    // A disabled component ends the loop when it next resumes; OnEnabled starts a fresh one.
    while (IsActiveAndEnabled()) {
        if (time >= 1.0f) {
            time = 0.0f;
            speed = EffectRandom::Range(_speedMin, _speedMax);
        }
        auto frame = static_cast<float>(GetGameObject().GetWorld().Time().DeltaTime);
        // speed is the length of a run in seconds: at 0.5, a frame of 0.1 s adds 0.2. The clamp
        // makes the run sample the curve's end exactly before the next pass resets it, and a
        // length of zero or less goes straight to that end.
        time = speed > 0.0f ? std::clamp(time + frame / speed, 0.0f, 1.0f) : 1.0f;
        float value = _curve.Evaluate(time);
        // The handle is looked up every frame, so a light that has gone is skipped while the loop
        // runs on.
        if (auto* light = _light.Get()) {
            light->Settings.Intensity = value * _maxIntensity;
            // The curve's value also picks the colour. The gradient clamps it but the intensity
            // does not: 1.5 gives the last colour at one and a half times _maxIntensity.
            light->Settings.Tint = EvaluateGradient(_color, value);
        }
        co_await Engine::NextFrame();
    }
}

void ShootParticles::Describe(Engine::Fields<ShootParticles>& fields) {
    fields.Add("_particleSystem", &ShootParticles::_particleSystem)
        .Add("_target", &ShootParticles::_target)
        .Add("_radius", &ShootParticles::_radius)
        .Add("_startAtLifePercent", &ShootParticles::_startAtLifePercent)
        .Add("_power", &ShootParticles::_power);
}

void ShootParticles::Update() {
    auto* system = _particleSystem.Get();
    auto* target = _target.Get();
    if (!system || !target) {
        return;
    }
    std::vector<Engine::ParticleState> particles(system->Particles().begin(), system->Particles().end());
    glm::vec3 goal = ParticleEffectsParts::InSystemSpace(*system, target->GetTransform().Position());
    for (auto& particle : particles) {
        // The share of life already spent: a particle of 2 s with 1.5 s left is at 0.25, still
        // below the default start of 0.3. A lifetime of zero counts as fully spent.
        float age = particle.StartLifetime > 0.0f
                        ? (particle.StartLifetime - particle.RemainingLifetime) / particle.StartLifetime
                        : 1.0f;
        if (age <= _startAtLifePercent) {
            continue;
        }
        if (glm::distance(particle.Position, goal) > _radius) {
            // The jittered goal carries over to the particles after this one, which spreads them into a cloud.
            goal += EffectRandom::InsideUnitSphere() * _radius;
        }
        particle.Position = ParticleEffectsParts::MoveTowards(particle.Position, goal, _power);
    }
    system->SetParticles(particles);
}

void ParticleGravitate::Describe(Engine::Fields<ParticleGravitate>& fields) {
    fields.Add("system", &ParticleGravitate::system).Add("power", &ParticleGravitate::power);
}

void ParticleGravitate::AfterAnimation() {
    auto* particleSystem = system.Get();
    if (!particleSystem) {
        return;
    }
    // A negative maximum would turn into a huge size in the cast, hence the floor of 0.
    auto capacity = static_cast<std::size_t>(std::max(0, particleSystem->MaxParticles));
    if (_particles.size() < capacity) {
        _particles.resize(capacity);
    }
    auto live = particleSystem->Particles();
    std::size_t count = std::min(live.size(), _particles.size());
    std::copy_n(live.begin(), count, _particles.begin());
    glm::vec3 centre = ParticleEffectsParts::InSystemSpace(*particleSystem, GetTransform().Position());
    for (std::size_t index = 0; index < count; ++index) {
        auto& particle = _particles[index];
        // A particle exactly at the centre gets a zero direction and keeps its velocity. The field
        // is left with the direction of the last particle handled.
        newVelocity = Engine::NormalizeOrZero(centre - particle.Position);
        particle.Velocity += newVelocity * power;
    }
    // The buffer only grows, so entries past count may be stale; the span leaves them out.
    particleSystem->SetParticles(std::span<const Engine::ParticleState>(_particles.data(), count));
}

}  // namespace Zentor::Tidereach::Game
