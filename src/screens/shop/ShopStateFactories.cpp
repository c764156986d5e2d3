#include "screens/shop/ShopStateFactories.h"

#include "screens/merchant/MerchantDialog.h"
#include "screens/refill/ResourceRefillDialog.h"
#include "shell/ui/UiService.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

void RegisterShopStateFactories(UiService& service) {
    service.RegisterStateFactory(std::string(MerchantStateFactory::Name), std::make_shared<MerchantStateFactory>());
    service.RegisterStateFactory(std::string(ResourceRefillStateFactory::Name),
                                 std::make_shared<ResourceRefillStateFactory>());
}

}  // namespace Zentor::Tidereach::Game
