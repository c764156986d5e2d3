/*
 * Checks that particle systems are repeatable, follow their clock, emit the right number and draw
 * in the right order. Systems are either played through world frames or moved directly with
 * Simulate and SimulateTo, and the two ways are compared particle by particle. PlayOnAwake is
 * switched off throughout, so that a system's time starts with the call the test makes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/WorldFixture.h"
#include "engine/particles/ParticleSystem.h"

namespace Zentor::Engine {
namespace {

// Builds systems that differ in nothing but seed and name, and compares two of them.
class ParticleSystemTest : public Testing::WorldFixture {
protected:
    /// A fountain with every random start range in use.
    ParticleSystem& MakeFountain(std::uint32_t seed, const char* name = "Fountain") {
        auto& system = GameWorld->CreateObject(name).AddComponent<ParticleSystem>();
        system.PlayOnAwake = false;
        system.Seed = seed;
        system.RateOverTime = 30.0f;
        system.StartLifetime = {0.5f, 1.5f};
        system.StartSpeed = {1.0f, 3.0f};
        system.StartSize = {0.1f, 0.3f};
        system.StartRotation = {0.0f, 90.0f};
        system.GravityModifier = 0.5f;
        system.Shape = EmitterShape::Sphere;
        return system;
    }

    // The values are compared exactly and by index, so the order of the particles has to agree as
    // well. The count is asserted first because the loop reads both lists by the first one's
    // count; a mismatch leaves this helper, not the calling test.
    static void ExpectSameParticles(const ParticleSystem& a, const ParticleSystem& b) {
        ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
        for (int index = 0; index < a.ParticleCount(); ++index) {
            const auto& left = a.Particles()[static_cast<std::size_t>(index)];
            const auto& right = b.Particles()[static_cast<std::size_t>(index)];
            EXPECT_EQ(left.Position, right.Position) << index;
            EXPECT_EQ(left.Velocity, right.Velocity) << index;
            EXPECT_EQ(left.RemainingLifetime, right.RemainingLifetime) << index;
            EXPECT_EQ(left.CurrentSize, right.CurrentSize) << index;
        }
    }
};

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticlesHoweverTheFramesFall) {
    auto& stepped = MakeFountain(42, "Stepped");
    auto& twin = MakeFountain(42, "Twin");
    auto& other = MakeFountain(43, "Other");
    stepped.Play();
    twin.Play();
    other.Play();
    RunFor(1.5, 1.0 / 30.0);
    ExpectSameParticles(stepped, twin);
    // Guards the reads of element 0 below. At 30 a second and a life of at least 0.5, about 15
    // particles are sure to be alive.
    ASSERT_GT(stepped.ParticleCount(), 10);
    EXPECT_NE(stepped.Particles()[0].Position, other.Particles()[0].Position) << "another seed, other particles";

    auto& simulated = MakeFountain(42, "Simulated");
    // No frame may run between the playing above and this comparison, or stepped would move on
    // past 1.5 seconds.
    simulated.Simulate(1.5);
    ExpectSameParticles(stepped, simulated);

    auto& slow = MakeFountain(42, "Slow");
    slow.Play();
    // Three frames of half a second, against a single jump to the same time.
    RunFor(1.5, 0.5);
    auto& late = MakeFountain(42, "Late");
    late.SimulateTo(1.5);
    ExpectSameParticles(slow, late);
}

TEST_F(ParticleSystemTest, SimulateToGoesForwardOrRestartsWhenTheTimeLiesBehind) {
    auto& scrubbed = MakeFountain(5);
    scrubbed.SimulateTo(0.8);
    scrubbed.SimulateTo(1.2);
    // 0.4 lies behind 1.2, so the system starts again from zero with its seed. It must then match
    // a new system moved straight to 0.4, with nothing left of the earlier run.
    scrubbed.SimulateTo(0.4);
    auto& direct = MakeFountain(5, "Direct");
    direct.Simulate(0.4);
    ExpectSameParticles(scrubbed, direct);
    EXPECT_FALSE(scrubbed.IsPlaying()) << "simulating leaves it paused at that time";
}

TEST_F(ParticleSystemTest, ItRunsOnItsNamedClockTimesItsSpeed) {
    GameWorld->Clocks().Get("Combat").Scale = 2.0;
    auto& combat = MakeFountain(1);
    combat.ClockName = "Combat";
    auto& slow = MakeFountain(1, "Slow");
    slow.SimulationSpeed = 0.5f;
    combat.Play();
    slow.Play();
    RunFor(1.0, 0.1);
    // One second of frames counts double on the clock scaled by 2, and half for the system whose
    // own speed is 0.5.
    EXPECT_NEAR(combat.Time(), 2.0, 1e-9);
    EXPECT_NEAR(slow.Time(), 0.5, 1e-9);
}

TEST_F(ParticleSystemTest, RatesAndBurstsEmitOverTheCycleUpToTheCap) {
    auto& system = GameWorld->CreateObject("Bursts").AddComponent<ParticleSystem>();
    system.PlayOnAwake = false;
    system.RateOverTime = 0.0f;
    system.Duration = 1.0f;
    // Longer than the whole test, so no particle dies and the counts below are sums of what was
    // emitted.
    system.StartLifetime = {10.0f, 10.0f};
    // Each pair is the time within the cycle and the number of particles: 5 at the start, 3 more
    // at half a second.
    system.Bursts = {{0.0f, 5.0f}, {0.5f, 3.0f}};
    system.Play();
    RunFor(0.1, 0.05);
    EXPECT_EQ(system.ParticleCount(), 5);
    RunFor(0.5, 0.05);
    EXPECT_EQ(system.ParticleCount(), 8);
    RunFor(0.5, 0.05);
    EXPECT_EQ(system.ParticleCount(), 13) << "the cycle came round again";
    system.MaxParticles = 14;
    // The burst of 3 at 1.5 seconds would bring 13 to 16, but the cap lets just one more in.
    RunFor(1.0, 0.05);
    EXPECT_EQ(system.ParticleCount(), 14);

    auto& once = GameWorld->CreateObject("Once").AddComponent<ParticleSystem>();
    once.PlayOnAwake = false;
    once.Looping = false;
    once.Duration = 1.0f;
    once.RateOverTime = 10.0f;
    once.StartLifetime = {10.0f, 10.0f};
    once.Play();
    RunFor(2.0, 0.1);
    // The rate of 10 applies during the single cycle of one second; the second after it adds
    // nothing, although the particles live on.
    EXPECT_EQ(once.ParticleCount(), 10);
    EXPECT_FALSE(once.IsEmitting());
}

TEST_F(ParticleSystemTest, ScriptsReadAndRewriteTheLiveParticles) {
    auto& system = GameWorld->CreateObject("Steered").AddComponent<ParticleSystem>();
    system.PlayOnAwake = false;
    system.RateOverTime = 0.0f;
    system.StartLifetime = {2.0f, 2.0f};
    system.StartSpeed = {0.0f, 0.0f};
    system.StartColor = {1.0f, 0.5f, 0.0f, 1.0f};
    system.ColorOverLifetime = {{1, 1, 1, 1}, {1, 1, 1, 0}};
    system.SizeOverLifetime = {1.0f, 3.0f};
    system.GravityModifier = 1.0f;
    system.Play();
    system.Emit(3);
    // Half of the two-second life passes. Alpha fades from 1 to 0 and stands at 0.5, the size
    // factor from 1 to 3 stands at 2, and gravity has built up a speed of 9.81 downwards.
    RunFor(1.0, 0.1);
    ASSERT_EQ(system.ParticleCount(), 3);
    const auto& first = system.Particles()[0];
    EXPECT_NEAR(first.Velocity.y, -9.81f, 1e-3);
    EXPECT_NEAR(first.CurrentColor.a, 0.5f, 1e-3) << "half-way through its life";
    EXPECT_NEAR(first.CurrentColor.g, 0.5f, 1e-5);
    EXPECT_NEAR(first.CurrentSize, first.StartSize * 2.0f, 1e-3);

    // Writes through this view reach the live particles; nothing has to be handed back.
    auto particles = system.EditParticles();
    particles[0].RemainingLifetime = 0.0f;
    particles[1].Position = {5.0f, 0.0f, 0.0f};
    particles[1].Velocity = {0.0f, 0.0f, 0.0f};
    RunFrames(1, 1.0 / 60.0);
    ASSERT_EQ(system.ParticleCount(), 2) << "a particle whose life was set to 0 goes";
    // The edited particle has moved up from index 1 to 0, so removal keeps the order. Just x is
    // checked, since gravity goes on pulling along y.
    EXPECT_NEAR(system.Particles()[0].Position.x, 5.0f, 1e-5);

    std::vector<ParticleState> replacement(5);
    system.MaxParticles = 4;
    // Five particles are offered to a system capped at four, and the surplus is dropped.
    system.SetParticles(replacement);
    EXPECT_EQ(system.ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, ABatchDrawsSeveralSystemsAsOneMeshFarToNear) {
    auto& near = GameWorld->CreateObject("Near").AddComponent<ParticleSystem>();
    auto& far = GameWorld->CreateObject("Far").AddComponent<ParticleSystem>();
    for (auto* system : {&near, &far}) {
        system->PlayOnAwake = false;
        system->Shape = EmitterShape::Point;
        system->StartSpeed = {0.0f, 0.0f};
        system->Emit(2);
    }
    // Moved after its particles were emitted, yet they are drawn at the new place, so they follow
    // the system's transform.
    far.GetTransform().LocalPosition = {0.0f, 0.0f, 10.0f};
    Camera camera;
    camera.Position = {0.0f, 0.0f, -5.0f};
    ParticleBatch batch;
    // Added near first, the opposite of the expected drawing order, so that the result must come
    // from the distance to the camera.
    batch.Add(near);
    batch.Add(far);
    Mesh mesh;
    batch.Build(camera, mesh);
    // Two systems with two particles each make four quads of four vertices.
    ASSERT_EQ(mesh.Vertices().size(), 16u);
    EXPECT_GT(mesh.Vertices().front().Position.z, 9.0f) << "the far system's quads come first";
    EXPECT_LT(mesh.Vertices().back().Position.z, 1.0f);
}

}  // namespace
}  // namespace Zentor::Engine
