// The abilities block of the hero screen: one kind of ability at a time (active, passive, landing), switched with a
// title and next and previous buttons. Active abilities show their level against the hero's tier and a lock until
// the hero has opened them, by position in the hero's list; tapping an open active ability reaches the screen.
#pragma once

#include "battle/state/CombatantState.h"
#include "domain/characters/Ability.h"
#include "domain/characters/CharacterRepositories.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/events/Event.h"
#include "presentation/widgets/HeroAbilityContainers.h"
#include "services/characters/CharacterModel.h"
#include "shell/messaging/MessengerService.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class AbilityIconsLoader;

/// A title and the kind of ability it stands for.
struct HeroScreenAbilityCategory {
    std::string Title;
    Tidereach::AbilityType AbilityType = Tidereach::AbilityType::Active;
};

/// Steps through the kinds of ability, wrapping round at both ends.
class HeroScreenAbilitiesTypeSelectionView : public Engine::Component {
public:
    /// "_categoryTitles" and "_categoryTypes" (the categories, paired in order), "_nextButton", "_previousButton",
    /// "_title".
    static void Describe(Engine::Fields<HeroScreenAbilitiesTypeSelectionView>& fields);

    /// Pairs the titles with the kinds (as many as the shorter list has), wires the buttons and selects the first.
    void Initialize();
    /// Shows category index and raises SelectionChanged. ArgumentOutOfRangeException outside the list.
    void SetCurrent(int index);
    void OnNextButtonClicked();
    void OnPreviousButtonClicked();

    int CurrentSelection() const { return _currentSelection; }
    const std::vector<HeroScreenAbilityCategory>& Categories() const { return _categories; }

    Commons::Event<AbilityType> SelectionChanged;

private:
    std::vector<std::string> _categoryTitles;
    std::vector<Tidereach::AbilityType> _categoryTypes;
    std::vector<HeroScreenAbilityCategory> _categories;
    Engine::Handle<Engine::Button> _nextButton;
    Engine::Handle<Engine::Button> _previousButton;
    Engine::Handle<Engine::Label> _title;
    int _currentSelection = 0;
};

class HeroScreenAbilitiesPresenter : public Engine::Component {
public:
    static constexpr std::string_view UPDATE_ABILITY_LEVEL_TRIGGER = "UpdateAbilityLevel";

    /// "_abilityTypeSelection", "_abilityContainers" (one a kind), "_emptyInfo" (shown while the kind on show has no
    /// ability; may be absent).
    static void Describe(Engine::Fields<HeroScreenAbilitiesPresenter>& fields);

    HeroScreenAbilitiesPresenter();
    ~HeroScreenAbilitiesPresenter() override;
    HeroScreenAbilitiesPresenter(const HeroScreenAbilitiesPresenter&) = delete;
    HeroScreenAbilitiesPresenter& operator=(const HeroScreenAbilitiesPresenter&) = delete;

    /// onClick hears taps on open active abilities only. Listens for the level cue until Terminate.
    void Initialize(HeroScreenAbilityViewBase::OnClickDelegate onClick);
    /// Fills every container from the hero and selects the first kind.
    void Set(CharacterModelPointer model);
    /// Gives every view back to its pool and stops listening.
    void Terminate();
    /// Refreshes the level rows of the active abilities without rebuilding the views.
    void UpdateAbilityLevel();

    /// One state an ability of that kind, in the blueprint's order, at the hero's level of it (1 while locked or
    /// unknown). ArgumentOutOfRangeException for another kind; ItemNotFoundException for an ability id that the
    /// repository lacks.
    static std::vector<std::unique_ptr<AbilityState>> CreateAbilityStates(const CharacterModel& model, AbilityType type,
                                                                          const IReadOnlyAbilityRepository& abilities);
    /// The hero's tier, 1 while it is locked.
    static int LevelCapOf(const CharacterModel& model);

    HeroScreenAbilitiesTypeSelectionView* TypeSelection() const { return _abilityTypeSelection.Get(); }
    const std::vector<Engine::Handle<HeroScreenAbilitiesContainerBase>>& Containers() const {
        return _abilityContainers;
    }

private:
    void SetActiveContainer(AbilityType type);
    void SetAbilityIcons(const CharacterModel& model);
    void OnActiveAbilityClicked(HeroScreenAbilityViewBase& view, const AbilityState& state);
    std::vector<std::shared_ptr<Engine::Sprite>> LoadIcons(const Character& blueprint, AbilityType type);

    Engine::Handle<HeroScreenAbilitiesTypeSelectionView> _abilityTypeSelection;
    std::vector<Engine::Handle<HeroScreenAbilitiesContainerBase>> _abilityContainers;
    Engine::Handle<Engine::GameObject> _emptyInfo;
    std::unique_ptr<AbilityIconsLoader> _abilityIconsLoader;
    std::shared_ptr<const IReadOnlyAbilityRepository> _abilityRepository;
    MessengerService* _messengerService = nullptr;
    MessageSubscriptionToken _animationToken;
    CharacterModelPointer _characterModel;
    HeroScreenAbilityViewBase::OnClickDelegate _onClickDelegate;
};

}  // namespace Zentor::Tidereach::Game
