/*
 * Two independent components: a panel that turns button clicks into a callback or into hiding
 * itself, and a label wrapper that takes a line of text. Handles left unset are skipped.
 */
#include "presentation/widgets/PauseDialog.h"

namespace Zentor::Tidereach::Game {

void PauseDialog::Describe(Engine::Fields<PauseDialog>& fields) {
    fields.Add("_confirmButton", &PauseDialog::_confirmButton).Add("_cancelButton", &PauseDialog::_cancelButton);
}

void PauseDialog::Start() {
    if (_confirmButton) {
        _confirmButton->Clicked.Subscribe(*this, [this] { OnConfirm(); });
    }
    if (_cancelButton) {
        _cancelButton->Clicked.Subscribe(*this, [this] { OnClose(); });
    }
}

void PauseDialog::Show() {
    GetGameObject().SetActive(true);
}

void PauseDialog::OnConfirm() {
    if (OnConfirmCallback) {
        OnConfirmCallback();
    }
}

void PauseDialog::OnClose() {
    // Only deactivated: the callback and button subscriptions remain, so Show brings back the same
    // working panel.
    GetGameObject().SetActive(false);
}

void PauseDialog::OnDestroyed() {
    // Lets go of whatever the callback captured.
    OnConfirmCallback = nullptr;
}

void CombatLog::Describe(Engine::Fields<CombatLog>& fields) {
    fields.Add("m_log", &CombatLog::m_log);
}

void CombatLog::SetLog(const std::string& text) {
    if (m_log) {
        m_log->Text = text;
    }
}

}  // namespace Zentor::Tidereach::Game
