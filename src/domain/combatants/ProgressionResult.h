// What a hero progression rule answers: the stored hero and the balances it changed.
#pragma once

#include "domain/combatants/Combatant.h"
#include "domain/resources/PlayerResource.h"

#include <boost/describe.hpp>
#include <vector>

namespace Zentor::Tidereach {

struct ProgressionResult {
    PlayerCombatant Combatant;
    std::vector<PlayerResource> AffectedResources;
};
BOOST_DESCRIBE_STRUCT(ProgressionResult, (), (Combatant, AffectedResources))

}  // namespace Zentor::Tidereach
