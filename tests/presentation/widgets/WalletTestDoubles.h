// The services the wallet widgets and gated buttons read, as small in-memory stand-ins: a wallet of models made
// here, feature gates over a given player level, and an exchange table over a fixed profile.
#pragma once

#include "domain/merchants/Merchant.h"
#include "domain/merchants/ResourceExchanger.h"
#include "foundation/data/configuration/ConfigHandler.h"
#include "foundation/json/Json.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/tasks/Scheduler.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "services/featuregates/FeatureGateService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/profiles/ProfileStandIn.h"
#include "services/purchasing/PurchaseService.h"
#include "services/resources/ResourceService.h"
#include "shell/caching/MemoryCacheWrapper.h"

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

/// A resource of the design data; a cap makes it recharge every 6 minutes.
inline std::shared_ptr<ResourceModel> WalletModel(const std::string& id, std::int64_t amount, std::int64_t cap = 0) {
    auto blueprint = std::make_shared<Resource>();
    blueprint->Id = id;
    blueprint->Name = id == "energy_campaign" ? "Tide Energy" : id;
    blueprint->IconAssetPath = "icons/" + id;
    blueprint->DefaultCap = cap;
    blueprint->RechargeRate = cap > 0 ? 6 : 0;
    PlayerResource record;
    record.ResourceId = id;
    record.Amount = amount;
    return std::make_shared<ResourceModel>(id, blueprint, record, cap);
}

/// Hands out the models put into it; an unknown id gets a model without blueprint, as the wallet does.
class FakeWallet final : public IResourceService {
public:
    std::shared_ptr<ResourceModel> Add(std::shared_ptr<ResourceModel> model) {
        Models[model->Id()] = model;
        return model;
    }

    std::shared_ptr<ResourceModel> SoftCurrencyResource() override { return CreateOrGet("currency_soft"); }
    std::shared_ptr<ResourceModel> PlayerExperienceResource() override { return CreateOrGet("player_experience"); }
    std::shared_ptr<ResourceModel> XpPotionResource() override { return CreateOrGet("potion_experience"); }
    void Initialize(PlayerResourceConfig /*config*/, std::shared_ptr<BalanceUpdaterClient> /*balanceUpdater*/,
                    std::shared_ptr<PlayerProfileModel> /*playerProfileModel*/) override {}
    std::shared_ptr<ResourceModel> CreateOrGet(const std::string& resourceId) override {
        auto& model = Models[resourceId];
        if (!model) {
            model = std::make_shared<ResourceModel>(resourceId, nullptr, std::nullopt);
        }
        return model;
    }
    bool CanWithdraw(const std::string& resourceId, std::int64_t amount) override {
        return CreateOrGet(resourceId)->Amount() >= amount;
    }
    void UpdateWithResults(const std::vector<PlayerResource>& /*playerResources*/,
                           AnalyticsEventSource /*source*/) override {}

    std::map<std::string, std::shared_ptr<ResourceModel>> Models;
};

/// One table: 5 energy for 5 hard currency, then 10, three times a day.
class ExchangeTable final : public Commons::ReadOnlyConfigHandler {
protected:
    std::optional<boost::json::value> FindValue(const std::string& key) const override {
        if (key != PurchaseConfig::ConfigKey) {
            return std::nullopt;
        }
        PurchaseTable table;
        table.ResourceForSale = ResourceQuantity{"energy_campaign", 5};
        table.CostResourceId = "currency_hard";
        table.AllowInfinitePurchases = false;
        table.Costs = std::vector<std::int32_t>{5, 10, 10};
        return Commons::Json::ToValue(PurchaseConfig{std::vector{table}});
    }
};

/// A picture named after each icon path asked for, and the paths in the order asked.
class NamingIconLoader final : public IGameResourcesIconLoader {
public:
    std::shared_ptr<Engine::Sprite> Load(const std::string& id) const override {
        Loaded.push_back(id);
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->Name = id;
        return sprite;
    }
    mutable std::vector<std::string> Loaded;
};

/// Registers the wallet, the gates, the exchange and the global state; clears them again when it goes.
class WalletServices {
public:
    explicit WalletServices(std::int32_t playerLevel = 2)
        : Profile(std::make_shared<FixedProfileService>(playerLevel)) {
        Commons::ServiceLocator<IResourceService>::SetService(Wallet);
        Commons::ServiceLocator<GlobalStateService>::SetService(GlobalState);

        FeatureGateRepository gates;
        gates.FeatureGates = {Gate("Profile", 1), Gate("Merchant", 2), Gate("Gacha", 3), Gate("Events", 14)};
        gates.Sort();
        Gates = std::make_shared<FeatureGateService>(gates);
        Gates->Initialize(Profile->Model());
        Commons::ServiceLocator<FeatureGateService>::SetService(Gates);

        Purchases = std::make_shared<PurchaseService>(Profile, Wallet, nullptr, Cache);
        auto initialize = Purchases->Initialize(std::make_shared<ExchangeTable>());
        auto& main = Commons::FrameScheduler::Main();
        while (!initialize.IsCompleted()) {
            if (main.RunPending() == 0) {
                std::this_thread::yield();
            }
        }
        initialize.Get();
        Commons::ServiceLocator<PurchaseService>::SetService(Purchases);
    }
    ~WalletServices() {
        Commons::ServiceLocator<PurchaseService>::SetService(nullptr);
        Commons::ServiceLocator<FeatureGateService>::SetService(nullptr);
        Commons::ServiceLocator<GlobalStateService>::SetService(nullptr);
        Commons::ServiceLocator<IResourceService>::SetService(nullptr);
    }
    WalletServices(const WalletServices&) = delete;
    WalletServices& operator=(const WalletServices&) = delete;

    static FeatureGate Gate(const std::string& id, std::int32_t level) {
        FeatureGate gate;
        gate.Id = id;
        gate.Name = id;
        gate.PlayerLevel = level;
        return gate;
    }

    std::shared_ptr<FakeWallet> Wallet = std::make_shared<FakeWallet>();
    std::shared_ptr<GlobalStateService> GlobalState = std::make_shared<GlobalStateService>();
    std::shared_ptr<FixedProfileService> Profile;
    std::shared_ptr<FeatureGateService> Gates;
    std::shared_ptr<MemoryCacheWrapper> Cache = std::make_shared<MemoryCacheWrapper>();
    std::shared_ptr<PurchaseService> Purchases;

    /// Today's purchases of the energy exchange, as if the player had made them.
    void SetEnergyPurchasesToday(std::int64_t count) {
        Cache->Set(PurchasesCacheKeyFactory::GetCacheKey(Profile->Model()->GetPlayerProfile()->Id, "currency_hard",
                                                         "energy_campaign"),
                   count);
    }
};

}  // namespace Zentor::Tidereach::Game::Testing
