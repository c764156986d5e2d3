/*
 * Picks the moment a balance's recharge counts from and builds the starting balances.
 */
#include "domain/resources/PlayerResource.h"

namespace Zentor::Tidereach {

// BalanceUpdater clears LastRecharge at the cap, so a balance spent afterwards counts from its
// last modification if it has one.
Commons::DateTime PlayerResource::LastRecharged() const {
    if (LastRecharge) {
        return *LastRecharge;
    }
    if (ModifiedAt) {
        return *ModifiedAt;
    }
    return CreatedAt;
}

std::vector<PlayerResource> PlayerResourceConfig::DefaultStartingResources() {
    auto entry = [](const char* resourceId, std::int64_t amount) {
        PlayerResource resource;
        resource.ResourceId = resourceId;
        resource.Amount = amount;
        return resource;
    };
    return {entry("CampaignEnergy", 1000), entry("XpPotion", 10), entry("SoftCurrency", 500)};
}

}  // namespace Zentor::Tidereach
