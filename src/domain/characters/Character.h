// The blueprint of every hero and enemy, and the stat types the whole game shares.
#pragma once

#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/identity/Guid.h"
#include "foundation/math/FixedPoint.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

/// The first six are the ones a `Stats` record stores; the last three exist only in battle state.
enum class Stat : std::int32_t {
    Health = 0,
    Attack = 1,
    Spirit = 2,
    Critical = 3,
    Speed = 4,
    Shield = 5,
    Exhaustion = 6,
    TargetConstraint = 7,
    HealFactor = 8,
};
BOOST_DESCRIBE_ENUM(Stat, Health, Attack, Spirit, Critical, Speed, Shield, Exhaustion, TargetConstraint, HealFactor)

enum class CharacterColor : std::int32_t { None = 0, Red = 1, Blue = 2, Green = 3, Purple = 4, Yellow = 5 };
BOOST_DESCRIBE_ENUM(CharacterColor, None, Red, Blue, Green, Purple, Yellow)

enum class CharacterRace : std::int32_t { Vale = 0, Human = 1, Mire = 2 };
BOOST_DESCRIBE_ENUM(CharacterRace, Vale, Human, Mire)

enum class HeroRarity : std::int32_t { Rare = 0, Epic = 1, Legendary = 2 };
BOOST_DESCRIBE_ENUM(HeroRarity, Rare, Epic, Legendary)

enum class HeroRole : std::int32_t { Tank = 0, Damage = 1, Support = 2 };
BOOST_DESCRIBE_ENUM(HeroRole, Tank, Damage, Support)

enum class NpcType : std::int32_t { Minion = 0, Normal = 1, Miniboss = 2, RaidBoss = 3 };
BOOST_DESCRIBE_ENUM(NpcType, Minion, Normal, Miniboss, RaidBoss)

/// The six base values; declared in this order, which is not the order of `Stat`.
struct Stats {
    Commons::FixedPoint Health;
    Commons::FixedPoint Attack;
    Commons::FixedPoint Spirit;
    Commons::FixedPoint Shield;
    Commons::FixedPoint Critical;
    Commons::FixedPoint Speed;

    bool operator==(const Stats&) const = default;
};
BOOST_DESCRIBE_STRUCT(Stats, (), (Health, Attack, Spirit, Shield, Critical, Speed))

struct HeroAttributes {
    HeroRarity Rarity = HeroRarity::Rare;
    HeroRole Role = HeroRole::Tank;
    /// The resource that collects this hero's tokens; unlocking and star steps spend it.
    std::string TokenResourceId;
};
BOOST_DESCRIBE_STRUCT(HeroAttributes, (), (Rarity, Role, TokenResourceId))

struct NpcAttributes {
    NpcType Type = NpcType::Minion;
    /// Added to each base stat for every level above 1.
    Stats StatsGrowth;
};
BOOST_DESCRIBE_STRUCT(NpcAttributes, (), (Type, StatsGrowth))

struct Character : Commons::RepositoryItemBase<Commons::Guid> {
    std::string AssetId;
    std::string Name;
    std::string Description;
    Stats BaseStats;
    CharacterColor BaseColor = CharacterColor::None;
    CharacterRace Race = CharacterRace::Vale;
    Commons::Guid LandingAbilityId;
    /// Positions 0 to 4 carry meaning for ability levels and upgrades.
    std::vector<Commons::Guid> ActiveAbilityIds;
    std::vector<Commons::Guid> PassiveAbilityIds;
    /// Absent unless the blueprint gives tags; every tag query treats absent as no tags.
    std::optional<std::vector<std::string>> Tags;
    std::optional<Tidereach::HeroAttributes> HeroAttributes;
    std::optional<Tidereach::NpcAttributes> NpcAttributes;
};
BOOST_DESCRIBE_STRUCT(Character, (Commons::RepositoryItemBase<Commons::Guid>),
                      (AssetId, Name, Description, BaseStats, BaseColor, Race, LandingAbilityId, ActiveAbilityIds,
                       PassiveAbilityIds, Tags, HeroAttributes, NpcAttributes))

}  // namespace Zentor::Tidereach
