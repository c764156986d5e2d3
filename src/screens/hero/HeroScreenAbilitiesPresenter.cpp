/*
 * Fills the ability section of the hero screen: a selector steps through ability categories, and
 * the presenter shows the container whose ability type matches. Initialize has to run before a
 * hero is set, because it finds the ability repository and creates the icon loader that Set needs.
 * Set then builds ability states and icons for the containers and returns the selector to its
 * first category. A trigger message later refreshes the levels of active abilities from the stored
 * model, while clicks on active abilities go out through the delegate given to Initialize.
 */
#include "screens/hero/HeroScreenAbilitiesPresenter.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/cues/CueMessages.h"
#include "shell/logging/Log.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

// The kind selection.

void HeroScreenAbilitiesTypeSelectionView::Describe(Engine::Fields<HeroScreenAbilitiesTypeSelectionView>& fields) {
    fields.Add("_categoryTitles", &HeroScreenAbilitiesTypeSelectionView::_categoryTitles)
        .Add("_categoryTypes", &HeroScreenAbilitiesTypeSelectionView::_categoryTypes)
        .Add("_nextButton", &HeroScreenAbilitiesTypeSelectionView::_nextButton)
        .Add("_previousButton", &HeroScreenAbilitiesTypeSelectionView::_previousButton)
        .Add("_title", &HeroScreenAbilitiesTypeSelectionView::_title);
}

// Pairs titles and types by index and stops at the shorter list, so three titles with two types
// give two categories. Selecting the first one raises SelectionChanged at once, so a listener that
// needs this first event must subscribe beforehand.
void HeroScreenAbilitiesTypeSelectionView::Initialize() {
    _categories.clear();
    for (std::size_t index = 0; index < _categoryTitles.size() && index < _categoryTypes.size(); ++index) {
        _categories.push_back(HeroScreenAbilityCategory{_categoryTitles[index], _categoryTypes[index]});
    }
    if (!_categories.empty()) {
        SetCurrent(0);
    }
    if (auto* next = _nextButton.Get()) {
        next->Clicked.Subscribe(*this, [this] { OnNextButtonClicked(); });
    }
    if (auto* previous = _previousButton.Get()) {
        previous->Clicked.Subscribe(*this, [this] { OnPreviousButtonClicked(); });
    }
}

// Throws before anything changes when the index is out of range. Selecting the current index again
// still raises the event, which the presenter relies on to refresh its containers for a new hero.
void HeroScreenAbilitiesTypeSelectionView::SetCurrent(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _categories.size()) {
        throw Commons::ArgumentOutOfRangeException("index");
    }
    _currentSelection = index;
    const auto& category = _categories[static_cast<std::size_t>(index)];
    if (auto* title = _title.Get()) {
        title->Text = category.Title;
    }
    // Raised last, so listeners find the selection and title already updated.
    SelectionChanged.Raise(category.AbilityType);
}

void HeroScreenAbilitiesTypeSelectionView::OnNextButtonClicked() {
    // Without categories the modulo below would divide by zero.
    if (_categories.empty()) {
        return;
    }
    // Wraps at the end: with three categories, index 2 gives (2 + 1) % 3 = 0.
    SetCurrent((_currentSelection + 1) % static_cast<int>(_categories.size()));
}

void HeroScreenAbilitiesTypeSelectionView::OnPreviousButtonClicked() {
    if (_categories.empty()) {
        return;
    }
    const int previous = _currentSelection - 1;
    // Wraps at the start: with three categories, stepping back from 0 gives -1, which becomes 2.
    SetCurrent(previous < 0 ? static_cast<int>(_categories.size()) - 1 : previous);
}

// The presenter.

HeroScreenAbilitiesPresenter::HeroScreenAbilitiesPresenter() = default;
HeroScreenAbilitiesPresenter::~HeroScreenAbilitiesPresenter() = default;

void HeroScreenAbilitiesPresenter::Describe(Engine::Fields<HeroScreenAbilitiesPresenter>& fields) {
    fields.Add("_abilityTypeSelection", &HeroScreenAbilitiesPresenter::_abilityTypeSelection)
        .Add("_abilityContainers", &HeroScreenAbilitiesPresenter::_abilityContainers)
        .Add("_emptyInfo", &HeroScreenAbilitiesPresenter::_emptyInfo);
}

// Without a messenger the section still works but gets no level refresh by message. Without an
// ability repository this call succeeds, and setting a hero throws later.
void HeroScreenAbilitiesPresenter::Initialize(HeroScreenAbilityViewBase::OnClickDelegate onClick) {
    _messengerService = Commons::ServiceLocator<MessengerService>::TryService();
    if (_messengerService != nullptr) {
        _animationToken = _messengerService->Subscribe<TriggerAnimationMessage>(
            *this, [this](const TriggerAnimationMessage& message) {
                if (message.TriggerName == UPDATE_ABILITY_LEVEL_TRIGGER) {
                    UpdateAbilityLevel();
                }
            });
    }
    _abilityIconsLoader = std::make_unique<AbilityIconsLoader>();
    if (auto* gateway = Commons::ServiceLocator<ApiGatewayClient>::TryService();
        gateway && gateway->Blueprints && gateway->Blueprints->AbilityRepository) {
        _abilityRepository = gateway->Blueprints->AbilityRepository;
    }
    _onClickDelegate = std::move(onClick);
    // Subscribed before the selection is initialised below, otherwise its first event would be
    // missed and no container would be chosen.
    if (auto* selection = _abilityTypeSelection.Get()) {
        selection->SelectionChanged.Subscribe(*this, [this](AbilityType type) { SetActiveContainer(type); });
    }
    for (const auto& container : _abilityContainers) {
        if (auto* item = container.Get()) {
            item->Initialize();
        }
    }
    // Comes after the containers' own initialisation, because the event it raises immediately
    // shows or hides them.
    if (auto* selection = _abilityTypeSelection.Get()) {
        selection->Initialize();
    }
}

void HeroScreenAbilitiesPresenter::SetActiveContainer(AbilityType type) {
    bool empty = true;
    for (const auto& container : _abilityContainers) {
        if (auto* item = container.Get()) {
            const bool shown = item->GetAbilityType() == type;
            item->Show(shown);
            // Turns false once a container of the chosen type holds at least one view; a matching
            // container without views leaves the empty notice on.
            empty = empty && !(shown && !item->AbilityViews().empty());
        }
    }
    if (auto* info = _emptyInfo.Get()) {
        info->SetActive(empty);
    }
}

// Icons come first because the selection event checks whether the matching container has views. A
// null model leaves the existing views in place but still returns to the first category.
void HeroScreenAbilitiesPresenter::Set(CharacterModelPointer model) {
    _characterModel = std::move(model);
    if (_characterModel) {
        SetAbilityIcons(*_characterModel);
    }
    if (auto* selection = _abilityTypeSelection.Get(); selection && !selection->Categories().empty()) {
        selection->SetCurrent(0);
    }
}

// An unlocked hero's cap equals its ascension tier, so tier 3 allows level 3; a locked hero's cap
// is 1.
int HeroScreenAbilitiesPresenter::LevelCapOf(const CharacterModel& model) {
    return model.IsUnlocked() ? model.PlayerCombatant()->AscensionTier : 1;
}

std::vector<std::unique_ptr<AbilityState>> HeroScreenAbilitiesPresenter::CreateAbilityStates(
    const CharacterModel& model, AbilityType type, const IReadOnlyAbilityRepository& abilities) {
    std::vector<std::unique_ptr<AbilityState>> states;
    const auto& combatant = model.PlayerCombatant();
    for (const auto& id : CharacterExtensions::GetAbilityIds(model.RequireBlueprint(), type)) {
        // The level never falls below 1: a stored 0 becomes 1, a stored 4 stays 4, and a hero
        // without a player combatant gets 1.
        const std::int32_t level = combatant ? std::max(combatant->GetAbilityLevel(id), 1) : 1;
        states.push_back(std::make_unique<AbilityState>(Commons::GetNonNull(abilities, id), level));
    }
    return states;
}

std::vector<std::shared_ptr<Engine::Sprite>> HeroScreenAbilitiesPresenter::LoadIcons(const Character& blueprint,
                                                                                     AbilityType type) {
    try {
        return _abilityIconsLoader->LoadAbilityIcons(blueprint, type);
    } catch (const std::exception& error) {
        // Without its sheet a hero still lists its abilities, each with the missing-picture mark.
        Log::Instance().Warning(std::string("#HeroScreen# No ability icons for ") + blueprint.Name + ": " +
                                error.what());
        // Counts the same id list that the states are built from, so each ability still has an
        // icon at its index.
        const auto count = CharacterExtensions::GetAbilityIds(blueprint, type).size();
        return std::vector<std::shared_ptr<Engine::Sprite>>(count, _abilityIconsLoader->FallbackSprite());
    }
}

void HeroScreenAbilitiesPresenter::SetAbilityIcons(const CharacterModel& model) {
    if (!_abilityRepository || !_abilityIconsLoader) {
        throw Commons::InvalidOperationException("The hero screen's abilities are shown before they are initialised.");
    }
    const auto& blueprint = model.RequireBlueprint();
    for (const auto& handle : _abilityContainers) {
        auto* container = handle.Get();
        if (container == nullptr) {
            continue;
        }
        const auto type = container->GetAbilityType();
        // This vector owns the states and the pointers below only borrow them, so they are valid
        // only within this pass of the loop.
        const auto states = CreateAbilityStates(model, type, *_abilityRepository);
        std::vector<const AbilityState*> pointers;
        for (const auto& state : states) {
            pointers.push_back(state.get());
        }
        const auto icons = LoadIcons(blueprint, type);
        auto* active = dynamic_cast<HeroScreenActiveAbilitiesContainer*>(container);
        if (active != nullptr) {
            active->LevelCap = LevelCapOf(model);
        }
        // Every container gets this callback, whatever its type; the handler itself filters out
        // abilities that are not active.
        container->Set(pointers, icons, {}, {}, [this](HeroScreenAbilityViewBase& view, const AbilityState& state) {
            OnActiveAbilityClicked(view, state);
        });
        if (active == nullptr) {
            continue;
        }
        if (model.IsUnlocked()) {
            active->SetAbilitiesAvailable(model.PlayerCombatant()->AbilityLevels);
        } else {
            active->SetLocked(true);
        }
    }
}

// Does nothing once Terminate has cleared the delegate.
void HeroScreenAbilitiesPresenter::OnActiveAbilityClicked(HeroScreenAbilityViewBase& view, const AbilityState& state) {
    if (state.Ability && state.Ability->Type == AbilityType::Active && _onClickDelegate) {
        _onClickDelegate(view, state);
    }
}

// Keeps the existing views and icons and passes only new levels. The cap is read again too, since
// it follows the ascension tier. Only the first active container is updated, and before a hero is
// set nothing happens.
void HeroScreenAbilitiesPresenter::UpdateAbilityLevel() {
    if (!_characterModel || !_abilityRepository) {
        return;
    }
    for (const auto& handle : _abilityContainers) {
        auto* active = dynamic_cast<HeroScreenActiveAbilitiesContainer*>(handle.Get());
        if (active == nullptr) {
            continue;
        }
        active->LevelCap = LevelCapOf(*_characterModel);
        const auto states = CreateAbilityStates(*_characterModel, AbilityType::Active, *_abilityRepository);
        std::vector<const AbilityState*> pointers;
        for (const auto& state : states) {
            pointers.push_back(state.get());
        }
        active->SetAbilityLevels(pointers);
        return;
    }
}

// The token is only assigned when a messenger was found, hence the same check before
// unsubscribing.
void HeroScreenAbilitiesPresenter::Terminate() {
    _onClickDelegate = nullptr;
    if (_messengerService != nullptr) {
        _messengerService->Unsubscribe(_animationToken);
    }
    for (const auto& container : _abilityContainers) {
        if (auto* item = container.Get()) {
            item->ClearAbilityViews();
        }
    }
}

}  // namespace Zentor::Tidereach::Game
