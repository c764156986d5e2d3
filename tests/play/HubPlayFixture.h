// What most play-throughs begin with: a first start that accepts the terms and lands on the hub, a start again on
// the same data folder, and the hosted gateway's records of the player, changed while the game is stopped.
//
//     StartOnHub();
//     Stop();
//     StoredPlayer(DataFolder()).FinishDungeon("shore_1_1");
//     RestartOnHub();
#pragma once

#include "play/PlayFixture.h"

#include "foundation/common/Guid.h"
#include "standins/gateway/store/Database.h"
#include "standins/gateway/store/PlayerStores.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace Zentor::Tidereach::Game::Testing {

/// The name the hub's campaign button shows for the first campaign.
inline constexpr const char* FirstCampaign = "The Drowned Shore";

class HubPlayFixture : public PlayFixture {
protected:
    /// A first start on the fixture's fresh data folder: the terms accepted, then the hub.
    void StartOnHub(PlayOptions options = {});
    /// Stops the game and starts it again on the same data folder, up to the hub.
    void RestartOnHub(PlayOptions options = {});
    /// Runs frames until the hub is up, with no loading screen and no battle left, and its show has played.
    void RunUntilHub();
};

/// The wallet's balance of resourceId in the running game.
std::int64_t Balance(const std::string& resourceId);

/// The hosted gateway's records of the one player of a data folder, opened while the game is stopped: what a
/// development gateway's data says the player holds.
class StoredPlayer {
public:
    explicit StoredPlayer(const std::filesystem::path& dataFolder);

    /// The player's balance of a resource set to amount; a record is made when the player holds none yet.
    void SetBalance(const std::string& resourceId, std::int64_t amount);
    /// The dungeon finished once, with every star: what its next levels ask for.
    void FinishDungeon(const std::string& dungeonId);

private:
    Gateway::Database _database;
    Gateway::BalanceStore _balances;
    Commons::Guid _playerId;
};

}  // namespace Zentor::Tidereach::Game::Testing
