// A player's team: one to four of the player's own heroes in order, the first of which leads.
#pragma once

#include "domain/combatants/Combatant.h"
#include "foundation/data/repositories/Repository.h"
#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/identity/Guid.h"
#include "foundation/math/FixedPoint.h"

#include <boost/describe.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {

struct PlayerTeam : Commons::RepositoryItemBase<Commons::Guid> {
    Commons::Guid PlayerId;
    /// `PlayerCombatant` ids in team order; the first is the leader.
    std::vector<Commons::Guid> CombatantIds;
};
BOOST_DESCRIBE_STRUCT(PlayerTeam, (Commons::RepositoryItemBase<Commons::Guid>), (PlayerId, CombatantIds))

/// The characters that make up a new player's first team, in order.
struct PlayerTeamConfig {
    static constexpr std::string_view ConfigKey = "PlayerTeamConfig";

    std::vector<Commons::Guid> DefaultCharacterIds;
};
BOOST_DESCRIBE_STRUCT(PlayerTeamConfig, (), (DefaultCharacterIds))

/// The summed power of the heroes, with saturating addition; zero for an empty team.
Commons::FixedPoint GetTeamPower(std::span<const PlayerCombatant> team);
Commons::FixedPoint GetTeamPower(const Commons::ItemList<PlayerCombatant>& team);

}  // namespace Zentor::Tidereach
