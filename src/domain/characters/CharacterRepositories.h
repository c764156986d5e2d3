// Where the rules and the battle read character and ability blueprints from.
#pragma once

#include "domain/characters/Ability.h"
#include "domain/characters/Character.h"
#include "foundation/data/blueprints/BlueprintRepository.h"

namespace Zentor::Tidereach {

using IReadOnlyCharacterRepository = Commons::IBlueprintRepository<Character, Commons::Guid>;
using IReadOnlyAbilityRepository = Commons::IBlueprintRepository<Ability, Commons::Guid>;

}  // namespace Zentor::Tidereach
