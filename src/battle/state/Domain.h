// The records and building blocks of the rest of the game that the battle simulation reads. Gathered here so that
// the simulation's own headers include one file for them.
#pragma once

#include "domain/campaigns/CampaignRepositories.h"
#include "domain/campaigns/Dungeon.h"
#include "domain/characters/Ability.h"
#include "domain/characters/Character.h"
#include "domain/characters/CharacterRepositories.h"
#include "domain/characters/StatsDictionary.h"
#include "domain/combat/CombatContext.h"
#include "domain/combatants/Combatant.h"
#include "domain/combatants/CombatantRepositories.h"
#include "domain/combatants/ElementalAffinities.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/identity/Guid.h"
#include "foundation/math/FixedPoint.h"
#include "foundation/math/ListRandomizer.h"
#include "foundation/math/Random.h"

namespace Zentor::Tidereach {

using Commons::FixedPoint;
using Commons::Guid;
using Commons::IRandom;

class CombatantState;
/// A list of combatants in a fixed order; the state owns the combatants, lists only point at them.
using CombatantList = std::vector<CombatantState*>;

}  // namespace Zentor::Tidereach
