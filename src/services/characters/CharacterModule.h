// Start-up of the heroes: builds the hero collection and the team service, then gives the collection its
// progression rules and loads the heroes and the teams. The hero asset loaders are registered by the presentation,
// which owns them.
#pragma once

#include "foundation/modules/ModuleBase.h"

namespace Zentor::Tidereach::Game {

class CharacterModule final : public Commons::ModuleBase {
public:
    /// Registers CharacterService (also as ICharacterService) and TeamService.
    void Initialize() override;
    /// Needs the wallet registered; reads the five progression tables, then loads heroes, then teams.
    Commons::Task<> Start() override;
};

}  // namespace Zentor::Tidereach::Game
