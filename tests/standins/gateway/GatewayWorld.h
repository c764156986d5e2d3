// A small world of design data for the gateway's tests, written as the packed blueprint files into a scratch folder:
// two heroes (one to unlock), one enemy, a campaign with one dungeon, loot, a merchant, a gacha, an exchange and the
// balancing records. Also a client over loopback and a player that signs in.
#pragma once

#include "standins/gateway/server/Gateway.h"

#include "domain/characters/Ability.h"
#include "domain/characters/Character.h"
#include "foundation/identity/Guid.h"

#include <httplib.h>
#include <boost/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace Zentor::Tidereach::Gateway::Testing {

struct WorldIds {
    static Commons::Guid Strike();
    static Commons::Guid Claw();
    static Commons::Guid HeroA();
    static Commons::Guid HeroB();
    static Commons::Guid Enemy();
};

/// A scratch folder with the blueprints in "blueprints" and room for a store in "data"; removed afterwards.
class GatewayWorld {
public:
    GatewayWorld();
    ~GatewayWorld();
    GatewayWorld(const GatewayWorld&) = delete;
    GatewayWorld& operator=(const GatewayWorld&) = delete;

    std::string BlueprintFolder() const { return (_root / "blueprints").string(); }
    std::string DataFolder() const { return (_root / "data").string(); }
    GatewayOptions Options(bool debugRoutes = true) const;

private:
    std::filesystem::path _root;
};

struct Answer {
    int Status = 0;
    boost::json::value Body;
};

/// A signed-in player talking to a gateway on loopback.
class Player {
public:
    Player(int port, std::string deviceId);

    Answer Get(const std::string& path);
    Answer Post(const std::string& path, const std::string& body = {});
    Answer Send(const std::string& method, const std::string& path, const std::string& body);
    /// Signs in again, for example after a restart.
    void SignIn();
    /// Reads the answer, failing the test unless it is 200.
    boost::json::value Ok(const Answer& answer) const;
    /// The amount of a resource in the player's balances.
    std::int64_t Balance(const std::string& resourceId);
    const std::string& Bearer() const { return _bearer; }
    void UseBearer(const std::string& bearer) { _bearer = bearer; }

private:
    std::unique_ptr<httplib::Client> _client;
    std::string _deviceId;
    std::string _bearer;
};

/// Plays the signed battle with the AI for the heroes and returns the CombatResult's JSON; the gateway's own
/// blueprints and the team as the start saw it.
std::string PlayBattle(const GatewayWorld& world, const boost::json::value& signedContext,
                       const boost::json::value& teamCombatants);

}  // namespace Zentor::Tidereach::Gateway::Testing
