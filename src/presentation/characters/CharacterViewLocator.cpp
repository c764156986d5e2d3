/*
 * Registers the locator's type as a described field, so that data can set it.
 */
#include "presentation/characters/CharacterViewLocator.h"

namespace Zentor::Tidereach::Game {

void CharacterViewLocator::Describe(Engine::Fields<CharacterViewLocator>& fields) {
    fields.Add("_type", &CharacterViewLocator::_type);
}

}  // namespace Zentor::Tidereach::Game
