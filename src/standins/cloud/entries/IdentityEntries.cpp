// Start-up, the pump, the identity session, tokens and the player.
#include <algorithm>
#include <boost/json.hpp>
#include <chrono>
#include <mutex>
#include <optional>

#include "foundation/hashing/Hex.h"
#include "standins/cloud/library/Files.h"
#include "standins/cloud/library/Identity.h"

using namespace Nimbus::Local;

namespace IdentityEntries {

constexpr std::int32_t ErrorPlayerNotFound = 1;
constexpr std::int32_t ErrorNotAvailable = 3;
constexpr std::int32_t ErrorInvalidParameters = 0;
constexpr std::int32_t PlayerErrorNotAvailable = 6;
constexpr std::int64_t AccessTokenLifetimeMillis = 60 * 60 * 1000;

// Providers that the local library can sign in with; the others belong to third parties that aren't here.
bool IsLocalProvider(std::int32_t provider) {
    return provider == 2 || provider == 3 || provider == 5;
}

std::filesystem::path TokenFile() {
    return Library::Instance().DataFile("session.token");
}

void StoreRefreshToken(const std::string& token) {
    Files::WriteAtomic(TokenFile(), token, true);
}

void PostFailure(const std::shared_ptr<SessionCallbacks>& callbacks, NimbusId call, std::int32_t code) {
    Library::Instance().Post([callbacks, call, code] {
        if (callbacks->Failure != nullptr) {
            callbacks->Failure(call, code);
        }
    });
}

void PostOpened(const std::shared_ptr<SessionCallbacks>& callbacks, NimbusId call) {
    Library::Instance().Post([callbacks, call] {
        if (callbacks->NewSessionSuccess != nullptr) {
            callbacks->NewSessionSuccess(call);
        }
    });
}

IdentityObject& Session(NimbusHandle handle) {
    return Self<IdentityObject>(handle);
}

const char* ServerAddress(int which) {
    static const char* addresses[] = {"local://nimbus/production", "local://nimbus/staging",
                                      "local://nimbus/development"};
    return addresses[which];
}

std::string NewAccessToken(IdentityObject& session) {
    session.AccessToken = Zentor::Commons::RandomHex(24);
    return session.AccessToken;
}

}  // namespace IdentityEntries

namespace Nimbus::Local {

IdentityReference IdentityOf(NimbusHandle sharedReference) {
    auto& reference = RequireHandle<IdentityReference>(sharedReference, "identity");
    if (!reference) {
        throw Failure{ErrorKind::ArgumentNull, "The identity session is gone.", "identity"};
    }
    return reference;
}

namespace AccountFile {

/// The ids kept in a file, or nothing when it is missing or doesn't hold both.
std::optional<Account> ReadAccount(const std::filesystem::path& path) {
    auto value = Files::ReadJson(path, nullptr);
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto* playerId = value.as_object().if_contains("PlayerId");
    const auto* customerId = value.as_object().if_contains("CustomerId");
    if (playerId == nullptr || !playerId->is_string() || customerId == nullptr || !customerId->is_string()) {
        return std::nullopt;
    }
    return Account{std::string(playerId->as_string()), std::string(customerId->as_string())};
}

void WriteAccount(const std::filesystem::path& path, const Account& account) {
    Files::WriteJson(path, {{"PlayerId", account.PlayerId}, {"CustomerId", account.CustomerId}});
}

}  // namespace AccountFile

Account Account::Load() {
    using namespace AccountFile;
    // The customer id is what support knows the player by, so it is kept twice: a damaged copy is mended from the
    // other, and only when both are lost is a new one made, each damaged file kept aside beside it first. One caller
    // at a time: two that both found the ids lost would each make one, and one of them would never be stored.
    static std::mutex loading;
    std::scoped_lock lock(loading);
    auto path = Library::Instance().DataFile("customer.json");
    auto backup = path;
    backup += ".backup";
    auto stored = ReadAccount(path);
    auto copy = ReadAccount(backup);
    if (stored) {
        if (!copy || copy->PlayerId != stored->PlayerId || copy->CustomerId != stored->CustomerId) {
            WriteAccount(backup, *stored);
        }
        return *stored;
    }
    if (copy) {
        WriteAccount(path, *copy);
        return *copy;
    }
    Files::KeepAside(path, ".broken");
    Files::KeepAside(backup, ".broken");
    Account account{Zentor::Commons::RandomHex(16),
                    Zentor::Commons::RandomHex(4) + "-" + Zentor::Commons::RandomHex(4)};
    WriteAccount(path, account);
    WriteAccount(backup, account);
    return account;
}

namespace IdentityJson {
boost::json::object FromMap(const StringMap& map) {
    boost::json::object object;
    for (const auto& [key, value] : map.Entries) {
        object[key] = value;
    }
    return object;
}
StringMap ToMap(const boost::json::value& value) {
    StringMap map;
    if (value.is_object()) {
        for (const auto& [key, item] : value.as_object()) {
            if (item.is_string()) {
                map.Set(std::string(key), std::string(item.as_string()));
            }
        }
    }
    return map;
}
}  // namespace IdentityJson

PlayerDataRecord LoadPlayerData() {
    auto value = Files::ReadJson(Library::Instance().DataFile("player.json"), boost::json::object());
    PlayerDataRecord data;
    if (!value.is_object()) {
        return data;
    }
    const auto& object = value.as_object();
    if (const auto* item = object.if_contains("Public")) {
        data.Public = IdentityJson::ToMap(*item);
    }
    if (const auto* item = object.if_contains("Private")) {
        data.Private = IdentityJson::ToMap(*item);
    }
    if (const auto* item = object.if_contains("Birthday"); item != nullptr && item->is_string()) {
        data.Birthday = std::string(item->as_string());
    }
    if (const auto* item = object.if_contains("Gender"); item != nullptr && item->is_int64()) {
        data.Gender = static_cast<std::int32_t>(item->as_int64());
    }
    return data;
}

void SavePlayerData(const PlayerDataRecord& data) {
    Files::WriteJson(Library::Instance().DataFile("player.json"), {{"Public", IdentityJson::FromMap(data.Public)},
                                                                   {"Private", IdentityJson::FromMap(data.Private)},
                                                                   {"Birthday", data.Birthday},
                                                                   {"Gender", data.Gender}});
}

}  // namespace Nimbus::Local

using namespace IdentityEntries;

extern "C" {

void RegisterExceptionCallbacks_NIMBUSSDK(NimbusErrorReporter application, NimbusErrorReporter arithmetic,
                                          NimbusErrorReporter divideByZero, NimbusErrorReporter indexOutOfRange,
                                          NimbusErrorReporter invalidCast, NimbusErrorReporter invalidOperation,
                                          NimbusErrorReporter inputOutput, NimbusErrorReporter nullReference,
                                          NimbusErrorReporter outOfMemory, NimbusErrorReporter overflow,
                                          NimbusErrorReporter system) {
    auto& library = Library::Instance();
    NimbusErrorReporter reporters[] = {application, arithmetic,       divideByZero, indexOutOfRange,
                                       invalidCast, invalidOperation, inputOutput,  nullReference,
                                       outOfMemory, overflow,         system};
    std::copy(std::begin(reporters), std::end(reporters), library.Plain);
}

void RegisterExceptionArgumentCallbacks_NIMBUSSDK(NimbusArgumentErrorReporter argument,
                                                  NimbusArgumentErrorReporter argumentNull,
                                                  NimbusArgumentErrorReporter argumentOutOfRange) {
    auto& library = Library::Instance();
    library.Argument[0] = argument;
    library.Argument[1] = argumentNull;
    library.Argument[2] = argumentOutOfRange;
}

void RegisterStringCallback_NIMBUSSDK(NimbusTextFactory factory) {
    Library::Instance().TextFactory = factory;
}

std::int32_t Nimbus_LanternSdkMajor_get() {
    return 4;
}
std::int32_t Nimbus_LanternSdkMinor_get() {
    return 2;
}
std::int32_t Nimbus_LanternSdkRevision_get() {
    return 0;
}
std::int32_t Nimbus_LanternSdkHotfix_get() {
    return 1;
}
std::int32_t Nimbus_LanternSdkVersion_get() {
    return 4'02'00'01;
}
NimbusHandle Nimbus_SdkVersion_get() {
    static VersionRecord version{4, 2, 0, 1, "4.2.0.1-local"};
    return &version;
}
NimbusHandle Nimbus_EngineVersion_get() {
    return nullptr;
}
void Nimbus_RemoveSessionRefreshToken() {
    EntryVoid([] { std::filesystem::remove(TokenFile()); });
}

NimbusHandle Nimbus_new_Application() {
    static int application = 0;
    return &application;
}
void Nimbus_delete_Application(NimbusHandle) {}
char* Nimbus_Application_ServerProduction_get() {
    return Library::Instance().Text(ServerAddress(0));
}
char* Nimbus_Application_ServerStaging_get() {
    return Library::Instance().Text(ServerAddress(1));
}
char* Nimbus_Application_ServerDevelopment_get() {
    return Library::Instance().Text(ServerAddress(2));
}
void Nimbus_Application_Initialize_0(const char* publisherName, const char* productName) {
    EntryVoid([&] {
        RequireText(publisherName, "publisherName");
        RequireText(productName, "productName");
        Library::Instance().Start({});
        Library::Instance().RecordApplication(publisherName, productName);
    });
}
void Nimbus_Application_Initialize_1(const char* publisherName) {
    EntryVoid([&] {
        RequireText(publisherName, "publisherName");
        Library::Instance().Start({});
    });
}
void Nimbus_Application_Initialize_2() {
    EntryVoid([] { Library::Instance().Start({}); });
}
void Nimbus_Application_InitializeWithPath_0(const char* absolutePath) {
    EntryVoid([&] {
        std::filesystem::path path = RequireText(absolutePath, "absolutePath");
        if (!path.is_absolute()) {
            throw Failure{ErrorKind::Argument, "The path must be absolute.", "absolutePath"};
        }
        Library::Instance().Start(path);
    });
}
void Nimbus_Application_InitializeWithPath_1() {
    EntryVoid([] { Library::Instance().Start({}); });
}
void Nimbus_Application_Update() {
    Library::Instance().Update();
}
void Nimbus_Application_Activate() {}
void Nimbus_Application_Suspend() {}
void Nimbus_Application_UrlOpened_0(const char* url, const char* sourceApplication) {
    EntryVoid([&] {
        RequireText(url, "url");
        RequireText(sourceApplication, "sourceApplication");
    });
}
void Nimbus_Application_UrlOpened_1(const char* url) {
    EntryVoid([&] { RequireText(url, "url"); });
}
void Nimbus_Application_Destroy() {}
void Nimbus_Application_SetRequestTimeout(std::int32_t) {}
void Nimbus_Application_SetLogger(NimbusLogger logger) {
    Library::Instance().Logger = logger;
}
namespace IdentityEntries {
bool internalLoggerEnabled = false;
}  // namespace IdentityEntries
void Nimbus_Application_EnableInternalLogger() {
    internalLoggerEnabled = true;
}
void Nimbus_Application_DisableInternalLogger() {
    internalLoggerEnabled = false;
}
bool Nimbus_Application_IsInternalLoggerEnabled() {
    return internalLoggerEnabled;
}
void Nimbus_Application_OverwriteServiceConfiguration(const char* name, const char* url, NimbusHandle parameters) {
    EntryVoid([&] {
        RequireText(name, "name");
        RequireText(url, "url");
        RequireHandle<StringMap>(parameters, "parameters");
    });
}
void Nimbus_Application_RequestRatingsPrompt() {}
bool Nimbus_Application_IsRatingsPromptSupported() {
    return false;
}
void Nimbus_Application_LogRemote(std::int32_t level, const char* tag, const char* message) {
    EntryVoid([&] {
        std::string line = "[" + std::to_string(level) + "] " + std::string(RequireText(tag, "tag")) + ": " +
                           RequireText(message, "message");
        if (auto logger = Library::Instance().Logger) {
            logger(line.c_str());
        }
    });
}

void Nimbus_PagePresenter_Set(NimbusPagePresenter presenter) {
    Library::Instance().SetPresenter(presenter);
}
void Nimbus_PagePresenter_Answer(NimbusId request, bool accepted) {
    EntryVoid([&] { Library::Instance().AnswerPage(request, accepted); });
}
void Nimbus_Host_SetHome(const char* absolutePath) {
    EntryVoid([&] {
        std::filesystem::path path = RequireText(absolutePath, "absolutePath");
        if (!path.is_absolute()) {
            throw Failure{ErrorKind::Argument, "The path must be absolute.", "absolutePath"};
        }
        Library::Instance().SetHome(path);
    });
}

// Identity base
char* Nimbus_IdentitySessionBase_GetAccountId(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] {
        Session(handle);
        return Library::Instance().Text(Account::Load().PlayerId);
    });
}
char* Nimbus_IdentitySessionBase_GetSharedAccountId(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] {
        Session(handle);
        return Library::Instance().Text(Account::Load().CustomerId);
    });
}
char* Nimbus_IdentitySessionBase_GetAccessTokenString(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] {
        auto& session = Session(handle);
        return Library::Instance().Text(session.AccessToken.empty() ? NewAccessToken(session) : session.AccessToken);
    });
}
NimbusHandle Nimbus_IdentitySessionBase_GetParams(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr, [&] { return &Session(handle).Parameters; });
}
void Nimbus_IdentitySessionBase_SetProfileField(NimbusHandle handle, const char* key, NimbusHandle data) {
    EntryVoid(
        [&] { Session(handle).ProfileFields.Set(RequireText(key, "key"), RequireHandle<VariantValue>(data, "data")); });
}
void Nimbus_IdentitySessionBase_SetProfileFields(NimbusHandle handle, NimbusHandle fields) {
    EntryVoid([&] {
        auto& session = Session(handle);
        for (const auto& [key, value] : RequireHandle<VariantMap>(fields, "fields").Entries) {
            session.ProfileFields.Set(key, value);
        }
    });
}
void Nimbus_IdentitySessionBase_ClearProfileFields(NimbusHandle handle) {
    EntryVoid([&] { Session(handle).ProfileFields.Entries.clear(); });
}
char* Nimbus_IdentitySessionBase_GetProfileFieldsAsJson(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] {
        boost::json::object object;
        for (const auto& [key, value] : Session(handle).ProfileFields.Entries) {
            switch (value.Type) {
                case 1:
                    object[key] = value.Text;
                    break;
                case 2:
                    object[key] = value.Flag;
                    break;
                case 3:
                    object[key] = value.Integer;
                    break;
                case 4:
                    object[key] = value.Double;
                    break;
                default:
                    object[key] = nullptr;
                    break;
            }
        }
        return Library::Instance().Text(boost::json::serialize(object));
    });
}

// Shared references
NimbusHandle Nimbus_BridgeTools_MakeSessionSharedPtr(NimbusHandle session) {
    return Entry<NimbusHandle>(nullptr, [&]() -> NimbusHandle {
        if (session == nullptr) {
            return nullptr;
        }
        auto& object = Session(session);
        auto reference = new IdentityReference(object.shared_from_this());
        object.Birth.reset();
        return reference;
    });
}
NimbusHandle Nimbus_BridgeTools_CopySessionSharedPtr(NimbusHandle reference) {
    return reference == nullptr ? nullptr : new IdentityReference(*static_cast<IdentityReference*>(reference));
}
void Nimbus_BridgeTools_FreeSessionSharedPtr(NimbusHandle reference) {
    delete static_cast<IdentityReference*>(reference);
}
NimbusHandle Nimbus_BridgeTools_DowncastSessionSharedPtr(NimbusHandle reference) {
    return Nimbus_BridgeTools_CopySessionSharedPtr(reference);
}
NimbusHandle Nimbus_BridgeTools_GetSessionPtr(NimbusHandle reference) {
    return reference == nullptr ? nullptr : static_cast<IdentityReference*>(reference)->get();
}
NimbusHandle Nimbus_BridgeTools_MakeIdentitySharedPtr(NimbusHandle identity) {
    return Nimbus_BridgeTools_MakeSessionSharedPtr(identity);
}
void Nimbus_BridgeTools_FreeIdentitySharedPtr(NimbusHandle reference) {
    delete static_cast<IdentityReference*>(reference);
}
NimbusHandle Nimbus_BridgeTools_GetIdentitySessionBasePtr(NimbusHandle reference) {
    return Nimbus_BridgeTools_GetSessionPtr(reference);
}

// Session
NimbusHandle Nimbus_new_Session(NimbusHandle parameters) {
    return Entry<NimbusHandle>(nullptr, [&] {
        auto session = std::make_shared<IdentityObject>();
        session->Parameters = RequireHandle<ParametersRecord>(parameters, "parameters");
        std::uint64_t id = 0;
        auto hex = Zentor::Commons::RandomHex(8);
        id = std::stoull(hex, nullptr, 16);
        session->SessionId = id;
        session->Birth = session;
        return session.get();
    });
}
void Nimbus_Session_connect_callbacks(NimbusHandle handle, NimbusCallCodeCallback failure,
                                      NimbusCallHandleCallback findPlayers, NimbusCallIdCallback newSession,
                                      NimbusCallHandleCallback updateAccessToken,
                                      NimbusTextRequestCallback attachedToken) {
    EntryVoid([&] {
        *Session(handle).Callbacks =
            SessionCallbacks{failure, findPlayers, newSession, updateAccessToken, attachedToken};
    });
}
void Nimbus_Session_RegisterPlayer(NimbusHandle handle, NimbusId success, NimbusId failure) {
    EntryVoid([&] {
        auto& session = Session(handle);
        (void)failure;
        StoreRefreshToken(Zentor::Commons::RandomHex(32));
        Account::Load();
        PostOpened(session.Callbacks, success);
    });
}
void Nimbus_Session_Login(NimbusHandle handle, NimbusHandle credentials, NimbusId success, NimbusId failure) {
    EntryVoid([&] {
        auto& session = Session(handle);
        auto& given = RequireHandle<CredentialsRecord>(credentials, "credentials");
        if (!IsLocalProvider(given.Provider)) {
            PostFailure(session.Callbacks, failure, ErrorNotAvailable);
            return;
        }
        StoreRefreshToken(Zentor::Commons::RandomHex(32));
        PostOpened(session.Callbacks, success);
    });
}
void Nimbus_Session_Restore_0(NimbusHandle handle, NimbusId success, NimbusId failure) {
    EntryVoid([&] {
        auto& session = Session(handle);
        if (std::filesystem::exists(TokenFile())) {
            PostOpened(session.Callbacks, success);
        } else {
            PostFailure(session.Callbacks, failure, ErrorPlayerNotFound);
        }
    });
}
void Nimbus_Session_Restore_1(NimbusHandle handle, const char* refreshToken, NimbusId success, NimbusId) {
    EntryVoid([&] {
        auto& session = Session(handle);
        // Any token opens the local session, also the offline mock's empty one.
        StoreRefreshToken(RequireText(refreshToken, "refreshToken"));
        PostOpened(session.Callbacks, success);
    });
}
void Nimbus_Session_Attach(NimbusHandle handle, NimbusId tokenRequest, NimbusId failure) {
    EntryVoid([&] {
        auto& session = Session(handle);
        auto callbacks = session.Callbacks;
        if (tokenRequest == 0) {
            PostFailure(callbacks, failure, ErrorInvalidParameters);
            return;
        }
        std::weak_ptr<IdentityObject> weakSession = session.weak_from_this();
        // The local session needs one token: it asks once and keeps the answer for itself, never logging it.
        Library::Instance().Post([callbacks, tokenRequest, weakSession] {
            if (callbacks->AttachedTokenRequested == nullptr) {
                return;
            }
            const char* token = callbacks->AttachedTokenRequested(tokenRequest);
            if (auto alive = weakSession.lock(); alive && token != nullptr) {
                alive->AccessToken = token;
            }
        });
    });
}
bool Nimbus_Session_HasRestorableSession() {
    return Entry<bool>(false, [] { return std::filesystem::exists(TokenFile()); });
}
NimbusHandle Nimbus_Session_GetCurrentPlayer(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr, [&] {
        auto& session = Session(handle);
        if (!session.CurrentPlayer) {
            session.CurrentPlayer = std::make_unique<PlayerObject>();
        }
        return session.CurrentPlayer.get();
    });
}
void Nimbus_Session_FindPlayers(NimbusHandle handle, std::int32_t idType, NimbusHandle ids, NimbusId success,
                                NimbusId failure) {
    EntryVoid([&] {
        auto& session = Session(handle);
        const auto& wanted = RequireHandle<StringList>(ids, "ids");
        auto callbacks = session.Callbacks;
        if (idType != 0) {
            PostFailure(callbacks, failure, ErrorNotAvailable);
            return;
        }
        auto account = Account::Load();
        auto found = std::make_shared<OtherPlayerMap>();
        for (const auto& id : wanted) {
            if (id == account.PlayerId) {
                found->Set(id, OtherPlayerRecord{id, OtherPlayerDataRecord{LoadPlayerData().Public}, {}});
            }
        }
        Library::Instance().Post([callbacks, found, success] {
            if (callbacks->FindPlayersSuccess != nullptr) {
                callbacks->FindPlayersSuccess(success, found.get());
            }
        });
    });
}
char* Nimbus_Session_GetRefreshToken(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] {
        Session(handle);
        return Library::Instance().Text(Files::Read(TokenFile()).value_or(""));
    });
}
NimbusHandle Nimbus_Session_GetAccessToken(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr, [&] {
        auto& session = Session(handle);
        std::string token = session.AccessToken.empty() ? NewAccessToken(session) : session.AccessToken;
        return Nimbus_new_AccessToken_0(token.c_str(), AccessTokenLifetimeMillis);
    });
}
void Nimbus_Session_UpdateAccessToken_0(NimbusHandle handle, NimbusId success, NimbusId) {
    EntryVoid([&] {
        auto& session = Session(handle);
        auto callbacks = session.Callbacks;
        std::shared_ptr<void> token(
            Nimbus_new_AccessToken_0(NewAccessToken(session).c_str(), AccessTokenLifetimeMillis),
            Nimbus_delete_AccessToken);
        Library::Instance().Post([callbacks, token, success] {
            if (callbacks->UpdateAccessToken != nullptr) {
                callbacks->UpdateAccessToken(success, token.get());
            }
        });
    });
}
void Nimbus_Session_UpdateAccessToken_1(NimbusHandle handle) {
    EntryVoid([&] { NewAccessToken(Session(handle)); });
}
char* Nimbus_Session_GetEncodedAppEnv(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] {
        const auto& parameters = Session(handle).Parameters;
        // Only what identifies the client; the secret never leaves the session.
        auto text =
            boost::json::serialize(boost::json::object{{"ClientId", parameters.ClientId},
                                                       {"ClientVersion", parameters.ClientVersion},
                                                       {"DistributionChannel", parameters.DistributionChannel}});
        return Library::Instance().Text(Files::Base64(text));
    });
}
char* Nimbus_Session_GetEnvironment(NimbusHandle parameters) {
    return Entry<char*>(nullptr, [&] {
        const auto& server = RequireHandle<ParametersRecord>(parameters, "parameters").ServerUrl;
        static const char* names[] = {"production", "staging", "development"};
        for (int index = 0; index < 3; ++index) {
            if (server == ServerAddress(index)) {
                return Library::Instance().Text(names[index]);
            }
        }
        return Library::Instance().Text("custom");
    });
}
std::uint64_t Nimbus_Session_GetSessionId(NimbusHandle handle) {
    return Entry<std::uint64_t>(0, [&] { return Session(handle).SessionId; });
}
NimbusHandle Nimbus_Session_GetRemoteConfiguration(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr, [&] { return &Session(handle).RemoteConfiguration; });
}
char* Nimbus_Session_GetAccountId(NimbusHandle handle) {
    return Nimbus_IdentitySessionBase_GetAccountId(handle);
}
char* Nimbus_Session_GetSharedAccountId(NimbusHandle handle) {
    return Nimbus_IdentitySessionBase_GetSharedAccountId(handle);
}
char* Nimbus_Session_GetAccessTokenString(NimbusHandle handle) {
    return Nimbus_IdentitySessionBase_GetAccessTokenString(handle);
}
NimbusHandle Nimbus_Session_GetParams(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr, [&] { return new ParametersRecord(Session(handle).Parameters); });
}

// Credential builders: only the local account kinds can sign in here.
NimbusHandle Nimbus_ZentorAccountNetworkCredentialsBuilder_Create(const char* email, const char* password) {
    return Entry<NimbusHandle>(nullptr, [&] {
        RequireText(password, "password");
        return new CredentialsRecord{3, RequireText(email, "email")};
    });
}
NimbusHandle Nimbus_SignInWithAppleNetworkCredentialsBuilder_Create(const char* identityToken,
                                                                    const char* authorizationCode) {
    return Entry<NimbusHandle>(nullptr, [&] {
        RequireText(authorizationCode, "authorizationCode");
        return new CredentialsRecord{6, RequireText(identityToken, "identityToken")};
    });
}
NimbusHandle Nimbus_GoogleNetworkCredentialsBuilder_Create_0(const char* appClientId, const char* appClientSecret,
                                                             const char* serverAuthCode, const char* redirectUrl) {
    return Entry<NimbusHandle>(nullptr, [&] {
        RequireText(appClientSecret, "appClientSecret");
        RequireText(serverAuthCode, "serverAuthCode");
        RequireText(redirectUrl, "redirectUrl");
        return new CredentialsRecord{4, RequireText(appClientId, "appClientId")};
    });
}
NimbusHandle Nimbus_GoogleNetworkCredentialsBuilder_Create_1(const char* appClientId, const char* accessToken) {
    return Entry<NimbusHandle>(nullptr, [&] {
        RequireText(accessToken, "accessToken");
        return new CredentialsRecord{4, RequireText(appClientId, "appClientId")};
    });
}
NimbusHandle Nimbus_FacebookNetworkCredentialsBuilder_Create(const char* accessToken) {
    return Entry<NimbusHandle>(nullptr, [&] {
        RequireText(accessToken, "accessToken");
        return new CredentialsRecord{0, ""};
    });
}
NimbusHandle Nimbus_DummyNetworkCredentialsBuilder_Create(const char* id) {
    return Entry<NimbusHandle>(nullptr, [&] { return new CredentialsRecord{2, RequireText(id, "id")}; });
}
NimbusHandle Nimbus_GameCenterNetworkCredentialsBuilder_Create(const char* playerId, const char* bundleId,
                                                               const char* salt, const char* publicKeyUrl,
                                                               const char* signature, std::uint64_t) {
    return Entry<NimbusHandle>(nullptr, [&] {
        RequireText(bundleId, "bundleId");
        RequireText(salt, "salt");
        RequireText(publicKeyUrl, "publicKeyUrl");
        RequireText(signature, "signature");
        return new CredentialsRecord{1, RequireText(playerId, "playerId")};
    });
}
struct GameCenterBuilderObject {
    std::shared_ptr<std::pair<NimbusCallHandleCallback, NimbusCallTextCallback>> Callbacks =
        std::make_shared<std::pair<NimbusCallHandleCallback, NimbusCallTextCallback>>();
};
NimbusHandle Nimbus_new_GameCenterNetworkCredentialsBuilder() {
    return new GameCenterBuilderObject();
}
void Nimbus_delete_GameCenterNetworkCredentialsBuilder(NimbusHandle handle) {
    delete static_cast<GameCenterBuilderObject*>(handle);
}
void Nimbus_GameCenterNetworkCredentialsBuilder_connect_callbacks(NimbusHandle handle, NimbusCallHandleCallback success,
                                                                  NimbusCallTextCallback failure) {
    EntryVoid([&] { *Self<GameCenterBuilderObject>(handle).Callbacks = {success, failure}; });
}
void Nimbus_GameCenterNetworkCredentialsBuilder_Authenticate(NimbusHandle handle, NimbusId, NimbusId failure) {
    EntryVoid([&] {
        auto callbacks = Self<GameCenterBuilderObject>(handle).Callbacks;
        Library::Instance().Post([callbacks, failure] {
            if (callbacks->second != nullptr) {
                callbacks->second(failure, "Game Center sign-in is not available.");
            }
        });
    });
}

// Player
NimbusHandle Nimbus_new_Player_0(NimbusHandle identity) {
    return Entry<NimbusHandle>(nullptr, [&] {
        auto player = std::make_unique<PlayerObject>();
        player->Identity = IdentityOf(identity);
        return player.release();
    });
}
NimbusHandle Nimbus_new_Player_1(NimbusHandle other) {
    return Entry<NimbusHandle>(nullptr, [&] {
        auto player = std::make_unique<PlayerObject>();
        const auto& source = RequireHandle<PlayerObject>(other, "other");
        player->Identity = source.Identity;
        player->Networks = source.Networks;
        return player.release();
    });
}
void Nimbus_delete_Player(NimbusHandle handle) {
    delete static_cast<PlayerObject*>(handle);
}
void Nimbus_Player_connect_callbacks(NimbusHandle handle, NimbusCallCodeCallback failure,
                                     NimbusCallIdCallback success) {
    EntryVoid([&] { *Self<PlayerObject>(handle).Callbacks = PlayerCallbacks{failure, success}; });
}
char* Nimbus_Player_GetPlayerId(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] {
        Self<PlayerObject>(handle);
        return Library::Instance().Text(Account::Load().PlayerId);
    });
}
char* Nimbus_Player_GetCustomerId(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] {
        Self<PlayerObject>(handle);
        return Library::Instance().Text(Account::Load().CustomerId);
    });
}
NimbusHandle Nimbus_Player_GetNetworks(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr, [&] { return &Self<PlayerObject>(handle).Networks; });
}
NimbusHandle Nimbus_Player_GetData(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr, [&] {
        Self<PlayerObject>(handle);
        return new PlayerDataRecord(LoadPlayerData());
    });
}
bool Nimbus_Player_IsMigrated(NimbusHandle handle) {
    return Entry<bool>(false, [&] {
        Self<PlayerObject>(handle);
        return false;
    });
}
namespace IdentityEntries {
void PostPlayerOutcome(const std::shared_ptr<PlayerCallbacks>& callbacks, NimbusId call, bool succeeded,
                       std::int32_t code) {
    Library::Instance().Post([callbacks, call, succeeded, code] {
        if (succeeded && callbacks->Success != nullptr) {
            callbacks->Success(call);
        } else if (!succeeded && callbacks->Failure != nullptr) {
            callbacks->Failure(call, code);
        }
    });
}
}  // namespace IdentityEntries
void Nimbus_Player_AddNetwork(NimbusHandle handle, NimbusHandle credentials, NimbusId success, NimbusId failure) {
    EntryVoid([&] {
        auto& player = Self<PlayerObject>(handle);
        const auto& given = RequireHandle<CredentialsRecord>(credentials, "credentials");
        if (!IsLocalProvider(given.Provider)) {
            PostPlayerOutcome(player.Callbacks, failure, false, PlayerErrorNotAvailable);
            return;
        }
        player.Networks.Set(given.Provider, given.Credentials);
        PostPlayerOutcome(player.Callbacks, success, true, 0);
    });
}
void Nimbus_Player_RemoveNetwork(NimbusHandle handle, std::int32_t provider, NimbusId success, NimbusId failure) {
    EntryVoid([&] {
        auto& player = Self<PlayerObject>(handle);
        auto& entries = player.Networks.Entries;
        auto found =
            std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == provider; });
        if (found == entries.end()) {
            PostPlayerOutcome(player.Callbacks, failure, false, 3);
            return;
        }
        entries.erase(found);
        PostPlayerOutcome(player.Callbacks, success, true, 0);
    });
}
void Nimbus_Player_SetData(NimbusHandle handle, NimbusHandle data, NimbusId success, NimbusId) {
    EntryVoid([&] {
        auto& player = Self<PlayerObject>(handle);
        SavePlayerData(RequireHandle<PlayerDataRecord>(data, "data"));
        PostPlayerOutcome(player.Callbacks, success, true, 0);
    });
}

}  // extern "C"
