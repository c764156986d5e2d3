// The identity objects of the local library: the session (which is also its identity base) and its player.
#pragma once

#include <memory>

#include "standins/cloud/library/Records.h"

namespace Nimbus::Local {

struct SessionCallbacks {
    NimbusCallCodeCallback Failure = nullptr;
    NimbusCallHandleCallback FindPlayersSuccess = nullptr;
    NimbusCallIdCallback NewSessionSuccess = nullptr;
    NimbusCallHandleCallback UpdateAccessToken = nullptr;
    NimbusTextRequestCallback AttachedTokenRequested = nullptr;
};

struct PlayerCallbacks {
    NimbusCallCodeCallback Failure = nullptr;
    NimbusCallIdCallback Success = nullptr;
};

struct RemoteConfigurationObject {
    // Values read through a default stay here, so a view handed out stays valid as long as the reader.
    std::vector<std::unique_ptr<VariantValue>> Answers;
};

struct IdentityObject;

struct PlayerObject {
    std::shared_ptr<IdentityObject> Identity;
    std::shared_ptr<PlayerCallbacks> Callbacks = std::make_shared<PlayerCallbacks>();
    NetworkMap Networks;
};

struct IdentityObject : std::enable_shared_from_this<IdentityObject> {
    ParametersRecord Parameters;
    VariantMap ProfileFields;
    std::shared_ptr<SessionCallbacks> Callbacks = std::make_shared<SessionCallbacks>();
    /// Keeps a new session alive until the binding makes its first shared reference.
    std::shared_ptr<IdentityObject> Birth;
    std::uint64_t SessionId = 0;
    std::string AccessToken;
    std::unique_ptr<PlayerObject> CurrentPlayer;
    RemoteConfigurationObject RemoteConfiguration;
};

using IdentityReference = std::shared_ptr<IdentityObject>;

/// The session behind a shared reference that a service constructor receives.
IdentityReference IdentityOf(NimbusHandle sharedReference);

/// The stable ids of the local account, made on first use and mended from their copy when damaged.
struct Account {
    std::string PlayerId;
    std::string CustomerId;
    static Account Load();
};

PlayerDataRecord LoadPlayerData();
void SavePlayerData(const PlayerDataRecord& data);

}  // namespace Nimbus::Local
