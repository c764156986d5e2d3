/*
 * Joins two reads, the design data's blueprints and the backend's records, into one model per
 * blueprint, then keeps those models current as backend answers arrive. CacheItemsAsync builds the
 * models and hands them to the recharger, so Initialize has to run before it. Later answers go
 * through UpdateWithResults to Apply, which works out the direction of the change, stores the
 * record and reports to analytics.
 */
#include "services/resources/ResourceService.h"

#include "foundation/errors/ErrorReporter.h"
#include "shell/logging/Log.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

ResourceService::ResourceService(RepositoryPointer resources,
                                 std::shared_ptr<PlayerResourcesClient> playerResourcesClient,
                                 std::shared_ptr<IResourceAnalytics> analytics)
    : ServiceBase(std::move(resources)),
      _playerResourcesClient(std::move(playerResourcesClient)),
      _analytics(std::move(analytics)) {
    // Refused at construction because CacheItemsAsync calls the client without a check. A null
    // analytics is accepted, and Apply tests for it.
    if (!_playerResourcesClient) {
        throw Commons::ArgumentNullException("playerResourcesClient");
    }
}

// A gateway without Blueprints passes a null repository on to the other constructor.
ResourceService::ResourceService(const ApiGatewayClient& gateway, std::shared_ptr<IResourceAnalytics> analytics)
    : ResourceService(gateway.Blueprints ? gateway.Blueprints->ResourceRepository : nullptr,
                      gateway.PlayerResourcesClient, std::move(analytics)) {}

ResourceService::~ResourceService() {
    _recharger.reset();  // its loop ends before the models it updates go
    GetLifetime().End();
}

// The id comes from the configuration, so this and the two getters below depend on Initialize
// having stored it.
std::shared_ptr<ResourceModel> ResourceService::SoftCurrencyResource() {
    return CreateOrGet(_config.SoftCurrencyResourceId);
}

std::shared_ptr<ResourceModel> ResourceService::PlayerExperienceResource() {
    return CreateOrGet(_config.PlayerExperienceResourceId);
}

std::shared_ptr<ResourceModel> ResourceService::XpPotionResource() {
    return CreateOrGet(_config.XpPotionResourceId);
}

void ResourceService::Initialize(PlayerResourceConfig config, std::shared_ptr<BalanceUpdaterClient> balanceUpdater,
                                 std::shared_ptr<PlayerProfileModel> playerProfileModel) {
    _config = std::move(config);
    // Models are registered with the recharger while CacheItemsAsync builds them; a load that runs
    // before this line leaves its models unregistered.
    _recharger = std::make_unique<ResourceRecharger>(std::move(balanceUpdater), std::move(playerProfileModel));
}

bool ResourceService::CanWithdraw(const std::string& resourceId, std::int64_t amount) {
    return CanWithdraw(*CreateOrGet(resourceId), amount);
}

Commons::Task<> ResourceService::CacheItemsAsync(Commons::Task<Commons::ItemList<Resource>> getAllRepositoryItemsTask) {
    // Requested before the blueprints are awaited, so the second read does not wait for the first
    // to end before it is asked for.
    auto recordsTask = _playerResourcesClient->GetPlayerResourcesAsync();
    // Both reads finish before either failure is passed on, so that neither is left failing unobserved.
    std::exception_ptr failure;
    Commons::ItemList<Resource> blueprints;
    std::vector<PlayerResource> records;
    try {
        blueprints = co_await std::move(getAllRepositoryItemsTask);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        records = co_await std::move(recordsTask);
    } catch (...) {
        // When both reads fail, the blueprint failure is the one the caller sees. Either failure
        // leaves the method before a model is stored.
        if (!failure) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    for (const auto& blueprint : blueprints) {
        std::optional<PlayerResource> record;
        // The first record with the blueprint's id wins. A record without a blueprint gets no
        // model here, and a blueprint without a record gets a model with an empty record.
        auto found = std::ranges::find_if(records, [&](const auto& held) { return held.ResourceId == blueprint->Id; });
        if (found != records.end()) {
            record = *found;
        }
        auto model = std::make_shared<ResourceModel>(blueprint->Id, blueprint, std::move(record));
        if (_recharger) {
            _recharger->TryRegister(model);
        }
        StoreModel(blueprint->Id, model);
    }
}

ResourceService::ModelPointer ResourceService::CreateDefaultModel(const std::string& id,
                                                                  Commons::ItemPtr<Resource> blueprint) {
    return std::make_shared<ResourceModel>(id, std::move(blueprint), std::nullopt);
}

void ResourceService::UpdateWithResults(const std::vector<PlayerResource>& playerResources,
                                        AnalyticsEventSource source) {
    // Order matters when a resource appears twice: each record is compared with the balance the
    // one before it left. With 10 held, records of 25 and then 20 are reported as gained and then
    // spent.
    for (const auto& record : playerResources) {
        Apply(record, source);
    }
}

void ResourceService::Apply(const PlayerResource& record, AnalyticsEventSource source) {
    auto model = CreateOrGet(record.ResourceId);
    // Stays in force for a resource that had no record yet, whatever the amount. Otherwise, with
    // 50 held, a record of 80 is a gain and one of 30 is spending.
    auto changeType = ResourceChangeType::Gained;
    if (model->GetPlayerResource() && record.Amount <= model->Amount()) {
        changeType = ResourceChangeType::Spent;  // an unchanged amount counts as spent
    }
    // Stored after the comparison above, which needs the old balance, and before the blueprint
    // check, so a resource unknown to the design data still keeps its balance.
    model->SetPlayerResource(record);
    if (!model->HasBlueprint()) {
        Log::Instance().Warning("The backend names the resource '" + record.ResourceId +
                                "', which the design data does not have.");
        return;
    }
    if (!_analytics) {
        return;
    }
    // A failing report must not cost the player the rest of the answer.
    try {
        _analytics->LogResourceChanged(*model, changeType, CurrencyChangedCategory::None, source);
    } catch (...) {
        Commons::ReportError(std::current_exception(), "Reporting the change of '" + record.ResourceId + "'");
    }
}

}  // namespace Zentor::Tidereach::Game
