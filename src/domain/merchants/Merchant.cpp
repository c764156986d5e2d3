/*
 * Picks the loot table that fits a player's level, and makes sure exchange criteria can't exist
 * without both a source and a target.
 */
#include "domain/merchants/Merchant.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {

std::string Merchant::GetLootTable(std::int32_t playerLevel) const {
    // Integer division puts ten levels in a tier: levels 0 to 9 give tier 1, level 10 gives 2 and
    // level 27 gives 3.
    const std::int32_t tier = playerLevel / 10 + 1;
    const MerchantLootTable* match = nullptr;
    for (const auto& table : LootTables) {
        if (table.Tier != tier) {
            continue;
        }
        // The scan goes on after a hit, so a duplicate tier is an error and not a silent first
        // match.
        if (match != nullptr) {
            throw Commons::InvalidOperationException("Merchant " + Id + " has several loot tables for tier " +
                                                     std::to_string(tier) + ".");
        }
        match = &table;
    }
    if (match == nullptr) {
        throw Commons::InvalidOperationException("Merchant " + Id + " has no loot table for tier " +
                                                 std::to_string(tier) + ".");
    }
    return match->LootTableId;
}

ExchangeCriteria::ExchangeCriteria(Commons::Guid playerId, std::optional<ResourceQuantity> source,
                                   std::optional<ResourceQuantity> target)
    : PlayerId(playerId) {
    // Dereferencing an empty optional is undefined, so both checks come before the moves.
    if (!source) {
        throw Commons::ArgumentNullException("source");
    }
    if (!target) {
        throw Commons::ArgumentNullException("target");
    }
    Source = std::move(*source);
    Target = std::move(*target);
}

}  // namespace Zentor::Tidereach
