// The short-lived elements over a battle: the room counter at every wave start, the band that covers the room while
// it changes, and the banner that announces a hero's landing skill. The counter and the banner close themselves when
// their animation reports its end name.
#pragma once

#include "domain/characters/Character.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "shell/ui/UiBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Engine {
struct Sprite;
}

namespace Zentor::Tidereach::Game {

class RoomIndicator final : public UiBaseOf<UiState> {
public:
    /// Those of every element and "_currentRoom", "_maxRoom", "_animator" (the director that plays the counter),
    /// "_triggerName" (the timeline it plays), "_eventCompleted" (the end name that closes it).
    static void Describe(Engine::Fields<RoomIndicator>& fields);

    /// Shows currentRoom and "/" maxRoom, and plays the counter.
    void SetRoom(int currentRoom, int maxRoom);
    /// An animation cue reached a named point (also heard on the hub): the end name closes the counter.
    void OnAnimationTrigger(const std::string& triggerName);

    Engine::Label* CurrentRoomText() const { return _currentRoom.Get(); }
    Engine::Label* MaxRoomText() const { return _maxRoom.Get(); }

protected:
    void InitializeInternal(UiState& state) override;

private:
    Commons::Task<> PlayCounter();

    Engine::Handle<Engine::Label> _currentRoom;
    Engine::Handle<Engine::Label> _maxRoom;
    Engine::Handle<Engine::PlayableDirector> _animator;
    std::string _triggerName;
    std::string _eventCompleted;
    bool _closing = false;
};

/// The band slides in over _tweenSpeed seconds on show and out on hide; its completion waits for the slide out.
class WaveTransitionOverlay final : public UiBaseOf<UiState> {
public:
    static constexpr const char* WindSound = "UI_Wind";

    /// Those of every element and "_scrollTransform", "_tweenSpeed", "_centerPositionX", "_outPositionX".
    static void Describe(Engine::Fields<WaveTransitionOverlay>& fields);

    void Show(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {}) override;
    void Hide(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {}) override;

    Engine::RectTransform* Band() const { return _scrollTransform.Get(); }
    glm::vec2 InitialPosition() const { return _initialPosition; }

protected:
    void InitializeInternal(UiState& state) override;

private:
    Engine::Tween SlideTo(float x);

    Engine::Handle<Engine::RectTransform> _scrollTransform;
    float _tweenSpeed = 1.0f;
    float _centerPositionX = 0.0f;
    float _outPositionX = -4012.0f;
    glm::vec2 _initialPosition{0.0f};
};

class LandingAbilityOverlay final : public UiBaseOf<UiState> {
public:
    /// Those of every element and "_landingSkillName", "_portraitImage", "_backgroundImage", "_redColor",
    /// "_blueColor", "_greenColor", "_purpleColor", "_yellowColor" (each a top and a bottom colour),
    /// "_eventCompleted", "_animator" and "_bannerTimeline" (what plays the banner).
    static void Describe(Engine::Fields<LandingAbilityOverlay>& fields);

    /// The portrait, the name in the hero's colours, and the banner plays. A colour without a list of two colours
    /// (None has none) keeps the layout's colours, with a warning: the banner still plays and closes itself.
    void Set(std::shared_ptr<Engine::Sprite> portrait, const std::string& landingSkillName,
             CharacterColor characterColor);
    void OnAnimationTrigger(const std::string& triggerName);

    Engine::Label* SkillName() const { return _landingSkillName.Get(); }
    Engine::UiImage* Background() const { return _backgroundImage.Get(); }
    Engine::UiImage* Portrait() const { return _portraitImage.Get(); }

protected:
    void InitializeInternal(UiState& state) override;

private:
    Commons::Task<> PlayBanner();

    Engine::Handle<Engine::Label> _landingSkillName;
    Engine::Handle<Engine::UiImage> _portraitImage;
    Engine::Handle<Engine::UiImage> _backgroundImage;
    std::vector<Engine::Color> _redColor;
    std::vector<Engine::Color> _blueColor;
    std::vector<Engine::Color> _greenColor;
    std::vector<Engine::Color> _purpleColor;
    std::vector<Engine::Color> _yellowColor;
    std::string _eventCompleted;
    Engine::Handle<Engine::PlayableDirector> _animator;
    std::string _bannerTimeline;
    std::map<CharacterColor, std::vector<Engine::Color>> _characterColors;
    bool _closing = false;
    bool _listening = false;
};

}  // namespace Zentor::Tidereach::Game
