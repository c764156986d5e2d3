/*
 * Fills the UiService's table of state factories with one shared instance for each of three
 * screens, keyed by the factory's own Name constant, so key and class cannot drift apart.
 */
#include "screens/levelselect/LevelSelectStateFactories.h"

#include "screens/herocollection/HeroCollectionScreen.h"
#include "screens/levelselect/LevelSelectScreen.h"
#include "screens/preparation/BattlePreparationScreen.h"
#include "shell/ui/UiService.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

void RegisterLevelSelectStateFactories(UiService& service) {
    // Built without a default state, so an id the global state lacks stays an empty optional.
    service.RegisterStateFactory(std::string(LevelSelectStateFactory::Name),
                                 std::make_shared<LevelSelectStateFactory>());
    service.RegisterStateFactory(std::string(BattlePreparationScreenStateFactory::Name),
                                 std::make_shared<BattlePreparationScreenStateFactory>());
    service.RegisterStateFactory(std::string(HeroCollectionScreenStateFactory::Name),
                                 std::make_shared<HeroCollectionScreenStateFactory>());
}

}  // namespace Zentor::Tidereach::Game
