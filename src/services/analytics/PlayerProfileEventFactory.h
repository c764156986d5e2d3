// The snapshot of the player merged into every analytics event: level and id, wallet, heroes and their power, the
// strongest team, frame rate and memory size.
#pragma once

#include "services/analytics/AnalyticsEvents.h"

#include "domain/combatants/PlayerTeam.h"
#include "foundation/data/configuration/ConfigHandler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {
class PlayerTeamClient;
}

namespace Zentor::Tidereach::Game {

class CharacterService;
class IPlayerProfileService;
class ResourceService;

/// Where the snapshot's figures come from. A missing source leaves its fields at their defaults.
struct PlayerProfileSources {
    /// Where the player's resource settings (the experience resource) are read; none: the defaults.
    std::shared_ptr<const Commons::ReadOnlyConfigHandler> ConfigHandler;
    /// The backend's teams, read for every snapshot.
    std::shared_ptr<PlayerTeamClient> Teams;
    std::shared_ptr<CharacterService> Characters;
    std::shared_ptr<IPlayerProfileService> Profiles;
    std::shared_ptr<ResourceService> Resources;
    std::function<std::int32_t()> CurrentFps;
    std::function<std::int64_t()> SystemMemorySize;

    /// The gateway, heroes, profile and wallet registered now; frame rate and memory are left to the caller.
    static PlayerProfileSources Registered();
};

/// Fills one snapshot; made anew for every event. Reads the wallet without creating entries for missing resources.
class PlayerProfileEventBuilder {
public:
    explicit PlayerProfileEventBuilder(const PlayerProfileSources& sources);

    PlayerProfileEventBuilder& AddCharacterFields();
    PlayerProfileEventBuilder& AddFrameRate();
    PlayerProfileEventBuilder& AddProfileFields();
    PlayerProfileEventBuilder& AddWalletFields();
    /// Reads the player's teams from the backend: one request.
    PlayerProfileEventBuilder& AddTeamFields();
    PlayerProfileEventBuilder& AddMemorySize();
    PlayerProfileEvent Build() const { return _event; }

private:
    std::int64_t AmountOf(const std::string& resourceId) const;

    const PlayerProfileSources& _sources;
    std::string _experienceResourceId;
    PlayerProfileEvent _event;
};

/// The names of the strongest team's heroes joined by ",": the highest combined power, and among equals the team
/// listed last. None without teams.
std::optional<std::string> StrongestTeamNames(const std::vector<PlayerTeam>& teams, const CharacterService& characters);

/// Makes a fresh snapshot for every event. Runs on the logging thread and reads the backend (the player's teams), so
/// it may be used only once the player is signed in; a failing read reaches the caller.
class PlayerProfileEventFactory {
public:
    explicit PlayerProfileEventFactory(PlayerProfileSources sources);

    PlayerProfileEvent Create() const;

private:
    PlayerProfileSources _sources;
};

}  // namespace Zentor::Tidereach::Game
