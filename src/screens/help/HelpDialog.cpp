/*
 * Registers both of the dialog's buttons, where the layout has them, as close buttons before the
 * base class takes the state, so either one closes the page.
 */
#include "screens/help/HelpDialog.h"

namespace Zentor::Tidereach::Game {

void HelpDialog::Describe(Engine::Fields<HelpDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_exitButton", &HelpDialog::_exitButton).Add("_okButton", &HelpDialog::_okButton);
}

void HelpDialog::Initialize(std::shared_ptr<UiState> state) {
    for (const auto& button : {_exitButton, _okButton}) {
        if (auto* live = button.Get()) {
            RegisterCloseButton(*live);
        }
    }
    UiBase::Initialize(std::move(state));
}

}  // namespace Zentor::Tidereach::Game
