// The heads-up screen of a battle (UiId Combat). It holds no battle logic: it hands the shared auto-play and speed
// models to its controls, and gives the directors and the figures the anchors they draw into: the turn-order strip,
// the parent of the floating bars and texts, and the two selection markers.
//
// While it shows, the shared canvas draws as a screen overlay, so that a figure's screen point is a UI position; its
// end puts the canvas back in front of the UI camera for the next scene.
#pragma once

#include "combat/ui/AbilitiesPresenter.h"
#include "combat/ui/AutoCombatPresenters.h"
#include "combat/ui/CombatSpeed.h"
#include "combat/ui/TurnOrderPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shell/ui/UiBase.h"

#include <memory>
#include <string_view>

namespace Zentor::Tidereach {
class CombatantState;
}

namespace Zentor::Tidereach::Game {

class CombatMarkerBase;
class UiService;

struct CombatScreenState : UiState {
    /// The very models of the global state, shared so that every choice reaches the scene and the next battle.
    std::shared_ptr<Game::AutoCombatModel> AutoCombatModel;
    std::shared_ptr<Game::CombatSpeedModel> CombatSpeedModel;
};

/// Hands the screen the global state's models, making them (manual, normal behaviour, normal speed) when absent.
class CombatScreenStateFactory final : public UiStateFactoryOf<CombatScreenState> {
public:
    /// The name the screen's blueprint gives as its state factory.
    static constexpr std::string_view Name = "CombatScreenStateFactory";

protected:
    std::shared_ptr<CombatScreenState> CreateState() const override;
};

class CombatScreen final : public UiBaseOf<CombatScreenState> {
public:
    /// Those of every element and "_abilitiesPresenter", "_autoCombatAiPresenter", "_turnOrderPresenter",
    /// "_healthBarsAnchor", "_selectedAllyMarker", "_enemyTargetMarker", "_autoCombatInputModePresenter",
    /// "_combatSpeedPresenter", "_backButton".
    static void Describe(Engine::Fields<CombatScreen>& fields);

    /// When the show ends, runs onDone and then makes the canvas a screen overlay.
    void Show(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {}) override;
    /// Puts the canvas back in front of the UI camera and ends the auto-play presenter's listening.
    void Terminate() override;

    /// The acting hero's abilities in the row (which shows only while the player plays by hand).
    void SetCombatantInfo(const CombatantState& combatantState);
    void HideCombatantInfo();
    /// Hides the speed and auto-play controls, for the tutorial's battle.
    void HideCombatSpeedInfo();
    void HideBackButton();
    /// Hides everything the player fights with: the turn-order strip, the ability row and its tooltip, the auto-play,
    /// behaviour and speed controls, the back button and the selection markers. For the end screens, which show over
    /// the room alone; the floating bars stay (the heroes hide theirs as they cheer).
    void HideBattleControls();

    TurnOrderPresenter* TurnOrder() const { return _turnOrderPresenter.Get(); }
    Engine::RectTransform* HealthBarsAnchor() const { return _healthBarsAnchor.Get(); }
    /// The markers of the selected ally and the targeted enemy: the marker component on each marker object, null
    /// while the layout's object carries none.
    CombatMarkerBase* SelectedAllyMarker() const;
    CombatMarkerBase* EnemyTargetMarker() const;
    AbilitiesPresenter* Abilities() const { return _abilitiesPresenter.Get(); }
    AutoCombatAiModePresenter* AutoCombatAiMode() const { return _autoCombatAiPresenter.Get(); }
    CombatSpeedPresenter* Speed() const { return _combatSpeedPresenter.Get(); }
    Engine::Button* BackButton() const { return _backButton.Get(); }

protected:
    void InitializeInternal(CombatScreenState& state) override;

private:
    Engine::Handle<AbilitiesPresenter> _abilitiesPresenter;
    Engine::Handle<AutoCombatAiModePresenter> _autoCombatAiPresenter;
    Engine::Handle<TurnOrderPresenter> _turnOrderPresenter;
    Engine::Handle<Engine::RectTransform> _healthBarsAnchor;
    Engine::Handle<Engine::GameObject> _selectedAllyMarker;
    Engine::Handle<Engine::GameObject> _enemyTargetMarker;
    Engine::Handle<AutoCombatInputModePresenter> _autoCombatInputModePresenter;
    Engine::Handle<CombatSpeedPresenter> _combatSpeedPresenter;
    Engine::Handle<Engine::Button> _backButton;
};

}  // namespace Zentor::Tidereach::Game
