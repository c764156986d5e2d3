/*
 * Serves, sells and re-rolls a player's stock at a merchant. The stock lives in the cache under a
 * key of player and merchant; Get creates it, while Purchase and Refresh work only on a stock that
 * is already there. Each of them reads a copy, lets the transaction handler move the resources,
 * and writes the changed copy back last, so an exception on the way leaves the cached stock as it
 * was.
 */
#include "domain/merchants/PlayerMerchantHandler.h"

#include "domain/loot/RewardsProcessor.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/identity/GuidAdapter.h"
#include "foundation/time/DateTimeProvider.h"

namespace Zentor::Tidereach {

std::vector<PlayerMerchantItem> PlayerMerchantItemRoller::Roll(std::int32_t playerLevel, const Merchant& merchant) {
    // A level whose tier has no table, or several, throws here before anything is rolled.
    auto table = Commons::GetNonNull<LootTable, std::string>(_lootTables, merchant.GetLootTable(playerLevel));
    RewardsProcessor processor(table->Items, *_random, nullptr, {});
    auto result = processor.Process(1);
    std::vector<PlayerMerchantItem> items;
    for (const auto& reward : result.Rewards.Items()) {
        PlayerMerchantItem item;
        // Each offer gets a new id, which is what a buyer later passes to
        // PlayerMerchantHandler::Purchase.
        item.Id = Commons::GuidAdapter::NewGuid();
        item.ResourceQuantity = reward;
        items.push_back(std::move(item));
    }
    return items;
}

const Commons::Guid& PlayerMerchantTransactionHandler::TransactionTypeId() {
    static const Commons::Guid id = Commons::Guid::Parse("5ac9877a-2491-46fc-9128-b7325d23e852");
    return id;
}

std::vector<PlayerResource> PlayerMerchantTransactionHandler::Purchase(const Commons::Guid& playerId,
                                                                       const std::string& merchantId,
                                                                       const ResourceQuantity& quantity) {
    auto merchant = Commons::GetNonNull<Merchant, std::string>(_merchants, merchantId);
    auto resource = Commons::GetNonNull<Resource, std::string>(_resources, quantity.ResourceId);
    // Both factors are widened before the multiplication, not after it: 50,000 units at 50,000
    // each cost 2,500,000,000, more than the 32-bit maximum of 2,147,483,647.
    const std::int64_t price = static_cast<std::int64_t>(resource->GetCostInCurrency(merchant->CurrencyResourceId)) *
                               static_cast<std::int64_t>(quantity.Quantity);
    Transaction payment;
    payment.PlayerId = playerId;
    payment.ResourceId = merchant->CurrencyResourceId;
    payment.Amount = price;
    payment.TransactionItemId = merchantId;
    payment.TransactionTypeId = TransactionTypeId();
    payment.Type = TransactionType::Withdrawal;
    payment.Message = "Buying " + quantity.ResourceId;
    Transaction delivery;
    delivery.PlayerId = playerId;
    delivery.ResourceId = quantity.ResourceId;
    delivery.Amount = quantity.Quantity;
    delivery.TransactionItemId = merchantId;
    delivery.TransactionTypeId = TransactionTypeId();
    delivery.Type = TransactionType::Deposit;
    // Payment and delivery go into a single call, with the withdrawal first, so the deposit is
    // never requested on its own.
    return ToRecords(_transactions.ExecuteRange({payment, delivery}));
}

std::vector<PlayerResource> PlayerMerchantTransactionHandler::Refresh(const Commons::Guid& playerId,
                                                                      const Merchant& merchant) {
    Transaction payment;
    payment.PlayerId = playerId;
    // A merchant without its own refresh resource charges the re-roll in the currency it sells
    // for.
    payment.ResourceId = merchant.RefreshResourceId.value_or(merchant.CurrencyResourceId);
    payment.Amount = merchant.RefreshCost;
    payment.TransactionItemId = merchant.Id;
    payment.TransactionTypeId = TransactionTypeId();
    payment.Type = TransactionType::Withdrawal;
    payment.Message = "Refreshing " + merchant.Id;
    std::vector<PlayerResource> balances;
    // If Execute returns nothing, the list of affected balances stays empty.
    if (auto balance = _transactions.Execute(payment)) {
        balances.push_back(*balance);
    }
    return balances;
}

std::string PlayerMerchantHandler::KeyOf(const Commons::Guid& playerId, const std::string& merchantId) const {
    return playerId.ToString() + ":" + merchantId;
}

PlayerMerchant PlayerMerchantHandler::ReadStock(const std::string& key) const {
    auto stock = _cache.Get<std::optional<PlayerMerchant>>(key);
    // There is no entry before the first Get or after the cache has dropped it, so callers need a
    // Get before they buy or refresh.
    if (!stock) {
        throw Commons::ArgumentNullException("playerMerchant", "The player has no stock at this merchant.");
    }
    return std::move(*stock);
}

void PlayerMerchantHandler::WriteStock(const std::string& key, const PlayerMerchant& stock) {
    // A cache forgets an entry at its expiry, but the stock is still served at the instant of RestockAfter: keep it
    // one tick longer.
    _cache.Set(key, stock, stock.RestockAfter - Commons::DateTimeProvider::UtcNow() + Commons::TimeSpan::FromTicks(1));
}

PlayerMerchant PlayerMerchantHandler::Get(const std::string& merchantId, const Commons::Guid& playerId) {
    const std::string key = KeyOf(playerId, merchantId);
    // Read once, so that the expiry check and the new RestockAfter start from the same instant.
    const Commons::DateTime now = Commons::DateTimeProvider::UtcNow();
    auto cached = _cache.Get<std::optional<PlayerMerchant>>(key);
    // The entry outlives RestockAfter by a tick, so this comparison decides: with RestockAfter at
    // tick 1000, a call at 1000 gets the old stock and one at 1001 a new one. A level gained
    // meanwhile doesn't replace a stock that is still valid.
    if (cached && cached->RestockAfter >= now) {
        return std::move(*cached);
    }
    auto profile = Commons::GetNonNull<PlayerProfile, Commons::Guid>(_profiles, playerId);
    auto merchant = Commons::GetNonNull<Merchant, std::string>(_merchants, merchantId);
    PlayerMerchant stock;
    stock.MerchantId = merchant->Id;
    // Stored with the stock because Refresh rolls for this level and doesn't read the profile
    // again.
    stock.Level = profile->Level;
    stock.Items = _roller.Roll(stock.Level, *merchant);
    stock.RestockAfter =
        now + Commons::TimeSpan::FromTicks(merchant->RestockInSeconds * Commons::TimeSpan::TicksPerSecond);
    WriteStock(key, stock);
    return stock;
}

PlayerMerchantResult PlayerMerchantHandler::Purchase(const std::string& merchantId, const Commons::Guid& playerId,
                                                     const Commons::Guid& itemId) {
    const std::string key = KeyOf(playerId, merchantId);
    PlayerMerchant stock = ReadStock(key);
    PlayerMerchantItem* item = nullptr;
    // The whole stock is searched, so that an id held twice is refused before payment. The pointer
    // refers into stock.Items, which must not be resized until the item has been marked.
    for (auto& candidate : stock.Items) {
        if (candidate.Id != itemId) {
            continue;
        }
        if (item != nullptr) {
            throw Commons::InvalidOperationException("The stock holds item " + itemId.ToString() + " more than once.");
        }
        item = &candidate;
    }
    if (item == nullptr) {
        throw Commons::InvalidOperationException("The stock holds no item " + itemId.ToString() + ".");
    }
    // Checked before the transaction, so buying the same offer again costs nothing.
    if (item->Consumed) {
        throw Commons::ArgumentException("Item with id " + itemId.ToString() + " is already consumed.", "itemId");
    }
    // Payment comes before the mark: if it throws, the cached offer is still unsold.
    auto balances = _transactions.Purchase(playerId, merchantId, item->ResourceQuantity);
    item->Consumed = true;
    // Must precede the return, which moves the stock away.
    WriteStock(key, stock);
    return PlayerMerchantResult{std::move(stock), std::move(balances)};
}

PlayerMerchantResult PlayerMerchantHandler::Refresh(const std::string& merchantId, const Commons::Guid& playerId) {
    const std::string key = KeyOf(playerId, merchantId);
    PlayerMerchant stock = ReadStock(key);
    auto merchant = Commons::GetNonNull<Merchant, std::string>(_merchants, merchantId);
    // Rolled before paying, so that a level without a table fails before anything is charged.
    auto items = _roller.Roll(stock.Level, *merchant);
    // A payment that throws leaves the old offers in the cache, as the new ones are still only
    // local.
    auto balances = _transactions.Refresh(playerId, *merchant);
    // Replaces sold and unsold offers alike. The new ones have new ids and start unconsumed, so
    // ids from the earlier stock no longer match.
    stock.Items = std::move(items);
    WriteStock(key, stock);
    return PlayerMerchantResult{std::move(stock), std::move(balances)};
}

}  // namespace Zentor::Tidereach
