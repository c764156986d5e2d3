// The cloud account of the session's player.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/identity/Session.h"
#include "cloudsdk/playerdata/PlayerData.h"

namespace Nimbus {

class Player : public AsyncProxy<Player> {
public:
    static constexpr const char* ClassName = "Nimbus.Player";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Player(handle); }

    enum class ErrorCode : std::int32_t {
        ErrorInvalidParameters = 0,
        ErrorConflict = 1,
        ErrorDuplicateNetwork = 2,
        ErrorNotFound = 3,
        ErrorNetworkFailure = 4,
        ErrorInvalidAccessToken = 5,
        ErrorOtherReason = 6,
    };

    NIMBUS_CALLBACK(Player, SuccessCallback, void());
    NIMBUS_CALLBACK(Player, FailureCallback, void(ErrorCode code));

    /// Wraps a handle of the library; a view (owns false) is never deleted by the binding. The player keeps its
    /// session alive: a view is a part of the session's library object. ArgumentNullException ("identitySession").
    Player(std::shared_ptr<IdentitySessionBase> identity, NimbusHandle handle, bool owns);
    explicit Player(std::shared_ptr<IdentitySessionBase> identity);
    /// An independent owned copy that belongs to the other player's session.
    Player(const Player& other);

    std::string GetPlayerId() { return Bridge::TakeText(Native::Nimbus_Player_GetPlayerId(Live())); }
    std::string GetCustomerId() { return Bridge::TakeText(Native::Nimbus_Player_GetCustomerId(Live())); }
    std::map<NetworkProvider, std::string> GetNetworks() {
        return CopyNetworks(Native::Nimbus_Player_GetNetworks(Live()));
    }
    PlayerData GetData() { return PlayerData(Native::Nimbus_Player_GetData(Live()), true); }
    bool IsMigrated() { return Native::Nimbus_Player_IsMigrated(Live()); }
    void AddNetwork(const NetworkCredentials& credentials, SuccessCallback onSuccess, FailureCallback onFailure);
    void RemoveNetwork(NetworkProvider provider, SuccessCallback onSuccess, FailureCallback onFailure);
    void SetData(const PlayerData& data, SuccessCallback onSuccess, FailureCallback onFailure);

    IdentitySessionBase& Identity() const { return *_identity; }

private:
    void ConnectCallbacks();
    static void OnFailure(NimbusId call, std::int32_t code);
    static void OnSuccess(NimbusId call);

    std::shared_ptr<IdentitySessionBase> _identity;
};

}  // namespace Nimbus
