// The state factories of the merchant and refill dialogs, by the names their blueprints give.
#pragma once

namespace Zentor::Tidereach::Game {

class UiService;

/// Registers (or replaces) the factories with the service.
void RegisterShopStateFactories(UiService& service);

}  // namespace Zentor::Tidereach::Game
