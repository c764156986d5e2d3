// Makes a new hero of a player from a character blueprint.
#pragma once

#include "domain/characters/Character.h"
#include "domain/combatants/Combatant.h"
#include "domain/combatants/StatsCalculator.h"
#include "foundation/data/configuration/ConfigHandler.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {

struct UnlockingThreshold {
    HeroRarity Rarity = HeroRarity::Rare;
    /// The star rating a new hero of that rarity starts with.
    std::int32_t InitialStarRating = 0;
    /// The hero tokens that unlocking costs.
    std::int32_t TokensToUnlock = 0;
};
BOOST_DESCRIBE_STRUCT(UnlockingThreshold, (), (Rarity, InitialStarRating, TokensToUnlock))

struct UnlockingConfig {
    static constexpr std::string_view ConfigKey = "UnlockingConfig";

    std::vector<UnlockingThreshold> Thresholds;

    /// The first threshold of the rarity; InvalidOperationException when there is none.
    const UnlockingThreshold& ThresholdFor(HeroRarity rarity) const;
};
BOOST_DESCRIBE_STRUCT(UnlockingConfig, (), (Thresholds))

class PlayerCombatantFactory {
public:
    explicit PlayerCombatantFactory(const Commons::ReadOnlyConfigHandler& configHandler,
                                    AbilityLevelStep abilityLevels = AbilityLevelStep::Entitled)
        : _configHandler(configHandler), _calculator(configHandler, abilityLevels) {}

    /// A level-1, tier-1 hero with the rarity's initial stars and computed stats, power and (unless the factory was
    /// made without them) first ability levels.
    /// Not yet stored: id and times are set by the repository.
    PlayerCombatant Create(const Commons::Guid& playerId, const Character& character) const;
    std::vector<PlayerCombatant> CreateRange(const Commons::Guid& playerId,
                                             const std::vector<std::shared_ptr<const Character>>& characters) const;
    std::int32_t GetInitialStarRating(const Character& character) const;
    /// Read anew on every use.
    UnlockingConfig Config() const { return _configHandler.Get<UnlockingConfig>(); }

private:
    const Commons::ReadOnlyConfigHandler& _configHandler;
    StatsCalculator _calculator;
};

}  // namespace Zentor::Tidereach
