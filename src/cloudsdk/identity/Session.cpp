#include "cloudsdk/identity/Session.h"

#include <utility>

#include "cloudsdk/configuration/RemoteConfiguration.h"
#include "cloudsdk/player/Player.h"
#include "cloudsdk/playerdata/PlayerData.h"

namespace Nimbus {
namespace SessionFile {

/// The standing token-request handler of an attached session.
struct TokenRequest {
    std::function<std::optional<std::string>()> Answer;
};

NetworkCredentials Owned(NimbusHandle handle) {
    NetworkCredentials credentials(handle, true);
    Bridge::ThrowPending();
    return credentials;
}

std::unique_ptr<SessionSharedPtr> MakeReference(NimbusHandle sessionHandle) {
    auto reference = BridgeTools::MakeSessionSharedPtr(sessionHandle);
    if (!reference) {
        Bridge::ThrowPending();
        throw Zentor::Commons::InvalidOperationException("The cloud library made no session.");
    }
    return reference;
}

}  // namespace SessionFile

IdentitySessionParameters::IdentitySessionParameters() {
    Adopt(Native::Nimbus_new_IdentitySessionParameters(), true);
}

IdentitySessionParameters::IdentitySessionParameters(const IdentitySessionParameters& other)
    : IdentitySessionParameters() {
    SetServerUrl(other.ServerUrl());
    SetClientId(other.ClientId());
    SetClientVersion(other.ClientVersion());
    SetClientSecret(other.ClientSecret());
    SetLocale(other.Locale());
    SetDistributionChannel(other.DistributionChannel());
    SetDefinition(other.Definition());
    SetBuildId(other.BuildId());
}

std::unique_ptr<SessionSharedPtr> BridgeTools::MakeSessionSharedPtr(NimbusHandle session) {
    NimbusHandle reference = Native::Nimbus_BridgeTools_MakeSessionSharedPtr(session);
    return reference != nullptr ? std::make_unique<SessionSharedPtr>(reference, true) : nullptr;
}
std::unique_ptr<SessionSharedPtr> BridgeTools::MakeSessionSharedPtr(const Session& session) {
    return std::make_unique<SessionSharedPtr>(
        Native::Nimbus_BridgeTools_MakeSessionSharedPtr(Session::GetHandle(session)), false);
}
std::unique_ptr<SessionSharedPtr> BridgeTools::CopySessionSharedPtr(const SessionSharedPtr& reference) {
    NimbusHandle copy = Native::Nimbus_BridgeTools_CopySessionSharedPtr(reference.CPtr());
    return copy != nullptr ? std::make_unique<SessionSharedPtr>(copy, true) : nullptr;
}
void BridgeTools::FreeSessionSharedPtr(SessionSharedPtr& reference) {
    reference.Dispose();
}
std::unique_ptr<IdentitySessionBaseSharedPtr> BridgeTools::DowncastSessionSharedPtr(const SessionSharedPtr& reference) {
    NimbusHandle identity = Native::Nimbus_BridgeTools_DowncastSessionSharedPtr(reference.CPtr());
    return identity != nullptr ? std::make_unique<IdentitySessionBaseSharedPtr>(identity) : nullptr;
}
NimbusHandle BridgeTools::GetSessionPtr(const SessionSharedPtr& reference) {
    return Native::Nimbus_BridgeTools_GetSessionPtr(reference.CPtr());
}
std::unique_ptr<IdentitySessionBaseSharedPtr> BridgeTools::MakeIdentitySharedPtr(NimbusHandle identity) {
    NimbusHandle reference = Native::Nimbus_BridgeTools_MakeIdentitySharedPtr(identity);
    return reference != nullptr ? std::make_unique<IdentitySessionBaseSharedPtr>(reference) : nullptr;
}
void BridgeTools::FreeIdentitySharedPtr(IdentitySessionBaseSharedPtr& reference) {
    reference.Dispose();
}
NimbusHandle BridgeTools::GetIdentitySessionBasePtr(const IdentitySessionBaseSharedPtr& reference) {
    return Native::Nimbus_BridgeTools_GetIdentitySessionBasePtr(reference.CPtr());
}

IdentitySessionBase::IdentitySessionBase(std::unique_ptr<IdentitySessionBaseSharedPtr> reference)
    : _sharedPtr(std::move(reference)) {
    if (!_sharedPtr) {
        throw Zentor::Commons::InvalidOperationException("The cloud library gave no identity reference.");
    }
    _baseHandle = BridgeTools::GetIdentitySessionBasePtr(*_sharedPtr);
}

IdentitySessionBase::~IdentitySessionBase() {
    ReleaseBase();
}

void IdentitySessionBase::ReleaseBase() {
    std::scoped_lock lock(_baseLock);
    if (_baseHandle != nullptr && _sharedPtr) {
        _sharedPtr->Dispose();
        _sharedPtr.reset();
    }
    _baseHandle = nullptr;
    _baseDisposed = true;
}

NimbusHandle IdentitySessionBase::BaseHandle() const {
    if (_baseDisposed) {
        Bridge::ThrowDisposed(ClassName);
    }
    return _baseHandle;
}

const IdentitySessionBaseSharedPtr& IdentitySessionBase::SharedPtr() const {
    std::scoped_lock lock(_baseLock);
    if (_baseDisposed || !_sharedPtr) {
        Bridge::ThrowDisposed(ClassName);
    }
    return *_sharedPtr;
}

std::string IdentitySessionBase::GetAccountId() {
    return Bridge::TakeText(Native::Nimbus_IdentitySessionBase_GetAccountId(BaseHandle()));
}
std::string IdentitySessionBase::GetSharedAccountId() {
    return Bridge::TakeText(Native::Nimbus_IdentitySessionBase_GetSharedAccountId(BaseHandle()));
}
std::string IdentitySessionBase::GetAccessTokenString() {
    return Bridge::TakeText(Native::Nimbus_IdentitySessionBase_GetAccessTokenString(BaseHandle()));
}
IdentitySessionParameters IdentitySessionBase::GetParams() {
    return IdentitySessionParameters(Native::Nimbus_IdentitySessionBase_GetParams(BaseHandle()), false);
}
void IdentitySessionBase::SetProfileField(const std::string& key, const Variant& data) {
    Native::Nimbus_IdentitySessionBase_SetProfileField(BaseHandle(), key.c_str(), Variant::GetHandle(data));
    Bridge::ThrowPending();
}
void IdentitySessionBase::SetProfileFields(const std::map<std::string, const Variant*>& fields) {
    NimbusHandle handle = BaseHandle();
    // Freed also when the call raises.
    std::unique_ptr<void, void (*)(NimbusHandle)> native(
        Native::Nimbus_new_VariantDict(), [](NimbusHandle dict) { Native::Nimbus_delete_VariantDict(dict); });
    for (const auto& [key, value] : fields) {
        Native::Nimbus_VariantDict_Set(native.get(), key.c_str(), Variant::GetHandle(value));
    }
    Native::Nimbus_IdentitySessionBase_SetProfileFields(handle, native.get());
    Bridge::ThrowPending();
}
void IdentitySessionBase::ClearProfileFields() {
    Native::Nimbus_IdentitySessionBase_ClearProfileFields(BaseHandle());
}
std::string IdentitySessionBase::GetProfileFieldsAsJson() {
    return Bridge::TakeText(Native::Nimbus_IdentitySessionBase_GetProfileFieldsAsJson(BaseHandle()));
}

AccessToken::AccessToken(const std::string& token, std::int64_t expiresInMillis) {
    Adopt(Native::Nimbus_new_AccessToken_0(token.c_str(), expiresInMillis), true);
}
AccessToken::AccessToken(const AccessToken& other) : Proxy() {
    Adopt(Native::Nimbus_new_AccessToken_1(GetHandle(other)), true);
}

NetworkCredentials::NetworkCredentials(NetworkProvider provider, const std::string& credentials) {
    Adopt(Native::Nimbus_new_NetworkCredentials_0(static_cast<std::int32_t>(provider), credentials.c_str()), true);
}
NetworkCredentials::NetworkCredentials(const NetworkCredentials& other) : Proxy() {
    Adopt(Native::Nimbus_new_NetworkCredentials_1(GetHandle(other)), true);
}

NetworkCredentials ZentorAccountNetworkCredentialsBuilder::Create(const std::string& email,
                                                                  const std::string& password) {
    return SessionFile::Owned(
        Native::Nimbus_ZentorAccountNetworkCredentialsBuilder_Create(email.c_str(), password.c_str()));
}
NetworkCredentials SignInWithAppleNetworkCredentialsBuilder::Create(const std::string& identityToken,
                                                                    const std::string& authorizationCode) {
    return SessionFile::Owned(Native::Nimbus_SignInWithAppleNetworkCredentialsBuilder_Create(
        identityToken.c_str(), authorizationCode.c_str()));
}
NetworkCredentials GoogleNetworkCredentialsBuilder::Create(const std::string& appClientId,
                                                           const std::string& appClientSecret,
                                                           const std::string& serverAuthCode,
                                                           const std::string& redirectUrl) {
    return SessionFile::Owned(Native::Nimbus_GoogleNetworkCredentialsBuilder_Create_0(
        appClientId.c_str(), appClientSecret.c_str(), serverAuthCode.c_str(), redirectUrl.c_str()));
}
NetworkCredentials GoogleNetworkCredentialsBuilder::Create(const std::string& appClientId,
                                                           const std::string& accessToken) {
    return SessionFile::Owned(
        Native::Nimbus_GoogleNetworkCredentialsBuilder_Create_1(appClientId.c_str(), accessToken.c_str()));
}
NetworkCredentials FacebookNetworkCredentialsBuilder::Create(const std::string& accessToken) {
    return SessionFile::Owned(Native::Nimbus_FacebookNetworkCredentialsBuilder_Create(accessToken.c_str()));
}
NetworkCredentials DummyNetworkCredentialsBuilder::Create(const std::string& id) {
    return SessionFile::Owned(Native::Nimbus_DummyNetworkCredentialsBuilder_Create(id.c_str()));
}

GameCenterNetworkCredentialsBuilder::GameCenterNetworkCredentialsBuilder() {
    Adopt(Native::Nimbus_new_GameCenterNetworkCredentialsBuilder(), true);
    Native::Nimbus_GameCenterNetworkCredentialsBuilder_connect_callbacks(_handle, OnSuccess, OnFailure);
}
NetworkCredentials GameCenterNetworkCredentialsBuilder::Create(const std::string& playerId, const std::string& bundleId,
                                                               const std::string& salt, const std::string& publicKeyUrl,
                                                               const std::string& signature, std::uint64_t timestamp) {
    return SessionFile::Owned(Native::Nimbus_GameCenterNetworkCredentialsBuilder_Create(
        playerId.c_str(), bundleId.c_str(), salt.c_str(), publicKeyUrl.c_str(), signature.c_str(), timestamp));
}
void GameCenterNetworkCredentialsBuilder::Authenticate(SuccessCallback onSuccess, FailureCallback onFailure) {
    Start<false>([](NimbusHandle handle,
                    NimbusId id) { Native::Nimbus_GameCenterNetworkCredentialsBuilder_Authenticate(handle, id, id); },
                 std::move(onSuccess), std::move(onFailure));
}
void GameCenterNetworkCredentialsBuilder::OnSuccess(NimbusId call, NimbusHandle credentials) {
    Deliver<SuccessCallback>(call, true, [&](const SuccessCallback& handler) {
        handler(NetworkCredentials(NetworkCredentials(credentials, false)));
    });
}
void GameCenterNetworkCredentialsBuilder::OnFailure(NimbusId call, const char* message) {
    Deliver<FailureCallback>(call, true, [&](const FailureCallback& handler) { handler(Bridge::FromNative(message)); });
}

Session::Session(const IdentitySessionParameters& parameters)
    : Session(Native::Nimbus_new_Session(IdentitySessionParameters::GetHandle(parameters))) {}

// The owning reference made from the new session is the one the session keeps; the base gets its own identity
// reference down-cast from it.
Session::Session(NimbusHandle created) : Session(created, SessionFile::MakeReference(created)) {}

Session::Session(NimbusHandle created, std::unique_ptr<SessionSharedPtr> reference)
    : IdentitySessionBase(BridgeTools::DowncastSessionSharedPtr(*reference)), _sessionSharedPtr(std::move(reference)) {
    _handle = BridgeTools::GetSessionPtr(*_sessionSharedPtr);
    ConnectCallbacks();
    _handle = created;
    Bridge::ThrowPending();
}

Session::~Session() {
    ReleaseQuietly([this] { Release(false); });
}

void Session::Dispose() {
    Release(true);
}

void Session::ConnectCallbacks() {
    Native::Nimbus_Session_connect_callbacks(_handle, OnFailure, OnFindPlayersSuccess, OnNewSessionSuccess,
                                             OnUpdateAccessToken, OnAttachedTokenUpdateRequested);
}

void Session::DisconnectCallbacks() {
    Native::Nimbus_Session_connect_callbacks(Live(), nullptr, nullptr, nullptr, nullptr, nullptr);
}

void Session::Release(bool disposing) {
    // Freeing the records may drop the last reference to this session: it stays alive until the release is done.
    auto self = weak_from_this().lock();
    {
        std::scoped_lock lock(_lock);
        if (_disposed) {
            return;
        }
        if (disposing && _handle != nullptr) {
            Native::Nimbus_Session_connect_callbacks(_handle, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
        if (_handle != nullptr) {
            _sessionSharedPtr.reset();
            _handle = nullptr;
        }
        if (_attachedTokenHandlerId != 0) {
            HandleTable::Free(std::exchange(_attachedTokenHandlerId, 0));
        }
        FreePendingCallbacks();
        _disposed = true;
    }
    ReleaseBase();
}

const SessionSharedPtr& Session::SharedPtr() const {
    std::scoped_lock lock(_lock);
    if (_disposed || !_sessionSharedPtr) {
        Bridge::ThrowDisposed(ClassName);
    }
    return *_sessionSharedPtr;
}

void Session::RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback onFailure) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_Session_RegisterPlayer(handle, id, id); },
                 std::move(onSuccess), std::move(onFailure));
}

void Session::Login(const NetworkCredentials& credentials, NewSessionSuccessCallback onSuccess,
                    FailureCallback onFailure) {
    NimbusHandle given = NetworkCredentials::GetHandle(credentials);
    Start<true>([given](NimbusHandle handle, NimbusId id) { Native::Nimbus_Session_Login(handle, given, id, id); },
                std::move(onSuccess), std::move(onFailure));
}

void Session::Restore(NewSessionSuccessCallback onSuccess, FailureCallback onFailure) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_Session_Restore_0(handle, id, id); },
                 std::move(onSuccess), std::move(onFailure));
}

void Session::Restore(const std::string& refreshToken, NewSessionSuccessCallback onSuccess, FailureCallback onFailure) {
    Start<true>(
        [&refreshToken](NimbusHandle handle, NimbusId id) {
            Native::Nimbus_Session_Restore_1(handle, refreshToken.c_str(), id, id);
        },
        std::move(onSuccess), std::move(onFailure));
}

void Session::Attach(AttachedTokenUpdateRequestedCallback onAttachedTokenUpdateRequested, FailureCallback onFailure) {
    NimbusHandle handle = Live();
    // Attaching has no ending callback, so this record must not keep the session alive.
    auto record = std::make_shared<AsyncCallInfo<Session>>(this, nullptr);
    record->AddHandler(std::move(onFailure));
    NimbusId recordId = AddPendingCallback(std::move(record));
    std::scoped_lock lock(_lock);
    if (_attachedTokenHandlerId != 0) {
        HandleTable::Free(std::exchange(_attachedTokenHandlerId, 0));
    }
    if (onAttachedTokenUpdateRequested) {
        std::weak_ptr<Session> weakSession = weak_from_this();
        bool shared = !weakSession.expired();
        Session* session = this;
        auto request = std::make_shared<SessionFile::TokenRequest>();
        request->Answer = [weakSession, shared, session,
                           callback = std::move(onAttachedTokenUpdateRequested)]() -> std::optional<std::string> {
            auto alive = weakSession.lock();
            if (shared && !alive) {
                return std::string();
            }
            // Held while the caller answers: the answer may build services from this very session.
            std::scoped_lock sessionLock(session->_lock);
            if (session->_disposed) {
                return std::string();
            }
            return callback();
        };
        _attachedTokenHandlerId = HandleTable::Pin(std::move(request));
    }
    try {
        Native::Nimbus_Session_Attach(handle, _attachedTokenHandlerId, recordId);
    } catch (...) {
        // The library never took this request: neither its record nor its token handler may stay registered.
        RemovePendingCallback(recordId);
        if (_attachedTokenHandlerId != 0) {
            HandleTable::Free(std::exchange(_attachedTokenHandlerId, 0));
        }
        throw;
    }
}

bool Session::HasRestorableSession() {
    return Native::Nimbus_Session_HasRestorableSession();
}

std::shared_ptr<Player> Session::GetCurrentPlayer() {
    // The view is a part of this session's library object, so it keeps the session alive.
    auto self = weak_from_this().lock();
    if (!self) {
        throw Zentor::Commons::InvalidOperationException(
            "A session hands out its player only while a shared_ptr holds it.");
    }
    NimbusHandle player = Native::Nimbus_Session_GetCurrentPlayer(Live());
    return std::make_shared<Player>(std::move(self), player, false);
}

void Session::FindPlayers(IdType idType, const std::vector<std::string>& ids, FindPlayersSuccessCallback onSuccess,
                          FailureCallback onFailure) {
    Start<true>(
        [idType, &ids](NimbusHandle handle, NimbusId id) {
            NativeStringList native(ids);
            Native::Nimbus_Session_FindPlayers(handle, static_cast<std::int32_t>(idType), native.Handle(), id, id);
        },
        std::move(onSuccess), std::move(onFailure));
}

std::string Session::GetRefreshToken() {
    return Bridge::TakeText(Native::Nimbus_Session_GetRefreshToken(Live()));
}

AccessToken Session::GetAccessToken() {
    return AccessToken(Native::Nimbus_Session_GetAccessToken(Live()), true);
}

void Session::UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback onFailure) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_Session_UpdateAccessToken_0(handle, id, id); },
                 std::move(onSuccess), std::move(onFailure));
}

void Session::UpdateAccessToken() {
    Native::Nimbus_Session_UpdateAccessToken_1(Live());
}

std::string Session::GetEncodedAppEnv() {
    return Bridge::TakeText(Native::Nimbus_Session_GetEncodedAppEnv(Live()));
}

std::string Session::GetEnvironment(const IdentitySessionParameters& parameters) {
    return Bridge::CheckedText(Native::Nimbus_Session_GetEnvironment(IdentitySessionParameters::GetHandle(parameters)));
}

std::uint64_t Session::GetSessionId() {
    return Native::Nimbus_Session_GetSessionId(Live());
}

std::unique_ptr<RemoteConfiguration> Session::GetRemoteConfiguration() {
    return std::make_unique<RemoteConfiguration>(Native::Nimbus_Session_GetRemoteConfiguration(Live()), false);
}

std::string Session::GetAccountId() {
    return Bridge::TakeText(Native::Nimbus_Session_GetAccountId(Live()));
}
std::string Session::GetSharedAccountId() {
    return Bridge::TakeText(Native::Nimbus_Session_GetSharedAccountId(Live()));
}
std::string Session::GetAccessTokenString() {
    return Bridge::TakeText(Native::Nimbus_Session_GetAccessTokenString(Live()));
}
IdentitySessionParameters Session::GetParams() {
    return IdentitySessionParameters(Native::Nimbus_Session_GetParams(Live()), true);
}

void Session::OnFailure(NimbusId call, std::int32_t code) {
    Deliver<FailureCallback>(call, false,
                             [&](const FailureCallback& handler) { handler(static_cast<ErrorCode>(code)); });
}

void Session::OnFindPlayersSuccess(NimbusId call, NimbusHandle players) {
    Deliver<FindPlayersSuccessCallback>(call, true, [&](const FindPlayersSuccessCallback& handler) {
        std::map<std::string, OtherPlayer> copies;
        auto size = Native::Nimbus_OtherPlayerDict_Size(players);
        for (std::int32_t index = 0; index < size; ++index) {
            auto key = Bridge::TakeText(Native::Nimbus_OtherPlayerDict_KeyAt(players, index));
            OtherPlayer view(Native::Nimbus_OtherPlayerDict_ValueAt(players, index), false);
            copies.emplace(key, OtherPlayer(view));
        }
        handler(std::move(copies));
    });
}

void Session::OnNewSessionSuccess(NimbusId call) {
    Deliver<NewSessionSuccessCallback>(call, false, [](const NewSessionSuccessCallback& handler) { handler(); });
}

void Session::OnUpdateAccessToken(NimbusId call, NimbusHandle token) {
    Deliver<UpdateAccessTokenCallback>(call, true, [&](const UpdateAccessTokenCallback& handler) {
        AccessToken view(token, false);
        handler(AccessToken(view));
    });
}

const char* Session::OnAttachedTokenUpdateRequested(NimbusId handler) {
    const char* result = nullptr;
    Bridge::Guard([&] {
        auto request = HandleTable::Resolve<SessionFile::TokenRequest>(handler);
        if (!request) {
            Bridge::WarnStale(ClassName);
            result = Bridge::ReturnText({});
            return;
        }
        auto answer = request->Answer();
        result = answer ? Bridge::ReturnText(std::move(*answer)) : nullptr;
    });
    return result;
}

}  // namespace Nimbus
