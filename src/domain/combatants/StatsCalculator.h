// A hero's stats and power, computed from its blueprint and its level, stars, tier and ability levels.
#pragma once

#include "domain/characters/Character.h"
#include "domain/combatants/Combatant.h"
#include "foundation/data/configuration/ConfigHandler.h"
#include "foundation/identity/Guid.h"
#include "foundation/math/FixedPoint.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {

using StarFactorMap = std::map<std::int32_t, Commons::FixedPoint>;

/// Growth per level by star count. A record made by its constructor has no maps: every lookup in it fails.
struct StatsCalculationConfig {
    static constexpr std::string_view ConfigKey = "StatsConfig";

    std::optional<StarFactorMap> HealthStarContributionFactor;
    std::optional<StarFactorMap> AttackStarContributionFactor;
    std::optional<StarFactorMap> SpiritStarContributionFactor;
};
BOOST_DESCRIBE_STRUCT(StatsCalculationConfig, (),
                      (HealthStarContributionFactor, AttackStarContributionFactor, SpiritStarContributionFactor))

struct PowerCalculationConfig {
    static constexpr std::string_view ConfigKey = "PowerConfig";

    Commons::FixedPoint AttackNormalisedFactor;
    Commons::FixedPoint SpiritNormalisedFactor;
    Commons::FixedPoint HealthNormalisedFactor;
    Commons::FixedPoint PowerNormalisedFactor;
    /// By ability level.
    std::optional<StarFactorMap> AbilityLevelContributionPoints;
    /// By number of passive abilities.
    std::optional<StarFactorMap> PassiveAbilityCountContributionPoints;
    /// By ascension tier.
    std::optional<StarFactorMap> AscensionTierContributionPoints;
};
BOOST_DESCRIBE_STRUCT(PowerCalculationConfig, (),
                      (AttackNormalisedFactor, SpiritNormalisedFactor, HealthNormalisedFactor, PowerNormalisedFactor,
                       AbilityLevelContributionPoints, PassiveAbilityCountContributionPoints,
                       AscensionTierContributionPoints))

/// The shield bonus by ascension tier; one global record, never per character.
struct ShieldCalculationConfig {
    static constexpr std::string_view ConfigKey = "ShieldCalculationConfig";

    std::optional<StarFactorMap> ShieldAmount;
};
BOOST_DESCRIBE_STRUCT(ShieldCalculationConfig, (), (ShieldAmount))

/// The entry of key in a balancing table; KeyNotFoundException when the table or the row is missing.
Commons::FixedPoint LookUpBalancing(const std::optional<StarFactorMap>& table, std::int32_t key, const char* tableName);

/// A configuration record that a character may override under "{key}-Character:{character id}".
template <typename T>
class CharacterSpecificConfigHandler {
public:
    explicit CharacterSpecificConfigHandler(const Commons::ReadOnlyConfigHandler& baseHandler,
                                            Commons::ConfigHandler* writableBaseHandler = nullptr)
        : _writableBaseHandler(writableBaseHandler), _baseHandler(baseHandler), _defaultConfig(baseHandler.Get<T>()) {}

    const T& DefaultConfig() const { return _defaultConfig; }
    const Commons::ReadOnlyConfigHandler& BaseHandler() const { return _baseHandler; }

    T Get(const PlayerCombatant& combatant) const { return Get(combatant.CharacterId); }
    T Get(const Commons::Guid& characterId) const { return Get(characterId, _defaultConfig); }
    T Get(const Commons::Guid& characterId, const T& defaultConfig) const {
        return _baseHandler.Get<T>(KeyOf(characterId), defaultConfig);
    }
    /// ApplicationException "Handler is read only" without a writable handler.
    void Set(const Commons::Guid& characterId, const T& config) {
        const std::string key = KeyOf(characterId);
        if (_writableBaseHandler == nullptr) {
            throw Commons::ApplicationException("Handler is read only");
        }
        _writableBaseHandler->Set<T>(key, config);
    }
    /// The character's own record, absent when it has none.
    std::optional<T> GetOwn(const Commons::Guid& characterId) const { return _baseHandler.Get<T>(KeyOf(characterId)); }

private:
    std::string KeyOf(const Commons::Guid& characterId) const {
        if (characterId.IsEmpty()) {
            throw Commons::ArgumentException("characterId cannot be empty.", "characterId");
        }
        return std::string(T::ConfigKey) + "-Character:" + characterId.ToString();
    }

    Commons::ConfigHandler* _writableBaseHandler;
    const Commons::ReadOnlyConfigHandler& _baseHandler;
    T _defaultConfig;
};

class StatsCalculationConfigHandler : public CharacterSpecificConfigHandler<StatsCalculationConfig> {
public:
    using CharacterSpecificConfigHandler::CharacterSpecificConfigHandler;

    Commons::FixedPoint GetHealthFactor(const PlayerCombatant& combatant) const;
    Commons::FixedPoint GetAttackFactor(const PlayerCombatant& combatant) const;
    Commons::FixedPoint GetSpiritFactor(const PlayerCombatant& combatant) const;
    /// Read from the global "ShieldCalculationConfig" on every call.
    Commons::FixedPoint GetShield(const PlayerCombatant& combatant) const;
};

/// Stats from the blueprint's base stats, the level and the star and tier tables.
class StatsDecorator {
public:
    explicit StatsDecorator(const Commons::ReadOnlyConfigHandler& configHandler) : _handler(configHandler) {}

    PlayerCombatant& Calculate(PlayerCombatant& combatant, const Character& character) const;

private:
    StatsCalculationConfigHandler _handler;
};

/// Power from stats, ability levels, passive count and tier; the power table is read once, at creation.
class PowerDecorator {
public:
    explicit PowerDecorator(const Commons::ReadOnlyConfigHandler& configHandler)
        : _config(configHandler.Get<PowerCalculationConfig>()) {}

    PlayerCombatant& Calculate(PlayerCombatant& combatant, const Character& character) const;

private:
    PowerCalculationConfig _config;
};

/// The first ability levels a hero is entitled to: two at once, a third from tier 2 and a fourth from tier 3.
class AbilityLevelDecorator {
public:
    PlayerCombatant& Calculate(PlayerCombatant& combatant, const Character& character) const;
};

/// Whether a calculation also gives a hero the first ability levels it is entitled to. A hero with no levels at all
/// wields every active ability of its character (a stand-in the tutorial lends the player).
enum class AbilityLevelStep : std::uint8_t { Entitled, None };

/// Runs the three steps in order on the same hero. Power is computed before the ability levels, so a new hero's first
/// levels count only from its next calculation; design data and replays rely on that.
class StatsCalculator {
public:
    explicit StatsCalculator(const Commons::ReadOnlyConfigHandler& configHandler,
                             AbilityLevelStep abilityLevels = AbilityLevelStep::Entitled)
        : _stats(configHandler), _power(configHandler), _abilityLevelStep(abilityLevels) {}

    PlayerCombatant& Calculate(PlayerCombatant& combatant, const Character& character) const;

private:
    StatsDecorator _stats;
    PowerDecorator _power;
    AbilityLevelDecorator _abilityLevels;
    AbilityLevelStep _abilityLevelStep;
};

}  // namespace Zentor::Tidereach
