// A world with the hub, the game's timeline types registered, timelines written as JSON, and a record of every cue
// the timelines publish, in order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/core/World.h"
#include "foundation/json/Json.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/tasks/Scheduler.h"
#include "presentation/characters/CharacterComponents.h"
#include "presentation/cues/CueMessages.h"
#include "presentation/effects/EffectsComponents.h"
#include "presentation/timelines/TimelineComponents.h"
#include "shell/messaging/MessengerService.h"

namespace Zentor::Tidereach::Game::Testing {

/// Writes every cue that timelines publish on the hub into cues, in order, in one short form for all tests:
/// "damage 0", "hit -1 2/3", "cue HeroesArrival", "flash 0.30", "gacha result", "gacha close".
inline void RecordCues(MessengerService& hub, std::vector<std::string>& cues) {
    hub.Subscribe<TriggerDamageOnTargetMessage>([&cues](const TriggerDamageOnTargetMessage& message) {
        cues.push_back("damage " + std::to_string(message.TargetIndex));
    });
    hub.Subscribe<TriggerMultipleDamageOnTargetMessage>([&cues](const TriggerMultipleDamageOnTargetMessage& message) {
        cues.push_back("hit " + std::to_string(message.TargetIndex) + " " + std::to_string(message.CurrentNumber) +
                       "/" + std::to_string(message.NumberOfTimes));
    });
    hub.Subscribe<TriggerAnimationMessage>(
        [&cues](const TriggerAnimationMessage& message) { cues.push_back("cue " + message.TriggerName); });
    hub.Subscribe<FlashScreenMessage>([&cues](const FlashScreenMessage& message) {
        cues.push_back("flash " + std::to_string(message.Duration).substr(0, 4));
    });
    hub.Subscribe<TriggerShowGachaResultMessage>(
        [&cues](const TriggerShowGachaResultMessage&) { cues.emplace_back("gacha result"); });
    hub.Subscribe<TriggerActiveGachaCloseButtonMessage>(
        [&cues](const TriggerActiveGachaCloseButtonMessage&) { cues.emplace_back("gacha close"); });
}

class TimelineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTimelineComponents(Types);
        RegisterEffectsComponents(Types);    // the camera and effect clips that shipped timelines use
        RegisterCharacterComponents(Types);  // and the figures' own (the drop shadow's clip)
        Hub = std::make_shared<MessengerService>();
        Commons::ServiceLocator<MessengerService>::SetService(Hub);
        RecordCues(*Hub, Cues);
    }

    void TearDown() override {
        GameWorld.reset();
        Commons::ServiceLocator<MessengerService>::SetService(nullptr);
        Commons::FrameScheduler::Main().Clear();
    }

    /// A timeline from JSON text: {"Name": ..., "Tracks": [...]}.
    static std::shared_ptr<const Engine::TimelineAsset> Build(std::string_view json) {
        return std::make_shared<const Engine::TimelineAsset>(Commons::Json::Deserialize<Engine::TimelineData>(json));
    }

    /// Built and added to the animation library under its name.
    static std::shared_ptr<const Engine::TimelineAsset> Library(std::string_view json) {
        auto timeline = Build(json);
        Engine::AnimationLibrary::Shared().Add(timeline);
        return timeline;
    }

    Engine::PlayableDirector& MakeDirector(Engine::GameObject& owner) {
        auto& director = owner.AddComponent<Engine::PlayableDirector>();
        director.PlayOnAwake = false;
        director.WrapMode = Engine::DirectorWrapMode::Hold;
        return director;
    }

    void Frame(double seconds = 1.0 / 30.0) { GameWorld->RunFrame(seconds, false); }
    void RunFor(double seconds, double step) {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += step) {
            Frame(step);
        }
    }
    /// The cues so far, and forgets them.
    std::vector<std::string> TakeCues() { return std::exchange(Cues, {}); }

    /// The components by the names content uses, to set a field as a layout would.
    Engine::ComponentTypes Types;
    std::unique_ptr<Engine::World> GameWorld = std::make_unique<Engine::World>();
    std::shared_ptr<MessengerService> Hub;
    std::vector<std::string> Cues;
};

}  // namespace Zentor::Tidereach::Game::Testing
