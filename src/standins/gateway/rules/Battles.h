// Signed battles: a start hands out a seed and a signature and remembers the team as it was; a resolve replays the
// client's log against exactly that, and pays a won battle once.
#pragma once

#include "battle/state/CombatAction.h"
#include "domain/combat/CombatContext.h"
#include "domain/loot/LootTable.h"
#include "standins/gateway/rules/PlayerRules.h"

#include <cstdint>
#include <optional>

namespace Zentor::Tidereach::Gateway {

class Battles {
public:
    /// With a seed, every battle starts from it; otherwise each from a secure random one.
    Battles(Database& database, PlayerRules& rules, std::optional<std::int32_t> seed = std::nullopt)
        : _database(database), _rules(rules), _seed(seed) {}

    /// Verifies the entry rules and that the entry cost is affordable now, then signs the battle.
    CombatContext Start(const Commons::Guid& playerId, CombatContext context);
    /// The rewards of a won battle. A log that does not win raises ForbiddenException and leaves the signature
    /// usable; a signature already paid gives the stored answer again.
    LootResults Resolve(const Commons::Guid& playerId, const CombatResult& result);

private:
    Database& _database;
    PlayerRules& _rules;
    std::optional<std::int32_t> _seed;
};

}  // namespace Zentor::Tidereach::Gateway
