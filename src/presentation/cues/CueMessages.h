// What timelines tell the rest of the game while they play: the moment a hit lands, the n-th hit of a multi-hit, a
// full-screen flash, the moments the gacha reveal shows its result and may be closed. They are published on the hub
// from inside the timeline's frame, so their handlers run before the timeline moves on. None has a sender.
#pragma once

#include "engine/render/Color.h"
#include "engine/tween/AnimationCurve.h"
#include "shell/messaging/Message.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Zentor::Tidereach::Game {

/// A hit lands on the target at TargetIndex in the ability's target list; AllTargets (-1) hits every target.
class TriggerDamageOnTargetMessage final : public IMessage {
public:
    static constexpr std::int32_t AllTargets = -1;

    explicit TriggerDamageOnTargetMessage(std::int32_t targetIndex) : TargetIndex(targetIndex) {}
    std::shared_ptr<void> Sender() const override { return nullptr; }

    std::int32_t TargetIndex;
};

/// Hit number CurrentNumber (from 1) of NumberOfTimes lands; the last of them settles the target's final health.
class TriggerMultipleDamageOnTargetMessage final : public IMessage {
public:
    TriggerMultipleDamageOnTargetMessage(std::int32_t targetIndex, std::int32_t numberOfTimes,
                                         std::int32_t currentNumber)
        : TargetIndex(targetIndex), NumberOfTimes(numberOfTimes), CurrentNumber(currentNumber) {}
    std::shared_ptr<void> Sender() const override { return nullptr; }

    bool IsLastHit() const { return CurrentNumber == NumberOfTimes; }

    /// As for a single hit: -1 is every target.
    std::int32_t TargetIndex;
    std::int32_t NumberOfTimes;
    std::int32_t CurrentNumber;
};

class TriggerShowGachaResultMessage final : public IMessage {
public:
    std::shared_ptr<void> Sender() const override { return nullptr; }
};

class TriggerActiveGachaCloseButtonMessage final : public IMessage {
public:
    std::shared_ptr<void> Sender() const override { return nullptr; }
};

/// The screen flashes in Color, its alpha scaled by Curve over the normalised time 0 to 1 of Duration seconds.
class FlashScreenMessage final : public SimpleMessageBase {
public:
    FlashScreenMessage(Engine::Color color, float duration, Engine::AnimationCurve curve)
        : Color(color), Duration(duration), Curve(std::move(curve)) {}

    Engine::Color Color;
    float Duration;
    Engine::AnimationCurve Curve;
};

/// A named animation cue ("HeroesArrival", "UpdateTier"); receivers compare the name exactly.
class TriggerAnimationMessage final : public SimpleMessageBase {
public:
    explicit TriggerAnimationMessage(std::string triggerName) : TriggerName(std::move(triggerName)) {}

    std::string TriggerName;
};

}  // namespace Zentor::Tidereach::Game
