/*
 * Hands the described flag to the object once, on creation; changing the field afterwards does not
 * reach the object.
 */
#include "presentation/characters/ToggleStaticAtRuntime.h"

namespace Zentor::Tidereach::Game {

void ToggleStaticAtRuntime::Describe(Engine::Fields<ToggleStaticAtRuntime>& fields) {
    fields.Add("_shouldBeStatic", &ToggleStaticAtRuntime::_shouldBeStatic);
}

void ToggleStaticAtRuntime::OnCreated() {
    GetGameObject().SetStatic(_shouldBeStatic);
}

}  // namespace Zentor::Tidereach::Game
