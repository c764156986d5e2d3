// The hub's help page: its text and pictures are all in its layout; the cross and the "OK" button both close it.
#pragma once

#include "engine/ui/Button.h"
#include "shell/ui/UiBase.h"

namespace Zentor::Tidereach::Game {

class HelpDialog final : public UiBase {
public:
    /// Those of every element and "_exitButton", "_okButton".
    static void Describe(Engine::Fields<HelpDialog>& fields);

    void Initialize(std::shared_ptr<UiState> state) override;

private:
    Engine::Handle<Engine::Button> _exitButton;
    Engine::Handle<Engine::Button> _okButton;
};

}  // namespace Zentor::Tidereach::Game
