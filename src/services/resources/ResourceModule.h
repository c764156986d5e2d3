// Start-up of the wallet: registers the resource service, then loads the balances once the profile is there.
#pragma once

#include "foundation/modules/ModuleBase.h"

namespace Zentor::Tidereach::Game {

class ResourceModule final : public Commons::ModuleBase {
public:
    /// Registers ResourceService, also as IResourceService, over the gateway client and the registered
    /// IResourceAnalytics (if any).
    void Initialize() override;
    /// Reads the resource configuration, starts the recharger over the player's profile and loads the wallet.
    Commons::Task<> Start() override;
};

}  // namespace Zentor::Tidereach::Game
