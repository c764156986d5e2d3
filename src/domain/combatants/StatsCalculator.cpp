/*
 * Derives a hero's stats, power and first ability levels from the blueprint and the balancing
 * config. Each step writes into the combatant it is given and returns that same reference. Their
 * order matters, since power is computed from the stats just stored and the ability levels already
 * present. A missing table or row throws instead of counting as zero.
 */
#include "domain/combatants/StatsCalculator.h"

#include "foundation/errors/Exceptions.h"

#include <algorithm>

namespace Zentor::Tidereach {

using Commons::FixedPoint;

FixedPoint LookUpBalancing(const std::optional<StarFactorMap>& table, std::int32_t key, const char* tableName) {
    if (!table) {
        throw Commons::KeyNotFoundException(std::string("The balancing table ") + tableName + " is missing.");
    }
    // Needs an exact match and never falls back to a nearby row, so the config must have a row for
    // every star count, tier, ability level and passive count that occurs.
    auto found = table->find(key);
    if (found == table->end()) {
        throw Commons::KeyNotFoundException(std::string("The balancing table ") + tableName + " has no row " +
                                            std::to_string(key) + ".");
    }
    return found->second;
}

FixedPoint StatsCalculationConfigHandler::GetHealthFactor(const PlayerCombatant& combatant) const {
    return LookUpBalancing(Get(combatant.CharacterId).HealthStarContributionFactor, combatant.Stars,
                           "HealthStarContributionFactor");
}

FixedPoint StatsCalculationConfigHandler::GetAttackFactor(const PlayerCombatant& combatant) const {
    return LookUpBalancing(Get(combatant.CharacterId).AttackStarContributionFactor, combatant.Stars,
                           "AttackStarContributionFactor");
}

FixedPoint StatsCalculationConfigHandler::GetSpiritFactor(const PlayerCombatant& combatant) const {
    return LookUpBalancing(Get(combatant.CharacterId).SpiritStarContributionFactor, combatant.Stars,
                           "SpiritStarContributionFactor");
}

FixedPoint StatsCalculationConfigHandler::GetShield(const PlayerCombatant& combatant) const {
    // Unlike the star factors, this table is not chosen by character, and its key is the ascension
    // tier.
    return LookUpBalancing(BaseHandler().Get<ShieldCalculationConfig>().ShieldAmount, combatant.AscensionTier,
                           "ShieldAmount");
}

PlayerCombatant& StatsDecorator::Calculate(PlayerCombatant& combatant, const Character& character) const {
    // Starts from the blueprint and not from the hero's present stats, so repeated calculations do
    // not pile up.
    const Stats& base = character.BaseStats;
    const FixedPoint level = FixedPoint(combatant.Level);
    Stats stats;
    // Level 1 already adds one full factor: base 100, level 3 and factor 10 give 130.
    stats.Health = base.Health + level * _handler.GetHealthFactor(combatant);
    stats.Attack = base.Attack + level * _handler.GetAttackFactor(combatant);
    stats.Spirit = base.Spirit + level * _handler.GetSpiritFactor(combatant);
    stats.Shield = base.Shield + _handler.GetShield(combatant);
    stats.Critical = base.Critical;
    stats.Speed = base.Speed;
    // Assigned after all lookups, so one that throws leaves the old stats in place.
    combatant.Stats = stats;
    return combatant;
}

PlayerCombatant& PowerDecorator::Calculate(PlayerCombatant& combatant, const Character& character) const {
    // Tested for presence only; none of the attributes enters the power.
    if (!character.HeroAttributes) {
        throw Commons::ArgumentNullException("HeroAttributes");
    }
    // These must already be up to date, so StatsDecorator has to run first.
    const Stats& stats = combatant.Stats;
    FixedPoint power = stats.Health * _config.HealthNormalisedFactor;
    power = power + stats.Attack * _config.AttackNormalisedFactor;
    power = power + stats.Spirit * _config.SpiritNormalisedFactor;
    FixedPoint abilityPoints = FixedPoint::Zero;
    if (combatant.AbilityLevels) {
        for (const auto& [abilityId, level] : *combatant.AbilityLevels) {
            // Each ability adds the points of its own level: levels 1 and 3 add row 1 and row 3.
            abilityPoints = abilityPoints + LookUpBalancing(_config.AbilityLevelContributionPoints, level,
                                                            "AbilityLevelContributionPoints");
        }
    }
    power = power + abilityPoints;
    // A character without passive abilities looks up row 0, which must exist too.
    power = power + LookUpBalancing(_config.PassiveAbilityCountContributionPoints,
                                    static_cast<std::int32_t>(character.PassiveAbilityIds.size()),
                                    "PassiveAbilityCountContributionPoints");
    power = power + LookUpBalancing(_config.AscensionTierContributionPoints, combatant.AscensionTier,
                                    "AscensionTierContributionPoints");
    // The last factor scales the whole sum, contribution points included.
    combatant.Power = power * _config.PowerNormalisedFactor;
    return combatant;
}

PlayerCombatant& AbilityLevelDecorator::Calculate(PlayerCombatant& combatant, const Character& character) const {
    // Four is the most this step grants, so a full map is left as it is.
    if (combatant.AbilityLevels && combatant.AbilityLevels->size() >= 4) {
        return combatant;
    }
    auto levels = combatant.AbilityLevels.value_or(std::map<Commons::Guid, std::int32_t>{});
    const std::int32_t tier = combatant.AscensionTier;
    // Tier 1 and below gives two abilities, tier 2 three, and tier 3 and above four.
    const std::size_t entitled = tier >= 3 ? 4 : tier >= 2 ? 3 : 2;
    // Positions the blueprint does not have add nothing: an ability with the empty id would earn power and could be
    // upgraded for a price.
    const std::size_t positions = std::min(entitled, character.ActiveAbilityIds.size());
    for (std::size_t position = 0; position < positions; ++position) {
        // Adds only what is missing: an ability already at level 5 stays there when a higher tier
        // brings in another at level 1.
        levels.try_emplace(character.ActiveAbilityIds[position], 1);
    }
    combatant.AbilityLevels = std::move(levels);
    return combatant;
}

PlayerCombatant& StatsCalculator::Calculate(PlayerCombatant& combatant, const Character& character) const {
    _stats.Calculate(combatant, character);
    // Counts the ability levels held before this call, as the step that adds new ones runs
    // afterwards. If this step throws, the new stats remain in the combatant.
    _power.Calculate(combatant, character);
    if (_abilityLevelStep == AbilityLevelStep::Entitled) {
        _abilityLevels.Calculate(combatant, character);
    }
    return combatant;
}

}  // namespace Zentor::Tidereach
