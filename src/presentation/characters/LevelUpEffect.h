// The hero screens' level-up and star-up effect, the messages that start and end it, and the receiver of the model's
// animation events that tells it the hero's upgrade motion has ended.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/enum.hpp>

#include "domain/characters/Character.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/Fields.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "shell/messaging/Message.h"

namespace Zentor::Tidereach::Game {

class RecolorableEffect;

/// The effect on the hero screens' stage when a hero levels up, gains a star or ascends.
class LevelUpEffect : public Engine::Component {
public:
    enum class Type : std::uint8_t { LevelUp = 0, StarUp = 1, Ascend = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(Type, LevelUp, StarUp, Ascend)

    static constexpr const char* UPGRADE_SOUND = "UI_Upgrade";

    /// "_levelUpDirector", "_particleSystem", "_starUpDirector", "_enterTimeline", "_exitTimeline" (timelines by name).
    static void Describe(Engine::Fields<LevelUpEffect>& fields);

    /// StarUp: shows the star-up director, plays its enter timeline and the upgrade sound; LevelUp: plays the
    /// level-up director and the particles; Ascend: nothing (the hero screen plays it).
    void LevelUp(Type type);
    void SetColor(CharacterColor heroColor);
    /// Every recolourable effect below this one, collected and set up on first use.
    const std::vector<Engine::Handle<RecolorableEffect>>& GetRecolorables();
    /// Closes the star-up ring that LevelUp(StarUp) opened; nothing when none is open.
    void PlayLevelUpComplete();
    bool IsStarUpOpen() const { return _starUpOpen; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Handle<Engine::PlayableDirector> _levelUpDirector;
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    Engine::Handle<Engine::PlayableDirector> _starUpDirector;
    std::string _enterTimeline;
    std::string _exitTimeline;
    std::vector<Engine::Handle<RecolorableEffect>> _recolorables;
    bool _recolorablesCollected = false;
    bool _starUpOpen = false;
    /// Ends the hub subscriptions when disabled.
    std::unique_ptr<Commons::Lifetime> _subscriptions;
};

/// Asks the level-up effect to play the effect of a kind.
class LevelUpMessage final : public SimpleMessageBase {
public:
    explicit LevelUpMessage(LevelUpEffect::Type type) : Type(type) {}
    LevelUpEffect::Type Type;
};

/// A hero's upgrade animation reached its end cue.
class LevelUpCompleteMessage final : public SimpleMessageBase {};

/// On a character's model beside its animator: the animation events of the model's clips call it by name. The event
/// "LevelUpComplete", at the end of the hero's upgrade motion, tells the level-up effect to play its exit.
class CharacterAnimationEventReciever : public Engine::Component {
public:
    static constexpr std::string_view LEVEL_UP_COMPLETE_EVENT = "LevelUpComplete";

    static void Describe(Engine::Fields<CharacterAnimationEventReciever>& /*fields*/) {}

    /// Publishes LevelUpCompleteMessage.
    void LevelUpComplete();

protected:
    /// Listens to the animator on its own object (nothing without one).
    void OnCreated() override;
};

}  // namespace Zentor::Tidereach::Game
