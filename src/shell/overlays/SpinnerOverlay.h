// The overlay that spins while the game waits for the backend (a battle result being checked, for one).
#pragma once

#include "engine/core/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "shell/ui/UiBase.h"

namespace Zentor::Tidereach::Game {

class SpinnerOverlay : public UiBaseOf<UiState> {
public:
    /// Those of every element and "_icon", "_spinnerFullCircleDuration" (seconds a turn).
    static void Describe(Engine::Fields<SpinnerOverlay>& fields);

protected:
    /// Starts turning the icon clockwise, one full turn in the set time, for as long as the overlay lives.
    void OnCreated() override;
    void InitializeInternal(UiState& /*state*/) override {}

private:
    Engine::Handle<Engine::RectTransform> _icon;
    float _spinnerFullCircleDuration = 3.0f;
    Engine::Tween _spin;
};

}  // namespace Zentor::Tidereach::Game
