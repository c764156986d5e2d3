/*
 * Connects the auto-play widgets to a shared AutoCombatModel. The toggle presenter writes the
 * input mode and logs the change, while the mode buttons write the behaviour. A click on a mode
 * button does not move the mark itself: it sets the model, whose change event then updates the
 * overlays. Each Initialize also copies the model's current values into the widgets, since the
 * events tell only of later changes.
 */
#include "combat/ui/AutoCombatPresenters.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/analytics/LevelStateAnalytics.h"
#include "services/globalstate/CombatSettingsModels.h"
#include "shell/analytics/AnalyticsAdapter.h"

namespace Zentor::Tidereach::Game {

void AutoCombatInputModePresenter::Describe(Engine::Fields<AutoCombatInputModePresenter>& fields) {
    fields.Add("_toggle", &AutoCombatInputModePresenter::_toggle);
}

void AutoCombatInputModePresenter::Initialize(std::shared_ptr<AutoCombatModel> autoCombatModel) {
    if (!autoCombatModel) {
        throw Commons::ArgumentNullException("autoCombatModel");
    }
    _autoCombatModel = std::move(autoCombatModel);
    // This may stay null; toggling then still changes the mode and only the logging is left out.
    _analyticsAdapter = Commons::ServiceLocator<IAnalyticsAdapter>::TryService();
    auto* toggle = _toggle.Get();
    if (toggle == nullptr) {
        return;
    }
    // Set silently and before subscribing, so that showing the stored mode is not taken for a
    // player's change and logged.
    toggle->SetIsOnWithoutNotify(_autoCombatModel->InputMode() == PlayerInputMode::Auto);
    toggle->ValueChanged.Subscribe(*this, [this](bool isOn) { OnToggleChanged(isOn); });
}

void AutoCombatInputModePresenter::OnToggleChanged(bool isOn) {
    _autoCombatModel->SetInputMode(isOn ? PlayerInputMode::Auto : PlayerInputMode::Manual);
    if (_analyticsAdapter == nullptr) {
        return;
    }
    auto event = AutoPlayToggleEventFactory::Create(LevelSources::Registered());
    // Read back from the model instead of isOn, so the event carries the mode in force after
    // SetInputMode.
    event.Value = _autoCombatModel->InputMode() == PlayerInputMode::Auto;
    _analyticsAdapter->LogEvent(event);
}

void AutoCombatModeButton::Describe(Engine::Fields<AutoCombatModeButton>& fields) {
    fields.Add("_autoAiBehaviour", &AutoCombatModeButton::_autoAiBehaviour)
        .Add("_button", &AutoCombatModeButton::_button)
        .Add("_activeOverlay", &AutoCombatModeButton::_activeOverlay);
}

void AutoCombatModeButton::SetSelected(AiBehaviour selected) {
    if (auto* overlay = _activeOverlay.Get()) {
        // Each button compares for itself, so handing one selection to all of them clears the old
        // mark and sets the new one.
        overlay->SetActive(selected == _autoAiBehaviour);
    }
}

bool AutoCombatModeButton::IsMarked() const {
    auto* overlay = _activeOverlay.Get();
    return overlay != nullptr && overlay->IsActiveSelf();
}

void AutoCombatAiModePresenter::Describe(Engine::Fields<AutoCombatAiModePresenter>& fields) {
    fields.Add("_autoCombatModeButtons", &AutoCombatAiModePresenter::_autoCombatModeButtons);
}

void AutoCombatAiModePresenter::Initialize(std::shared_ptr<AutoCombatModel> autoCombatModel) {
    if (!autoCombatModel) {
        throw Commons::ArgumentNullException("autoCombatModel");
    }
    // Drops the subscriptions to the model of an earlier Initialize, so that it can no longer move
    // the marks or switch the row.
    Terminate();
    _autoCombatModel = std::move(autoCombatModel);
    _behaviourChanged = _autoCombatModel->AutoAiBehaviourChanged.Subscribe(
        *this, [this](const AiBehaviour& /*previous*/, const AiBehaviour& current) { MarkSelected(current); });
    _inputModeChanged = _autoCombatModel->InputModeChanged.Subscribe(
        *this, [this](const PlayerInputMode& /*previous*/, const PlayerInputMode& /*current*/) { ApplyInputMode(); });
    for (const auto& handle : _autoCombatModeButtons) {
        auto* modeButton = handle.Get();
        if (modeButton == nullptr || modeButton->Button() == nullptr) {
            continue;
        }
        // Copied into the handler, so a click applies the behaviour the button had at Initialize.
        const auto behaviour = modeButton->Behaviour();
        modeButton->Button()->Clicked.Subscribe(*this, [this, behaviour] {
            if (_autoCombatModel) {
                _autoCombatModel->SetAutoAiBehaviour(behaviour);
            }
        });
    }
    MarkSelected(_autoCombatModel->AutoAiBehaviour());
    ApplyInputMode();
}

// Ends only the two model subscriptions; the model pointer and the click handlers stay.
void AutoCombatAiModePresenter::Terminate() {
    _behaviourChanged.Unsubscribe();
    _inputModeChanged.Unsubscribe();
}

void AutoCombatAiModePresenter::MarkSelected(AiBehaviour behaviour) {
    for (const auto& handle : _autoCombatModeButtons) {
        if (auto* modeButton = handle.Get()) {
            modeButton->SetSelected(behaviour);
        }
    }
}

void AutoCombatAiModePresenter::ApplyInputMode() {
    // Switches the presenter's own object, and turns it off when there is no model.
    GetGameObject().SetActive(_autoCombatModel && _autoCombatModel->InputMode() == PlayerInputMode::Auto);
}

}  // namespace Zentor::Tidereach::Game
