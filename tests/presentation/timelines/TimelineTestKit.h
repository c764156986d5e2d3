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
#include "presentation/cues/CueMessages.h"
#include "presentation/effects/EffectsComponents.h"
#include "presentation/timelines/TimelineComponents.h"
#include "shell/messaging/MessengerService.h"

namespace Zentor::Tidereach::Game::Testing {

class TimelineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ComponentTypes types;
        RegisterTimelineComponents(types);
        RegisterEffectsComponents(types);  // the camera and effect clips that shipped timelines use
        Hub = std::make_shared<MessengerService>();
        Commons::ServiceLocator<MessengerService>::SetService(Hub);
        Hub->Subscribe<TriggerDamageOnTargetMessage>([this](const TriggerDamageOnTargetMessage& message) {
            Cues.push_back("damage " + std::to_string(message.TargetIndex));
        });
        Hub->Subscribe<TriggerMultipleDamageOnTargetMessage>(
            [this](const TriggerMultipleDamageOnTargetMessage& message) {
                Cues.push_back("hit " + std::to_string(message.TargetIndex) + " " +
                               std::to_string(message.CurrentNumber) + "/" + std::to_string(message.NumberOfTimes));
            });
        Hub->Subscribe<TriggerAnimationMessage>(
            [this](const TriggerAnimationMessage& message) { Cues.push_back("cue " + message.TriggerName); });
        Hub->Subscribe<FlashScreenMessage>([this](const FlashScreenMessage& message) {
            Cues.push_back("flash " + std::to_string(message.Duration).substr(0, 4));
        });
        Hub->Subscribe<TriggerShowGachaResultMessage>(
            [this](const TriggerShowGachaResultMessage&) { Cues.emplace_back("gacha result"); });
        Hub->Subscribe<TriggerActiveGachaCloseButtonMessage>(
            [this](const TriggerActiveGachaCloseButtonMessage&) { Cues.emplace_back("gacha close"); });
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

    std::unique_ptr<Engine::World> GameWorld = std::make_unique<Engine::World>();
    std::shared_ptr<MessengerService> Hub;
    std::vector<std::string> Cues;
};

}  // namespace Zentor::Tidereach::Game::Testing
