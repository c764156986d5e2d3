// The state factories of the campaign screens, by the names their blueprints give: level select and battle
// preparation start from what the global state holds.
#pragma once

namespace Zentor::Tidereach::Game {

class UiService;

/// Registers (or replaces) both factories with the service.
void RegisterLevelSelectStateFactories(UiService& service);

}  // namespace Zentor::Tidereach::Game
