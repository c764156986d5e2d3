/*
 * Sells one resource for another at a daily price. Initialize copies the backend's count of the
 * day into the cache for each usable table, then lets the calculator derive the next price into a
 * shared PurchaseModel. Get prices a model again before returning it, and Purchase lets the
 * backend do the exchange, passes the resources it reports to the wallet and stores its new count.
 * The counter keys contain the player's id, so the profile must be loaded before a count is stored
 * or a price is worked out.
 */
#include "services/purchasing/PurchaseService.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/time/DateTimeProvider.h"

namespace Zentor::Tidereach::Game {

PurchaseService::PurchaseService(std::shared_ptr<IPlayerProfileService> profiles,
                                 std::shared_ptr<IResourceService> resources,
                                 std::shared_ptr<PurchaseClient> purchaseClient, std::shared_ptr<Commons::ICache> cache)
    : _profiles(std::move(profiles)),
      _resources(std::move(resources)),
      _purchaseClient(std::move(purchaseClient)),
      _cache(std::move(cache)) {
    // The purchase client is the one dependency that may be null: Initialize then starts the
    // counts at 0, and Purchase throws NotSupportedException.
    if (!_profiles) {
        throw Commons::ArgumentNullException("playerProfileService");
    }
    if (!_resources) {
        throw Commons::ArgumentNullException("resourceService");
    }
    if (!_cache) {
        throw Commons::ArgumentNullException("cache");
    }
}

Commons::TimeSpan PurchaseService::TimeUntilMidnight() {
    auto now = Commons::DateTimeProvider::UtcNow();
    // At 22:30 UTC, adding a day gives 22:30 tomorrow, Date() cuts that to 00:00 tomorrow, and the
    // difference is 1 h 30 min. Exactly at midnight the result is a full day, so a stored count
    // never gets a zero lifetime.
    return (now + Commons::TimeSpan::FromDays(1)).Date() - now;
}

Commons::Guid PurchaseService::PlayerId() const {
    const auto& profile = _profiles->Model()->GetPlayerProfile();
    if (!profile) {
        throw Commons::InvalidOperationException("The exchange needs the player's profile, which is not loaded.");
    }
    return profile->Id;
}

std::string PurchaseService::CounterKey(const std::string& source, const std::string& target) const {
    return PurchasesCacheKeyFactory::GetCacheKey(PlayerId(), source, target);
}

void PurchaseService::StoreCount(const std::string& source, const std::string& target, std::int64_t count) {
    _cache->Set(CounterKey(source, target), count, TimeUntilMidnight());
}

void PurchaseService::Refresh(PurchaseModel& model, const std::string& source, const std::string& target) const {
    try {
        // A ForbiddenException leaves this line before the model is assigned, so a used-up
        // exchange keeps its last price and only SoldOut changes. The exception goes on to the
        // caller, and Get and Initialize treat it differently.
        auto criteria = _calculator->FindAndCreateExchangeCriteria(PlayerId(), source, target);
        model.Source = criteria.Source;
        model.Target = criteria.Target;
        model.SoldOut = false;
    } catch (const Commons::ForbiddenException&) {
        model.SoldOut = true;
        throw;
    }
}

Commons::Task<> PurchaseService::Initialize(std::shared_ptr<const Commons::ReadOnlyConfigHandler> configHandler) {
    if (!configHandler) {
        throw Commons::ArgumentNullException("configHandler");
    }
    _configHandler = configHandler;
    auto config = co_await Commons::RunOnWorker([configHandler] { return configHandler->Get<PurchaseConfig>(); });
    // Must exist before the loop, because Refresh dereferences it.
    _calculator = std::make_unique<ExchangeCriteriaCalculator>(*_configHandler, *_cache);
    // A second Initialize starts from an empty list. The loop awaits between tables, so until it
    // finishes Models and Get see just the exchanges read so far.
    _models.clear();
    for (const auto& table : config.PurchaseTables.value_or(std::vector<PurchaseTable>{})) {
        if (!table.CostResourceId || !table.ResourceForSale) {
            continue;  // a table without either sells nothing
        }
        auto source = *table.CostResourceId;
        auto target = table.ResourceForSale->ResourceId;
        std::int64_t count = 0;
        if (auto client = _purchaseClient) {
            auto answer = co_await Commons::RunOnWorker(
                [client, source, target] { return client->GetCurrentCount(source, target); });
            // No answer counts as no purchases today.
            count = answer ? answer->PurchaseCount : 0;
        }
        // Stored before Refresh below, because the calculator works on this same cache.
        StoreCount(source, target, count);
        auto model = std::make_shared<PurchaseModel>(ResourceQuantity{source, 0}, *table.ResourceForSale);
        // Starts at the last listed price: with costs 10, 20, 40 the model holds 40. Refresh
        // replaces it with the price due today, unless the exchange is used up, in which case 40
        // stays.
        if (table.Costs && !table.Costs->empty()) {
            model->Source.Quantity = table.Costs->back();
        }
        try {
            Refresh(*model, source, target);
        } catch (const Commons::ForbiddenException&) {
            // Used up for today: kept at its last price until midnight, so that start-up goes on.
        }
        _models.push_back(model);
    }
}

std::shared_ptr<PurchaseModel> PurchaseService::Get(const std::optional<std::string>& sourceResourceId,
                                                    const std::optional<std::string>& targetResourceId) {
    // Table order decides between several matches. If the first match is used up, Refresh throws
    // and later matches aren't tried.
    for (const auto& model : _models) {
        bool sourceMatches = !sourceResourceId || model->Source.ResourceId == *sourceResourceId;
        bool targetMatches = !targetResourceId || model->Target.ResourceId == *targetResourceId;
        if (sourceMatches && targetMatches) {
            // Both ids are references into the model that Refresh overwrites; that works because
            // it reads them only before its assignments.
            Refresh(*model, model->Source.ResourceId, model->Target.ResourceId);
            return model;
        }
    }
    return nullptr;
}

bool PurchaseService::CanPurchase(const PurchaseModel& model) const {
    return !model.SoldOut && _resources->CanWithdraw(model.Source.ResourceId, model.Source.Quantity);
}

void PurchaseService::Purchase(const PurchaseModel& model) {
    // Checked before the client, so a model that can't be bought returns quietly even on a
    // back-end without an exchange.
    if (!CanPurchase(model)) {
        return;
    }
    if (!_purchaseClient) {
        throw Commons::NotSupportedException("This back-end has no resource exchange.");
    }
    auto result = _purchaseClient->Purchase(model.Source.ResourceId, model.Target.ResourceId);
    // Without an answer neither the wallet nor the stored count changes.
    if (!result) {
        return;
    }
    if (result->AffectedResources) {
        _resources->UpdateWithResults(*result->AffectedResources, AnalyticsEventSource::MerchantShop);
    }
    // Replaces the cached count with the backend's total rather than adding to it, so local drift
    // ends here.
    StoreCount(model.Source.ResourceId, model.Target.ResourceId, result->PurchaseCount);
}

void PurchaseService::IncrementNumberOfPurchases(const PurchaseModel& model) {
    // Shares its key and midnight expiry with StoreCount. Purchase already stores the backend's
    // count, so calling this as well would count that purchase twice.
    _cache->Increment(CounterKey(model.Source.ResourceId, model.Target.ResourceId), 1, TimeUntilMidnight(), 1);
}

void PurchaseModule::Initialize() {
    const auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    auto profiles = Commons::ServiceLocator<PlayerProfileService>::SharedService();
    auto resources = Commons::ServiceLocator<ResourceService>::SharedService();
    auto cache = Commons::ServiceLocator<Commons::ICache>::SharedService();
    Commons::RegisterService<PurchaseService>(
        std::make_shared<PurchaseService>(profiles, resources, gateway.PurchaseClient, cache));
}

Commons::Task<> PurchaseModule::Start() {
    auto gateway = Commons::ServiceLocator<ApiGatewayClient>::SharedService();
    auto service = Commons::ServiceLocator<PurchaseService>::SharedService();
    if (!gateway || !service) {
        throw Commons::InvalidOperationException("The exchange starts after the gateway and its own registration.");
    }
    // The profile must have been read by now: pricing the first usable table asks for the player's
    // id, which throws without a profile.
    co_await service->Initialize(gateway->ConfigHandler);
}

}  // namespace Zentor::Tidereach::Game
