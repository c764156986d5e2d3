// The snapshot of the player merged into every analytics event: level and id, wallet, heroes and their power, the
// strongest team, frame rate and memory size.
#pragma once

#include "services/analytics/AnalyticsEvents.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Zentor::Tidereach {
class ApiGatewayClient;
}

namespace Zentor::Tidereach::Game {

/// Where the snapshot's figures come from. A missing source leaves its fields at their defaults.
struct PlayerProfileSources {
    std::shared_ptr<ApiGatewayClient> Gateway;
    std::function<std::int32_t()> CurrentFps;
    std::function<std::int64_t()> SystemMemorySize;
};

/// Makes a fresh snapshot for every event. Runs on the logging thread and reads the backend (the player's teams),
/// so it may be used only once the player is signed in.
class PlayerProfileEventFactory {
public:
    explicit PlayerProfileEventFactory(PlayerProfileSources sources);

    PlayerProfileEvent Create() const;

private:
    PlayerProfileSources _sources;
};

}  // namespace Zentor::Tidereach::Game
