// A world with the hub, the pools and a small bundle of effect templates: a spark with a particle burst and a nested
// director, and a bolt whose own timeline flies it and lands its hit.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFixture.h"
#include "engine/core/World.h"
#include "engine/core/WorldFixture.h"
#include "engine/drawing/MeshRenderer.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/cues/CueMessages.h"
#include "presentation/effects/EffectsComponents.h"
#include "shell/messaging/MessengerService.h"
#include "shell/pools/SceneObjectPoolService.h"

namespace Zentor::Tidereach::Game::Testing {

// Gives effects tests a ready world. SetUp registers the component and timeline types, publishes a
// message hub and an object pool through the service locators, adds the bolt's timeline to the
// animation library and opens the bundle that Templates writes. A test then takes a template by
// name, or builds a director and hands it a OneClip timeline. Damage messages sent through the hub
// end up as target indices in Hits. The base SetUp has to run first because the pool is built on
// GameWorld, and TearDown releases bundle and pool before the base takes the world down.
class EffectFixture : public Engine::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        auto& types = Engine::ComponentTypes::Shared();
        // The type registry is shared by the whole test program while SetUp runs once per test, so
        // each group is registered when missing. One name stands for its group: finding
        // ParticleSystem means the animation components are there.
        if (!types.Find("ParticleSystem")) {
            Engine::RegisterAnimationComponents(types);
        }
        if (!types.Find("MeshRenderer")) {
            Engine::RegisterDrawingComponents(types);
        }
        if (!types.Find("ProjectileEffect")) {
            RegisterEffectsComponents(types);
        }
        RegisterEffectsTimelineTypes(Engine::TimelineTypes::Shared());
        Hub = std::make_shared<MessengerService>();
        Commons::ServiceLocator<MessengerService>::SetService(Hub);
        Pools = std::make_shared<SceneObjectPoolService>(*GameWorld);
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(Pools);
        // Indices are appended in order of arrival and repeats are kept, so a test can check how
        // often a hit landed as well as on whom.
        Hub->Subscribe<TriggerDamageOnTargetMessage>(
            [this](const TriggerDamageOnTargetMessage& message) { Hits.push_back(message.TargetIndex); });
        Engine::AnimationLibrary::Shared().Add(BoltFlight());
        Bundle = Templates().Open();
    }
    void TearDown() override {
        Bundle.reset();
        // The locator is emptied before the member is reset, so a later lookup cannot reach a pool
        // tied to this test's world.
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(nullptr);
        Pools.reset();
        Commons::ServiceLocator<MessengerService>::SetService(nullptr);
        WorldFixture::TearDown();
    }

    static Engine::ObjectReference Node(int index) { return Engine::ObjectReference{{}, index}; }

    static Engine::Testing::BundleWriter Templates() {
        Engine::Testing::BundleWriter writer("fxtest");
        // Parent is an index into this vector, so moving a node means renumbering its children.
        std::vector<Engine::TemplateNode> spark(3);
        spark[0] = {.Name = "FxSpark", .Components = {{.Type = "InstantiatableEffect"}}};
        spark[1] = {
            .Name = "Burst",
            .Parent = 0,
            .Components = {{.Type = "ParticleSystem", .Fields = {{"PlayOnAwake", false}, {"RateOverTime", 30}}}}};
        spark[2] = {.Name = "Swirl",
                    .Active = false,
                    .Parent = 0,
                    .Components = {{.Type = "PlayableDirector", .Fields = {{"PlayOnAwake", false}}}}};
        writer.AddTemplate("FxSpark", spark);
        std::vector<Engine::TemplateNode> bolt(4);
        // The bolt's references go by position too: 1 is Bolt, 2 is From, 3 is To. The director
        // names its timeline as text, which is why BoltFlight is put in the animation library.
        bolt[0] = {.Name = "FxBolt",
                   .Components = {
                       {.Type = "ProjectileEffect",
                        .Fields = {{"_projectile", Node(1)}, {"_fromPosition", Node(2)}, {"_toPosition", Node(3)}}},
                       {.Type = "PlayableDirector", .Fields = {{"Timeline", "BoltFlight"}, {"PlayOnAwake", false}}}}};
        bolt[1] = {.Name = "Bolt", .Parent = 0};
        bolt[2] = {.Name = "From", .Parent = 0};
        bolt[3] = {.Name = "To", .Parent = 0};
        writer.AddTemplate("FxBolt", bolt);
        return writer;
    }

    /// The bolt's own flight: lerp 0 to 1 over its first second, the hit flag up from 0.8 s.
    static std::shared_ptr<const Engine::TimelineAsset> BoltFlight() {
        Engine::TimelineData data{.Name = "BoltFlight"};
        Engine::TimelineClipData flight{.Type = "ProjectileControlAsset", .Start = 0.0, .Duration = 1.2};
        // A key starts with its time and value. The pair at 0.79 s and 0.8 s squeezes the flag's
        // rise into 10 ms; without the first it would climb slowly from 0 s.
        flight.Keys = {
            {"lerp", {{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}}},
            {"triggerDamage", {{0.0f, 0.0f, 0.0f, 0.0f}, {0.79f, 0.0f, 0.0f, 0.0f}, {0.8f, 1.0f, 0.0f, 0.0f}}}};
        data.Tracks.push_back({.Type = "PlayableTrack", .Name = "Flight", .Clips = {flight}});
        return std::make_shared<const Engine::TimelineAsset>(data);
    }

    /// A timeline of one clip of that type and those settings, from start for duration seconds.
    static std::shared_ptr<const Engine::TimelineAsset> OneClip(const std::string& type, boost::json::object settings,
                                                                double start = 0.2, double duration = 1.0) {
        // The timeline outlasts its clip by half a second, so a test can see what happens after
        // the clip ends. The defaults give 0.2 + 1.0 + 0.5 = 1.7 s.
        Engine::TimelineData data{.Name = "Test" + type, .Duration = start + duration + 0.5};
        Engine::TimelineClipData clip{.Type = type, .Start = start, .Duration = duration};
        clip.Settings = std::move(settings);
        data.Tracks.push_back({.Type = "PlayableTrack", .Name = "Effects", .Clips = {clip}});
        return std::make_shared<const Engine::TimelineAsset>(data);
    }

    // PlayOnAwake is off so that the test decides when to play, after it has set the timeline. The
    // world owns the director; the reference ends with its object.
    Engine::PlayableDirector& MakeDirector(const std::string& name = "Caster") {
        auto& owner = GameWorld->CreateObject(name);
        auto& director = owner.AddComponent<Engine::PlayableDirector>();
        director.PlayOnAwake = false;
        director.WrapMode = Engine::DirectorWrapMode::Hold;
        return director;
    }

    std::shared_ptr<const Engine::Template> Template(const std::string& name) const {
        return Bundle->LoadAsset<Engine::Template>(name);
    }

    std::shared_ptr<MessengerService> Hub;
    std::shared_ptr<SceneObjectPoolService> Pools;
    std::shared_ptr<Engine::AssetBundle> Bundle;
    std::vector<int> Hits;
};

}  // namespace Zentor::Tidereach::Game::Testing
