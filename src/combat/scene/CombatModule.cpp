/*
 * Fills the service locator with the two loaders that the battle's presentation looks up by
 * interface.
 */
#include "combat/scene/CombatModule.h"

#include "combat/environments/EnvironmentLoader.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"

namespace Zentor::Tidereach::Game {

void CombatModule::Initialize() {
    // The interface is the key here: a lookup by the concrete class would not find this entry.
    Commons::ServiceLocator<IStatusEffectsIconLoader>::SetService(std::make_shared<StatusEffectsIconLoader>());
    Commons::ServiceLocator<IEnvironmentLoader>::SetService(std::make_shared<EnvironmentLoader>());
}

}  // namespace Zentor::Tidereach::Game
