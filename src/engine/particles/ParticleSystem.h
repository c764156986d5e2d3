// Particle systems: seeded emitters simulated in fixed steps, so that the same seed gives the same particles however
// the frames fall, and Simulate(t) from a restart equals playing to t.
//
// Each frame, at the timelines stage, a playing system moves on by the game's scaled time (or its named clock) times
// SimulationSpeed, unless a timeline's control clip drives it. It emits RateOverTime particles a second and its
// Bursts (time in the cycle, count) from its Shape, each with a start lifetime, speed, size, rotation and colour
// drawn from the ranges; particles then move by their velocity, the constant Velocity and gravity, and take their
// colour and size from the start values times the over-lifetime lists (evenly spaced over the life, blended between
// neighbours). Scripts may read and rewrite the live particles (EditParticles, SetParticles).
//
// Drawing goes through the particle quads of the renderer: ParticleBatch gathers several systems that share a
// material into one mesh, for one draw call.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Lines.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "foundation/events/Event.h"
#include "foundation/math/MersenneTwister.h"

namespace Zentor::Engine {

template <class T>
class Fields;

enum class EmitterShape : std::uint8_t { Point, Sphere, Hemisphere, Cone, Box, Circle };
BOOST_DESCRIBE_ENUM(EmitterShape, Point, Sphere, Hemisphere, Cone, Box, Circle)

enum class SimulationSpace : std::uint8_t { Local, World };
BOOST_DESCRIBE_ENUM(SimulationSpace, Local, World)

struct ParticleState {
    /// In the system's space (its object's, or the world's).
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    Color StartColor{1.0f};
    Color CurrentColor{1.0f};
    float StartSize = 0.1f;
    float CurrentSize = 0.1f;
    /// Degrees around the view direction.
    float Rotation = 0.0f;
    float StartLifetime = 1.0f;
    float RemainingLifetime = 1.0f;
    std::uint32_t RandomSeed = 0;
};

class ParticleSystem : public Component {
public:
    /// Every public setting below, by its own name.
    static void Describe(Fields<ParticleSystem>& fields);

    // The run.
    float Duration = 5.0f;
    bool Looping = true;
    /// Starts playing at the first frame after the component is enabled.
    bool PlayOnAwake = true;
    int MaxParticles = 1000;
    SimulationSpace Space = SimulationSpace::Local;
    float SimulationSpeed = 1.0f;
    std::string ClockName;
    /// Off: Seed decides the particles. On: each Play draws a fresh seed.
    bool UseAutoRandomSeed = false;
    std::uint32_t Seed = 1;

    // Each particle's start, as (minimum, maximum) ranges.
    glm::vec2 StartLifetime{1.0f, 1.0f};
    glm::vec2 StartSpeed{1.0f, 1.0f};
    glm::vec2 StartSize{0.1f, 0.1f};
    /// Degrees.
    glm::vec2 StartRotation{0.0f, 0.0f};
    Color StartColor{1.0f};
    /// Degrees a second.
    float RotationSpeed = 0.0f;

    // Emission and shape.
    float RateOverTime = 10.0f;
    /// (time in the cycle, count).
    std::vector<glm::vec2> Bursts;
    EmitterShape Shape = EmitterShape::Cone;
    float Radius = 0.5f;
    /// The cone's half-angle in degrees; it opens along +y.
    float Angle = 25.0f;
    glm::vec3 BoxSize{1.0f};

    // Over the lifetime.
    glm::vec3 Velocity{0.0f};
    /// Times the world's gravity (9.81 down).
    float GravityModifier = 0.0f;
    /// Multiply the start colour and size; empty lists change nothing.
    std::vector<Color> ColorOverLifetime;
    std::vector<float> SizeOverLifetime;
    /// What the scene renderer draws the particles with ("Material", an asset key); none is its own additive glow.
    /// Systems that share one draw in one batch.
    std::shared_ptr<Material> Surface;

    void Play();
    /// Stops emitting; the particles alive live out their lives, or go at once with clear.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    /// Emits count particles now.
    void Emit(int count);
    /// Moves on by seconds (from a fresh start with the seed when restart is set), with the systems below it too.
    void Simulate(double seconds, bool withChildren = true, bool restart = true);
    /// Restarts and simulates to time when time lies behind; else simulates forward to it.
    void SimulateTo(double time, bool withChildren = true);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    /// Playing with particles alive or still to emit.
    bool IsAlive() const;
    /// Seconds since the start of the run.
    double Time() const { return _time; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    std::span<const ParticleState> Particles() const { return _particles; }
    /// The live particles, to change in place; one whose remaining lifetime is set to 0 or less goes next step.
    std::span<ParticleState> EditParticles() { return _particles; }
    /// Replaces the live particles with these (at most MaxParticles).
    void SetParticles(std::span<const ParticleState> particles);

    /// Adds the live particles as the renderer's quads, in world space.
    void AppendQuads(std::vector<Particle>& into) const;

    /// While a timeline drives it, the system doesn't move on by itself.
    void SetExternallyDriven(bool driven) { _driven = driven; }

    /// The length of one simulation step.
    static constexpr double StepSeconds = 1.0 / 60.0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Frame();
    void Restart();
    void Advance(double seconds);
    void StepOnce();
    void EmitOne();
    float Random01();
    float RandomRange(glm::vec2 range);
    glm::vec3 RandomInSphere();
    void ShapePoint(glm::vec3& position, glm::vec3& direction);
    void UpdateOverLifetime(ParticleState& particle) const;

    std::vector<ParticleState> _particles;
    Commons::Twister32 _random;
    double _time = 0.0;
    std::int64_t _steps = 0;
    float _emissionCarry = 0.0f;
    bool _playing = false;
    bool _emitting = false;
    bool _driven = false;
    bool _seeded = false;
    bool _autoPlayDue = false;
    Commons::Subscription _frame;
};

/// Gathers the quads of several particle systems that share a material, sorted far to near, into one mesh.
class ParticleBatch {
public:
    void Add(const ParticleSystem& system) { system.AppendQuads(_quads); }
    std::size_t Count() const { return _quads.size(); }
    void Clear() { _quads.clear(); }
    void Build(const Camera& camera, Mesh& mesh);

private:
    std::vector<Particle> _quads;
};

}  // namespace Zentor::Engine
