// A shop whose stock is rolled per player from a loot table chosen by the player's level tier.
#pragma once

#include "domain/resources/PlayerResource.h"
#include "domain/resources/Resource.h"
#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/identity/Guid.h"
#include "foundation/time/DateTime.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {

struct MerchantLootTable {
    std::int32_t Tier = 0;
    std::string LootTableId;
};
BOOST_DESCRIBE_STRUCT(MerchantLootTable, (), (Tier, LootTableId))

struct Merchant : Commons::RepositoryItemBase<std::string> {
    std::string Name;
    std::string Description;
    /// The resource the merchant sells for.
    std::string CurrencyResourceId;
    std::string AssetsId;
    /// Lifetime of a rolled stock.
    std::int32_t RestockInSeconds = 0;
    /// Price of an early re-roll.
    std::int32_t RefreshCost = 0;
    /// The resource a re-roll is paid in; absent means `CurrencyResourceId`.
    std::optional<std::string> RefreshResourceId;
    std::vector<MerchantLootTable> LootTables;

    /// The table of tier level / 10 + 1; InvalidOperationException unless exactly one entry has that tier.
    std::string GetLootTable(std::int32_t playerLevel) const;
};
BOOST_DESCRIBE_STRUCT(Merchant, (Commons::RepositoryItemBase<std::string>),
                      (Name, Description, CurrencyResourceId, AssetsId, RestockInSeconds, RefreshCost,
                       RefreshResourceId, LootTables))

struct PlayerMerchantItem : Commons::IdItemBase<Commons::Guid> {
    Tidereach::ResourceQuantity ResourceQuantity;
    /// True once bought.
    bool Consumed = false;
};
BOOST_DESCRIBE_STRUCT(PlayerMerchantItem, (Commons::IdItemBase<Commons::Guid>), (ResourceQuantity, Consumed))

/// One player's stock of one merchant.
struct PlayerMerchant {
    std::string MerchantId;
    /// After this moment the stock is rolled anew.
    Commons::DateTime RestockAfter;
    std::vector<PlayerMerchantItem> Items;
    /// The player level the stock was rolled for.
    std::int32_t Level = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerMerchant, (), (MerchantId, RestockAfter, Items, Level))

struct PlayerMerchantResult {
    PlayerMerchant Merchant;
    std::vector<PlayerResource> AffectedResources;
};
BOOST_DESCRIBE_STRUCT(PlayerMerchantResult, (), (Merchant, AffectedResources))

struct PurchaseTable {
    /// Resource and quantity delivered per purchase.
    std::optional<ResourceQuantity> ResourceForSale;
    std::optional<std::string> CostResourceId;
    /// After the listed prices run out, keep selling at the last one.
    bool AllowInfinitePurchases = true;
    /// Price of the 1st, 2nd, 3rd ... purchase of the day.
    std::optional<std::vector<std::int32_t>> Costs;
};
BOOST_DESCRIBE_STRUCT(PurchaseTable, (), (ResourceForSale, CostResourceId, AllowInfinitePurchases, Costs))

struct PurchaseConfig {
    static constexpr std::string_view ConfigKey = "PurchaseTables";

    std::optional<std::vector<PurchaseTable>> PurchaseTables;
};
BOOST_DESCRIBE_STRUCT(PurchaseConfig, (), (PurchaseTables))

struct ExchangeCriteria {
    ExchangeCriteria(Commons::Guid playerId, std::optional<ResourceQuantity> source,
                     std::optional<ResourceQuantity> target);

    Commons::Guid PlayerId;
    /// Paid.
    ResourceQuantity Source;
    /// Bought.
    ResourceQuantity Target;
};

struct ExchangeResult {
    /// Purchases of this exchange counted today.
    std::int64_t PurchaseCount = 0;
    /// Absent for a pure count query.
    std::optional<std::vector<PlayerResource>> AffectedResources;
};
BOOST_DESCRIBE_STRUCT(ExchangeResult, (), (PurchaseCount, AffectedResources))

}  // namespace Zentor::Tidereach
