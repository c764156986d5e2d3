#include "services/analytics/PlayerProfileEventFactory.h"

#include "backend/gateway/ApiGatewayClient.h"

namespace Zentor::Tidereach::Game {

PlayerProfileEventFactory::PlayerProfileEventFactory(PlayerProfileSources sources) : _sources(std::move(sources)) {}

PlayerProfileEvent PlayerProfileEventFactory::Create() const {
    PlayerProfileEvent snapshot;
    if (_sources.CurrentFps) {
        snapshot.Fps = _sources.CurrentFps();
    }
    if (_sources.SystemMemorySize) {
        snapshot.MemoryInfo = _sources.SystemMemorySize();
    }
    return snapshot;
}

}  // namespace Zentor::Tidereach::Game
