// Which battle to fight, with the seed and signature the backend hands out when it starts.
#pragma once

#include "foundation/identity/Guid.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>

namespace Zentor::Tidereach {

struct CombatContext {
    std::string DungeonId;
    Commons::Guid PlayerTeamId;
    /// The battle's one random generator; absent seeds it freshly.
    std::optional<std::int32_t> Seed;
    /// Opaque; passed back unchanged with the battle's result.
    std::string Signature;
};
BOOST_DESCRIBE_STRUCT(CombatContext, (), (DungeonId, PlayerTeamId, Seed, Signature))

}  // namespace Zentor::Tidereach
