#include "screens/shop/ShopStateFactories.h"

#include "foundation/modules/ServiceLocator.h"
#include "screens/merchant/MerchantDialog.h"
#include "screens/refill/ResourceRefillDialog.h"
#include "services/merchants/MerchantService.h"
#include "shell/ui/UiService.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

void RegisterShopStateFactories(UiService& service) {
    // Which merchant the dialog opens on is the dialog's blueprint's to say; UI content without the dialog needs no
    // factory for it.
    if (const UiBlueprint* merchantDialog = service.Blueprint(UiId::MerchantDialog)) {
        service.RegisterStateFactory(std::string(MerchantStateFactory::Name),
                                     MerchantStateFactory::FromBlueprint(
                                         *merchantDialog, Commons::ServiceLocator<MerchantService>::TryService()));
    }
    service.RegisterStateFactory(std::string(ResourceRefillStateFactory::Name),
                                 std::make_shared<ResourceRefillStateFactory>());
}

}  // namespace Zentor::Tidereach::Game
