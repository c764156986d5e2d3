// The auto-play controls of the combat screen: the manual/auto toggle, and the buttons that choose how the auto-play
// behaves, shown only while auto-play is on. Both only set the shared AutoCombatModel; the scene's input side acts.
#pragma once

#include "battle/ai/AiInputStrategy.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "foundation/events/Event.h"

#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

class AutoCombatModel;
class IAnalyticsAdapter;

/// The toggle: on is auto-play. Every change is reported to analytics.
class AutoCombatInputModePresenter : public Engine::Component {
public:
    /// "_toggle".
    static void Describe(Engine::Fields<AutoCombatInputModePresenter>& fields);

    void Initialize(std::shared_ptr<AutoCombatModel> autoCombatModel);

    Engine::Toggle* Toggle() const { return _toggle.Get(); }

private:
    void OnToggleChanged(bool isOn);

    Engine::Handle<Engine::Toggle> _toggle;
    std::shared_ptr<AutoCombatModel> _autoCombatModel;
    IAnalyticsAdapter* _analyticsAdapter = nullptr;
};

/// One behaviour button, with the overlay that marks it selected.
class AutoCombatModeButton : public Engine::Component {
public:
    /// "_autoAiBehaviour", "_button", "_activeOverlay".
    static void Describe(Engine::Fields<AutoCombatModeButton>& fields);

    AiBehaviour Behaviour() const { return _autoAiBehaviour; }
    Engine::Button* Button() const { return _button.Get(); }
    void SetSelected(AiBehaviour selected);
    bool IsMarked() const;

private:
    AiBehaviour _autoAiBehaviour = AiBehaviour::Normal;
    Engine::Handle<Engine::Button> _button;
    Engine::Handle<Engine::GameObject> _activeOverlay;
};

class AutoCombatAiModePresenter : public Engine::Component {
public:
    /// "_autoCombatModeButtons".
    static void Describe(Engine::Fields<AutoCombatAiModePresenter>& fields);

    void Initialize(std::shared_ptr<AutoCombatModel> autoCombatModel);
    /// Stops listening to the model, which outlives the battle.
    void Terminate();

private:
    void MarkSelected(AiBehaviour behaviour);
    void ApplyInputMode();

    std::vector<Engine::Handle<AutoCombatModeButton>> _autoCombatModeButtons;
    std::shared_ptr<AutoCombatModel> _autoCombatModel;
    Commons::Subscription _behaviourChanged;
    Commons::Subscription _inputModeChanged;
};

}  // namespace Zentor::Tidereach::Game
