// Start-up of the campaigns: builds the service over the dungeons' finished records, then loads the campaigns.
#pragma once

#include "foundation/modules/ModuleBase.h"

namespace Zentor::Tidereach::Game {

class CampaignModule final : public Commons::ModuleBase {
public:
    /// Registers CampaignService; the dungeon service must be registered already.
    void Initialize() override;
    Commons::Task<> Start() override;
};

}  // namespace Zentor::Tidereach::Game
