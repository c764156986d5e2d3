// The resource exchange: one resource for another at a price that rises with each purchase of the UTC day. The day's
// count of each exchange is kept in the process's cache until the next UTC midnight, taken from the backend's count.
#pragma once

#include "backend/gateway/ApiGatewayClient.h"
#include "domain/merchants/Merchant.h"
#include "domain/merchants/ResourceExchanger.h"
#include "foundation/caching/ICache.h"
#include "foundation/modules/ModuleBase.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/resources/ResourceService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

/// One configured exchange with the price of its next purchase.
struct PurchaseModel {
    PurchaseModel() = default;
    PurchaseModel(ResourceQuantity source, ResourceQuantity target)
        : Source(std::move(source)), Target(std::move(target)) {}
    explicit PurchaseModel(const ExchangeCriteria& criteria) : Source(criteria.Source), Target(criteria.Target) {}

    /// What is paid.
    ResourceQuantity Source;
    /// What is bought.
    ResourceQuantity Target;
    /// Today's purchases of an exchange with a limited list of prices are used up: it is kept, at its last price,
    /// and cannot be bought until the count has expired at midnight.
    bool SoldOut = false;
};

class PurchaseService {
public:
    PurchaseService(std::shared_ptr<IPlayerProfileService> profiles, std::shared_ptr<IResourceService> resources,
                    std::shared_ptr<PurchaseClient> purchaseClient, std::shared_ptr<Commons::ICache> cache);

    /// Reads the exchange tables and, for each, today's count from the backend (on a worker).
    Commons::Task<> Initialize(std::shared_ptr<const Commons::ReadOnlyConfigHandler> configHandler);

    /// The first exchange paid in source and selling target (none matches either), its price brought up to date
    /// first; null when none matches. ForbiddenException "No more purchases allowed" for an exchange used up today.
    std::shared_ptr<PurchaseModel> Get(const std::optional<std::string>& sourceResourceId,
                                       const std::optional<std::string>& targetResourceId);
    /// The wallet can pay the model's price, and the exchange is not used up.
    bool CanPurchase(const PurchaseModel& model) const;
    /// Buys through the backend, waiting on the calling thread, applies the answer and stores the backend's count;
    /// nothing happens when the model can't be bought. The model keeps its price until the next Get.
    void Purchase(const PurchaseModel& model);
    /// Counts one purchase locally.
    void IncrementNumberOfPurchases(const PurchaseModel& model);

    const std::vector<std::shared_ptr<PurchaseModel>>& Models() const { return _models; }

    /// From now to the next midnight UTC.
    static Commons::TimeSpan TimeUntilMidnight();

private:
    Commons::Guid PlayerId() const;
    std::string CounterKey(const std::string& source, const std::string& target) const;
    void StoreCount(const std::string& source, const std::string& target, std::int64_t count);
    /// Today's criteria of the exchange into model, or marks it used up.
    void Refresh(PurchaseModel& model, const std::string& source, const std::string& target) const;

    std::shared_ptr<IPlayerProfileService> _profiles;
    std::shared_ptr<IResourceService> _resources;
    std::shared_ptr<PurchaseClient> _purchaseClient;
    std::shared_ptr<Commons::ICache> _cache;
    std::shared_ptr<const Commons::ReadOnlyConfigHandler> _configHandler;
    std::unique_ptr<ExchangeCriteriaCalculator> _calculator;
    std::vector<std::shared_ptr<PurchaseModel>> _models;
};

class PurchaseModule final : public Commons::ModuleBase {
public:
    /// Registers PurchaseService over the profile, the wallet, the gateway's purchase client and the ICache.
    void Initialize() override;
    Commons::Task<> Start() override;
};

}  // namespace Zentor::Tidereach::Game
