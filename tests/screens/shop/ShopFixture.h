// The merchant, its offers and the refill dialog on their packed layouts, over small stand-ins: the wallet, the
// exchange and the global state of the wallet widgets' tests, a merchant backend whose stock a test writes, the
// offer and toast pools the hub registers, and the photo studios.
#pragma once

#include "screens/HubContentFixture.h"

#include "backend/mock/FakeRepositories.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/identity/GuidAdapter.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/time/DateTimeProvider.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "presentation/photostudio/PhotoStudioServiceSettings.h"
#include "presentation/widgets/WalletTestDoubles.h"
#include "screens/shop/ShopItemView.h"
#include "screens/shop/ShopStateFactories.h"
#include "services/merchants/MerchantService.h"
#include "shell/toasts/TextMessage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

/// The merchants a test names, by id.
class MerchantTable final : public FakeRepositoryBase<Merchant, std::string> {
public:
    Commons::ItemPtr<Merchant> Get(const std::string& id) const override {
        for (const auto& merchant : Merchants) {
            if (merchant->Id == id) {
                return merchant;
            }
        }
        return nullptr;
    }
    Commons::ItemList<Merchant> GetAll() const override { return {Merchants.begin(), Merchants.end()}; }

    std::vector<std::shared_ptr<Merchant>> Merchants;
};

/// A merchant backend that answers with the stock a test wrote, and counts what it was asked.
class ScriptedMerchantClient final : public PlayerMerchantClient {
public:
    explicit ScriptedMerchantClient(std::shared_ptr<const MerchantTable> merchants)
        : PlayerMerchantClient(nullptr, std::move(merchants)) {}

    std::optional<PlayerMerchant> GetByResourceId(const std::string& /*resourceId*/) override {
        ++Reads;
        return Stock;
    }
    std::optional<PlayerMerchantResult> Purchase(const std::string& /*merchantId*/,
                                                 const Commons::Guid& itemId) override {
        if (Fails) {
            throw Commons::ApplicationException("The stall's backend is down.");
        }
        Bought.push_back(itemId);
        for (auto& item : Stock.Items) {
            if (item.Id == itemId) {
                item.Consumed = true;
            }
        }
        return PlayerMerchantResult{Stock, {}};
    }
    std::optional<PlayerMerchantResult> Refresh(const std::string& /*merchantId*/) override {
        ++Refreshes;
        if (Fails) {
            throw Commons::ApplicationException("The stall's backend is down.");
        }
        if (!RefreshAnswers) {
            return std::nullopt;
        }
        Stock.Items = NextRoll;
        return PlayerMerchantResult{Stock, {}};
    }

    PlayerMerchant Stock;
    std::vector<PlayerMerchantItem> NextRoll;
    bool RefreshAnswers = true;
    /// Purchases and re-rolls fail as a backend that is down does.
    bool Fails = false;
    int Reads = 0;
    int Refreshes = 0;
    std::vector<Commons::Guid> Bought;
};

class ShopFixture : public HubContentFixture {
protected:
    void SetUp() override {
        HubContentFixture::SetUp();
        Services = std::make_unique<WalletServices>();
        Commons::ServiceLocator<IGameResourcesIconLoader>::SetService(Icons);
        Pools->AddPool<ShopItemView>(LoadTemplate("UI/Shop/ShopItem"));
        Pools->AddPool<TextMessage>(LoadTemplate("UI/TextMessage"));
        Studios = std::make_shared<PhotoStudioService>(*GameWorld, *PhotoStudioServiceSettingsLoader::Load());
        Commons::ServiceLocator<PhotoStudioService>::SetService(Studios);

        auto market = std::make_shared<Tidereach::Merchant>();
        market->Id = "merchant_test";
        market->Name = "The Test Stall";
        market->CurrencyResourceId = "currency_soft";
        market->AssetsId = "nobody";
        market->RefreshCost = 20;
        market->RefreshResourceId = "currency_hard";
        Merchants->Merchants.push_back(market);
        Market = market;
        Client->Stock.MerchantId = market->Id;
        Client->Stock.Level = 3;
        Client->Stock.RestockAfter = Commons::DateTimeProvider::UtcNow() + Commons::TimeSpan::FromHours(5.5);
        Shop = std::make_shared<MerchantService>(Client, Merchants, Services->Wallet);
        Commons::ServiceLocator<MerchantService>::SetService(Shop);
        RegisterShopStateFactories(*Service);
        // The game always has its hub at the bottom of the stack, which the service never closes; a hidden dialog
        // stands in for it.
        Service->Create(UiId::GenericDialog).Hide(UiTransitionMode::Skip);
    }

    void TearDown() override {
        // Whatever is still open goes first, while the services it took are there.
        Service->CloseUntilRoot();
        for (int frame = 0; frame < 3; ++frame) {
            Driver->Step();
        }
        Commons::ServiceLocator<MerchantService>::SetService(nullptr);
        Commons::ServiceLocator<PhotoStudioService>::SetService(nullptr);
        Commons::ServiceLocator<IGameResourcesIconLoader>::SetService(nullptr);
        Shop.reset();
        Studios.reset();
        Services.reset();
        HubContentFixture::TearDown();
    }

    /// A ware of the design data with a price of unitCost coins apiece.
    std::shared_ptr<ResourceModel> Ware(const std::string& id, std::int64_t owned, std::int32_t unitCost) {
        auto model = WalletModel(id, owned);
        auto blueprint = std::make_shared<Resource>(*model->Blueprint());
        blueprint->Description = "What " + id + " is good for.";
        blueprint->ExchangeRates = std::vector<ExchangeRate>{{"currency_soft", unitCost}};
        return Services->Wallet->Add(std::make_shared<ResourceModel>(id, blueprint, model->GetPlayerResource()));
    }

    void SetBalance(const std::string& id, std::int64_t amount) {
        PlayerResource record;
        record.ResourceId = id;
        record.Amount = amount;
        Services->Wallet->CreateOrGet(id)->SetPlayerResource(record);
    }

    static PlayerMerchantItem Offer(const std::string& resourceId, std::int32_t quantity, bool consumed = false) {
        PlayerMerchantItem item;
        item.Id = Commons::GuidAdapter::NewGuid();
        item.ResourceQuantity = ResourceQuantity{resourceId, quantity};
        item.Consumed = consumed;
        return item;
    }

    std::unique_ptr<WalletServices> Services;
    std::shared_ptr<NamingIconLoader> Icons = std::make_shared<NamingIconLoader>();
    std::shared_ptr<PhotoStudioService> Studios;
    std::shared_ptr<MerchantTable> Merchants = std::make_shared<MerchantTable>();
    std::shared_ptr<ScriptedMerchantClient> Client = std::make_shared<ScriptedMerchantClient>(Merchants);
    std::shared_ptr<MerchantService> Shop;
    std::shared_ptr<Tidereach::Merchant> Market;
};

}  // namespace Zentor::Tidereach::Game::Testing
