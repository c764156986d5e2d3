// A hero's abilities as icon views, shared by the hero screens and the combat details: one view an ability, taken from
// the pool of its kind and given back on every refresh of its container. Active abilities also show their level as a
// row of segments and a lock; the landing ability shows its name and text. A press-and-hold on a view reports hover
// start and end, for tooltips; a tap reports a click, where the caller asked for one.
#pragma once

#include "battle/state/CombatantState.h"
#include "domain/characters/Ability.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "presentation/widgets/HoverableButton.h"
#include "shell/pools/SceneObjectPool.h"

#include <functional>
#include <memory>
#include <vector>

namespace Zentor::Engine {
class PlayableDirector;
}

namespace Zentor::Tidereach::Game {

/// One level of an active ability: reached, still reachable, or beyond the hero's cap.
class AbilityLevelSegment : public Engine::Component {
public:
    /// "_availableSprite", "_disabledSprite", "_unlockedSprite", "_icon", "_stroke", "_nextAbilityTint" (the mark
    /// of the next level to buy), "_timelineDirector" and "_upgradeTimeline" (may be absent).
    static void Describe(Engine::Fields<AbilityLevelSegment>& fields);

    void SetAvailable();
    void SetDisabled();
    void SetUnlocked();
    void SetNextActive();
    void ResetMaterial();
    void PlayUpgrade();

    Engine::UiImage* Icon() const { return _icon.Get(); }

private:
    void ShowSprite(const Engine::AssetRef<Engine::Sprite>& sprite);

    Engine::AssetRef<Engine::Sprite> _availableSprite;
    Engine::AssetRef<Engine::Sprite> _disabledSprite;
    Engine::AssetRef<Engine::Sprite> _unlockedSprite;
    Engine::Handle<Engine::UiImage> _icon;
    Engine::Handle<Engine::UiImage> _stroke;
    Engine::Color _nextAbilityTint{1.0f, 0.84f, 0.45f, 1.0f};
    Engine::Handle<Engine::PlayableDirector> _timelineDirector;
    std::string _upgradeTimeline;
};

/// The level row of an active ability: segment i stands for level i + 1.
class HeroScreenActiveAbilityLevelView : public Engine::Component {
public:
    /// "_levelSegments".
    static void Describe(Engine::Fields<HeroScreenActiveAbilityLevelView>& fields);

    /// Levels up to abilityLevel reached, the rest up to abilityCap reachable, the others beyond the cap.
    void Set(int abilityLevel, int abilityCap);
    /// Marks segment level - 1; nothing for a level outside the row.
    void SetNextActive(int level);
    void ResetMaterial();
    void PlayUpgrade(int level);
    void Show();
    void Hide();

    const std::vector<Engine::Handle<AbilityLevelSegment>>& Segments() const { return _levelSegments; }

private:
    std::vector<Engine::Handle<AbilityLevelSegment>> _levelSegments;
};

/// The base of the three ability views. A view keeps its own copy of the ability and level it shows, so a caller's
/// states may go away while it is on screen.
class HeroScreenAbilityViewBase : public Engine::Component, public IPoolable {
public:
    using HoverStartDelegate = std::function<void(HeroScreenAbilityViewBase& view, const AbilityState& abilityState)>;
    using HoverEndDelegate = std::function<void()>;
    using OnClickDelegate = std::function<void(HeroScreenAbilityViewBase& view, const AbilityState& abilityState)>;

    /// Called once, when the pool makes the view.
    virtual void Initialize() {}
    /// Shows the ability; each given callback joins those already held (an empty one adds nothing).
    virtual void Set(const AbilityState& abilityState, std::shared_ptr<Engine::Sprite> icon,
                     HoverStartDelegate hoverStartDelegate, HoverEndDelegate hoverEndDelegate,
                     OnClickDelegate onClickDelegate);
    /// Back in the pool a view drops every callback.
    void OnReturnedToPool() override;

    const AbilityState* ShownAbility() const { return _abilityState.get(); }
    Engine::UiImage* Icon() const { return _icon.Get(); }

protected:
    template <class T>
    static void DescribeViewBase(Engine::Fields<T>& fields) {
        fields.Add("_icon", &T::_icon);
    }

    virtual void SetIcon(std::shared_ptr<Engine::Sprite> icon);
    void RaiseHoverStarted();
    void RaiseHoverEnded();
    void RaiseClicked();
    /// Wires a button's hold and, when withClick, its tap to the callbacks.
    void BindButton(HoverableButton& button, bool withClick);

    Engine::Handle<Engine::UiImage> _icon;

private:
    std::vector<HoverStartDelegate> _hoverStartDelegates;
    std::vector<HoverEndDelegate> _hoverEndDelegates;
    std::vector<OnClickDelegate> _onClickDelegates;
    std::unique_ptr<AbilityState> _abilityState;
};

class HeroScreenActiveAbilityView final : public HeroScreenAbilityViewBase {
public:
    /// "_icon", "_heroScreenActiveAbilityLevelView", "_button", "_lockObject", "_lockText".
    static void Describe(Engine::Fields<HeroScreenActiveAbilityView>& fields);

    void Initialize() override;
    /// Locked: no taps, the lock shows; tierRequired above 0 writes "TIER n" on the lock.
    void SetLocked(bool isLocked, int tierRequired);
    void SetAbilityLevels(int abilityLevel, int abilityCap);
    void ShowAbilityLevels();
    void HideAbilityLevels();
    /// A reused view shows its levels again and is open: the combat details hide the row, the hero screens lock views.
    void OnPulledFromPool() override;

    HeroScreenActiveAbilityLevelView* LevelView() const { return _heroScreenActiveAbilityLevelView.Get(); }
    HoverableButton* Button() const { return _button.Get(); }
    Engine::GameObject* LockObject() const { return _lockObject.Get(); }

private:
    Engine::Handle<HeroScreenActiveAbilityLevelView> _heroScreenActiveAbilityLevelView;
    Engine::Handle<HoverableButton> _button;
    Engine::Handle<Engine::GameObject> _lockObject;
    Engine::Handle<Engine::Label> _lockText;
};

class HeroScreenPassiveAbilityView final : public HeroScreenAbilityViewBase {
public:
    /// "_icon", "_button".
    static void Describe(Engine::Fields<HeroScreenPassiveAbilityView>& fields);

    /// Hold only: a passive ability has nothing to tap.
    void Initialize() override;

    HoverableButton* Button() const { return _button.Get(); }

private:
    Engine::Handle<HoverableButton> _button;
};

class HeroScreenLandingAbilityView final : public HeroScreenAbilityViewBase {
public:
    /// "_icon", "_titleText", "_descriptionText".
    static void Describe(Engine::Fields<HeroScreenLandingAbilityView>& fields);

    /// Also writes the ability's name and description.
    void Set(const AbilityState& abilityState, std::shared_ptr<Engine::Sprite> icon,
             HoverStartDelegate hoverStartDelegate, HoverEndDelegate hoverEndDelegate,
             OnClickDelegate onClickDelegate) override;

    Engine::Label* TitleText() const { return _titleText.Get(); }
    Engine::Label* DescriptionText() const { return _descriptionText.Get(); }

private:
    Engine::Handle<Engine::Label> _titleText;
    Engine::Handle<Engine::Label> _descriptionText;
};

}  // namespace Zentor::Tidereach::Game
