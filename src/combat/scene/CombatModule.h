// The battle's start-up module: it registers what the battle's presentation loads by name, the status effects' icons
// and the environments. It has nothing to start.
#pragma once

#include "foundation/modules/ModuleBase.h"

namespace Zentor::Tidereach::Game {

class CombatModule final : public Commons::ModuleBase {
public:
    /// Registers, in this order, a StatusEffectsIconLoader as IStatusEffectsIconLoader and an EnvironmentLoader as
    /// IEnvironmentLoader. The environment loader needs the asset path provider of the assets module, which is
    /// registered before this module's turn.
    void Initialize() override;
};

}  // namespace Zentor::Tidereach::Game
