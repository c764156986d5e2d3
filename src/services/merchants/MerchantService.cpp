/*
 * Sells a merchant's items by sending requests to the backend and booking the answers in the
 * wallet. Blueprint questions go to the merchant repository and shop requests go through Client,
 * so either half can be absent without disabling the other. Purchase computes the price, checks
 * the wallet, sends the request and then applies the affected resources; Refresh sends and applies
 * in the same way.
 */
#include "services/merchants/MerchantService.h"

#include <algorithm>

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"

namespace Zentor::Tidereach::Game {

MerchantService::MerchantService(std::shared_ptr<PlayerMerchantClient> merchantClient,
                                 MerchantRepositoryPointer merchants, std::shared_ptr<IResourceService> resources)
    : _merchantClient(std::move(merchantClient)), _merchants(std::move(merchants)), _resources(std::move(resources)) {
    // Only the wallet is mandatory. A null client or repository is accepted here and dealt with at
    // the point of use.
    if (!_resources) {
        throw Commons::ArgumentNullException("resourceService");
    }
}

MerchantService::MerchantService(const ApiGatewayClient& gateway, std::shared_ptr<IResourceService> resources)
    : MerchantService(gateway.PlayerMerchantClient,
                      gateway.Blueprints ? gateway.Blueprints->MerchantRepository : nullptr, std::move(resources)) {}

// The one gate to the client: shop requests go through it, so a null client raises an exception
// and is never dereferenced.
PlayerMerchantClient& MerchantService::Client() const {
    if (!_merchantClient) {
        throw Commons::NotSupportedException("This back-end has no merchant.");
    }
    return *_merchantClient;
}

std::optional<PlayerMerchant> MerchantService::GetByResourceId(const std::string& resourceId) {
    return Client().GetByResourceId(resourceId);
}

Commons::ItemPtr<Merchant> MerchantService::GetMerchant(const std::string& merchantId) const {
    return _merchants ? _merchants->Get(merchantId) : nullptr;
}

bool MerchantService::HasMerchants() const {
    return _merchants && !_merchants->GetAll().empty();
}

bool MerchantService::HasMerchantPaidIn(std::string_view currencyResourceId) const {
    if (!_merchants) {
        return false;
    }
    const auto merchants = _merchants->GetAll();
    // Null entries in the list are skipped. An empty list gives false.
    return std::ranges::any_of(merchants, [&](const auto& merchant) {
        return merchant && merchant->CurrencyResourceId == currencyResourceId;
    });
}

std::int64_t MerchantService::GetPrice(const PlayerMerchantItem& item, const Merchant& merchant) {
    const auto& resource = _resources->CreateOrGet(item.ResourceQuantity.ResourceId)->RequireBlueprint();
    // Both factors are widened before the multiplication, not after it: 100,000 units at 30,000
    // each make 3,000,000,000, which is more than a signed 32-bit product can hold.
    return static_cast<std::int64_t>(item.ResourceQuantity.Quantity) *
           static_cast<std::int64_t>(resource.GetCostInCurrency(merchant.CurrencyResourceId));
}

std::optional<PlayerMerchantResult> MerchantService::Purchase(const PlayerMerchantItem& item,
                                                              const Merchant& merchant) {
    // Has to precede the request, since an empty return here promises that nothing was sent. An
    // empty result can also come from the backend's answer below, so a caller can't tell the two
    // apart by it.
    if (!_resources->CanWithdraw(merchant.CurrencyResourceId, GetPrice(item, merchant))) {
        return std::nullopt;
    }
    auto result = Client().Purchase(merchant.Id, item.Id);
    // An empty answer leaves the wallet untouched; the affected resources are read only when there
    // is one.
    if (result) {
        _resources->UpdateWithResults(result->AffectedResources, AnalyticsEventSource::MerchantShop);
    }
    return result;
}

// Unlike Purchase, this doesn't ask the wallet beforehand. The changed amounts come from the
// answer and are applied with no analytics source.
std::optional<PlayerMerchantResult> MerchantService::Refresh(const std::string& merchantId) {
    auto result = Client().Refresh(merchantId);
    if (result) {
        _resources->UpdateWithResults(result->AffectedResources, AnalyticsEventSource::None);
    }
    return result;
}

void MerchantModule::Initialize() {
    const auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    auto resources = Commons::ServiceLocator<IResourceService>::SharedService();
    Commons::RegisterService<MerchantService>(std::make_shared<MerchantService>(gateway, resources));
}

}  // namespace Zentor::Tidereach::Game
