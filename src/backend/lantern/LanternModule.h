// The start-up module of the remote-service session, right after the gateway's.
#pragma once

#include "backend/lantern/LanternService.h"
#include "foundation/modules/ModuleBase.h"

#include <memory>

namespace Zentor::Tidereach {

class LanternModule final : public Commons::ModuleBase {
public:
    /// Without settings, they are loaded from the built-in resources.
    explicit LanternModule(std::shared_ptr<const LanternSettings> settings = nullptr,
                           LanternServiceOptions options = {});

    /// Registers the session service. ArgumentNullException ("lanternSettings") when there are no settings.
    void Initialize() override;
    /// Opens the session; fails, leaving "Failed to connect. Try again later..." on the overlay, when it can't.
    Commons::Task<> Start() override;

private:
    std::shared_ptr<const LanternSettings> _settings;
    LanternServiceOptions _options;
};

}  // namespace Zentor::Tidereach
