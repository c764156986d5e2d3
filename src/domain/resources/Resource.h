// Every quantity a player owns is a resource: currencies, experience, potions, hero tokens, energy.
#pragma once

#include "foundation/data/repositories/RepositoryItem.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

/// The price of one unit of the owning resource in another currency.
struct ExchangeRate {
    std::string ResourceId;
    std::int32_t Cost = 0;
};
BOOST_DESCRIBE_STRUCT(ExchangeRate, (), (ResourceId, Cost))

/// The unit of every cost, reward, offer and bonus.
struct ResourceQuantity {
    std::string ResourceId;
    std::int32_t Quantity = 0;

    bool operator==(const ResourceQuantity&) const = default;
};
BOOST_DESCRIBE_STRUCT(ResourceQuantity, (), (ResourceId, Quantity))

struct Resource : Commons::RepositoryItemBase<std::string> {
    /// The price of one unit in a currency for which no exchange rate is listed.
    static constexpr std::int32_t DefaultCost = 1000;

    std::string Name;
    std::string Description;
    std::string IconAssetPath;
    /// Minutes per recharge step; 0 or less means the resource does not recharge.
    std::int64_t RechargeRate = 0;
    /// Amount credited per step.
    std::int64_t RechargeAmount = 1;
    /// Base cap of the balance for recharge; 0 or less means no cap.
    std::int64_t DefaultCap = 0;
    std::optional<std::vector<ExchangeRate>> ExchangeRates;

    /// The first listed rate in that currency (exact comparison), else `DefaultCost`.
    std::int32_t GetCostInCurrency(const std::string& currencyResourceId) const;
};
BOOST_DESCRIBE_STRUCT(Resource, (Commons::RepositoryItemBase<std::string>),
                      (Name, Description, IconAssetPath, RechargeRate, RechargeAmount, DefaultCap, ExchangeRates))

}  // namespace Zentor::Tidereach
