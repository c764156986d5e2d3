/*
 * Shows one ability of an unlocked hero and carries out its upgrade, redrawing from the hero's
 * model instead of patching single widgets. InitializeInternal has to run first, as it creates the
 * icon loaders and finds the services that the rest uses unchecked. SetAbility then stores the
 * hero and the ability id and fills what depends on the hero, and SetCurrentAbility fills what
 * depends on the selected ability. A click on another ability changes the id and runs only the
 * second part, while an upgrade goes through SetAbility again. The avatar load and the scroll
 * animation outlive the call that starts them, so both are stopped before a restart and in
 * Terminate.
 */
#include "screens/abilities/AbilityUpgradeDialog.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "foundation/data/repositories/Repository.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/cues/CueMessages.h"
#include "presentation/widgets/ResourceView.h"
#include "screens/abilities/AbilityUpgradeViews.h"
#include "screens/hero/HeroScreenAbilitiesPresenter.h"
#include "screens/shop/PurchaseFailure.h"
#include "services/characters/CharacterService.h"
#include "services/resources/ResourceService.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiBaseExtensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Zentor::Tidereach::Game {

// Constructor and destructor are defined here because the header only forward-declares
// AbilityIconsLoader, and a unique_ptr needs the complete type to delete it. Defaulting them in
// the header would break files that include it without the loader's header.
AbilityUpgradeDialog::AbilityUpgradeDialog() = default;
AbilityUpgradeDialog::~AbilityUpgradeDialog() = default;

void AbilityUpgradeDialog::Describe(Engine::Fields<AbilityUpgradeDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_heroIcon", &AbilityUpgradeDialog::_heroIcon)
        .Add("_upgradeButton", &AbilityUpgradeDialog::_upgradeButton)
        .Add("_resourcesRequired", &AbilityUpgradeDialog::_resourcesRequired)
        .Add("_abilitySelected", &AbilityUpgradeDialog::_abilitySelected)
        .Add("_abilityName", &AbilityUpgradeDialog::_abilityName)
        .Add("_activeAbilitiesContainer", &AbilityUpgradeDialog::_activeAbilitiesContainer)
        .Add("_abilityGateView", &AbilityUpgradeDialog::_abilityGateView)
        .Add("_abilityLevelDescriptions", &AbilityUpgradeDialog::_abilityLevelDescriptions)
        .Add("_scrollRect", &AbilityUpgradeDialog::_scrollRect)
        .Add("_offsetAnchorForCurrentDescription", &AbilityUpgradeDialog::_offsetAnchorForCurrentDescription)
        .Add("_scrollAnimationDuration", &AbilityUpgradeDialog::_scrollAnimationDuration)
        .Add("_scrollDelay", &AbilityUpgradeDialog::_scrollDelay)
        .Add("_costsCaption", &AbilityUpgradeDialog::_costsCaption);
}

void AbilityUpgradeDialog::InitializeInternal(AbilityUpgradeState& /*state*/) {
    _abilityIconLoader = std::make_unique<AbilityIconsLoader>();
    _characterAvatarIconLoader = std::make_shared<CharacterAvatarIconLoader>();
    _resourceService = &Commons::ServiceLocator<IResourceService>::Service();
    _characterService = &Commons::ServiceLocator<CharacterService>::Service();
    // The messenger is optional: this pointer may be null, and OnUpgradeCallback tests it before
    // publishing.
    _messengerService = Commons::ServiceLocator<MessengerService>::TryService();
    const auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    // Checked before any button is subscribed, so a dialog without blueprints fails here and not
    // at the first click.
    if (!gateway.Blueprints || !gateway.Blueprints->AbilityRepository) {
        throw Commons::InvalidOperationException("The ability upgrade dialog needs the ability blueprints.");
    }
    _abilityRepository = gateway.Blueprints->AbilityRepository;
    if (auto* upgrade = _upgradeButton.Get()) {
        upgrade->Clicked.Subscribe(*this, [this] { OnUpgradeCallback(); });
    }
    if (auto* close = _closeButton.Get()) {
        RegisterCloseButton(*close);
    }
    _currentAblityLevel = 1;
    if (auto* container = _activeAbilitiesContainer.Get()) {
        container->Initialize();
    }
    for (std::size_t index = 0; index < _abilityLevelDescriptions.size(); ++index) {
        if (auto* row = _abilityLevelDescriptions[index].Get()) {
            // Index 0 becomes level 1, so the layout must list the rows in rising level order,
            // although on screen the highest stands at the top. GetCurrentAbilityLevelPosition
            // relies on the same order.
            row->Initialize(static_cast<int>(index) + 1);
        }
    }
}

// Both checks come before the first assignment, so a rejected call leaves the earlier hero and
// ability in place. After the move only _currentCharacter may be used, as characterModel has been
// emptied. SetCurrentAbility must come last, because it selects a view in the container that
// SetAbilityIcons has just filled.
void AbilityUpgradeDialog::SetAbility(CharacterModelPointer characterModel, const Commons::Guid& abilityId,
                                      bool animate) {
    if (!characterModel) {
        throw Commons::ArgumentNullException("characterModel");
    }
    if (!characterModel->IsUnlocked()) {
        throw Commons::InvalidOperationException("The ability upgrade dialog shows only heroes the player has.");
    }
    _currentCharacter = std::move(characterModel);
    _currentAbilityId = abilityId;
    // Without this stop, a slow load for the previous hero could finish late and put its avatar
    // over the new one.
    _heroIconRoutine.Stop();
    _heroIconRoutine = StartRoutine(SetHeroIcon(_currentCharacter->RequireBlueprint().AssetId));
    SetAbilityIcons(*_currentCharacter);
    SetGateView();
    SetCurrentAbility(animate);
}

// The asset id is taken by value because the coroutine can go on after its caller has returned,
// when a reference might no longer be valid.
Commons::Task<> AbilityUpgradeDialog::SetHeroIcon(std::string assetId) {
    std::shared_ptr<Engine::Sprite> icon;
    try {
        icon = co_await _characterAvatarIconLoader->LoadAsync(std::move(assetId));
    } catch (const std::exception& error) {
        // The avatar stays as it was: the dialog is usable without it.
        Log::Instance().Warning(std::string("#AbilityUpgradeDialog# No avatar for the hero: ") + error.what());
        co_return;
    }
    // The handle is read only after the wait, since the image may have gone in the meantime. An
    // empty result leaves the old picture.
    if (auto* image = _heroIcon.Get(); image && icon) {
        image->Picture = icon;
    }
}

void AbilityUpgradeDialog::SetAbilityIcons(const CharacterModel& model) {
    auto* container = _activeAbilitiesContainer.Get();
    if (container == nullptr) {
        return;
    }
    const auto states =
        HeroScreenAbilitiesPresenter::CreateAbilityStates(model, AbilityType::Active, *_abilityRepository);
    // These are borrowed pointers into states, which therefore has to stay alive until the
    // container's Set has returned.
    std::vector<const AbilityState*> pointers;
    for (const auto& state : states) {
        pointers.push_back(state.get());
    }
    std::vector<std::shared_ptr<Engine::Sprite>> icons;
    try {
        icons = _abilityIconLoader->LoadActiveAbilityIcons(model.RequireBlueprint());
    } catch (const std::exception& error) {
        Log::Instance().Warning(std::string("#AbilityUpgradeDialog# No ability icons: ") + error.what());
        // One fallback sprite for each state keeps both lists the same length, so every ability
        // still has a picture.
        icons.assign(states.size(), _abilityIconLoader->FallbackSprite());
    }
    container->LevelCap = HeroScreenAbilitiesPresenter::LevelCapOf(model);
    container->Set(pointers, icons, {}, {}, [this](HeroScreenAbilityViewBase& view, const AbilityState& state) {
        OnActiveAbilityClicked(view, state);
    });
    container->SetAbilitiesAvailable(model.PlayerCombatant()->AbilityLevels);
}

void AbilityUpgradeDialog::SetGateView() {
    auto* gate = _abilityGateView.Get();
    if (gate == nullptr) {
        return;
    }
    const int childCount = gate->SiblingCount();
    const int tier = _currentCharacter->PlayerCombatant()->AscensionTier;
    // With seven rows and the gate itself as siblings, a hero of tier 2 gets position 8 - 1 - 2 =
    // 5: the rows of levels 7 to 3 stand above the gate, those of 2 and 1 below, and the gate is
    // set for tier 3. At tier 6 next is 7, which is past the limit, and the gate is hidden.
    const int next = tier + 1;
    if (next > MAX_ASCENSION_TIER) {
        gate->GetGameObject().SetActive(false);
        return;
    }
    // The rows run from the highest level at the top down to level 1: the gate stands just above the tier's row.
    gate->Set(next, childCount - 1 - tier);
}

const Ability& AbilityUpgradeDialog::CurrentAbility() const {
    return *Commons::GetNonNull(*_abilityRepository, _currentAbilityId);
}

// Redraws everything that changes with the selected ability. The avatar, the row of icons and the
// gate depend on the hero alone and are left to SetAbility.
void AbilityUpgradeDialog::SetCurrentAbility(bool animate) {
    const auto& combatant = *_currentCharacter->PlayerCombatant();
    const auto& blueprint = _currentCharacter->RequireBlueprint();
    const auto& ability = CurrentAbility();
    // A level below 1 is raised to 1, so an ability the hero lacks is drawn like one at level 1.
    // That is why owned is worked out separately: the number alone can no longer tell the two
    // apart.
    _currentAblityLevel = std::max(combatant.GetAbilityLevel(_currentAbilityId), 1);
    const bool owned = combatant.AbilityLevels && combatant.AbilityLevels->contains(_currentAbilityId);
    if (auto* selected = _abilitySelected.Get()) {
        const auto& ids = blueprint.ActiveAbilityIds;
        // Icons are matched by their place in ActiveAbilityIds. An id that is not in the list
        // yields ids.size(), and the range test below turns a place without an icon into the
        // fallback sprite.
        const auto position =
            static_cast<std::size_t>(std::find(ids.begin(), ids.end(), _currentAbilityId) - ids.begin());
        std::shared_ptr<Engine::Sprite> icon;
        try {
            auto icons = _abilityIconLoader->LoadActiveAbilityIcons(blueprint);
            icon = position < icons.size() ? icons[position] : _abilityIconLoader->FallbackSprite();
        } catch (const std::exception&) {
            // Nothing is logged here, as SetAbilityIcons reports a failure of the same load.
            icon = _abilityIconLoader->FallbackSprite();
        }
        const AbilityState state(Commons::GetNonNull(*_abilityRepository, _currentAbilityId), _currentAblityLevel);
        selected->Set(state, icon, {}, {}, {});
        selected->SetAbilityLevels(_currentAblityLevel, HeroScreenAbilitiesPresenter::LevelCapOf(*_currentCharacter),
                                   ABILITY_UPGRADE_CAP);
        selected->SetNextActive(_currentAblityLevel + 1);
        selected->SetLocked(!owned);
    }
    const AbilityUpgradeRequirements* next = nullptr;
    try {
        // The address of the table's own entry is kept only for the length of this call, with null
        // standing for no next level. Other exception types are not caught and reach the caller.
        next = &_characterService->AbilityUpgrade().GetAbilityUpgradeRequirements(_currentAblityLevel + 1);
    } catch (const Commons::InvalidOperationException&) {
        // Past the last level that the price table covers there is nothing to buy: no price, no upgrade.
        next = nullptr;
    }
    UpdateRequirements(next);
    SetAbilityLevelDescriptions(animate);
    if (auto* container = _activeAbilitiesContainer.Get()) {
        container->SelectAbilityView(_currentAbilityId);
    }
    if (auto* name = _abilityName.Get()) {
        name->Text = ability.Name;
    }
    UpdateUpgradeButton(next != nullptr);
    ScrollAnimation();
}

std::vector<ResourceQuantity> AbilityUpgradeDialog::CostsOf(const AbilityUpgradeRequirements& requirements) {
    // Works on a copy, so that appending the soft currency does not alter the price table.
    auto costs = requirements.Resources;
    if (requirements.SoftCurrency > 0) {
        costs.push_back(ResourceQuantity{std::string(ResourceModel::SoftCurrencyId), requirements.SoftCurrency});
    }
    return costs;
}

void AbilityUpgradeDialog::UpdateRequirements(const AbilityUpgradeRequirements* requirements) {
    const auto costs = requirements != nullptr ? CostsOf(*requirements) : std::vector<ResourceQuantity>();
    if (auto* caption = _costsCaption.Get()) {
        caption->SetActive(!costs.empty());
    }
    // The loop runs over the views and not over the costs, so views left from a longer price are
    // hidden: with four views and two costs, the first two are filled and the last two switched
    // off. The layout needs a view for every cost, as the soft currency comes last and would be
    // the first to go unshown.
    for (std::size_t index = 0; index < _resourcesRequired.size(); ++index) {
        auto* view = _resourcesRequired[index].Get();
        if (view == nullptr) {
            continue;
        }
        const bool shown = index < costs.size();
        view->GetGameObject().SetActive(shown);
        if (shown) {
            view->Set(_resourceService->CreateOrGet(costs[index].ResourceId), costs[index].Quantity);
        }
    }
}

std::string AbilityUpgradeDialog::LevelDescriptionText(const Ability& ability, int level) {
    // Level 3 reads entry 2. For level 0 the cast wraps to a huge index, which is harmless because
    // the level test comes first in the condition. A missing or empty entry leads to the text with
    // the ability's name.
    const auto index = static_cast<std::size_t>(level - 1);
    if (level >= 1 && index < ability.LevelDescriptions.size() && ability.LevelDescriptions[index]) {
        return fmt::format("Level {0}: \n {1}", level, *ability.LevelDescriptions[index]);
    }
    return fmt::format("{0} Level {1}", ability.Name, level);
}

void AbilityUpgradeDialog::SetAbilityLevelDescriptions(bool animate) {
    const auto& ability = CurrentAbility();
    for (std::size_t index = 0; index < _abilityLevelDescriptions.size(); ++index) {
        if (auto* row = _abilityLevelDescriptions[index].Get()) {
            // Every row receives the same current level, as its own number was already given to it
            // in InitializeInternal.
            row->Set(LevelDescriptionText(ability, static_cast<int>(index) + 1), _currentAblityLevel, animate);
        }
    }
}

// Only ownership and the existence of a next level decide this. A short wallet or a low tier
// leaves the button active, so that the click can explain what is lacking.
void AbilityUpgradeDialog::UpdateUpgradeButton(bool hasNextLevel) {
    const auto& levels = _currentCharacter->PlayerCombatant()->AbilityLevels;
    const bool owned = levels && levels->contains(_currentAbilityId);
    if (auto* button = _upgradeButton.Get()) {
        button->Interactable = owned && hasNextLevel;
    }
}

void AbilityUpgradeDialog::OnActiveAbilityClicked(HeroScreenAbilityViewBase& /*view*/,
                                                  const AbilityState& abilityState) {
    if (!abilityState.Ability || !_currentCharacter) {
        return;
    }
    _currentAbilityId = abilityState.Ability->Id;
    SetCurrentAbility(false);
}

void AbilityUpgradeDialog::OnUpgradeCallback() {
    if (!_currentCharacter) {
        return;
    }
    auto& upgrade = _characterService->AbilityUpgrade();
    auto model = _currentCharacter;
    // CanUpgrade covers everything, the wallet included, while IsUpgradable tells the reasons
    // apart: if it still agrees, only the resources are short, otherwise the hero has to ascend.
    if (!upgrade.CanUpgrade(*model, _currentAbilityId)) {
        if (upgrade.IsUpgradable(*model, _currentAbilityId)) {
            UiBaseExtensions::ShowNotEnoughResouces(*this);
        } else {
            UiBaseExtensions::ShowTextMessage(*this, std::string(REQUIRES_HERO_ASCENSION));
        }
        return;
    }
    // Kept for comparison, because a return without an exception is not taken as proof of an
    // upgrade. If the model still has the same combatant afterwards, the rows do not animate and
    // no message goes out.
    const auto before = model->PlayerCombatant();
    try {
        upgrade.Upgrade(*model, _currentAbilityId);
    } catch (const std::exception&) {
        // Nothing was applied: the dialog goes on showing the hero and the wallet as they stand.
        PurchaseFailure::Report(*this, "#AbilityUpgradeDialog#", "The ability upgrade", PurchaseFailure::UPGRADE_FAILED,
                                std::current_exception());
        SetCurrentAbility(false);
        return;
    }
    const bool upgraded = model->PlayerCombatant() != before;
    const auto& levels = model->PlayerCombatant()->AbilityLevels;
    // The exchange is recognised by the upgraded id having vanished from the hero's levels, not by
    // a level number. Index 4 is the fifth ability, and it is chosen only if the hero now has it.
    if (upgraded && levels && !levels->contains(_currentAbilityId)) {
        // At the top level the fourth ability gives way to the fifth, which takes its place in the dialog.
        const auto& ids = model->RequireBlueprint().ActiveAbilityIds;
        if (ids.size() > 4 && levels->contains(ids[4])) {
            _currentAbilityId = ids[4];
        }
    }
    // The full SetAbility is needed here, since an upgrade can change which abilities the hero has
    // and not just the selected one's level.
    SetAbility(model, _currentAbilityId, upgraded);
    if (upgraded && _messengerService != nullptr) {
        _messengerService->Publish(
            TriggerAnimationMessage(std::string(HeroScreenAbilitiesPresenter::UPDATE_ABILITY_LEVEL_TRIGGER)));
    }
}

void AbilityUpgradeDialog::ScrollAnimation() {
    auto* scroll = _scrollRect.Get();
    if (scroll == nullptr) {
        return;
    }
    // Both the delay and the movement below have the scroll view as their target, so this one call
    // ends whichever is still running when another ability is picked quickly.
    Engine::Tweens::Kill(scroll);
    scroll->StopMovement();
    // Dragging is off until the movement completes, so that the player and the animation do not
    // pull against each other. Position 0 is the bottom of the list, where level 1 stands.
    scroll->Vertical = false;
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The callbacks run later, when the scroll view may be gone, so each goes through the handle
    // and checks it instead of keeping the raw pointer.
    Engine::Handle<Engine::ScrollView> handle(scroll);
    // The rows are laid out by the next frame: the target is read once the delay is over.
    Engine::Tweens::Delayed(_scrollDelay,
                            [this, handle] {
                                auto* live = handle.Get();
                                if (live == nullptr) {
                                    return;
                                }
                                const float end = GetCurrentAbilityLevelPosition();
                                const float start = live->VerticalNormalizedPosition();
                                // The time grows with the distance so that the speed stays about
                                // even: a target of 0.5 takes half of _scrollAnimationDuration.
                                // The lower bound of 0.1 keeps a target at the bottom from giving
                                // a duration of zero.
                                Engine::Tweens::Value(start, end, _scrollAnimationDuration * std::max(0.1f, end),
                                                      [handle](float value) {
                                                          if (auto* view = handle.Get()) {
                                                              view->SetVerticalNormalizedPosition(value);
                                                          }
                                                      })
                                    .SetTarget(live)
                                    .SetLink(*this)
                                    .OnComplete([handle] {
                                        if (auto* view = handle.Get()) {
                                            view->Vertical = true;
                                        }
                                    });
                            })
        .SetTarget(scroll)
        .SetLink(*this);
}

float AbilityUpgradeDialog::GetCurrentAbilityLevelPosition() const {
    auto* scroll = _scrollRect.Get();
    if (scroll == nullptr || !scroll->Content || _abilityLevelDescriptions.empty()) {
        return 0.0f;
    }
    // The row of the next level, or the last row once the ability is at the top.
    const auto count = static_cast<int>(_abilityLevelDescriptions.size());
    // The list counts from 0 and levels from 1, so the level itself is the index of the next row:
    // with seven rows, level 3 gives index 3, the row of level 4, and level 7 gives index 6.
    const int index = _currentAblityLevel < count ? _currentAblityLevel : count - 1;
    auto* row = _abilityLevelDescriptions[static_cast<std::size_t>(index)].Get();
    auto* marker = row != nullptr ? row->GetMarkerTransform() : nullptr;
    if (marker == nullptr) {
        return 0.0f;
    }
    auto& content = *scroll->Content;
    const auto bounds = content.LocalRect();
    const auto viewport = scroll->Viewport ? scroll->Viewport->Size() : content.Size();
    const float hidden = bounds.Height - viewport.y;
    // Content that fits the viewport has nothing to scroll, and leaving here also avoids a
    // division by zero.
    if (hidden <= 0.0f) {
        return 1.0f;
    }
    const float fromBottom = content.WorldToLocal(marker->WorldPosition()).y - bounds.Y;
    // Places the marker at the middle of the viewport. With content 1000 high, a viewport of 400
    // and no offset, 600 is hidden, and a marker 500 above the bottom gives (500 - 200) / 600 =
    // 0.5. A marker at 150 would give a negative value, which the clamp turns into 0.
    const float wanted = (fromBottom - viewport.y * 0.5f + _offsetAnchorForCurrentDescription) / hidden;
    return std::clamp(wanted, 0.0f, 1.0f);
}

// The dialog's own routine and tweens are ended before the base class does its part, since both
// work on this object's members.
void AbilityUpgradeDialog::Terminate() {
    _heroIconRoutine.Stop();
    if (auto* scroll = _scrollRect.Get()) {
        Engine::Tweens::Kill(scroll);
    }
    UiBaseOf::Terminate();
}

// RegisterScreensComponents calls this, so a new view of this dialog needs only a line here to be
// available to layouts.
void RegisterAbilityUpgradeComponents(Engine::ComponentTypes& types) {
    types.Register<AbilityUpgradeDialog>("AbilityUpgradeDialog");
    types.Register<AbilityUpgradeActiveAbilitiesContainer>("AbilityUpgradeActiveAbilitiesContainer");
    types.Register<AbilityUpgradeActiveAbilityView>("AbilityUpgradeActiveAbilityView");
    types.Register<AbilityGateView>("AbilityGateView");
    types.Register<AbilityLevelDescription>("AbilityLevelDescription");
}

}  // namespace Zentor::Tidereach::Game
