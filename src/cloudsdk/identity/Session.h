// The cloud identity session, the references the library shares for it, tokens and credentials.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/configuration/Variant.h"

namespace Nimbus {

class Player;
class OtherPlayer;
class RemoteConfiguration;

enum class NetworkProvider : std::int32_t {
    ProviderFacebook = 0,
    ProviderGameCenter = 1,
    ProviderDummy = 2,
    ProviderZentorAccount = 3,
    ProviderGoogle = 4,
    ProviderGameserver = 5,
    ProviderSignInWithApple = 6,
};

class IdentitySessionParameters : public Proxy<IdentitySessionParameters> {
public:
    static constexpr const char* ClassName = "Nimbus.IdentitySessionParameters";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_IdentitySessionParameters(handle); }

    IdentitySessionParameters();
    IdentitySessionParameters(const IdentitySessionParameters& other);
    IdentitySessionParameters(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

#define NIMBUS_PARAMETER(Name)                                                                     \
    std::string Name() const {                                                                     \
        return Bridge::CheckedText(Native::Nimbus_IdentitySessionParameters_##Name##_get(Live())); \
    }                                                                                              \
    void Set##Name(const std::string& value) {                                                     \
        Native::Nimbus_IdentitySessionParameters_##Name##_set(Live(), value.c_str());              \
        Bridge::ThrowPending();                                                                    \
    }
    NIMBUS_PARAMETER(ServerUrl)
    NIMBUS_PARAMETER(ClientId)
    NIMBUS_PARAMETER(ClientVersion)
    NIMBUS_PARAMETER(ClientSecret)
    NIMBUS_PARAMETER(Locale)
    NIMBUS_PARAMETER(DistributionChannel)
    NIMBUS_PARAMETER(Definition)
    NIMBUS_PARAMETER(BuildId)
#undef NIMBUS_PARAMETER
};

/// The library's shared reference to an identity; service objects made with it keep the session alive.
class IdentitySessionBaseSharedPtr : public Proxy<IdentitySessionBaseSharedPtr> {
public:
    static constexpr const char* ClassName = "Nimbus.IdentitySessionBaseSharedPtr";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_BridgeTools_FreeIdentitySharedPtr(handle); }

    explicit IdentitySessionBaseSharedPtr(NimbusHandle handle) : Proxy(handle, true) {}
    NimbusHandle CPtr() const { return Live(); }
};

class SessionSharedPtr : public Proxy<SessionSharedPtr> {
public:
    static constexpr const char* ClassName = "Nimbus.SessionSharedPtr";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_BridgeTools_FreeSessionSharedPtr(handle); }

    SessionSharedPtr(NimbusHandle handle, bool isOwner) : Proxy(handle, isOwner) {}
    NimbusHandle CPtr() const { return Live(); }
};

class Session;

/// The shared references of sessions; none stands for a null result.
namespace BridgeTools {
std::unique_ptr<SessionSharedPtr> MakeSessionSharedPtr(NimbusHandle session);
std::unique_ptr<SessionSharedPtr> MakeSessionSharedPtr(const Session& session);
std::unique_ptr<SessionSharedPtr> CopySessionSharedPtr(const SessionSharedPtr& reference);
void FreeSessionSharedPtr(SessionSharedPtr& reference);
std::unique_ptr<IdentitySessionBaseSharedPtr> DowncastSessionSharedPtr(const SessionSharedPtr& reference);
NimbusHandle GetSessionPtr(const SessionSharedPtr& reference);
std::unique_ptr<IdentitySessionBaseSharedPtr> MakeIdentitySharedPtr(NimbusHandle identity);
void FreeIdentitySharedPtr(IdentitySessionBaseSharedPtr& reference);
NimbusHandle GetIdentitySessionBasePtr(const IdentitySessionBaseSharedPtr& reference);
}  // namespace BridgeTools

/// What every service object is built from.
class IdentitySessionBase {
public:
    static constexpr const char* ClassName = "Nimbus.IdentitySessionBase";

    IdentitySessionBase(const IdentitySessionBase&) = delete;
    IdentitySessionBase& operator=(const IdentitySessionBase&) = delete;
    virtual ~IdentitySessionBase();

    /// The shared reference that service constructors pass to the library.
    const IdentitySessionBaseSharedPtr& SharedPtr() const;
    /// The handle of the shared reference, as service constructors pass it; raises once the identity is released.
    NimbusHandle SharedHandle() const { return SharedPtr().CPtr(); }

    virtual std::string GetAccountId();
    virtual std::string GetSharedAccountId();
    virtual std::string GetAccessTokenString();
    /// A view of the library's parameter block; it is not valid after the session is released.
    virtual IdentitySessionParameters GetParams();

    void SetProfileField(const std::string& key, const Variant& data);
    void SetProfileFields(const std::map<std::string, const Variant*>& fields);
    void ClearProfileFields();
    std::string GetProfileFieldsAsJson();

protected:
    explicit IdentitySessionBase(std::unique_ptr<IdentitySessionBaseSharedPtr> reference);
    NimbusHandle BaseHandle() const;
    void ReleaseBase();

    mutable std::recursive_mutex _baseLock;
    NimbusHandle _baseHandle = nullptr;
    bool _baseDisposed = false;
    std::unique_ptr<IdentitySessionBaseSharedPtr> _sharedPtr;
};

class AccessToken : public Proxy<AccessToken> {
public:
    static constexpr const char* ClassName = "Nimbus.AccessToken";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_AccessToken(handle); }

    AccessToken(const std::string& token, std::int64_t expiresInMillis);
    AccessToken(const AccessToken& other);
    AccessToken(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

    std::string GetToken() const { return Bridge::TakeText(Native::Nimbus_AccessToken_GetToken(Live())); }
    bool IsExpired() const { return Native::Nimbus_AccessToken_IsExpired(Live()); }
    std::int64_t ExpiresInMillis() const { return Native::Nimbus_AccessToken_ExpiresInMillis(Live()); }
};

class NetworkCredentials : public Proxy<NetworkCredentials> {
public:
    static constexpr const char* ClassName = "Nimbus.NetworkCredentials";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_NetworkCredentials(handle); }

    NetworkCredentials(NetworkProvider provider, const std::string& credentials);
    NetworkCredentials(const NetworkCredentials& other);
    NetworkCredentials(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

    NetworkProvider GetNetworkProvider() const {
        return static_cast<NetworkProvider>(Native::Nimbus_NetworkCredentials_GetNetworkProvider(Live()));
    }
    std::string GetNetworkName() const {
        return Bridge::TakeText(Native::Nimbus_NetworkCredentials_GetNetworkName(Live()));
    }
    std::string GetCredentials() const {
        return Bridge::TakeText(Native::Nimbus_NetworkCredentials_GetCredentials(Live()));
    }
};

struct ZentorAccountNetworkCredentialsBuilder {
    static NetworkCredentials Create(const std::string& email, const std::string& password);
};
struct SignInWithAppleNetworkCredentialsBuilder {
    static NetworkCredentials Create(const std::string& identityToken, const std::string& authorizationCode);
};
struct GoogleNetworkCredentialsBuilder {
    static NetworkCredentials Create(const std::string& appClientId, const std::string& appClientSecret,
                                     const std::string& serverAuthCode, const std::string& redirectUrl);
    static NetworkCredentials Create(const std::string& appClientId, const std::string& accessToken);
};
struct FacebookNetworkCredentialsBuilder {
    static NetworkCredentials Create(const std::string& accessToken);
};
struct DummyNetworkCredentialsBuilder {
    static NetworkCredentials Create(const std::string& id);
};

class GameCenterNetworkCredentialsBuilder : public AsyncProxy<GameCenterNetworkCredentialsBuilder> {
public:
    static constexpr const char* ClassName = "Nimbus.GameCenterNetworkCredentialsBuilder";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_GameCenterNetworkCredentialsBuilder(handle); }

    NIMBUS_CALLBACK(GameCenterNetworkCredentialsBuilder, SuccessCallback, void(NetworkCredentials credentials));
    NIMBUS_CALLBACK(GameCenterNetworkCredentialsBuilder, FailureCallback, void(std::string message));

    GameCenterNetworkCredentialsBuilder();

    static NetworkCredentials Create(const std::string& playerId, const std::string& bundleId, const std::string& salt,
                                     const std::string& publicKeyUrl, const std::string& signature,
                                     std::uint64_t timestamp);
    void Authenticate(SuccessCallback onSuccess, FailureCallback onFailure);

private:
    static void OnSuccess(NimbusId call, NimbusHandle credentials);
    static void OnFailure(NimbusId call, const char* message);
};

/// The one identity session of the game. Hold it in a shared_ptr: its calls keep it alive until they end.
class Session : public IdentitySessionBase, public AsyncProxy<Session> {
public:
    static constexpr const char* ClassName = "Nimbus.Session";
    static void DeleteNative(NimbusHandle) {}

    enum class ErrorCode : std::int32_t {
        ErrorInvalidParameters = 0,
        ErrorPlayerNotFound = 1,
        ErrorPlayerDeleted = 2,
        ErrorNotAvailable = 3,
        ErrorNetworkFailure = 4,
        ErrorSessionAlreadyInitialized = 5,
        ErrorBanned = 6,
        ErrorOtherReason = 7,
    };
    enum class IdType : std::int32_t { PlayerId = 0, FacebookId = 1, GameCenterId = 2, DummyId = 3 };

    NIMBUS_CALLBACK(Session, FailureCallback, void(ErrorCode code));
    NIMBUS_CALLBACK(Session, NewSessionSuccessCallback, void());
    NIMBUS_CALLBACK(Session, FindPlayersSuccessCallback, void(std::map<std::string, OtherPlayer> players));
    NIMBUS_CALLBACK(Session, UpdateAccessTokenCallback, void(AccessToken token));
    /// Answers the library's request for an access token; none answers with a null text.
    NIMBUS_CALLBACK(Session, AttachedTokenUpdateRequestedCallback, std::optional<std::string>());

    explicit Session(const IdentitySessionParameters& parameters);
    ~Session() override;

    void Dispose();
    void DisconnectCallbacks();
    const SessionSharedPtr& SharedPtr() const;
    using IdentitySessionBase::SharedHandle;

    void RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
    void Login(const NetworkCredentials& credentials, NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
    void Restore(NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
    void Restore(const std::string& refreshToken, NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
    /// Opens the session on an identity whose access token the caller supplies whenever the library asks.
    void Attach(AttachedTokenUpdateRequestedCallback onAttachedTokenUpdateRequested, FailureCallback onFailure);
    static bool HasRestorableSession();
    /// A view of the library's current player; it keeps this session alive. InvalidOperationException when no
    /// shared_ptr holds the session.
    std::shared_ptr<Player> GetCurrentPlayer();
    void FindPlayers(IdType idType, const std::vector<std::string>& ids, FindPlayersSuccessCallback onSuccess,
                     FailureCallback onFailure);
    std::string GetRefreshToken();
    AccessToken GetAccessToken();
    void UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback onFailure);
    void UpdateAccessToken();
    std::string GetEncodedAppEnv();
    static std::string GetEnvironment(const IdentitySessionParameters& parameters);
    std::uint64_t GetSessionId();
    /// A view of the session's configuration reader; it is not owned.
    std::unique_ptr<RemoteConfiguration> GetRemoteConfiguration();

    std::string GetAccountId() override;
    std::string GetSharedAccountId() override;
    std::string GetAccessTokenString() override;
    /// An owned copy of the parameters, valid after the session is released.
    IdentitySessionParameters GetParams() override;

private:
    friend class AsyncProxy<Session>;
    explicit Session(NimbusHandle created);
    Session(NimbusHandle created, std::unique_ptr<SessionSharedPtr> reference);
    void Release(bool disposing);
    void ConnectCallbacks();

    static void OnFailure(NimbusId call, std::int32_t code);
    static void OnFindPlayersSuccess(NimbusId call, NimbusHandle players);
    static void OnNewSessionSuccess(NimbusId call);
    static void OnUpdateAccessToken(NimbusId call, NimbusHandle token);
    static const char* OnAttachedTokenUpdateRequested(NimbusId handler);

    std::unique_ptr<SessionSharedPtr> _sessionSharedPtr;
    NimbusId _attachedTokenHandlerId = 0;
};

}  // namespace Nimbus
