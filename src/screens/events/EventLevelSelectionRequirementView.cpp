/*
 * Shows one hero that an event level asks for and how far the player is from meeting the demand:
 * ready, level too low, too few stars, or hero not owned. Setup binds the row to a hero and
 * listens to its model; UpdateView then chooses the state, at binding and at each change of the
 * hero. The Set methods all go through SetRightStatusObject, which also clears the button's
 * handler, so UpdateView attaches the new one afterwards. Whether the demand is met is not stored
 * but read back from the status object that is showing.
 */
#include "screens/events/EventLevelSelectionRequirementView.h"

#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/herocollection/HeroIconView.h"
#include "screens/main/MainScene.h"
#include "screens/main/MainSceneListItemPoolInitializer.h"
#include "services/characters/CharacterService.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/ui/UiService.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace EventLevelSelectionRequirementViewFile {

// A handle that is unset or whose object is gone is passed over, so a layout may leave out a
// status object.
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (auto* live = object.Get()) {
        live->SetActive(active);
    }
}

// The format must contain "{0}": without it find returns npos and replace throws. The first
// occurrence is replaced, so "Need {0}" with 12 becomes "Need 12".
std::string Formatted(std::string_view format, std::int32_t value) {
    std::string text(format);
    text.replace(text.find("{0}"), 3, std::to_string(value));
    return text;
}

}  // namespace EventLevelSelectionRequirementViewFile

void EventLevelSelectionRequirementView::Describe(Engine::Fields<EventLevelSelectionRequirementView>& fields) {
    fields.Add("_heroIconView", &EventLevelSelectionRequirementView::_heroIconView)
        .Add("_requirementReadyObject", &EventLevelSelectionRequirementView::_requirementReadyObject)
        .Add("_requirementUpgradeObject", &EventLevelSelectionRequirementView::_requirementUpgradeObject)
        .Add("_requirementStarObject", &EventLevelSelectionRequirementView::_requirementStarObject)
        .Add("_requirementFindObject", &EventLevelSelectionRequirementView::_requirementFindObject)
        .Add("_requirementUpgradeText", &EventLevelSelectionRequirementView::_requirementUpgradeText)
        .Add("_requirementStarsText", &EventLevelSelectionRequirementView::_requirementStarsText)
        .Add("_button", &EventLevelSelectionRequirementView::_button);
}

// Can be called again on the same row for another hero. A row without a hero is switched off,
// which IsRequirementFilled counts as met, and returns before UpdateView, so the change callback
// is not called for it.
void EventLevelSelectionRequirementView::Setup(std::optional<Commons::Guid> characterId,
                                               std::optional<std::int32_t> levelRequirement,
                                               std::optional<std::int32_t> starRequirement,
                                               const std::vector<Tidereach::PlayerCombatant>& combatants) {
    // Drops the previous hero's subscriptions first; otherwise a change to that hero would still
    // redraw this row.
    Detach();
    GetGameObject().SetActive(characterId.has_value());
    if (!characterId) {
        return;
    }
    _levelRequirement = levelRequirement;
    _starRequirement = starRequirement;
    _characterModel = Commons::ServiceLocator<CharacterService>::Service().CreateOrGet(*characterId);
    if (auto* icon = _heroIconView.Get()) {
        // The icon is initialised once in the life of the view, and later calls just show another
        // hero in it.
        if (!_iconInitialized) {
            auto* scene = GetGameObject().GetWorld().FindObjectOfType<MainScene>(true);
            auto* pools = scene ? scene->GetMainSceneListItemPoolInitializer() : nullptr;
            icon->Initialize(pools ? pools->GetHeroCollectionListItemAssets() : nullptr);
            _iconInitialized = true;
        }
        icon->Show(_characterModel);
    }
    // After the icon's own: the icon redraws itself in the plain locked look at every change of the hero, and
    // what this view decides has to win.
    _combatantChanged = _characterModel->PlayerCombatantChanged.Subscribe(
        *this, [this](const auto& /*previous*/, const auto& /*current*/) { UpdateView(); });
    auto listed = std::ranges::find_if(
        combatants, [&](const Tidereach::PlayerCombatant& combatant) { return combatant.CharacterId == *characterId; });
    // Cleared before the search result is stored, so that a hero missing from the list does not
    // inherit the previous hero's entry. The entry is copied, and the caller's list need not
    // outlive this call.
    _playerCombatant.reset();
    if (listed != combatants.end()) {
        _playerCombatant = *listed;
    }
    UpdateView();
}

void EventLevelSelectionRequirementView::UpdateView() {
    // The model is kept up to date by every upgrade and unlock; the list is what the screen read at opening.
    const Tidereach::PlayerCombatant* combatant = _playerCombatant ? &*_playerCombatant : nullptr;
    // The model's combatant wins over the listed one. If the list says level 8 and the hero has
    // since reached 10, a demand for level 10 shows as ready.
    if (_characterModel && _characterModel->PlayerCombatant()) {
        combatant = _characterModel->PlayerCombatant().get();
    }
    auto* button = _button.Get();
    // Neither source knows the hero, so the player does not own it and the button leads to the
    // dialog about finding it.
    if (!combatant) {
        SetHeroNotFound();
        if (button) {
            // Attached after SetHeroNotFound, which would otherwise unsubscribe it again.
            _buttonClicked = button->Clicked.Subscribe(*this, [this] { StartRoutine(OnFindResouceCallback()); });
        }
    } else {
        // Level is checked before stars, so one shortfall shows at a time. With level 10 and 3
        // stars demanded, a hero at level 8 with 2 stars shows the level; once at 10 it shows the
        // stars. A demand that is not set is skipped.
        if (_levelRequirement && combatant->Level < *_levelRequirement) {
            SetHeroRequireUpgrade(*_levelRequirement);
        } else if (_starRequirement && combatant->Stars < *_starRequirement) {
            SetHeroStarUpgrade(*_starRequirement);
        } else {
            SetHeroReady();
        }
        // Reads the state chosen just above. The id is copied into the handler because the
        // combatant pointer may no longer be valid when the button is pressed.
        if (button && !IsRequirementFilled()) {
            _buttonClicked =
                button->Clicked.Subscribe(*this, [this, id = combatant->CharacterId] { GoToHeroScreen(id); });
        }
    }
    // Called last, when the status objects and the button are settled, so the listener can ask
    // IsRequirementFilled and get the new answer.
    if (_changed) {
        _changed();
    }
}

// A switched-off row has no hero to demand and must not hold the level back. For a row in use the
// answer comes from the ready object, and without that object it is false.
bool EventLevelSelectionRequirementView::IsRequirementFilled() const {
    if (!GetGameObject().IsActiveSelf()) {
        return true;
    }
    auto* ready = _requirementReadyObject.Get();
    return ready && ready->IsActiveSelf();
}

// Expects at most one flag to be true; all false means ready. Two true flags would switch off all
// four objects and still leave the button usable.
void EventLevelSelectionRequirementView::SetRightStatusObject(bool upgrade, bool find, bool stars) {
    using EventLevelSelectionRequirementViewFile::SetActive;
    SetActive(_requirementReadyObject, !upgrade && !find && !stars);
    SetActive(_requirementUpgradeObject, upgrade && !find && !stars);
    SetActive(_requirementFindObject, find && !upgrade && !stars);
    SetActive(_requirementStarObject, stars && !upgrade && !find);
    if (auto* button = _button.Get()) {
        button->Interactable = upgrade || find || stars;
    }
    // Every change of state starts without a handler, so repeated updates do not pile up clicks,
    // and the ready state keeps none.
    _buttonClicked.Unsubscribe();
}

void EventLevelSelectionRequirementView::SetHeroNotFound() {
    SetRightStatusObject(false, true, false);
    if (auto* icon = _heroIconView.Get()) {
        icon->UpdateUnlockableState(false, true);
    }
}

void EventLevelSelectionRequirementView::SetHeroRequireUpgrade(std::int32_t level) {
    SetRightStatusObject(true, false, false);
    if (auto* icon = _heroIconView.Get()) {
        icon->UpdateUnlockableState(false, true);
    }
    if (auto* text = _requirementUpgradeText.Get()) {
        // The number shown is the level demanded, not the one the hero has or the difference.
        text->Text = EventLevelSelectionRequirementViewFile::Formatted(RequireLevelFormat, level);
    }
}

void EventLevelSelectionRequirementView::SetHeroStarUpgrade(std::int32_t stars) {
    SetRightStatusObject(false, false, true);
    if (auto* icon = _heroIconView.Get()) {
        icon->UpdateUnlockableState(false, true);
    }
    if (auto* text = _requirementStarsText.Get()) {
        text->Text = EventLevelSelectionRequirementViewFile::Formatted(RequireStarsFormat, stars);
    }
}

void EventLevelSelectionRequirementView::SetHeroReady() {
    SetRightStatusObject(false, false, false);
    if (auto* icon = _heroIconView.Get()) {
        // Ready is the one state that passes false as the second argument; the three unmet states
        // pass true.
        icon->UpdateUnlockableState(false, false);
    }
}

void EventLevelSelectionRequirementView::GoToHeroScreen(const Commons::Guid& characterId) {
    // Stored before the hero screen is created, so the choice is in place by the time that screen
    // opens.
    Commons::ServiceLocator<GlobalStateService>::Service().SelectedCharacterId = characterId;
    Commons::ServiceLocator<UiService>::Service().CreateAndShow(UiId::HeroScreen);
}

Commons::Task<> EventLevelSelectionRequirementView::OnFindResouceCallback() {
    co_await ShowFindResourceDialogAsync();
}

Commons::Task<> EventLevelSelectionRequirementView::ShowFindResourceDialogAsync() {
    // The handler lives in this coroutine's frame, and awaiting it keeps it alive until the dialog
    // has finished.
    FindResourceDialogHandler dialog;
    co_await dialog.ShowAsync();
}

// Harmless to repeat, which matters because Setup, Terminate and OnDestroyed all call it. The
// demands and the copied list entry stay until the next Setup with a hero replaces them.
void EventLevelSelectionRequirementView::Detach() {
    _combatantChanged.Unsubscribe();
    _buttonClicked.Unsubscribe();
    _characterModel.reset();
}

void EventLevelSelectionRequirementView::Terminate() {
    if (auto* icon = _heroIconView.Get()) {
        icon->OnReturnedToPool();
    }
    Detach();
}

// Unlike Terminate, it leaves the icon alone and just lets go of the hero and the handlers.
void EventLevelSelectionRequirementView::OnDestroyed() {
    Detach();
}

}  // namespace Zentor::Tidereach::Game
