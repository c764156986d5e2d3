// Proves that every ability can run: its graph is resolved as the battle resolves it, and it is used in a short
// battle against enemies of every colour, with its lasting effects ticking for a few turns.
#pragma once

#include "pack/blueprints/DesignData.h"

namespace Zentor::Tidereach::Pack {

/// The battle walks at most this many nodes in one use of an ability.
constexpr std::size_t MaxAbilityNodes = 99;

/// Reports, at the ability, each one that cannot run.
void CheckAbilitiesRun(const DesignData& data, PackReport& report);

}  // namespace Zentor::Tidereach::Pack
