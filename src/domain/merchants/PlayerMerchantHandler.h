// A player's stock at a merchant: rolled per player and tier, kept in a cache until the merchant restocks, sold once
// per offer, and re-rolled early for a price.
#pragma once

#include "domain/loot/LootRepositories.h"
#include "domain/merchants/Merchant.h"
#include "domain/profiles/ProfileRepositories.h"
#include "domain/resources/ResourceRepositories.h"
#include "domain/resources/TransactionHandler.h"
#include "foundation/caching/ICache.h"
#include "foundation/data/blueprints/BlueprintRepository.h"
#include "foundation/math/Random.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

using IReadOnlyMerchantRepository = Commons::IBlueprintRepository<Merchant, std::string>;

class PlayerMerchantItemRoller {
public:
    /// Takes one unseeded generator from the factory for every roll.
    PlayerMerchantItemRoller(const IReadOnlyLootTableRepository& lootTables,
                             const Commons::IRandomFactory& randomFactory)
        : _lootTables(lootTables), _random(randomFactory.Create()) {}

    /// One roll of the tier's table, without pity or claims; each resource is offered at most once.
    std::vector<PlayerMerchantItem> Roll(std::int32_t playerLevel, const Merchant& merchant);

private:
    const IReadOnlyLootTableRepository& _lootTables;
    std::unique_ptr<Commons::IRandom> _random;
};

class PlayerMerchantTransactionHandler {
public:
    static const Commons::Guid& TransactionTypeId();

    PlayerMerchantTransactionHandler(TransactionHandler& transactions, const IReadOnlyMerchantRepository& merchants,
                                     const IReadOnlyResourceRepository& resources)
        : _transactions(transactions), _merchants(merchants), _resources(resources) {}

    /// Withdraws the price (in 64 bits, so a large order cannot wrap to a small price) and delivers the offer.
    std::vector<PlayerResource> Purchase(const Commons::Guid& playerId, const std::string& merchantId,
                                         const ResourceQuantity& quantity);
    std::vector<PlayerResource> Refresh(const Commons::Guid& playerId, const Merchant& merchant);

private:
    TransactionHandler& _transactions;
    const IReadOnlyMerchantRepository& _merchants;
    const IReadOnlyResourceRepository& _resources;
};

class PlayerMerchantHandler {
public:
    PlayerMerchantHandler(const IReadOnlyMerchantRepository& merchants, const IPlayerProfileRepository& profiles,
                          PlayerMerchantItemRoller& roller, PlayerMerchantTransactionHandler& transactions,
                          Commons::ICache& cache)
        : _merchants(merchants), _profiles(profiles), _roller(roller), _transactions(transactions), _cache(cache) {}

    /// The cached stock until its `RestockAfter` (inclusive), otherwise a new one for the player's current level.
    PlayerMerchant Get(const std::string& merchantId, const Commons::Guid& playerId);
    PlayerMerchantResult Purchase(const std::string& merchantId, const Commons::Guid& playerId,
                                  const Commons::Guid& itemId);
    /// New offers for the level stored with the stock; `RestockAfter` is kept.
    PlayerMerchantResult Refresh(const std::string& merchantId, const Commons::Guid& playerId);

private:
    std::string KeyOf(const Commons::Guid& playerId, const std::string& merchantId) const;
    PlayerMerchant ReadStock(const std::string& key) const;
    void WriteStock(const std::string& key, const PlayerMerchant& stock);

    const IReadOnlyMerchantRepository& _merchants;
    const IPlayerProfileRepository& _profiles;
    PlayerMerchantItemRoller& _roller;
    PlayerMerchantTransactionHandler& _transactions;
    Commons::ICache& _cache;
};

}  // namespace Zentor::Tidereach
