// Ascension raises a hero's tier for colour, race, role and catalyst resources.
#pragma once

#include "domain/progression/ProgressionHandler.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {

struct AscensionColorRequirements {
    std::int32_t Amount = 0;
    std::map<CharacterColor, std::string> ResourceIds;
};
BOOST_DESCRIBE_STRUCT(AscensionColorRequirements, (), (Amount, ResourceIds))

struct AscensionRacialRequirements {
    std::int32_t Amount = 0;
    std::map<CharacterRace, std::string> ResourceIds;
};
BOOST_DESCRIBE_STRUCT(AscensionRacialRequirements, (), (Amount, ResourceIds))

struct AscensionRoleRequirements {
    std::int32_t Amount = 0;
    std::map<HeroRole, std::string> ResourceIds;
};
BOOST_DESCRIBE_STRUCT(AscensionRoleRequirements, (), (Amount, ResourceIds))

struct AscensionCatalystRequirements {
    std::int32_t Amount = 0;
    std::string ResourceId;
};
BOOST_DESCRIBE_STRUCT(AscensionCatalystRequirements, (), (Amount, ResourceId))

/// The cost of reaching `Tier`.
struct AscensionRequirements {
    std::int32_t Tier = 0;
    AscensionColorRequirements Color;
    AscensionRacialRequirements Racial;
    AscensionRoleRequirements Role;
    AscensionCatalystRequirements Catalyst;
};
BOOST_DESCRIBE_STRUCT(AscensionRequirements, (), (Tier, Color, Racial, Role, Catalyst))

struct AscensionConfig {
    static constexpr std::string_view ConfigKey = "AscensionConfig";

    std::vector<AscensionRequirements> AscensionRequirements;
};
BOOST_DESCRIBE_STRUCT(AscensionConfig, (), (AscensionRequirements))

class AscensionHandler final : public ProgressionHandlerBase {
public:
    static const Commons::Guid& TransactionTypeId();

    explicit AscensionHandler(const ProgressionServices& services)
        : ProgressionHandlerBase(services), _config(services.ConfigHandler.Get<AscensionConfig>()) {}

    /// The single row of that tier; InvalidOperationException for none or several.
    const AscensionRequirements& GetRequirements(std::int32_t nextTier) const;

protected:
    void ModifyCombatant(PlayerCombatant& hero) const override { ++hero.AscensionTier; }
    /// Colour (the hero's current one), race, role and catalyst, in that order; KeyNotFoundException for a colour,
    /// race or role the row has no resource for.
    std::vector<Transaction> CreateTransactions(const Character& character, const PlayerCombatant& hero) const override;

private:
    AscensionConfig _config;
};

}  // namespace Zentor::Tidereach
