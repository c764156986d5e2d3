// A small world of heroes for the progression and team tests: balancing tables, two characters, the stores and a
// player with some balances.
#pragma once

#include "domain/MemoryStores.h"
#include "domain/characters/CharacterRepositories.h"
#include "domain/combatants/PlayerCombatantFactory.h"
#include "domain/combatants/StatsCalculator.h"
#include "domain/progression/AbilityUpgradeHandler.h"
#include "domain/progression/AscensionHandler.h"
#include "domain/progression/ProgressionHandler.h"
#include "domain/progression/UnlockingHandler.h"
#include "domain/resources/TransactionHandler.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Testing {

/// The resource of a character's hero tokens.
inline std::string TokensOf(const Commons::Guid& characterId) {
    return "Tokens" + characterId.ToString();
}

inline Commons::FixedPoint Fixed(std::int32_t value) {
    return Commons::FixedPoint(value);
}

// Parsed once on first use; the reference stays valid for the rest of the run.
inline const Commons::FixedPoint& Half() {
    static const Commons::FixedPoint half = Commons::FixedPoint::Parse("0.5");
    return half;
}

inline StarFactorMap Table(std::initializer_list<std::pair<const std::int32_t, Commons::FixedPoint>> rows) {
    return StarFactorMap(rows);
}

/// The same value for keys first to last.
inline StarFactorMap Flat(std::int32_t first, std::int32_t last, Commons::FixedPoint value) {
    // Both ends are included: Flat(1, 7, x) has seven rows and Flat(0, 3, x) four. With first
    // above last the table is empty.
    StarFactorMap table;
    for (std::int32_t key = first; key <= last; ++key) {
        table[key] = value;
    }
    return table;
}

// The order of the members matters: Teams refers to Combatants, Store to Balances, and
// Transactions is built from Store and Balances, so what is referred to comes first. Pass the
// world by reference, because the stores in a copy would still refer to the original's members.
struct HeroWorld {
    Commons::Guid PlayerId = Commons::Guid::Parse("00000000-0000-0000-0000-0000000000a1");
    Commons::Guid OtherPlayerId = Commons::Guid::Parse("00000000-0000-0000-0000-0000000000b2");
    std::vector<Commons::Guid> Abilities;

    MemoryConfig Config;
    MemoryBlueprints<Character, Commons::Guid> Characters;
    MemoryCombatants Combatants;
    MemoryTeams Teams{Combatants};
    MemoryPlayerResources Balances;
    MemoryTransactionStore Store{Balances};
    TransactionHandler Transactions{Store, Balances};

    HeroWorld() {
        for (int index = 1; index <= 5; ++index) {
            // A one-digit index keeps the last group at twelve digits, from aa01 to aa05; a tenth
            // ability would need another prefix.
            Abilities.push_back(Commons::Guid::Parse("00000000-0000-0000-0000-00000000aa0" + std::to_string(index)));
        }
        StatsCalculationConfig stats;
        stats.HealthStarContributionFactor = Flat(1, 7, Fixed(10));
        stats.AttackStarContributionFactor = Flat(1, 7, Fixed(5));
        stats.SpiritStarContributionFactor = Flat(1, 7, Fixed(2));
        Config.Put(stats);
        ShieldCalculationConfig shield;
        // Apart from key 1, which gives nothing, a row is ten times its key, so a lookup that is
        // one key off shows in the result.
        shield.ShieldAmount = Table({{1, Fixed(0)},
                                     {2, Fixed(20)},
                                     {3, Fixed(30)},
                                     {4, Fixed(40)},
                                     {5, Fixed(50)},
                                     {6, Fixed(60)},
                                     {7, Fixed(70)},
                                     {8, Fixed(80)}});
        Config.Put(shield);
        PowerCalculationConfig power;
        power.HealthNormalisedFactor = Fixed(1);
        power.AttackNormalisedFactor = Fixed(2);
        power.SpiritNormalisedFactor = Half();
        power.PowerNormalisedFactor = Half();
        // Ability levels are the one table here that adds points. Passive abilities and ascension
        // tiers add 0, so tests can work out power without them; the passive table starts at 0 for
        // heroes that have none.
        power.AbilityLevelContributionPoints = Flat(1, 7, Fixed(5));
        power.PassiveAbilityCountContributionPoints = Flat(0, 3, Fixed(0));
        power.AscensionTierContributionPoints = Flat(1, 8, Fixed(0));
        Config.Put(power);
        UnlockingConfig unlocking;
        // The middle numbers meet the star table below: Rare has 1 here and rows from 2 there,
        // Epic 2 and rows from 3. Legendary has no star rows.
        unlocking.Thresholds = {{HeroRarity::Rare, 1, 10}, {HeroRarity::Epic, 2, 30}, {HeroRarity::Legendary, 3, 50}};
        Config.Put(unlocking);
        LevelingConfig leveling;
        // Level 1 has no row, as heroes start there. Level 3 gives {3, 3, 300}; beyond 10 the
        // table ends.
        for (std::int32_t level = 2; level <= 10; ++level) {
            leveling.LevelingRequirements.push_back({level, level, level * 100});
        }
        Config.Put(leveling);
        StarRatingConfig starRating;
        starRating.StarRatingRequirements = {{HeroRarity::Rare, {{2, 20}, {3, 30}, {4, 40}}},
                                             {HeroRarity::Epic, {{3, 60}, {4, 80}}}};
        Config.Put(starRating);
        AbilityUpgradeConfig upgrades;
        // Level 3 asks for 3 * 50 = 150 and three shards. The rows stop at 7, like the ability
        // level points above.
        for (std::int32_t level = 2; level <= 7; ++level) {
            upgrades.Requirements.push_back({level, level * 50, {{"AbilityShard", level}}});
        }
        Config.Put(upgrades);
        AscensionConfig ascension;
        // The parts grow at different rates, so an amount tells which part it came from: tier 3
        // takes 3 essences, 6 sigils, 9 badges and 1 catalyst. Heroes from MakeCharacter are red
        // human tanks and so need RedEssence, HumanSigil and TankBadge.
        for (std::int32_t tier = 2; tier <= 8; ++tier) {
            AscensionRequirements row;
            row.Tier = tier;
            row.Color = {tier, {{CharacterColor::Red, "RedEssence"}, {CharacterColor::Blue, "BlueEssence"}}};
            row.Racial = {tier * 2, {{CharacterRace::Human, "HumanSigil"}, {CharacterRace::Vale, "ValeSigil"}}};
            row.Role = {tier * 3, {{HeroRole::Tank, "TankBadge"}, {HeroRole::Damage, "DamageBadge"}}};
            row.Catalyst = {1, "Catalyst"};
            ascension.AscensionRequirements.push_back(row);
        }
        Config.Put(ascension);

        // The knight gets all five abilities, the mage the first two, so the two share some
        // ability ids.
        Characters.Add(MakeCharacter(KnightId(), HeroRarity::Rare, 5));
        Characters.Add(MakeCharacter(MageId(), HeroRarity::Epic, 2));
    }

    static Commons::Guid KnightId() { return Commons::Guid::Parse("00000000-0000-0000-0000-0000000c0001"); }
    static Commons::Guid MageId() { return Commons::Guid::Parse("00000000-0000-0000-0000-0000000c0002"); }

    Character MakeCharacter(const Commons::Guid& id, HeroRarity rarity, std::size_t activeAbilities) const {
        Character character;
        character.Id = id;
        character.Name = "Hero";
        character.BaseStats.Health = Fixed(100);
        character.BaseStats.Attack = Fixed(20);
        character.BaseStats.Spirit = Fixed(10);
        character.BaseStats.Shield = Fixed(5);
        character.BaseStats.Critical = Fixed(3);
        character.BaseStats.Speed = Fixed(7);
        character.BaseColor = CharacterColor::Red;
        character.Race = CharacterRace::Human;
        // Takes the first activeAbilities ids. The number must not exceed Abilities.size(), and
        // Abilities has to be filled before the first call, as the constructor does.
        character.ActiveAbilityIds.assign(Abilities.begin(), Abilities.begin() + static_cast<long>(activeAbilities));
        character.HeroAttributes = Tidereach::HeroAttributes{rarity, HeroRole::Tank, TokensOf(id)};
        return character;
    }

    ProgressionServices Services() { return ProgressionServices{Config, Characters, Combatants, Transactions}; }

    /// A stored hero of the player, computed as a new one would be, then moved to the given level, stars and tier.
    PlayerCombatant& AddHero(const Commons::Guid& characterId, std::int32_t level = 1, std::int32_t stars = 1,
                             std::int32_t tier = 1, const Commons::Guid* owner = nullptr) {
        PlayerCombatantFactory factory(Config);
        // characterId must be among Characters, since Get returns null for an unknown id and the
        // result is dereferenced here. Without an owner the hero belongs to PlayerId.
        PlayerCombatant hero = factory.Create(owner != nullptr ? *owner : PlayerId, *Characters.Get(characterId));
        // Set after the factory has done its work, and nothing is recomputed here: the hero keeps
        // the values of a new one even at level 5.
        hero.Level = level;
        hero.Stars = stars;
        hero.AscensionTier = tier;
        Combatants.Create(hero);
        // Refers to the stored hero itself, so a test can change it in place. The reference may
        // dangle once another hero is added, because the vector can move its items.
        return Combatants.Items.back();
    }
};

}  // namespace Zentor::Tidereach::Testing

namespace Zentor::Tidereach::Testing {

/// Everything a hero rule may change, as text, to show that a refusal changed nothing.
inline std::string Snapshot(const HeroWorld& world) {
    // Take it before and after the refused call and compare the two strings. Teams are not
    // included.
    return Commons::Json::Serialize(world.Combatants.Items) + Commons::Json::Serialize(world.Balances.Items) +
           Commons::Json::Serialize(world.Store.Log);
}

}  // namespace Zentor::Tidereach::Testing
