// Raising a hero one step at a time: the shared procedure, leveling and star rating.
//
// Each step checks that the player owns the hero, changes it, recomputes its stats and power, charges what the
// configuration demands for the new value, and stores the hero and the charges together or not at all.
#pragma once

#include "domain/characters/CharacterRepositories.h"
#include "domain/combatants/CombatantRepositories.h"
#include "domain/combatants/ProgressionResult.h"
#include "domain/combatants/StatsCalculator.h"
#include "domain/resources/PlayerResource.h"
#include "domain/resources/TransactionHandler.h"
#include "foundation/data/configuration/ConfigHandler.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {

/// The repositories and balancing every progression rule is made with.
struct ProgressionServices {
    const Commons::ReadOnlyConfigHandler& ConfigHandler;
    const IReadOnlyCharacterRepository& Characters;
    IPlayerCombatantRepository& Combatants;
    TransactionHandler& Transactions;
};

/// A withdrawal of a progression rule: the hero's owner pays, the hero's id names what it was for.
Transaction MakeProgressionWithdrawal(const PlayerCombatant& hero, const Commons::Guid& transactionTypeId,
                                      std::string resourceId, std::int64_t amount, std::string message);

class ProgressionHandlerBase {
public:
    explicit ProgressionHandlerBase(const ProgressionServices& services)
        : _characters(services.Characters),
          _combatants(services.Combatants),
          _transactions(services.Transactions),
          _calculator(services.ConfigHandler) {}
    virtual ~ProgressionHandlerBase() = default;

    /// One step for the hero. Any failure leaves the hero and the balances as they were.
    ProgressionResult Progress(const Commons::Guid& combatantId, const Commons::Guid& playerId);

protected:
    virtual void ModifyCombatant(PlayerCombatant& hero) const = 0;
    /// The charges of the step, the hero already at its new value.
    virtual std::vector<Transaction> CreateTransactions(const Character& character,
                                                        const PlayerCombatant& hero) const = 0;

private:
    const IReadOnlyCharacterRepository& _characters;
    IPlayerCombatantRepository& _combatants;
    TransactionHandler& _transactions;
    StatsCalculator _calculator;
};

struct LevelRequirements {
    std::int32_t Level = 0;
    std::int32_t Potions = 0;
    std::int32_t SoftCurrency = 0;
};
BOOST_DESCRIBE_STRUCT(LevelRequirements, (), (Level, Potions, SoftCurrency))

struct LevelingConfig {
    static constexpr std::string_view ConfigKey = "LevelingConfig";

    std::vector<LevelRequirements> LevelingRequirements;
};
BOOST_DESCRIBE_STRUCT(LevelingConfig, (), (LevelingRequirements))

class LevelingHandler final : public ProgressionHandlerBase {
public:
    static const Commons::Guid& TransactionTypeId();

    explicit LevelingHandler(const ProgressionServices& services);

    /// The single row of that level; InvalidOperationException for none or several.
    const LevelRequirements& GetRequirements(std::int32_t nextLevel) const;

protected:
    void ModifyCombatant(PlayerCombatant& hero) const override { ++hero.Level; }
    std::vector<Transaction> CreateTransactions(const Character& character, const PlayerCombatant& hero) const override;

private:
    LevelingConfig _config;
    PlayerResourceConfig _resourceConfig;
};

struct StarRatingRequirement {
    std::int32_t Stars = 0;
    /// Hero tokens that reaching `Stars` costs.
    std::int32_t TokensToUnlock = 0;
};
BOOST_DESCRIBE_STRUCT(StarRatingRequirement, (), (Stars, TokensToUnlock))

struct StarRatingRequirements {
    HeroRarity Rarity = HeroRarity::Rare;
    std::vector<StarRatingRequirement> Requirements;
};
BOOST_DESCRIBE_STRUCT(StarRatingRequirements, (), (Rarity, Requirements))

struct StarRatingConfig {
    static constexpr std::string_view ConfigKey = "StarRatingConfig";

    std::vector<StarRatingRequirements> StarRatingRequirements;
};
BOOST_DESCRIBE_STRUCT(StarRatingConfig, (), (StarRatingRequirements))

/// The star cost table, which a character may override with a table of its own.
class StarRatingConfigHandler : public CharacterSpecificConfigHandler<StarRatingConfig> {
public:
    using CharacterSpecificConfigHandler::CharacterSpecificConfigHandler;

    /// A character's own table (its first row, whatever its rarity), else the default table's row of the rarity.
    std::vector<StarRatingRequirement> GetRequirements(HeroRarity rarity, const Commons::Guid& characterId) const;
    /// The single row for the hero's current star count.
    StarRatingRequirement GetRequirement(HeroRarity rarity, const PlayerCombatant& combatant) const;
    void SetRequirements(const Commons::Guid& characterId, std::vector<StarRatingRequirement> requirements);
};

class StarRatingHandler final : public ProgressionHandlerBase {
public:
    static const Commons::Guid& TransactionTypeId();

    explicit StarRatingHandler(const ProgressionServices& services)
        : ProgressionHandlerBase(services), _starRatingConfig(services.ConfigHandler) {}

protected:
    void ModifyCombatant(PlayerCombatant& hero) const override { ++hero.Stars; }
    std::vector<Transaction> CreateTransactions(const Character& character, const PlayerCombatant& hero) const override;

private:
    StarRatingConfigHandler _starRatingConfig;
};

/// The single element of rows that matches; InvalidOperationException naming what for none or several.
template <typename TRow, typename TPredicate>
const TRow& SingleRow(const std::vector<TRow>& rows, TPredicate matches, const std::string& what) {
    const TRow* found = nullptr;
    for (const auto& row : rows) {
        if (!matches(row)) {
            continue;
        }
        if (found != nullptr) {
            throw Commons::InvalidOperationException("More than one row for " + what + ".");
        }
        found = &row;
    }
    if (found == nullptr) {
        throw Commons::InvalidOperationException("No row for " + what + ".");
    }
    return *found;
}

}  // namespace Zentor::Tidereach
