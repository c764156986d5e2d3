// Layout pieces that screens place without code of their own: a confirm-or-cancel panel and a pooled line of log
// text.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shell/pools/SceneObjectPool.h"

#include <functional>
#include <string>

namespace Zentor::Tidereach::Game {

/// Confirm runs the callback and leaves the panel open (the callback decides what happens next); cancel closes it.
class PauseDialog : public Engine::Component {
public:
    /// "_confirmButton", "_cancelButton".
    static void Describe(Engine::Fields<PauseDialog>& fields);

    std::function<void()> OnConfirmCallback;

    void Show();
    void OnConfirm();
    void OnClose();

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    Engine::Handle<Engine::Button> _confirmButton;
    Engine::Handle<Engine::Button> _cancelButton;
};

/// One line of a log shown on screen, taken from a pool and given back to it.
class CombatLog : public Engine::Component, public IPoolable {
public:
    /// "m_log".
    static void Describe(Engine::Fields<CombatLog>& fields);

    void SetLog(const std::string& text);

private:
    Engine::Handle<Engine::Label> m_log;
};

}  // namespace Zentor::Tidereach::Game
