// The player's wallet: one model per resource blueprint with the player's balance of it.
//
// The backend is the authority: every operation that changes resources answers with the changed records, and the
// caller hands them to UpdateWithResults, on the main thread. Between answers the recharger advances rechargeable
// balances that a view shows.
#pragma once

#include "backend/gateway/ApiGatewayClient.h"
#include "domain/resources/PlayerResource.h"
#include "domain/resources/Resource.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/catalogue/ServiceBase.h"
#include "services/profiles/PlayerProfileModel.h"
#include "services/resources/ResourceModel.h"
#include "services/resources/ResourceRecharger.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class IResourceService {
public:
    virtual ~IResourceService() = default;

    virtual std::shared_ptr<ResourceModel> SoftCurrencyResource() = 0;
    virtual std::shared_ptr<ResourceModel> PlayerExperienceResource() = 0;
    virtual std::shared_ptr<ResourceModel> XpPotionResource() = 0;
    /// Keeps the configuration and starts the recharger; called before loading.
    virtual void Initialize(PlayerResourceConfig config, std::shared_ptr<BalanceUpdaterClient> balanceUpdater,
                            std::shared_ptr<PlayerProfileModel> playerProfileModel) = 0;
    /// The model of a resource, built (without blueprint for an unknown id) on first use.
    virtual std::shared_ptr<ResourceModel> CreateOrGet(const std::string& resourceId) = 0;
    /// The player holds at least amount of the resource; an unknown resource holds 0.
    virtual bool CanWithdraw(const std::string& resourceId, std::int64_t amount) = 0;
    /// Applies a backend answer, record by record in list order, and reports each change to analytics.
    virtual void UpdateWithResults(const std::vector<PlayerResource>& playerResources, AnalyticsEventSource source) = 0;
};

class ResourceService final : public ServiceBase<Resource, std::string, ResourceModel>, public IResourceService {
public:
    /// analytics may be null: changes are then not reported.
    ResourceService(RepositoryPointer resources, std::shared_ptr<PlayerResourcesClient> playerResourcesClient,
                    std::shared_ptr<IResourceAnalytics> analytics);
    /// Over the gateway client's resource repository and player-resources client.
    ResourceService(const ApiGatewayClient& gateway, std::shared_ptr<IResourceAnalytics> analytics);
    ~ResourceService() override;

    std::shared_ptr<ResourceModel> SoftCurrencyResource() override;
    std::shared_ptr<ResourceModel> PlayerExperienceResource() override;
    std::shared_ptr<ResourceModel> XpPotionResource() override;
    void Initialize(PlayerResourceConfig config, std::shared_ptr<BalanceUpdaterClient> balanceUpdater,
                    std::shared_ptr<PlayerProfileModel> playerProfileModel) override;
    std::shared_ptr<ResourceModel> CreateOrGet(const std::string& resourceId) override {
        return ServiceBase::CreateOrGet(resourceId);
    }
    bool CanWithdraw(const std::string& resourceId, std::int64_t amount) override;
    static bool CanWithdraw(const ResourceModel& model, std::int64_t amount) { return model.Amount() >= amount; }
    void UpdateWithResults(const std::vector<PlayerResource>& playerResources, AnalyticsEventSource source) override;

protected:
    Commons::Task<> CacheItemsAsync(Commons::Task<Commons::ItemList<Resource>> getAllRepositoryItemsTask) override;
    ModelPointer CreateDefaultModel(const std::string& id, Commons::ItemPtr<Resource> blueprint) override;

private:
    void Apply(const PlayerResource& record, AnalyticsEventSource source);

    std::shared_ptr<PlayerResourcesClient> _playerResourcesClient;
    std::shared_ptr<IResourceAnalytics> _analytics;
    PlayerResourceConfig _config;
    std::unique_ptr<ResourceRecharger> _recharger;
};

}  // namespace Zentor::Tidereach::Game
