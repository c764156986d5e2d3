/*
 * Checks how named global clocks are found through one static registry instance and how bindings
 * tie particle systems to them. A binding looks for its clock when its object becomes active, so
 * the registry has to exist first; an emitter made without one runs on its own time. The registry
 * also counts the bindings on each clock, and the tests follow that count through failed lookups
 * and destruction.
 */
#include "presentation/clocks/ClockRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/errors/Exceptions.h"
#include "presentation/clocks/ClockBinding.h"

namespace Zentor::Tidereach::Game {
namespace {

class ClockRegistryTest : public ::testing::Test {
protected:
    // The instance pointer is static and would outlive the registry, which lives in this fixture's
    // world, so it is cleared before the next test.
    void TearDown() override { ClockRegistry::SetInstance(nullptr); }

    ClockRegistry& MakeRegistry() {
        auto& object = World.CreateObject("Clocks");
        auto& registry = object.AddComponent<ClockRegistry>();
        registry.AddClock(std::string(ClockRegistry::COMBAT_CLOCK));
        ClockRegistry::SetInstance(&registry);
        return registry;
    }

    /// An emitter whose time line follows the global clock of that key; made after the registry, as in a battle.
    std::pair<Engine::ParticleSystem*, ClockBinding*> MakeEmitter(const std::string& key = "Combat") {
        auto& object = World.CreateObject("Sparks");
        // Held inactive so that the binding does not look for a clock before its key and particle
        // system are set below.
        object.SetActive(false);
        auto& particles = object.AddComponent<Engine::ParticleSystem>();
        auto& binding = object.AddComponent<ClockBinding>();
        Engine::Fields<ClockBinding> fields;
        ClockBinding::Describe(fields);
        for (auto& field : fields.All()) {
            if (field.Name == "_particleSystem") {
                Engine::ObjectReference reference;
                reference.Object = object;
                field.Set(binding, Engine::FieldValue(reference));
            } else if (field.Name == "_globalClockKey") {
                field.Set(binding, Engine::FieldValue(key));
            }
        }
        object.SetActive(true);  // created now, with its fields set, as instantiation does
        return {&particles, &binding};
    }

    // Measures how far the emitter's own time moves over frames of 0.1 s each; subtracting the
    // start value leaves out whatever ran before.
    double RunSeconds(Engine::ParticleSystem& particles, int frames) {
        double start = particles.Time();
        for (int frame = 0; frame < frames; ++frame) {
            World.RunFrame(0.1, false);
        }
        return particles.Time() - start;
    }

    Engine::World World;
};

TEST_F(ClockRegistryTest, WithoutARegistryThereIsNoCombatClock) {
    EXPECT_EQ(ClockRegistry::TryGetCombatClock(), nullptr);
    auto& registry = MakeRegistry();
    ASSERT_NE(ClockRegistry::TryGetCombatClock(), nullptr);
    EXPECT_EQ(ClockRegistry::TryGetCombatClock()->Name, "Combat");
    EXPECT_EQ(ClockRegistry::TryGetClock("Menus"), nullptr);
    EXPECT_THROW(registry.AddClock("Combat"), Commons::ArgumentException);

    // A battle left sped up leaves nothing that follows the clock afterwards running fast.
    ClockRegistry::TryGetCombatClock()->Scale = 1.8;
    // The lookup fails straight after this call, before another frame runs. The world's clock of
    // the same name remains and must be back at scale 1.
    World.Destroy(registry.GetGameObject());
    EXPECT_EQ(ClockRegistry::TryGetCombatClock(), nullptr);
    World.RunFrame(0.0, false);
    EXPECT_EQ(World.Clocks().Get("Combat").Scale, 1.0);
}

TEST_F(ClockRegistryTest, BoundPartsRunAtTheCombatSpeed) {
    MakeRegistry();
    auto [particles, binding] = MakeEmitter();
    ASSERT_TRUE(binding->HasClock());
    EXPECT_EQ(particles->ClockName, "Combat");
    World.RunFrame(0.1, false);

    struct Case {
        double Scale;  // what the speed control sets: 1, 1.4, 1.8
        double Seconds;
    };
    // Ten frames of 0.1 s are one second of world time, so a scale of 1.4 must move the emitter by
    // 1.4 s.
    for (Case row : {Case{1.0, 1.0}, Case{1.4, 1.4}, Case{1.8, 1.8}}) {
        ClockRegistry::TryGetCombatClock()->Scale = row.Scale;
        EXPECT_NEAR(RunSeconds(*particles, 10), row.Seconds, 1e-6) << row.Scale;
    }
}

TEST_F(ClockRegistryTest, ATimeLineMadeOutsideABattleKeepsItsOwnTime) {
    auto [particles, binding] = MakeEmitter();
    EXPECT_FALSE(binding->HasClock());
    EXPECT_EQ(particles->ClockName, "");
    // An emitter that followed this clock would advance 3 s in the ten frames below instead of 1
    // s.
    World.Clocks().Get("Combat").Scale = 3.0;
    World.RunFrame(0.1, false);
    EXPECT_NEAR(RunSeconds(*particles, 10), 1.0, 1e-6);
}

TEST_F(ClockRegistryTest, AMissingClockIsAnErrorAndADestroyedTimeLineLeavesItsClock) {
    auto& registry = MakeRegistry();
    auto* ownObject = &World.CreateObject("Probe");
    auto& probe = ownObject->AddComponent<ClockBinding>();
    // The probe is bound by its default key as soon as it is added, with no frame run and no field
    // set.
    EXPECT_EQ(registry.BindingCount("Combat"), 1);

    Engine::Fields<ClockBinding> fields;
    ClockBinding::Describe(fields);
    for (auto& field : fields.All()) {
        if (field.Name == "_globalClockKey") {
            field.Set(probe, Engine::FieldValue("Menus"));
        }
    }
    try {
        probe.FindClock();
        FAIL() << "a clock that does not exist was found";
    } catch (const Commons::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "No global clock named 'Menus'.");
    }
    // The failed search has also released the clock held before, so the probe no longer counts on
    // the combat clock and the emitter made next brings the count to 1, not 2.
    EXPECT_EQ(registry.BindingCount("Combat"), 0);

    auto [particles, binding] = MakeEmitter();
    EXPECT_EQ(registry.BindingCount("Combat"), 1);
    World.Destroy(binding->GetGameObject());
    World.RunFrame(0.1, false);
    EXPECT_EQ(registry.BindingCount("Combat"), 0);

    auto& local = World.CreateObject("Local").AddComponent<ClockBinding>();
    for (auto& field : fields.All()) {
        if (field.Name == "_mode") {
            field.Set(local, Engine::FieldValue("Local"));
        }
    }
    // A binding in local mode on an object that has no clock of its own gets an exception rather
    // than falling back to the global one.
    EXPECT_THROW(local.FindClock(), Commons::InvalidOperationException);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
