/*
 * Puts the scene components that publish shader globals, tint a mesh, drive a light or steer
 * particles into a small game world and checks the numbers they leave behind. The fixture empties
 * the shared store of globals around each test and seeds the effects' random numbers. A test then
 * builds objects, sets fields, steps frames of a chosen length, and reads the store, the mesh
 * overrides, the light settings or the particle list. Where a component acts as it is enabled, its
 * object is kept inactive until the fields are filled in, so the order of those steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/core/WorldFixture.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "presentation/effects/EffectRandom.h"
#include "presentation/effects/MotionMath.h"
#include "presentation/effects/ParticleEffects.h"
#include "presentation/effects/ShaderGlobals.h"

namespace Zentor::Tidereach::Game {
namespace {

class ShaderGlobalsAndParticlesTest : public Engine::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The store is one shared instance, so a value left by an earlier test would upset checks
        // such as the one that _BlingRange is still absent before the first pulse.
        Globals().Clear();
        // A fixed seed makes the random draws repeat from run to run; the tests still check ranges
        // rather than the drawn values.
        EffectRandom::Seed(5);
    }
    void TearDown() override {
        Globals().Clear();
        WorldFixture::TearDown();
    }
    static Engine::ShaderGlobals& Globals() { return Engine::ShaderGlobals::Shared(); }

    /// A system whose particles the test places itself.
    Engine::ParticleSystem& ManualSystem(std::vector<Engine::ParticleState> particles) {
        auto& system = GameWorld->CreateObject("Particles").AddComponent<Engine::ParticleSystem>();
        // With no play on awake and a rate of zero the system emits nothing of its own, so the
        // list given to SetParticles is all it holds and a test can rely on the indices.
        system.PlayOnAwake = false;
        system.RateOverTime = 0.0f;
        system.MaxParticles = 16;
        // World space lets a test compare particle positions and velocities directly with the
        // world positions of other objects.
        system.Space = Engine::SimulationSpace::World;
        system.SetParticles(particles);
        return system;
    }
};

TEST_F(ShaderGlobalsAndParticlesTest, BlingPulsesFromZeroToOneInHundredthsAndHolds) {
    auto& bling = GameWorld->CreateObject("Bling").AddComponent<BlingBling>();
    // One short frame is enough for the component to draw the time of its first pulse, which the
    // rest of the test is timed from.
    RunFrames(1, 0.01);
    float first = bling.nextUpdate;
    ASSERT_GE(first, 3.0f);
    ASSERT_LE(first, 8.0f);
    glm::mat4 expected = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 0, 1));
    EXPECT_EQ(Globals().FindMatrix("_BlingRotation"), expected);
    EXPECT_FALSE(Globals().FindFloat("_BlingRange"));  // nothing before the pulse

    double now = GameWorld->Time().Time;
    // Stops half a second after the pulse begins. The pulse climbs from 0 to 1 in one second, so
    // the value should be near 0.5, give or take one step of a hundredth.
    RunFor(first - now + 0.5, 0.01);
    float middle = Globals().GetFloat("_BlingRange", -1.0f);
    EXPECT_NEAR(middle, 0.5f, 0.011f);
    EXPECT_FLOAT_EQ(middle * 100.0f, std::round(middle * 100.0f));  // hundredths
    // Now about 1.1 s after the pulse began, just past its one-second climb.
    RunFor(0.6, 0.01);
    EXPECT_FLOAT_EQ(Globals().GetFloat("_BlingRange"), 1.0f);
    // The next time is drawn once the climb ends: one second of pulse plus at least three of
    // waiting, less 0.02 for two frames of timing slack.
    EXPECT_GE(bling.nextUpdate, first + 1.0f + 3.0f - 0.02f);  // the next pulse: 3 to 8 seconds on
    // This reaches about 3.1 s after the pulse began, still short of the earliest next one at
    // about 4 s, so the value must not have moved.
    RunFor(2.0, 0.01);
    EXPECT_FLOAT_EQ(Globals().GetFloat("_BlingRange"), 1.0f);  // held between pulses
}

TEST_F(ShaderGlobalsAndParticlesTest, SceneDriversPublishTheirValuesUnderTheShadersNames) {
    auto& sun = GameWorld->CreateObject("Sun");
    sun.GetTransform().LocalPosition = {4.0f, 9.0f, -2.0f};
    sun.AddComponent<SunShader>();
    auto& texture = GameWorld->CreateObject("Texture");
    // A quarter turn about z takes (0, 1, 0) to (-1, 0, 0), which is the direction expected below.
    texture.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    texture.AddComponent<TextureController>();
    auto& wind = GameWorld->CreateObject("Wind");
    wind.GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    wind.AddComponent<WindController>().windStrength = 2.5f;
    RunFrames(1);

    EXPECT_EQ(Globals().FindVector("_Sun"), glm::vec4(4.0f, 9.0f, -2.0f, 0.0f));
    glm::vec4 direction = *Globals().FindVector("_VecDirection");
    EXPECT_NEAR(direction.x, -1.0f, 1e-5f);
    EXPECT_NEAR(direction.y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(direction.w, 0.0f);
    // The test sets neither of these two values, so 0.8 and 0.2 are the component's own defaults.
    EXPECT_FLOAT_EQ(Globals().GetFloat("_Multiply"), 0.8f);
    EXPECT_FLOAT_EQ(Globals().GetFloat("_Additive"), 0.2f);
    // Compared exactly, not within a tolerance, so the published matrix has to be made from the
    // same world rotation by the same conversion.
    EXPECT_EQ(Globals().FindMatrix("_WindDirection"), glm::mat4_cast(wind.GetTransform().Rotation()));
    EXPECT_FLOAT_EQ(Globals().GetFloat("_WindStrength"), 2.5f);

    sun.GetTransform().LocalPosition = {1.0f, 2.0f, 3.0f};
    RunFrames(1);
    EXPECT_EQ(Globals().FindVector("_Sun"), glm::vec4(1.0f, 2.0f, 3.0f, 0.0f));  // the sun follows every frame
}

TEST_F(ShaderGlobalsAndParticlesTest, SceneLightingPublishesItsRecordOrWarns) {
    auto& room = GameWorld->CreateObject("Room");
    // Inactive while it is built: the component publishes when the room is switched on, and by
    // then the record must be in place.
    room.SetActive(false);
    auto& lighting = room.AddComponent<SceneLighting>();
    auto record = std::make_shared<SceneLightingObject>();
    record->CharacterLightStrength = 1.3f;
    record->CharacterMatcapStrength = 0.7f;
    record->CharacterTint = {1.0f, 0.9f, 0.8f, 1.0f};
    record->EnvironmentLightStrength = 0.6f;
    record->EnvironmentLightmapStrength = 0.4f;
    record->EnvironmentTint = {0.2f, 0.3f, 0.5f, 1.0f};
    lighting.Lighting = record;
    room.SetActive(true);

    // No frame has run since SetActive, so the values must have been written by the switching on
    // itself.
    EXPECT_FLOAT_EQ(Globals().GetFloat("_LightStrength"), 1.3f);
    EXPECT_FLOAT_EQ(Globals().GetFloat("_MatcapStrength"), 0.7f);
    EXPECT_EQ(Globals().GetColor("_GlobalTint"), record->CharacterTint);
    EXPECT_FLOAT_EQ(Globals().GetFloat("_EnvLightStrength"), 0.6f);
    EXPECT_FLOAT_EQ(Globals().GetFloat("_GIStrength"), 0.4f);
    EXPECT_EQ(Globals().GetColor("_EnvGlobalTint"), record->EnvironmentTint);

    auto& bare = GameWorld->CreateObject("Bare").AddComponent<SceneLighting>();
    bare.SetShaderProperties();  // no record: nothing written, nothing thrown
    EXPECT_FLOAT_EQ(Globals().GetFloat("_LightStrength"), 1.3f);

    // The room goes: what it published no longer lights what is drawn after it.
    room.SetActive(false);
    // The bare object is still active here, but without a record it has nothing to put in place of
    // the room's values.
    EXPECT_FLOAT_EQ(Globals().GetFloat("_LightStrength"), 0.0f);
    EXPECT_EQ(Globals().GetColor("_GlobalTint"), glm::vec4(0.0f));
    EXPECT_EQ(Globals().GetColor("_EnvGlobalTint"), glm::vec4(0.0f));
    EXPECT_FLOAT_EQ(Globals().GetFloat("_GIStrength"), 0.0f);
}

// A battle keeps several rooms and shows one; menus follow it. The room switched on last holds the shared values,
// the one before it takes them back when it goes, and with none left nothing is drawn in a room's light.
TEST_F(ShaderGlobalsAndParticlesTest, TheRoomSwitchedOnLastHoldsTheSharedValuesAndTheLastToGoPutsThemBack) {
    // Keeps what a room was built with, so that expectLitBy can compare the shared values with it
    // later.
    struct Room {
        Engine::GameObject* Object;
        glm::vec3 Sun;
        float Wind;
        float Light;
    };
    auto makeRoom = [&](const char* name, glm::vec3 sun, float wind, float light) {
        auto& object = GameWorld->CreateObject(name);
        // The children are made under an inactive parent, so building both rooms publishes nothing
        // and only the later SetActive calls decide who holds the values.
        object.SetActive(false);
        auto& sunObject = GameWorld->CreateObject("Sun", &object);
        sunObject.GetTransform().LocalPosition = sun;
        sunObject.AddComponent<SunShader>();
        GameWorld->CreateObject("Wind", &object).AddComponent<WindController>().windStrength = wind;
        auto record = std::make_shared<SceneLightingObject>();
        record->EnvironmentLightStrength = light;
        object.AddComponent<SceneLighting>().Lighting = record;
        return Room{&object, sun, wind, light};
    };
    // Sun, wind and lighting come from three separate components, so a handover is complete only
    // when all three values belong to the same room.
    auto expectLitBy = [&](const Room& room, const char* what) {
        EXPECT_EQ(Globals().FindVector("_Sun"), glm::vec4(room.Sun, 0.0f)) << what;
        EXPECT_FLOAT_EQ(Globals().GetFloat("_WindStrength"), room.Wind) << what;
        EXPECT_FLOAT_EQ(Globals().GetFloat("_EnvLightStrength"), room.Light) << what;
    };
    Room marsh = makeRoom("Marsh", {-40.0f, 14.0f, 150.0f}, 1.0f, 1.15f);
    Room ruins = makeRoom("Ruins", {50.0f, 17.0f, 150.0f}, 1.2f, 1.1f);

    marsh.Object->SetActive(true);
    ruins.Object->SetActive(true);
    // Both suns are active and a sun publishes every frame, so running frames shows that the
    // earlier room does not write over the later one.
    RunFrames(2);
    expectLitBy(ruins, "the room switched on last");
    ruins.Object->SetActive(false);
    RunFrames(1);
    expectLitBy(marsh, "the room still shown takes its values back");
    ruins.Object->SetActive(true);
    // Here the room going away is not the holder. If it cleared or restored values regardless, the
    // ruins would lose theirs.
    marsh.Object->SetActive(false);  // a room that no longer holds them changes nothing as it goes
    RunFrames(1);
    expectLitBy(ruins, "the room shown again");
    // The last room is destroyed instead of switched off, so letting go of the values has to work
    // by that route too.
    GameWorld->Destroy(*ruins.Object);
    RunFrames(1);
    EXPECT_EQ(Globals().FindVector("_Sun"), glm::vec4(0.0f)) << "no sun without a room";
    EXPECT_FLOAT_EQ(Globals().GetFloat("_WindStrength"), 0.0f);
    // With no wind left the direction falls back to the identity matrix, while the vector and the
    // strengths fall back to zero.
    EXPECT_EQ(Globals().FindMatrix("_WindDirection"), glm::mat4(1.0f));
    EXPECT_FLOAT_EQ(Globals().GetFloat("_EnvLightStrength"), 0.0f);
}

TEST_F(ShaderGlobalsAndParticlesTest, BlendBoundsPublishesTheTerrainsWorldExtent) {
    auto& terrain = GameWorld->CreateObject("Terrain");
    terrain.GetTransform().LocalPosition = {10.0f, 0.0f, 5.0f};
    auto& mesh = terrain.AddComponent<Engine::MeshRenderer>();
    mesh.Shape = Engine::MeshShape::Box;
    mesh.Size = {20.0f, 1.0f, 40.0f};
    auto& bounds = terrain.AddComponent<BlendBounds>();
    RunFrames(1);
    // x and y are the mesh's extent along world x and z, 20 and 40. z and w are the position
    // divided by that extent: 10 / 20 = 0.5 and 5 / 40 = 0.125.
    EXPECT_NEAR(bounds.toShader.x, 20.0f, 1e-4f);
    EXPECT_NEAR(bounds.toShader.y, 40.0f, 1e-4f);
    EXPECT_NEAR(bounds.toShader.z, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.toShader.w, 0.125f, 1e-5f);
    EXPECT_EQ(Globals().FindVector("_UV"), bounds.toShader);
    EXPECT_EQ(Globals().FindVector("_TerrainScaleOffset"), glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
}

TEST_F(ShaderGlobalsAndParticlesTest, RandomObjectColorTintsOneObjectBetweenItsColours) {
    auto& rock = GameWorld->CreateObject("Rock");
    auto& mesh = rock.AddComponent<Engine::MeshRenderer>();
    auto& random = rock.AddComponent<RandomObjectColor>();
    random.setColor = true;
    // Both ends have green equal to blue and half of red, so they share hue and saturation and
    // differ only in value, 0.2 against 0.8.
    random.MinColor = {0.2f, 0.1f, 0.1f, 1.0f};
    random.MaxColor = {0.8f, 0.4f, 0.4f, 1.0f};
    random.ExponentialOffset = 0.35f;
    RunFrames(1);
    // The tint is looked for in the renderer's own overrides, which is how it stays with this one
    // object.
    const auto* overrides = mesh.Overrides();
    ASSERT_NE(overrides, nullptr);
    EXPECT_EQ(overrides->GetColor("_Color"), random.randomColor);
    EXPECT_FLOAT_EQ(overrides->GetFloat("_Offset"), 0.35f);
    // Same hue as both ends (red), value between theirs.
    EXPECT_GE(random.randomColor.r, 0.2f - 1e-4f);
    EXPECT_LE(random.randomColor.r, 0.8f + 1e-4f);
    // Green equal to blue is what shows that the hue stayed red; mixing in another hue would part
    // them.
    EXPECT_NEAR(random.randomColor.g, random.randomColor.b, 1e-4f);
}

TEST_F(ShaderGlobalsAndParticlesTest, FlickeringLightRunsItsCurveOnceEachCycle) {
    auto& lamp = GameWorld->CreateObject("Lamp");
    auto& light = lamp.AddComponent<Engine::SceneLight>();
    // The light is made first and the lamp then switched off, so the flicker sees its curve,
    // colours and speeds only once they are all set.
    lamp.SetActive(false);
    auto& flicker = lamp.AddComponent<FlickeringLight>();
    flicker._curve = MotionMath::PolylineCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    flicker._color = {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}};
    // Equal ends leave the random speed no room, which fixes the cycle at half a second.
    flicker._speedMin = 0.5f;
    flicker._speedMax = 0.5f;
    flicker._maxIntensity = 2.0f;
    lamp.SetActive(true);
    // Cycles of half a second: the curve's peak at 0.25 s, 0.75 s, ...
    std::vector<float> peaks;
    // 40 frames of 0.025 s make one second, which is two cycles and so two peaks.
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1, 0.025);
        // A frame is a twentieth of a cycle and moves the curve by 0.1, or 0.2 in intensity. The
        // frames beside a peak reach only about 1.8, so each peak is counted once.
        if (light.Settings.Intensity > 1.99f) {
            peaks.push_back(static_cast<float>(GameWorld->Time().Time));
        }
    }
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_NEAR(peaks[1] - peaks[0], 0.5f, 0.03f);
    RunFrames(1, 0.025);
    // The colour is read at the same curve value as the intensity: at a curve value of 0.1 the
    // intensity is 0.2 and green is 0.5 * 0.1 = 0.05.
    EXPECT_NEAR(light.Settings.Tint.g, 0.5f * light.Settings.Intensity / 2.0f, 1e-4f);
}

TEST_F(ShaderGlobalsAndParticlesTest, ShootParticlesLeavesTheYoungAndPullsTheOld) {
    Engine::ParticleState young;
    young.StartLifetime = 2.0f;
    young.RemainingLifetime = 1.5f;  // a quarter of its life
    Engine::ParticleState old = young;
    old.RemainingLifetime = 0.5f;  // three quarters
    auto& system = ManualSystem({young, old});
    auto& target = GameWorld->CreateObject("Target");
    target.GetTransform().LocalPosition = {10.0f, 0.0f, 0.0f};
    auto& shoot = system.GetGameObject().AddComponent<ShootParticles>();
    shoot._particleSystem = system;
    shoot._target = target;
    // Age is the share of the lifetime already used: (2 - 1.5) / 2 = 0.25 lies below this
    // threshold and (2 - 0.5) / 2 = 0.75 lies above it.
    shoot._startAtLifePercent = 0.5f;
    shoot._radius = 0.0f;
    shoot._power = 1.0f;

    // A frame of zero length neither ages nor moves the particles by their own simulation, so any
    // change comes from the component. It also shows that the pull is not scaled by frame time.
    GameWorld->RunFrame(0.0);
    auto particles = system.Particles();
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[0].Position, glm::vec3(0.0f));
    EXPECT_NEAR(particles[1].Position.x, 1.0f, 1e-5f);
}

TEST_F(ShaderGlobalsAndParticlesTest, GravitateAddsPowerTowardsItsObjectAndZeroPowerChangesNothing) {
    Engine::ParticleState particle;
    particle.Position = {0.0f, 3.0f, 0.0f};
    particle.Velocity = {1.0f, 0.0f, 0.0f};
    particle.RemainingLifetime = 5.0f;
    particle.StartLifetime = 5.0f;
    auto& system = ManualSystem({particle});
    auto& gravitate = system.GetGameObject().AddComponent<ParticleGravitate>();
    gravitate.system = system;

    gravitate.power = 0.0f;
    GameWorld->RunFrame(0.0);
    EXPECT_EQ(system.Particles()[0].Velocity, glm::vec3(1.0f, 0.0f, 0.0f));
    // The particle is 3 above the object, yet the result has length 1: it is a direction only, and
    // distance does not strengthen it.
    EXPECT_EQ(gravitate.newVelocity, glm::vec3(0.0f, -1.0f, 0.0f));  // still worked out

    gravitate.power = 2.0f;
    GameWorld->RunFrame(0.0);
    // The direction times the power is added to the velocity: (1, 0, 0) + 2 * (0, -1, 0). The
    // sideways part is kept.
    EXPECT_EQ(system.Particles()[0].Velocity, glm::vec3(1.0f, -2.0f, 0.0f));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
