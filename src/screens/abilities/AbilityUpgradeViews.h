// The pieces of the ability upgrade dialog: the row of the hero's active abilities (made once per dialog, the selected
// one tinted), the large view of the selected ability, the gate in the level list at the first level that needs a
// higher tier, and one description row a level with its marker on a track.
#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/identity/Guid.h"
#include "foundation/tasks/Task.h"
#include "presentation/widgets/HeroAbilityContainers.h"
#include "presentation/widgets/HeroAbilityViews.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Zentor::Engine {
class PlayableDirector;
class RectTransform;
}  // namespace Zentor::Engine

namespace Zentor::Tidereach::Game {

/// An active ability in the dialog: its icon, its level row and a lock. A locked ability can still be tapped and
/// read; only the dialog's upgrade button refuses it.
class AbilityUpgradeActiveAbilityView final : public HeroScreenAbilityViewBase {
public:
    /// "_icon", "_heroScreenActiveAbilityLevelView", "_button", "_lockObject", "_selectedColor", "_nonSelectedColor".
    static void Describe(Engine::Fields<AbilityUpgradeActiveAbilityView>& fields);

    void Initialize() override;
    /// The id of the ability shown; empty before Set.
    Commons::Guid AbilityId() const;
    /// Reached up to abilityLevel, open up to abilityCap (the tier). upgradeCap is the highest level there is.
    void SetAbilityLevels(int abilityLevel, int abilityCap, int upgradeCap);
    /// Marks the segment of that level as the next to buy, when the tier opens it.
    void SetNextActive(int abilityLevel);
    void Selected();
    void NotSelected();
    void SetLocked(bool isLocked);
    void ShowAbilityLevels();
    void PlayUpgrade(int abilityLevel);
    void OnPulledFromPool() override;

    HeroScreenActiveAbilityLevelView* LevelView() const { return _heroScreenActiveAbilityLevelView.Get(); }
    HoverableButton* Button() const { return _button.Get(); }
    Engine::GameObject* LockObject() const { return _lockObject.Get(); }
    bool IsSelected() const { return _selected; }
    int LevelCap() const { return _levelCap; }

private:
    Engine::Handle<HeroScreenActiveAbilityLevelView> _heroScreenActiveAbilityLevelView;
    Engine::Handle<HoverableButton> _button;
    Engine::Handle<Engine::GameObject> _lockObject;
    Engine::Color _selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _nonSelectedColor{0.5f, 0.5f, 0.5f, 1.0f};
    int _currentLevel = 0;
    int _levelCap = 0;
    int _upgradeCap = 0;
    bool _selected = false;
};

/// The dialog's row of active abilities. Unlike the hero screen's containers it makes its views from its own template
/// on the first Set and keeps them for the dialog's life; later Sets only refresh their levels.
class AbilityUpgradeActiveAbilitiesContainer final : public HeroScreenAbilitiesContainerBase {
public:
    /// "_abilityType", "_abilityViewsContainer", "_heroScreenAbilityViewBaseTemplate".
    static void Describe(Engine::Fields<AbilityUpgradeActiveAbilitiesContainer>& fields);

    /// Needs no pool: the views come from the template.
    void Initialize() override;
    void Set(std::span<const AbilityState* const> abilityStates, std::span<const std::shared_ptr<Engine::Sprite>> icons,
             const HeroScreenAbilityViewBase::HoverStartDelegate& hoverStartDelegate,
             const HeroScreenAbilityViewBase::HoverEndDelegate& hoverEndDelegate,
             const HeroScreenAbilityViewBase::OnClickDelegate& onClickDelegate) override;
    /// State i to view i, against LevelCap.
    void SetAbilityLevels(std::span<const AbilityState* const> abilityStates);
    /// Open the views of the abilities the hero holds a level of, the rest show their lock (not by position: at the
    /// top level the fourth ability gives way to the fifth).
    void SetAbilitiesAvailable(const std::optional<std::map<Commons::Guid, std::int32_t>>& abilityLevels);
    /// Selects the view of that ability, deselects the others.
    void SelectAbilityView(const Commons::Guid& abilityId);
    /// The view of that ability, or null.
    AbilityUpgradeActiveAbilityView* ViewOf(const Commons::Guid& abilityId) const;

    /// The highest level open now: the hero's ascension tier.
    int LevelCap = 1;

protected:
    HeroScreenAbilityViewBase* CreateAbilityView(
        const AbilityState& abilityState, std::shared_ptr<Engine::Sprite> icon,
        const HeroScreenAbilityViewBase::HoverStartDelegate& hoverStartDelegate,
        const HeroScreenAbilityViewBase::HoverEndDelegate& hoverEndDelegate,
        const HeroScreenAbilityViewBase::OnClickDelegate& onClickDelegate) override;

private:
    Engine::AssetRef<Engine::Template> _heroScreenAbilityViewBaseTemplate;
};

/// The mark in the level list before the first level that the hero's tier does not open yet.
class AbilityGateView final : public Engine::Component {
public:
    /// "_requireText", "_requireFormat" ({0}: the tier required).
    static void Describe(Engine::Fields<AbilityGateView>& fields);

    /// Shows the gate with the tier it needs, at that place among its siblings.
    void Set(int level, int siblingIndex);
    /// How many siblings (itself included) the gate had when first asked.
    int SiblingCount();

private:
    Engine::Handle<Engine::Label> _requireText;
    std::string _requireFormat = "Requires tier {0}";
    int _siblingCount = -1;
};

/// One level of the ability in the level list: its text, a marker and arrow at the current level, and the track to
/// the next level, full below the current level, half at it, empty above.
class AbilityLevelDescription final : public Engine::Component {
public:
    /// "_description", "_arrowUp", "_progressionSlider", "_marker", "_animationDuration" (seconds of each half of the
    /// move after an upgrade).
    static void Describe(Engine::Fields<AbilityLevelDescription>& fields);

    /// The level this row stands for, from 1.
    void Initialize(int level);
    /// Writes the text; animate plays the move for the row just left or just reached, the others take their state.
    void Set(const std::string& description, int currentLevel, bool animate);
    void SetArrowUp(int currentLevel);
    Engine::RectTransform* GetMarkerTransform() const;

    int Level() const { return _level; }
    bool IsAnimating() const { return _animation.IsRunning(); }
    Engine::Label* Description() const { return _description.Get(); }
    Engine::Slider* ProgressionSlider() const { return _progressionSlider.Get(); }
    Engine::GameObject* ArrowUp() const { return _arrowUp.Get(); }
    Engine::GameObject* Marker() const { return _marker.Get(); }

private:
    void SetState(int currentLevel);
    Commons::Task<> PlayAnimation(int currentLevel);
    Commons::Task<> PlayNextLevelAnimation(int currentLevel);
    Commons::Task<> PlayCurrentLevelAnimation(int currentLevel);
    Commons::Task<> MoveTrack(float target);

    Engine::Handle<Engine::Label> _description;
    Engine::Handle<Engine::GameObject> _arrowUp;
    Engine::Handle<Engine::Slider> _progressionSlider;
    Engine::Handle<Engine::GameObject> _marker;
    float _animationDuration = 0.35f;
    int _level = 1;
    Engine::RoutineHandle _animation;
};

}  // namespace Zentor::Tidereach::Game
