/*
 * Ties the names that layouts use for the end-screen components to their C++ types, each under its
 * class name.
 */
#include "combat/endscreens/EndScreensComponents.h"

#include "combat/endscreens/EndScreens.h"

namespace Zentor::Tidereach::Game {

void RegisterEndScreensComponents(Engine::ComponentTypes& types) {
    types.Register<VictoryScreen>("VictoryScreen");
    types.Register<DefeatScreen>("DefeatScreen");
    types.Register<BannerRewardItem>("BannerRewardItem");
}

}  // namespace Zentor::Tidereach::Game
