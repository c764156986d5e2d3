/*
 * Simulates particle emitters and gathers their live particles as quads for drawing. Time comes in
 * through Frame or Simulate, and both hand it to Advance, which turns it into whole calls of
 * StepOnce. A step first ages and moves the particles alive, then drops the dead, then emits new
 * ones through EmitOne. All random values of a system come from one generator, so the number and
 * order of draws are part of what a seed means. Restart must have seeded it before the first
 * particle, which Play, Emit and Simulate ensure through _seeded.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "foundation/errors/ErrorReporter.h"

namespace Zentor::Engine {

namespace ParticleSystemMath {

constexpr float Gravity = 9.81f;

// Blends between the two list entries around age. With three values and age 0.75, place is 1.5, so
// the result lies halfway between the second and the third.
template <class T>
T SampleEvenly(const std::vector<T>& values, float age, T fallback) {
    if (values.empty()) {
        return fallback;
    }
    if (values.size() == 1) {
        return values.front();
    }
    float place = std::clamp(age, 0.0f, 1.0f) * static_cast<float>(values.size() - 1);
    // Stops at the last but one entry so that index + 1 exists: at age 1 with three values, index
    // is 1 and within is 1, which gives the last value exactly.
    auto index = std::min(static_cast<std::size_t>(place), values.size() - 2);
    float within = place - static_cast<float>(index);
    return values[index] + (values[index + 1] - values[index]) * within;
}

// The state starts from a constant, so each run of the program hands out the same series of seeds.
// The low bit is set only in the result, which keeps a seed from being zero without disturbing the
// series.
std::uint32_t FreshSeed() {
    static std::uint32_t state = 0x9E3779B9u;
    state = state * 1664525u + 1013904223u;
    return state | 1u;
}

}  // namespace ParticleSystemMath

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Add("Duration", &ParticleSystem::Duration)
        .Add("Looping", &ParticleSystem::Looping)
        .Add("PlayOnAwake", &ParticleSystem::PlayOnAwake)
        .Add("MaxParticles", &ParticleSystem::MaxParticles)
        .Add("Space", &ParticleSystem::Space)
        .Add("SimulationSpeed", &ParticleSystem::SimulationSpeed)
        .Add("ClockName", &ParticleSystem::ClockName)
        .Add("UseAutoRandomSeed", &ParticleSystem::UseAutoRandomSeed)
        .Add("Seed", &ParticleSystem::Seed)
        .Add("StartLifetime", &ParticleSystem::StartLifetime)
        .Add("StartSpeed", &ParticleSystem::StartSpeed)
        .Add("StartSize", &ParticleSystem::StartSize)
        .Add("StartRotation", &ParticleSystem::StartRotation)
        .Add("StartColor", &ParticleSystem::StartColor)
        .Add("RotationSpeed", &ParticleSystem::RotationSpeed)
        .Add("RateOverTime", &ParticleSystem::RateOverTime)
        .Add("Bursts", &ParticleSystem::Bursts)
        .Add("Shape", &ParticleSystem::Shape)
        .Add("Radius", &ParticleSystem::Radius)
        .Add("Angle", &ParticleSystem::Angle)
        .Add("BoxSize", &ParticleSystem::BoxSize)
        .Add("Velocity", &ParticleSystem::Velocity)
        .Add("GravityModifier", &ParticleSystem::GravityModifier)
        .Add("ColorOverLifetime", &ParticleSystem::ColorOverLifetime)
        .Add("SizeOverLifetime", &ParticleSystem::SizeOverLifetime)
        .AddSetter<AssetRef<Material>>("Material", [](ParticleSystem& system, const AssetRef<Material>& material) {
            // Needs a setter because the described value is an asset reference, while the field
            // holds the shared material itself.
            system.Surface = material.Shared();
        });
}

void ParticleSystem::OnEnabled() {
    _frame = GetGameObject().GetWorld().StageEvent(FrameStage::Timelines).Subscribe(*this, [this] { Frame(); });
    // Played at this frame's stage rather than now, so that code which adds the component and then sets it up
    // (seed, rates) is heard.
    _autoPlayDue = PlayOnAwake;
}

void ParticleSystem::OnDisabled() {
    // Only the frame updates end; particles, time and the playing state stay, so a system disabled
    // in mid-run goes on from there when enabled again.
    _frame.Unsubscribe();
}

void ParticleSystem::Frame() {
    if (_autoPlayDue) {
        // Cleared before the check, so each enabling gets one attempt, even when the system is
        // already playing or driven by then.
        _autoPlayDue = false;
        if (PlayOnAwake && !_playing && !_driven) {
            Play();
        }
    }
    if (!_playing || _driven) {
        return;
    }
    try {
        auto& world = GetGameObject().GetWorld();
        double delta = ClockName.empty() ? world.Time().DeltaTime : world.Clocks().Get(ClockName).DeltaTime;
        // A negative speed counts as zero, as steps cannot be undone.
        Advance(delta * std::max(0.0f, SimulationSpeed));
    } catch (...) {
        Commons::ReportError(std::current_exception(), "ParticleSystem");
    }
}

// ---- control ----

void ParticleSystem::Restart() {
    // Generator, time, step count and carry go back together; leaving one out would make the same
    // seed give a different run. The playing and emitting flags are left to the caller.
    _particles.clear();
    _random.Init(Seed);
    _time = 0.0;
    _steps = 0;
    _emissionCarry = 0.0f;
    _seeded = true;
}

void ParticleSystem::Play() {
    if (_playing && _emitting) {
        return;
    }
    // A paused system is seeded and still emitting, so it resumes where it was. One stopped with
    // particles alive resumes emitting among them; only a run that has emptied out, or was never
    // seeded, starts afresh.
    if (!_seeded || (!_emitting && _particles.empty())) {
        if (UseAutoRandomSeed) {
            // Stored in the public setting, so a later restart, such as by Simulate, repeats this
            // same run.
            Seed = ParticleSystemMath::FreshSeed();
        }
        Restart();
    }
    _playing = true;
    _emitting = true;
}

// Without clear, _playing stays on so that the remaining particles keep ageing; StepOnce ends the
// run when the last one goes.
void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear) {
        _particles.clear();
        _playing = false;
    }
}

// Leaves _emitting alone, which is how Play tells a pause from a stop.
void ParticleSystem::Pause() {
    _playing = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

bool ParticleSystem::IsAlive() const {
    return _playing && (_emitting || !_particles.empty());
}

// Works on a stopped system too, but the new particles then stay still until it plays or is
// simulated. Those beyond MaxParticles are dropped.
void ParticleSystem::Emit(int count) {
    if (!_seeded) {
        Restart();
    }
    for (int index = 0; index < count; ++index) {
        EmitOne();
    }
}

void ParticleSystem::Simulate(double seconds, bool withChildren, bool restart) {
    if (restart || !_seeded) {
        Restart();
        _emitting = true;
    }
    Advance(std::max(0.0, seconds));
    // Leaves the system paused at the moment reached, so that Frame does not move it on; Play
    // continues from there.
    if (!_driven) {
        _playing = false;
    }
    if (!withChildren) {
        return;
    }
    for (auto* child : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (child != this) {
            // Passes false for the children's own children, so that a deeper system is not moved
            // on again for each level above it.
            child->Simulate(seconds, false, restart);
        }
    }
}

void ParticleSystem::SimulateTo(double time, bool withChildren) {
    if (!_seeded || time < _time) {
        Simulate(time, withChildren, true);
    } else {
        Simulate(time - _time, withChildren, false);
    }
}

void ParticleSystem::SetParticles(std::span<const ParticleState> particles) {
    // The inner max keeps a negative MaxParticles from becoming a huge unsigned count.
    auto count = std::min(particles.size(), static_cast<std::size_t>(std::max(0, MaxParticles)));
    _particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
}

// ---- simulation ----

void ParticleSystem::Advance(double seconds) {
    // Whole steps of fixed length, counted from the start: the same particles however the time is cut up.
    _time += seconds;
    // The small addition catches sums that rounding leaves just under a whole step. At 0.04
    // seconds the quotient is 2.4, so two steps are due and the rest waits in _time; 0.01 more
    // makes it 3.
    auto target = static_cast<std::int64_t>(std::floor(_time / StepSeconds + 1e-6));
    while (_steps < target) {
        StepOnce();
        // Counted after the step, because StepOnce reads _steps as the index of the step it is
        // running.
        ++_steps;
    }
}

void ParticleSystem::StepOnce() {
    auto step = static_cast<float>(StepSeconds);
    glm::vec3 gravity(0.0f, -ParticleSystemMath::Gravity * GravityModifier, 0.0f);
    for (auto& particle : _particles) {
        particle.RemainingLifetime -= step;
        particle.Velocity += gravity * step;
        // The constant Velocity is added to the move only, so it does not build up in the
        // particle's own velocity as gravity does.
        particle.Position += (particle.Velocity + Velocity) * step;
        particle.Rotation += RotationSpeed * step;
        UpdateOverLifetime(particle);
    }
    std::erase_if(_particles, [](const ParticleState& particle) { return particle.RemainingLifetime <= 0.0f; });
    if (!_emitting) {
        if (_particles.empty()) {
            // The run ends once nothing is emitted and nothing is alive, except that a driven
            // system keeps counting as playing.
            _playing = _driven;
        }
        return;
    }
    double start = static_cast<double>(_steps) * StepSeconds;
    // The step's start within the cycle: with a looping Duration of 5, a step starting at 5.5
    // seconds has cycle 0.5.
    double cycle = Duration > 0.0f && Looping ? std::fmod(start, static_cast<double>(Duration)) : start;
    // The fraction left over is carried to the next step, so uneven rates keep their average: 90 a
    // second is 1.5 a step, which emits 1, 2, 1, 2.
    _emissionCarry += RateOverTime * step;
    int count = static_cast<int>(std::floor(_emissionCarry));
    _emissionCarry -= static_cast<float>(count);
    for (const auto& burst : Bursts) {
        // The span includes its start but not its end, so neighbouring steps do not both fire a
        // burst. One at 0.02 falls in the second step, from about 0.0167 to 0.0333.
        if (cycle <= burst.x && burst.x < cycle + StepSeconds) {
            count += static_cast<int>(std::max(0.0f, burst.y));
        }
    }
    for (int index = 0; index < count; ++index) {
        EmitOne();
    }
    // Checked after emitting, so the step that reaches Duration still gives its particles and is
    // the last to do so.
    if (!Looping && start + StepSeconds >= Duration) {
        _emitting = false;
    }
}

// Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never rounds up
// to 1.
float ParticleSystem::Random01() {
    return static_cast<float>(_random.Next32() >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::RandomRange(glm::vec2 range) {
    return range.x + (range.y - range.x) * Random01();
}

// Draws points in a cube until one falls inside the unit ball, which spreads them evenly through
// it. The tries are bounded; should all 16 miss, the last point is used although it lies outside.
glm::vec3 ParticleSystem::RandomInSphere() {
    glm::vec3 point(0.0f);
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Separate statements fix the order of the draws; as arguments of one call, their order
        // would be up to the compiler, and so would the particles of a seed.
        float x = Random01() * 2.0f - 1.0f;
        float y = Random01() * 2.0f - 1.0f;
        float z = Random01() * 2.0f - 1.0f;
        point = {x, y, z};
        if (glm::dot(point, point) <= 1.0f) {
            break;
        }
    }
    return point;
}

// Gives a start place and a unit direction in the system's own space. The values set first serve
// Point whole, and Box for its direction.
void ParticleSystem::ShapePoint(glm::vec3& position, glm::vec3& direction) {
    constexpr float turn = 2.0f * std::numbers::pi_v<float>;
    position = glm::vec3(0.0f);
    direction = {0.0f, 1.0f, 0.0f};
    switch (Shape) {
        case EmitterShape::Point:
            break;
        case EmitterShape::Sphere:
        case EmitterShape::Hemisphere: {
            glm::vec3 point = RandomInSphere();
            if (Shape == EmitterShape::Hemisphere) {
                // Folds the lower half up instead of drawing again, so both shapes use the same
                // draws.
                point.y = std::abs(point.y);
            }
            position = point * Radius;
            float length = glm::length(point);
            // A point at the very centre has no direction to normalise, so it goes up.
            direction = length > 1e-6f ? point / length : glm::vec3(0.0f, 1.0f, 0.0f);
            break;
        }
        case EmitterShape::Cone: {
            float around = Random01() * turn;
            // The root spreads points evenly over the disc: a quarter of its area lies within half
            // the radius, and a draw of 0.25 gives just 0.5.
            float out = std::sqrt(Random01());
            // The tilt grows towards the rim: with Angle 25, a particle halfway out leans 12.5
            // degrees and one at the centre goes straight up.
            float tilt = glm::radians(Angle) * out;
            position = {Radius * out * std::cos(around), 0.0f, Radius * out * std::sin(around)};
            direction = {std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
            break;
        }
        case EmitterShape::Box: {
            float x = Random01() - 0.5f;
            float y = Random01() - 0.5f;
            float z = Random01() - 0.5f;
            position = glm::vec3(x, y, z) * BoxSize;
            break;
        }
        case EmitterShape::Circle: {
            float around = Random01() * turn;
            direction = {std::cos(around), 0.0f, std::sin(around)};
            position = direction * Radius;
            break;
        }
    }
}

void ParticleSystem::EmitOne() {
    // Returns before any draw, so reaching the limit also changes which random numbers later
    // particles get.
    if (static_cast<int>(_particles.size()) >= MaxParticles) {
        return;
    }
    ParticleState particle;
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f);
    ShapePoint(position, direction);
    // The lower bound keeps UpdateOverLifetime from dividing by zero.
    particle.StartLifetime = std::max(1e-3f, RandomRange(StartLifetime));
    particle.RemainingLifetime = particle.StartLifetime;
    float speed = RandomRange(StartSpeed);
    particle.StartSize = RandomRange(StartSize);
    particle.Rotation = RandomRange(StartRotation);
    particle.RandomSeed = _random.Next32();
    particle.StartColor = StartColor;
    particle.Velocity = direction * speed;
    particle.Position = position;
    // World particles are placed once, here, and stay behind when the object moves; local ones are
    // transformed in AppendQuads and follow it.
    if (Space == SimulationSpace::World) {
        const auto& transform = GetTransform();
        particle.Position = transform.TransformPoint(position);
        particle.Velocity = transform.TransformDirection(particle.Velocity);
    }
    // Sets the current colour and size at once, as the particle may be drawn before its first
    // step.
    UpdateOverLifetime(particle);
    _particles.push_back(particle);
}

// Age runs from 0 at birth to 1 at the end: a lifetime of 2 with 0.5 left gives 0.75.
// StartLifetime must not be zero, also for particles given through SetParticles.
void ParticleSystem::UpdateOverLifetime(ParticleState& particle) const {
    float age = 1.0f - particle.RemainingLifetime / particle.StartLifetime;
    particle.CurrentColor = particle.StartColor * ParticleSystemMath::SampleEvenly(ColorOverLifetime, age, Color(1.0f));
    particle.CurrentSize = particle.StartSize * ParticleSystemMath::SampleEvenly(SizeOverLifetime, age, 1.0f);
}

void ParticleSystem::AppendQuads(std::vector<Particle>& into) const {
    const auto& transform = GetTransform();
    for (const auto& state : _particles) {
        Particle quad;
        quad.Position = Space == SimulationSpace::Local ? transform.TransformPoint(state.Position) : state.Position;
        // Only the position goes through the transform; the object's scale does not change the
        // size.
        quad.Size = state.CurrentSize;
        quad.Rotation = glm::radians(state.Rotation);
        quad.Tint = state.CurrentColor;
        into.push_back(quad);
    }
}

void ParticleBatch::Build(const Camera& camera, Mesh& mesh) {
    // Far to near; equal distances keep the order they were added in (std::stable_sort trips a deprecation in this
    // standard library, so the index breaks ties).
    glm::vec3 eye = camera.Position;
    std::vector<std::pair<float, std::size_t>> order;
    order.reserve(_quads.size());
    for (std::size_t index = 0; index < _quads.size(); ++index) {
        glm::vec3 offset = _quads[index].Position - eye;
        // Negated so that an ascending sort puts the farthest first: distances 1 and 3 become -1
        // and -9. Squares order the same as distances, so no root is needed.
        order.emplace_back(-glm::dot(offset, offset), index);
    }
    std::sort(order.begin(), order.end());
    std::vector<Particle> sorted;
    sorted.reserve(_quads.size());
    for (const auto& entry : order) {
        sorted.push_back(_quads[entry.second]);
    }
    // Sorting works on a copy and _quads stays filled, so Clear must come before gathering the
    // next set.
    BuildParticleQuads(sorted, camera, mesh);
}

}  // namespace Zentor::Engine
