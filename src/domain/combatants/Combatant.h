// One instance of a character that fights: an owned hero (PlayerCombatant) or an enemy made for a battle.
#pragma once

#include "domain/characters/Character.h"
#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/identity/Guid.h"
#include "foundation/math/FixedPoint.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <map>
#include <optional>

namespace Zentor::Tidereach {

enum class CombatantType : std::int32_t { Player = 0, Npc = 1 };
BOOST_DESCRIBE_ENUM(CombatantType, Player, Npc)

struct Combatant : Commons::RepositoryItemBase<Commons::Guid> {
    /// The `Character` blueprint this combatant is made of.
    Commons::Guid CharacterId;
    std::int32_t Level = 1;
    CharacterColor Color = CharacterColor::None;
    Tidereach::Stats Stats;
    /// Level of each owned ability by ability id; absent until the first stats calculation fills it.
    std::optional<std::map<Commons::Guid, std::int32_t>> AbilityLevels;

    /// The stored level, but never below 1 (an absent map or id counts as level 1).
    std::int32_t GetAbilityLevel(const Commons::Guid& abilityId) const;
};
BOOST_DESCRIBE_STRUCT(Combatant, (Commons::RepositoryItemBase<Commons::Guid>),
                      (CharacterId, Level, Color, Stats, AbilityLevels))

/// A hero that a player owns.
struct PlayerCombatant : Combatant {
    Commons::Guid PlayerId;
    std::int32_t Stars = 1;
    std::int32_t AscensionTier = 1;
    Commons::FixedPoint Power;
};
BOOST_DESCRIBE_STRUCT(PlayerCombatant, (Combatant), (PlayerId, Stars, AscensionTier, Power))

}  // namespace Zentor::Tidereach
