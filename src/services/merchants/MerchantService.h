// The merchant shop: the player's current stock of a merchant, rolled and restocked by the backend, bought from and
// re-rolled through it. Every operation sends its request and waits for the answer on the calling thread.
#pragma once

#include "backend/gateway/ApiGatewayClient.h"
#include "domain/merchants/Merchant.h"
#include "foundation/modules/ModuleBase.h"
#include "services/resources/ResourceService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

class MerchantService {
public:
    /// merchantClient may be null (the offline back-end has no merchant): every shop request then raises
    /// NotSupportedException.
    MerchantService(std::shared_ptr<PlayerMerchantClient> merchantClient, MerchantRepositoryPointer merchants,
                    std::shared_ptr<IResourceService> resources);
    MerchantService(const ApiGatewayClient& gateway, std::shared_ptr<IResourceService> resources);

    /// The player's stock of the one merchant paid in resourceId.
    std::optional<PlayerMerchant> GetByResourceId(const std::string& resourceId);
    /// The merchant's blueprint, or null.
    Commons::ItemPtr<Merchant> GetMerchant(const std::string& merchantId) const;
    /// Whether the design data has any merchant (the offline back-end has none).
    bool HasMerchants() const;
    /// Whether a merchant of the design data is paid in that currency.
    bool HasMerchantPaidIn(std::string_view currencyResourceId) const;
    /// Buys the item when the wallet can pay for it: none, and no request, when it cannot. The answer's resources
    /// are applied to the wallet.
    std::optional<PlayerMerchantResult> Purchase(const PlayerMerchantItem& item, const Merchant& merchant);
    /// Re-rolls the stock, paying the merchant's refresh cost.
    std::optional<PlayerMerchantResult> Refresh(const std::string& merchantId);

    /// The item's quantity times the cost of one unit in the merchant's currency, in 64 bits so that it can't wrap.
    /// ItemNotFoundException when the design data lacks the item's resource.
    std::int64_t GetPrice(const PlayerMerchantItem& item, const Merchant& merchant);

private:
    PlayerMerchantClient& Client() const;

    std::shared_ptr<PlayerMerchantClient> _merchantClient;
    MerchantRepositoryPointer _merchants;
    std::shared_ptr<IResourceService> _resources;
};

class MerchantModule final : public Commons::ModuleBase {
public:
    /// Registers MerchantService over the gateway client and the wallet.
    void Initialize() override;
};

}  // namespace Zentor::Tidereach::Game
