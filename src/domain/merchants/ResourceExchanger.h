// The resource exchange: a fixed quantity of one resource for another, at a price that rises with each purchase of
// the day and falls back at the next UTC midnight.
#pragma once

#include "domain/merchants/Merchant.h"
#include "domain/resources/TransactionHandler.h"
#include "foundation/caching/ICache.h"
#include "foundation/data/configuration/ConfigHandler.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach {

struct PurchasesCacheKeyFactory {
    /// "Purchases:{player}:{target}:{source}": the target comes before the source, although the arguments don't.
    static std::string GetCacheKey(const Commons::Guid& playerId, const std::string& sourceResourceId,
                                   const std::string& targetResourceId);
    static std::string FromCriteria(const ExchangeCriteria& criteria);
};

class ExchangeCriteriaCalculator {
public:
    ExchangeCriteriaCalculator(const Commons::ReadOnlyConfigHandler& configHandler, Commons::ICache& cache)
        : _config(configHandler.Get<PurchaseConfig>()), _cache(cache) {}

    /// The price and delivery of the player's next purchase of this exchange. ArgumentException "No purchase table
    /// found" when no table sells target for source.
    ExchangeCriteria FindAndCreateExchangeCriteria(const Commons::Guid& playerId, const std::string& source,
                                                   const std::string& target) const;
    /// The price after purchasesMade purchases today; ForbiddenException "No more purchases allowed" past a limited
    /// list.
    static std::int32_t ResolveCost(const PurchaseTable& table, std::int32_t purchasesMade);

private:
    PurchaseConfig _config;
    Commons::ICache& _cache;
};

struct ExchangeTransactionFactory {
    static const Commons::Guid& TransactionTypeId();
    /// A withdrawal of the source, then a deposit of the target.
    static std::vector<Transaction> GenerateTransactions(const ExchangeCriteria& criteria);
};

class ResourceExchanger {
public:
    ResourceExchanger(TransactionHandler& transactions, const ExchangeCriteriaCalculator& calculator,
                      Commons::ICache& cache)
        : _transactions(transactions), _calculator(calculator), _cache(cache) {}

    /// One purchase, under a 10-second lock per player and exchange: a second attempt meanwhile raises
    /// InvalidOperationException "Purchase already initiated". A failed purchase leaves the counter unchanged.
    ExchangeResult Exchange(const Commons::Guid& playerId, const std::string& source, const std::string& target);
    ExchangeResult GetCurrentPurchaseCount(const Commons::Guid& playerId, const std::string& source,
                                           const std::string& target) const;

private:
    ExchangeResult PerformExchange(const ExchangeCriteria& criteria);

    TransactionHandler& _transactions;
    const ExchangeCriteriaCalculator& _calculator;
    Commons::ICache& _cache;
};

}  // namespace Zentor::Tidereach
