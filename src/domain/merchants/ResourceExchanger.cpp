/*
 * Sells a configured quantity of one resource for another at a price that depends on how often the
 * player has made this exchange today. Exchange takes a lock, has the calculator turn the cached
 * purchase count into a price, runs the withdrawal and deposit, and only then raises the count.
 * The calculator, the counter and the count query share one cache key, so they must all build it
 * through PurchasesCacheKeyFactory.
 */
#include "domain/merchants/ResourceExchanger.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/identity/GuidAdapter.h"
#include "foundation/time/DateTimeProvider.h"

#include <algorithm>

namespace Zentor::Tidereach {

std::string PurchasesCacheKeyFactory::GetCacheKey(const Commons::Guid& playerId, const std::string& sourceResourceId,
                                                  const std::string& targetResourceId) {
    // The key holds no date; a new day starts from zero only because the counter expires at
    // midnight.
    return "Purchases:" + playerId.ToString() + ":" + targetResourceId + ":" + sourceResourceId;
}

std::string PurchasesCacheKeyFactory::FromCriteria(const ExchangeCriteria& criteria) {
    return GetCacheKey(criteria.PlayerId, criteria.Source.ResourceId, criteria.Target.ResourceId);
}

ExchangeCriteria ExchangeCriteriaCalculator::FindAndCreateExchangeCriteria(const Commons::Guid& playerId,
                                                                           const std::string& source,
                                                                           const std::string& target) const {
    const PurchaseTable* table = nullptr;
    if (_config.PurchaseTables) {
        for (const auto& candidate : *_config.PurchaseTables) {
            // The first matching table wins. An empty CostResourceId never equals a source, so the
            // table found surely has one and can be dereferenced below.
            if (candidate.ResourceForSale && candidate.ResourceForSale->ResourceId == target &&
                candidate.CostResourceId == source) {
                table = &candidate;
                break;
            }
        }
    }
    if (table == nullptr) {
        throw Commons::ArgumentException("No purchase table found");
    }
    const auto made =
        _cache.Get<std::optional<std::int64_t>>(PurchasesCacheKeyFactory::GetCacheKey(playerId, source, target));
    // No counter means no purchase yet today, which gives the first price.
    const std::int32_t price = ResolveCost(*table, static_cast<std::int32_t>(made.value_or(0)));
    return ExchangeCriteria(playerId, ResourceQuantity{*table->CostResourceId, price}, table->ResourceForSale);
}

std::int32_t ExchangeCriteriaCalculator::ResolveCost(const PurchaseTable& table, std::int32_t purchasesMade) {
    const std::size_t count = table.Costs ? table.Costs->size() : 0;
    // With prices 10, 20 and 30, counts 0 to 2 give those prices in turn. At count 3 a limited
    // table throws here, while an unlimited one goes on at 30.
    if (purchasesMade >= 0 && static_cast<std::size_t>(purchasesMade) >= count && !table.AllowInfinitePurchases) {
        throw Commons::ForbiddenException("No more purchases allowed");
    }
    // Reached with an empty or absent list only if purchases are unlimited. Without this check,
    // count - 1 would wrap around and the index would lie outside the list.
    if (count == 0) {
        throw Commons::InvalidOperationException("The purchase table lists no prices.");
    }
    // A negative count is treated as zero, so it can't become a huge index when cast to the
    // unsigned type.
    const std::size_t position = purchasesMade < 0 ? 0 : static_cast<std::size_t>(purchasesMade);
    return (*table.Costs)[std::min(position, count - 1)];
}

const Commons::Guid& ExchangeTransactionFactory::TransactionTypeId() {
    static const Commons::Guid id = Commons::Guid::Parse("53d7e889-9ccd-4531-8f04-b91c0437d681");
    return id;
}

std::vector<Transaction> ExchangeTransactionFactory::GenerateTransactions(const ExchangeCriteria& criteria) {
    Transaction payment;
    payment.PlayerId = criteria.PlayerId;
    payment.TransactionTypeId = TransactionTypeId();
    payment.Type = TransactionType::Withdrawal;
    payment.ResourceId = criteria.Source.ResourceId;
    payment.Amount = criteria.Source.Quantity;
    // Copied from the payment so that both share player and transaction type; only direction,
    // resource and amount differ.
    Transaction delivery = payment;
    delivery.Type = TransactionType::Deposit;
    delivery.ResourceId = criteria.Target.ResourceId;
    delivery.Amount = criteria.Target.Quantity;
    return {payment, delivery};
}

ExchangeResult ResourceExchanger::Exchange(const Commons::Guid& playerId, const std::string& source,
                                           const std::string& target) {
    // A new token for each attempt ties the release to the lock this call took.
    const std::string token = Commons::GuidAdapter::NewGuid().ToString();
    const std::string lockKey = PurchasesCacheKeyFactory::GetCacheKey(playerId, source, target) + "_Lock";
    if (!_cache.Lock(lockKey, token, Commons::TimeSpan::FromTicks(10 * Commons::TimeSpan::TicksPerSecond))) {
        throw Commons::InvalidOperationException("Purchase already initiated");
    }
    try {
        // The price is worked out inside the lock, because it depends on the counter that
        // PerformExchange raises. Computed earlier, it could rest on a count that another purchase
        // has since changed.
        auto result = PerformExchange(_calculator.FindAndCreateExchangeCriteria(playerId, source, target));
        _cache.Release(lockKey, token);
        return result;
    } catch (...) {
        // Released on failure too, so the player can retry without waiting for the lock to expire.
        _cache.Release(lockKey, token);
        throw;
    }
}

ExchangeResult ResourceExchanger::PerformExchange(const ExchangeCriteria& criteria) {
    // Runs before the increment, so an exception here skips the count and the next attempt sees
    // the same price.
    auto balances = _transactions.ExecuteRange(ExchangeTransactionFactory::GenerateTransactions(criteria));
    const Commons::DateTime now = Commons::DateTimeProvider::UtcNow();
    // The counter's lifetime is the rest of the UTC day: a purchase at 22:00 gives two hours.
    const Commons::DateTime nextMidnight = now.Date() + Commons::TimeSpan::FromTicks(Commons::TimeSpan::TicksPerDay);
    const std::int64_t count =
        _cache.Increment(PurchasesCacheKeyFactory::FromCriteria(criteria), 1, nextMidnight - now, 1);
    return ExchangeResult{count, ToRecords(balances)};
}

ExchangeResult ResourceExchanger::GetCurrentPurchaseCount(const Commons::Guid& playerId, const std::string& source,
                                                          const std::string& target) const {
    const auto made =
        _cache.Get<std::optional<std::int64_t>>(PurchasesCacheKeyFactory::GetCacheKey(playerId, source, target));
    // Reads without the lock, so an exchange in progress may not be counted yet.
    return ExchangeResult{static_cast<std::int32_t>(made.value_or(0)), std::nullopt};
}

}  // namespace Zentor::Tidereach
