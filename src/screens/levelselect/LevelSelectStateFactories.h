// The state factories of the hub's campaign and hero screens, by the names their blueprints give: level select and
// battle preparation start from what the global state holds; the hero collection from nothing.
#pragma once

namespace Zentor::Tidereach::Game {

class UiService;

/// Registers (or replaces) the factories with the service.
void RegisterLevelSelectStateFactories(UiService& service);

}  // namespace Zentor::Tidereach::Game
