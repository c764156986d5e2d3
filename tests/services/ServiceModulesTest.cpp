// The economy's start-up modules in bootstrap order over the offline back-end, as the game starts without servers.
#include <gtest/gtest.h>

#include "backend/mock/FakeApiGatewayClient.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/ServicesFixture.h"
#include "services/featuregates/FeatureGateService.h"
#include "services/gachas/GachaService.h"
#include "services/loot/LootTableService.h"
#include "services/merchants/MerchantService.h"
#include "services/pips/PipService.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/purchasing/PurchaseService.h"
#include "services/resources/ResourceModule.h"
#include "services/resources/ResourceService.h"
#include "shell/caching/MemoryCacheWrapper.h"

namespace Zentor::Tidereach::Game {
namespace ServiceModulesTestFile {

// Finds no hero for any token, so the economy can start without the hero services behind this
// interface.
class NoHeroes final : public IHeroTokenUnlocks {
public:
    std::optional<HeroUnlock> FindHeroByToken(const std::string& /*tokenResourceId*/) override { return std::nullopt; }
};

class ServiceModulesTest : public Testing::ServicesFixture {
protected:
    // The locator is global and would hand these services to the next test. Each type has its own
    // slot, so a service registered both as a class and as an interface is cleared twice. The base
    // comes last: the scheduler, clock and error reporter are still in place while the services
    // are released.
    void TearDown() override {
        Commons::ServiceLocator<ApiGatewayClient>::SetService(nullptr);
        Commons::ServiceLocator<Commons::ICache>::SetService(nullptr);
        Commons::ServiceLocator<IHeroTokenUnlocks>::SetService(nullptr);
        Commons::ServiceLocator<PlayerProfileService>::SetService(nullptr);
        Commons::ServiceLocator<IPlayerProfileService>::SetService(nullptr);
        Commons::ServiceLocator<ResourceService>::SetService(nullptr);
        Commons::ServiceLocator<IResourceService>::SetService(nullptr);
        Commons::ServiceLocator<FeatureGateService>::SetService(nullptr);
        Commons::ServiceLocator<LootTableService>::SetService(nullptr);
        Commons::ServiceLocator<MerchantService>::SetService(nullptr);
        Commons::ServiceLocator<PipService>::SetService(nullptr);
        Commons::ServiceLocator<PurchaseService>::SetService(nullptr);
        Commons::ServiceLocator<GachaService>::SetService(nullptr);
        ServicesFixture::TearDown();
    }
};

TEST_F(ServiceModulesTest, TheEconomyStartsOverTheOfflineBackEnd) {
    // The modules are built without arguments, so what they share comes through the locator. These
    // three services are registered before the first module runs.
    Commons::RegisterService<ApiGatewayClient>(FakeApiGatewayClientFactory::Create(nullptr));
    Commons::RegisterService<Commons::ICache>(std::make_shared<MemoryCacheWrapper>());
    Commons::RegisterService<IHeroTokenUnlocks>(std::make_shared<NoHeroes>());

    PlayerProfileModule profile;
    ResourceModule resources;
    FeatureGateModule gates;
    LootTableModule loot;
    MerchantModule merchant;
    PipModule pips;
    PurchaseModule purchases;
    GachaModule gachas;
    // The order is the bootstrap order and both loops follow it. The list holds plain pointers to
    // the locals above, which live until the test body ends.
    std::vector<Commons::IModule*> modules{&profile, &resources, &gates, &loot, &merchant, &pips, &purchases, &gachas};
    // All modules are initialized before the first one starts, so a Start can rely on what any
    // module did in Initialize, even a later one.
    for (auto* module : modules) {
        module->Initialize();
    }
    for (auto* module : modules) {
        auto start = module->Start();
        // Each start is pumped to its end before the next begins, so no two modules load at the
        // same time.
        Pump(start);
        start.Get();
    }

    auto& wallet = Commons::ServiceLocator<ResourceService>::Service();
    auto& profiles = Commons::ServiceLocator<IPlayerProfileService>::Service();
    // Both slots must hold the same object. With two wallets, code that asks for the interface
    // would see other balances than code that asks for the class.
    EXPECT_EQ(&wallet, Commons::ServiceLocator<IResourceService>::TryService());
    ASSERT_TRUE(profiles.Model()->GetPlayerProfile());
    EXPECT_EQ(profiles.Model()->GetPlayerProfile()->Level, 1);
    EXPECT_GT(wallet.Count(), 0U);
    EXPECT_GT(wallet.SoftCurrencyResource()->Amount(), 0);
    EXPECT_EQ(Commons::ServiceLocator<FeatureGateService>::Service().Get("merchant")->State(),
              FeatureGateState::ComingSoon)
        << "no gate is authored without the built-in resources";
    // Start-up with no gachas and no purchases is a valid result here: the collections are empty,
    // and their modules still had to start.
    EXPECT_TRUE(Commons::ServiceLocator<GachaService>::Service().GetGachas().ToVector().empty());
    EXPECT_TRUE(Commons::ServiceLocator<PurchaseService>::Service().Models().empty());

    // There is no check on a result: the call has to finish, and an error reported on the way
    // lands in Errors, which fails the test in the base TearDown.
    auto check = profiles.CheckPlayerProgress();
    Pump(check);
    check.Get();
}

}  // namespace ServiceModulesTestFile
}  // namespace Zentor::Tidereach::Game
