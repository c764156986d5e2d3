// Start-up of the dungeons: builds the service, then loads the dungeons and judges their requirements against the
// player's first team (loaded by the heroes' module, which starts earlier).
#pragma once

#include "foundation/modules/ModuleBase.h"

namespace Zentor::Tidereach::Game {

class DungeonModule final : public Commons::ModuleBase {
public:
    /// Registers DungeonService over the gateway's dungeon client and repositories.
    void Initialize() override;
    Commons::Task<> Start() override;
};

}  // namespace Zentor::Tidereach::Game
