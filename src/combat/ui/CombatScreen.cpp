/*
 * Feeds the battle screen's controls from models kept in the global state and switches the canvas
 * mode around the screen's life. The factory packs the two shared models into a state;
 * InitializeInternal passes the auto-play model to the input-mode, behaviour and ability
 * presenters, and the speed model to the speed control. Parts are reached through handles tested
 * for null, so a layout may leave some out. Show changes the canvas only after its transition has
 * ended, and Terminate changes it back before the base class finishes.
 */
#include "combat/ui/CombatScreen.h"

#include "battle/state/CombatantState.h"
#include "combat/presentation/CombatMarkers.h"
#include "engine/ui/Canvas.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/ui/UiService.h"

#include <utility>

namespace Zentor::Tidereach::Game {

std::shared_ptr<CombatScreenState> CombatScreenStateFactory::CreateState() const {
    // Taken by reference, so a model made here is stored in the global state: a second call finds
    // it and returns a new state around the same two models.
    auto& globalState = Commons::ServiceLocator<GlobalStateService>::Service();
    if (!globalState.AutoCombatModel) {
        globalState.AutoCombatModel = std::make_shared<AutoCombatModel>(PlayerInputMode::Manual, AiBehaviour::Normal);
    }
    if (!globalState.CombatSpeedModel) {
        globalState.CombatSpeedModel = std::make_shared<CombatSpeedModel>(CombatSpeed::NORMAL);
    }
    auto state = std::make_shared<CombatScreenState>();
    state->AutoCombatModel = globalState.AutoCombatModel;
    state->CombatSpeedModel = globalState.CombatSpeedModel;
    return state;
}

void CombatScreen::Describe(Engine::Fields<CombatScreen>& fields) {
    DescribeBase(fields);
    fields.Add("_abilitiesPresenter", &CombatScreen::_abilitiesPresenter)
        .Add("_autoCombatAiPresenter", &CombatScreen::_autoCombatAiPresenter)
        .Add("_turnOrderPresenter", &CombatScreen::_turnOrderPresenter)
        .Add("_healthBarsAnchor", &CombatScreen::_healthBarsAnchor)
        .Add("_selectedAllyMarker", &CombatScreen::_selectedAllyMarker)
        .Add("_enemyTargetMarker", &CombatScreen::_enemyTargetMarker)
        .Add("_autoCombatInputModePresenter", &CombatScreen::_autoCombatInputModePresenter)
        .Add("_combatSpeedPresenter", &CombatScreen::_combatSpeedPresenter)
        .Add("_backButton", &CombatScreen::_backButton);
}

void CombatScreen::InitializeInternal(CombatScreenState& state) {
    // Checked before a control is touched, so a refused state leaves no presenter half wired.
    if (!state.AutoCombatModel || !state.CombatSpeedModel) {
        throw Commons::ArgumentException("The combat screen needs the auto-play and speed models.", "state");
    }
    if (auto* turnOrder = _turnOrderPresenter.Get()) {
        turnOrder->Initialize();
    }
    if (auto* inputMode = _autoCombatInputModePresenter.Get()) {
        inputMode->Initialize(state.AutoCombatModel);
    }
    if (auto* aiMode = _autoCombatAiPresenter.Get()) {
        aiMode->Initialize(state.AutoCombatModel);
    }
    if (auto* abilities = _abilitiesPresenter.Get()) {
        abilities->Initialize(state.AutoCombatModel);
    }
    if (auto* speed = _combatSpeedPresenter.Get()) {
        speed->Initialize(state.CombatSpeedModel);
    }
    // The ability row starts hidden, after its own Initialize; SetCombatantInfo shows it once
    // there is a combatant to describe.
    if (auto* abilities = _abilitiesPresenter.Get()) {
        abilities->Show(false);
    }
}

void CombatScreen::Show(std::optional<UiTransitionMode> mode, Done onDone) {
    // The callback can run after the screen has gone, so it holds a handle and not a bare pointer.
    // The handle is tested after onDone, which may itself have ended the screen.
    Engine::Handle<CombatScreen> self(this);
    UiBaseOf::Show(mode, [self, onDone = std::move(onDone)] {
        if (onDone) {
            onDone();
        }
        if (self && Commons::ServiceLocator<UiService>::TryService() != nullptr) {
            Commons::ServiceLocator<UiService>::Service().ChangeCanvasMode(Engine::CanvasMode::Overlay);
        }
    });
}

void CombatScreen::Terminate() {
    if (auto* uiService = Commons::ServiceLocator<UiService>::TryService()) {
        uiService->ChangeCanvasMode(Engine::CanvasMode::Camera);
    }
    if (auto* aiMode = _autoCombatAiPresenter.Get()) {
        aiMode->Terminate();
    }
    UiBaseOf::Terminate();
}

void CombatScreen::SetCombatantInfo(const CombatantState& combatantState) {
    auto* abilities = _abilitiesPresenter.Get();
    if (abilities == nullptr) {
        return;
    }
    // The row is turned on first, then given states and icons. A combatant without a Character
    // still gets its states, but this call sets no icons for it.
    abilities->Show(true);
    abilities->SetAbilityStates(combatantState.ActiveAbilities);
    if (combatantState.Character) {
        abilities->SetAbilityIcons(*combatantState.Character);
    }
}

CombatMarkerBase* CombatScreen::SelectedAllyMarker() const {
    auto* marker = _selectedAllyMarker.Get();
    return marker != nullptr ? marker->GetComponent<CombatMarkerBase>() : nullptr;
}

CombatMarkerBase* CombatScreen::EnemyTargetMarker() const {
    auto* marker = _enemyTargetMarker.Get();
    return marker != nullptr ? marker->GetComponent<CombatMarkerBase>() : nullptr;
}

void CombatScreen::HideCombatantInfo() {
    if (auto* abilities = _abilitiesPresenter.Get()) {
        abilities->Show(false);
    }
}

void CombatScreen::HideCombatSpeedInfo() {
    if (auto* speed = _combatSpeedPresenter.Get()) {
        // The parent is switched off, so whatever else sits under it disappears with the speed
        // control; a control without a parent is left as it is. The behaviour control is hidden
        // through its own object.
        if (auto* parent = speed->GetGameObject().Parent()) {
            parent->SetActive(false);
        }
    }
    if (auto* aiMode = _autoCombatAiPresenter.Get()) {
        aiMode->GetGameObject().SetActive(false);
    }
}

void CombatScreen::HideBackButton() {
    if (auto* back = _backButton.Get()) {
        back->GetGameObject().SetActive(false);
    }
}

void CombatScreen::HideBattleControls() {
    HideCombatantInfo();
    if (auto* abilities = _abilitiesPresenter.Get()) {
        if (auto* tooltip = abilities->AbilityTooltip()) {
            tooltip->Hide();
        }
    }
    HideCombatSpeedInfo();
    HideBackButton();
    if (auto* turnOrder = _turnOrderPresenter.Get()) {
        turnOrder->GetGameObject().SetActive(false);
    }
    // Works on the marker objects themselves, so a marker is hidden even when it carries no
    // CombatMarkerBase.
    for (const auto& marker : {_selectedAllyMarker, _enemyTargetMarker}) {
        if (auto* live = marker.Get()) {
            live->SetActive(false);
        }
    }
}

}  // namespace Zentor::Tidereach::Game
