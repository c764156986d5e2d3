/*
 * Prices a hero's step to the next ascension tier as four withdrawals. The shared procedure in the
 * base class raises the tier first and then asks for the charges, so the row looked up is that of
 * the tier just reached. Colour comes from the hero, while race and role come from the character.
 */
#include "domain/progression/AscensionHandler.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {

namespace AscensionHandlerFile {

// Returns a reference into the row's map, so the row must outlive its use. The text in what only
// names the kind of key in the error.
template <typename TKey>
const std::string& ResourceFor(const std::map<TKey, std::string>& resourceIds, TKey key, const char* what) {
    auto found = resourceIds.find(key);
    if (found == resourceIds.end()) {
        throw Commons::KeyNotFoundException(std::string("The ascension row has no ") + what + " resource for " +
                                            std::to_string(static_cast<int>(key)) + ".");
    }
    return found->second;
}

}  // namespace AscensionHandlerFile

const Commons::Guid& AscensionHandler::TransactionTypeId() {
    static const Commons::Guid id = Commons::Guid::Parse("6963377f-634b-4c15-bf8d-73d113176e92");
    return id;
}

// The reference points into this handler's own copy of the configuration. A tier beyond the table
// has no row, so the exception thrown here is what ends ascension.
const AscensionRequirements& AscensionHandler::GetRequirements(std::int32_t nextTier) const {
    return SingleRow(
        _config.AscensionRequirements, [nextTier](const AscensionRequirements& row) { return row.Tier == nextTier; },
        "ascension tier " + std::to_string(nextTier));
}

std::vector<Transaction> AscensionHandler::CreateTransactions(const Character& character,
                                                              const PlayerCombatant& hero) const {
    using AscensionHandlerFile::ResourceFor;
    if (!character.HeroAttributes) {
        throw Commons::ArgumentNullException("HeroAttributes");
    }
    // Going from tier 2 to 3 reads row 3, and the messages start with "Ascension Tier 3".
    const AscensionRequirements& row = GetRequirements(hero.AscensionTier);
    const std::string message = "Ascension Tier " + std::to_string(hero.AscensionTier);
    const Commons::Guid& type = TransactionTypeId();
    return {
        MakeProgressionWithdrawal(hero, type, ResourceFor(row.Color.ResourceIds, hero.Color, "colour"),
                                  row.Color.Amount, message + " Color"),
        MakeProgressionWithdrawal(hero, type, ResourceFor(row.Racial.ResourceIds, character.Race, "race"),
                                  row.Racial.Amount, message + " Racial"),
        MakeProgressionWithdrawal(hero, type, ResourceFor(row.Role.ResourceIds, character.HeroAttributes->Role, "role"),
                                  row.Role.Amount, message + " Role"),
        MakeProgressionWithdrawal(hero, type, row.Catalyst.ResourceId, row.Catalyst.Amount, message + " Catalyst"),
    };
}

}  // namespace Zentor::Tidereach
