// An ability upgrade raises one ability level for soft currency and further resources. At the top level the fourth
// active ability gives way to the fifth.
#pragma once

#include "domain/progression/ProgressionHandler.h"
#include "domain/resources/Resource.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {

/// The cost of reaching ability level `Level`.
struct AbilityUpgradeRequirements {
    std::int32_t Level = 0;
    std::int32_t SoftCurrency = 0;
    std::vector<ResourceQuantity> Resources;
};
BOOST_DESCRIBE_STRUCT(AbilityUpgradeRequirements, (), (Level, SoftCurrency, Resources))

struct AbilityUpgradeConfig {
    static constexpr std::string_view ConfigKey = "AbilityUpgradeConfig";

    std::vector<AbilityUpgradeRequirements> Requirements;
};
BOOST_DESCRIBE_STRUCT(AbilityUpgradeConfig, (), (Requirements))

/// Raises the level in the hero record; nothing is stored or charged here.
class AbilityUpgradeCommand {
public:
    explicit AbilityUpgradeCommand(const IReadOnlyCharacterRepository& characters) : _characters(characters) {}

    /// The id of the ability whose level was raised: abilityId, or the fifth active ability when the fourth goes
    /// from 6 to 7. The highest level is 7, and a level never passes the hero's ascension tier.
    Commons::Guid Upgrade(PlayerCombatant& combatant, const Commons::Guid& abilityId) const;

private:
    const IReadOnlyCharacterRepository& _characters;
};

class AbilityUpgradeTransactionFactory {
public:
    static const Commons::Guid& TransactionTypeId();

    explicit AbilityUpgradeTransactionFactory(const Commons::ReadOnlyConfigHandler& configHandler)
        : _config(configHandler.Get<AbilityUpgradeConfig>()),
          _resourceConfig(configHandler.Get<PlayerResourceConfig>()) {}

    /// Soft currency first, then the row's other resources, for the level now stored for abilityId.
    std::vector<Transaction> CreateTransactions(const PlayerCombatant& combatant, const Commons::Guid& abilityId) const;

private:
    AbilityUpgradeConfig _config;
    PlayerResourceConfig _resourceConfig;
};

class AbilityUpgradeHandler {
public:
    explicit AbilityUpgradeHandler(const ProgressionServices& services)
        : _combatants(services.Combatants),
          _transactions(services.Transactions),
          _transactionFactory(services.ConfigHandler),
          _command(services.Characters) {}

    /// Does not recompute stats or power: the ability points count from the hero's next level, star or tier step.
    ProgressionResult Upgrade(const Commons::Guid& combatantId, const Commons::Guid& abilityId,
                              const Commons::Guid& playerId);

private:
    IPlayerCombatantRepository& _combatants;
    TransactionHandler& _transactions;
    AbilityUpgradeTransactionFactory _transactionFactory;
    AbilityUpgradeCommand _command;
};

}  // namespace Zentor::Tidereach
