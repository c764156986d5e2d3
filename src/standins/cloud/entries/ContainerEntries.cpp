// Containers and plain records: built by the binding for a call, or handed to it as views.
#include "standins/cloud/library/Records.h"

#include <algorithm>
#include <chrono>

using namespace Nimbus::Local;

namespace ContainerEntries {

template <class T>
NimbusHandle Create() {
    return Entry<NimbusHandle>(nullptr, [] { return new T(); });
}

template <class Map>
std::int32_t MapSize(NimbusHandle handle) {
    return Entry<std::int32_t>(0, [&] { return static_cast<std::int32_t>(Self<Map>(handle).Entries.size()); });
}

template <class Map>
char* TextKeyAt(NimbusHandle handle, std::int32_t index) {
    return Entry<char*>(nullptr, [&] { return Library::Instance().Text(Self<Map>(handle).At(index).first); });
}

template <class Map>
NimbusHandle ValueViewAt(NimbusHandle handle, std::int32_t index) {
    return Entry<NimbusHandle>(
        nullptr, [&] { return const_cast<void*>(static_cast<const void*>(&Self<Map>(handle).At(index).second)); });
}

template <class Element>
void ListAdd(NimbusHandle list, NimbusHandle element) {
    EntryVoid([&] { Self<std::vector<Element>>(list).push_back(RequireHandle<Element>(element, "element")); });
}

template <class Element>
std::int32_t ListSize(NimbusHandle list) {
    return Entry<std::int32_t>(0, [&] { return static_cast<std::int32_t>(Self<std::vector<Element>>(list).size()); });
}

template <class Element>
NimbusHandle ListGet(NimbusHandle list, std::int32_t index) {
    return Entry<NimbusHandle>(nullptr, [&] {
        return const_cast<void*>(static_cast<const void*>(&ElementAt(Self<std::vector<Element>>(list), index)));
    });
}

}  // namespace ContainerEntries

using namespace ContainerEntries;

extern "C" {

NimbusHandle Nimbus_new_StringList() {
    return Create<StringList>();
}
void Nimbus_delete_StringList(NimbusHandle handle) {
    delete static_cast<StringList*>(handle);
}
void Nimbus_StringList_Add(NimbusHandle handle, const char* value) {
    EntryVoid([&] { Self<StringList>(handle).emplace_back(RequireText(value, "value")); });
}
std::int32_t Nimbus_StringList_Size(NimbusHandle handle) {
    return Entry<std::int32_t>(0, [&] { return static_cast<std::int32_t>(Self<StringList>(handle).size()); });
}
char* Nimbus_StringList_Get(NimbusHandle handle, std::int32_t index) {
    return Entry<char*>(nullptr, [&] { return Library::Instance().Text(ElementAt(Self<StringList>(handle), index)); });
}

NimbusHandle Nimbus_new_StringDict() {
    return Create<StringMap>();
}
void Nimbus_delete_StringDict(NimbusHandle handle) {
    delete static_cast<StringMap*>(handle);
}
void Nimbus_StringDict_Set(NimbusHandle handle, const char* key, const char* value) {
    EntryVoid([&] { Self<StringMap>(handle).Set(RequireText(key, "key"), RequireText(value, "value")); });
}
std::int32_t Nimbus_StringDict_Size(NimbusHandle handle) {
    return MapSize<StringMap>(handle);
}
char* Nimbus_StringDict_KeyAt(NimbusHandle handle, std::int32_t index) {
    return TextKeyAt<StringMap>(handle, index);
}
char* Nimbus_StringDict_ValueAt(NimbusHandle handle, std::int32_t index) {
    return Entry<char*>(nullptr, [&] { return Library::Instance().Text(Self<StringMap>(handle).At(index).second); });
}

NimbusHandle Nimbus_new_VariantDict() {
    return Create<VariantMap>();
}
void Nimbus_delete_VariantDict(NimbusHandle handle) {
    delete static_cast<VariantMap*>(handle);
}
void Nimbus_VariantDict_Set(NimbusHandle handle, const char* key, NimbusHandle value) {
    EntryVoid(
        [&] { Self<VariantMap>(handle).Set(RequireText(key, "key"), RequireHandle<VariantValue>(value, "value")); });
}
std::int32_t Nimbus_VariantDict_Size(NimbusHandle handle) {
    return MapSize<VariantMap>(handle);
}
char* Nimbus_VariantDict_KeyAt(NimbusHandle handle, std::int32_t index) {
    return TextKeyAt<VariantMap>(handle, index);
}
NimbusHandle Nimbus_VariantDict_ValueAt(NimbusHandle handle, std::int32_t index) {
    return ValueViewAt<VariantMap>(handle, index);
}

std::int32_t Nimbus_AssetsInfoDict_Size(NimbusHandle handle) {
    return MapSize<AssetInfoMap>(handle);
}
char* Nimbus_AssetsInfoDict_KeyAt(NimbusHandle handle, std::int32_t index) {
    return TextKeyAt<AssetInfoMap>(handle, index);
}
NimbusHandle Nimbus_AssetsInfoDict_ValueAt(NimbusHandle handle, std::int32_t index) {
    return ValueViewAt<AssetInfoMap>(handle, index);
}
std::int32_t Nimbus_OtherPlayerDict_Size(NimbusHandle handle) {
    return MapSize<OtherPlayerMap>(handle);
}
char* Nimbus_OtherPlayerDict_KeyAt(NimbusHandle handle, std::int32_t index) {
    return TextKeyAt<OtherPlayerMap>(handle, index);
}
NimbusHandle Nimbus_OtherPlayerDict_ValueAt(NimbusHandle handle, std::int32_t index) {
    return ValueViewAt<OtherPlayerMap>(handle, index);
}
std::int32_t Nimbus_NetworkProviderDict_Size(NimbusHandle handle) {
    return MapSize<NetworkMap>(handle);
}
std::int32_t Nimbus_NetworkProviderDict_KeyAt(NimbusHandle handle, std::int32_t index) {
    return Entry<std::int32_t>(0, [&] { return Self<NetworkMap>(handle).At(index).first; });
}
char* Nimbus_NetworkProviderDict_ValueAt(NimbusHandle handle, std::int32_t index) {
    return Entry<char*>(nullptr, [&] { return Library::Instance().Text(Self<NetworkMap>(handle).At(index).second); });
}

#define LOCAL_HANDLE_LIST(Name, Element)                                      \
    NimbusHandle Nimbus_new_##Name() {                                        \
        return Create<std::vector<Element>>();                                \
    }                                                                         \
    void Nimbus_delete_##Name(NimbusHandle handle) {                          \
        delete static_cast<std::vector<Element>*>(handle);                    \
    }                                                                         \
    void Nimbus_##Name##_Add(NimbusHandle list, NimbusHandle element) {       \
        ListAdd<Element>(list, element);                                      \
    }                                                                         \
    std::int32_t Nimbus_##Name##_Size(NimbusHandle list) {                    \
        return ListSize<Element>(list);                                       \
    }                                                                         \
    NimbusHandle Nimbus_##Name##_Get(NimbusHandle list, std::int32_t index) { \
        return ListGet<Element>(list, index);                                 \
    }
LOCAL_HANDLE_LIST(ConsentList, ConsentRecord)
LOCAL_HANDLE_LIST(SectionList, SectionRecord)
LOCAL_HANDLE_LIST(GameLogsItemList, LogItemRecord)

std::int32_t Nimbus_ByteList_Size(NimbusHandle handle) {
    return Entry<std::int32_t>(0, [&] { return static_cast<std::int32_t>(Self<ByteList>(handle).size()); });
}
const std::uint8_t* Nimbus_ByteList_Data(NimbusHandle handle) {
    return Entry<const std::uint8_t*>(nullptr, [&] { return Self<ByteList>(handle).data(); });
}

// Version
NimbusHandle Nimbus_new_Version() {
    return Create<VersionRecord>();
}
void Nimbus_delete_Version(NimbusHandle handle) {
    delete static_cast<VersionRecord*>(handle);
}
LOCAL_VALUE_FIELD(Version, VersionRecord, Major, std::int32_t)
LOCAL_VALUE_FIELD(Version, VersionRecord, Minor, std::int32_t)
LOCAL_VALUE_FIELD(Version, VersionRecord, Revision, std::int32_t)
LOCAL_VALUE_FIELD(Version, VersionRecord, Hotfix, std::int32_t)
LOCAL_TEXT_FIELD(Version, VersionRecord, String)

// Session parameters
NimbusHandle Nimbus_new_IdentitySessionParameters() {
    return Create<ParametersRecord>();
}
void Nimbus_delete_IdentitySessionParameters(NimbusHandle handle) {
    delete static_cast<ParametersRecord*>(handle);
}
LOCAL_TEXT_FIELD(IdentitySessionParameters, ParametersRecord, ServerUrl)
LOCAL_TEXT_FIELD(IdentitySessionParameters, ParametersRecord, ClientId)
LOCAL_TEXT_FIELD(IdentitySessionParameters, ParametersRecord, ClientVersion)
LOCAL_TEXT_FIELD(IdentitySessionParameters, ParametersRecord, ClientSecret)
LOCAL_TEXT_FIELD(IdentitySessionParameters, ParametersRecord, Locale)
LOCAL_TEXT_FIELD(IdentitySessionParameters, ParametersRecord, DistributionChannel)
LOCAL_TEXT_FIELD(IdentitySessionParameters, ParametersRecord, Definition)
LOCAL_TEXT_FIELD(IdentitySessionParameters, ParametersRecord, BuildId)

// Asset metadata
NimbusHandle Nimbus_new_Assets_Info() {
    return Create<AssetInfoRecord>();
}
void Nimbus_delete_Assets_Info(NimbusHandle handle) {
    delete static_cast<AssetInfoRecord*>(handle);
}
LOCAL_TEXT_FIELD(Assets_Info, AssetInfoRecord, Name)
LOCAL_TEXT_FIELD(Assets_Info, AssetInfoRecord, Hash)
LOCAL_TEXT_FIELD(Assets_Info, AssetInfoRecord, CdnUrl)
LOCAL_VALUE_FIELD(Assets_Info, AssetInfoRecord, Size, std::int64_t)
char* Nimbus_Assets_Info_ToString(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] {
        const auto& info = Self<AssetInfoRecord>(handle);
        return Library::Instance().Text(info.Name + " (" + std::to_string(info.Size) + " bytes, " + info.Hash + ")");
    });
}

// Access tokens and credentials
NimbusHandle Nimbus_new_AccessToken_0(const char* token, std::int64_t expiresInMillis) {
    return Entry<NimbusHandle>(nullptr, [&] {
        auto now =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        return new AccessTokenRecord{RequireText(token, "token"), now + expiresInMillis};
    });
}
LOCAL_COPY_AND_DELETE(AccessToken, AccessTokenRecord, Nimbus_new_AccessToken_1)
char* Nimbus_AccessToken_GetToken(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] { return Library::Instance().Text(Self<AccessTokenRecord>(handle).Token); });
}
std::int64_t Nimbus_AccessToken_ExpiresInMillis(NimbusHandle handle) {
    return Entry<std::int64_t>(0, [&] {
        auto now =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        return std::max<std::int64_t>(0, Self<AccessTokenRecord>(handle).ExpiresAtMillis - now);
    });
}
bool Nimbus_AccessToken_IsExpired(NimbusHandle handle) {
    return Entry<bool>(true, [&] { return Nimbus_AccessToken_ExpiresInMillis(handle) <= 0; });
}

NimbusHandle Nimbus_new_NetworkCredentials_0(std::int32_t provider, const char* credentials) {
    return Entry<NimbusHandle>(
        nullptr, [&] { return new CredentialsRecord{provider, RequireText(credentials, "credentials")}; });
}
LOCAL_COPY_AND_DELETE(NetworkCredentials, CredentialsRecord, Nimbus_new_NetworkCredentials_1)
std::int32_t Nimbus_NetworkCredentials_GetNetworkProvider(NimbusHandle handle) {
    return Entry<std::int32_t>(0, [&] { return Self<CredentialsRecord>(handle).Provider; });
}
char* Nimbus_NetworkCredentials_GetNetworkName(NimbusHandle handle) {
    static const char* names[] = {"facebook", "gamecenter", "dummy", "zentor", "google", "gameserver", "apple"};
    return Entry<char*>(nullptr, [&] {
        auto provider = Self<CredentialsRecord>(handle).Provider;
        return Library::Instance().Text(provider >= 0 && provider < 7 ? names[provider] : "unknown");
    });
}
char* Nimbus_NetworkCredentials_GetCredentials(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] { return Library::Instance().Text(Self<CredentialsRecord>(handle).Credentials); });
}

// Consent records
NimbusHandle Nimbus_new_Consents_Section_0(const char* id, const char* text, const char* locale, const char* url) {
    return Entry<NimbusHandle>(nullptr, [&] {
        return new SectionRecord{RequireText(id, "id"), RequireText(text, "text"), RequireText(locale, "locale"),
                                 RequireText(url, "url")};
    });
}
LOCAL_COPY_AND_DELETE(Consents_Section, SectionRecord, Nimbus_new_Consents_Section_1)
LOCAL_TEXT_FIELD(Consents_Section, SectionRecord, Id)
LOCAL_TEXT_FIELD(Consents_Section, SectionRecord, Text)
LOCAL_TEXT_FIELD(Consents_Section, SectionRecord, Locale)
LOCAL_TEXT_FIELD(Consents_Section, SectionRecord, Url)

NimbusHandle Nimbus_new_Consents_Consent_0(const char* id, const char* version, std::int32_t answer,
                                           NimbusHandle sections, NimbusHandle properties, NimbusHandle grants,
                                           std::int64_t modified) {
    return Entry<NimbusHandle>(nullptr, [&] {
        auto consent = std::make_unique<ConsentRecord>();
        consent->Id = RequireText(id, "id");
        consent->Version = RequireText(version, "version");
        consent->Answer = answer;
        consent->Modified = modified;
        if (sections != nullptr) {
            consent->Sections = Self<std::vector<SectionRecord>>(sections);
        }
        if (properties != nullptr) {
            consent->Properties = Self<StringMap>(properties);
        }
        if (grants != nullptr) {
            consent->Grants = Self<StringList>(grants);
        }
        return consent.release();
    });
}
LOCAL_COPY_AND_DELETE(Consents_Consent, ConsentRecord, Nimbus_new_Consents_Consent_1)
LOCAL_TEXT_FIELD(Consents_Consent, ConsentRecord, Id)
LOCAL_TEXT_FIELD(Consents_Consent, ConsentRecord, Version)
LOCAL_VALUE_FIELD(Consents_Consent, ConsentRecord, Answer, std::int32_t)
LOCAL_VALUE_FIELD(Consents_Consent, ConsentRecord, Modified, std::int64_t)

// An absent container reads as a null handle, a present one as a view into the record.
#define LOCAL_OPTIONAL_CONTAINER(member, Container)                                        \
    NimbusHandle Nimbus_Consents_Consent_##member##_get(NimbusHandle handle) {             \
        return Entry<NimbusHandle>(nullptr, [&]() -> NimbusHandle {                        \
            auto& consent = Self<ConsentRecord>(handle);                                   \
            return consent.member ? &*consent.member : nullptr;                            \
        });                                                                                \
    }                                                                                      \
    void Nimbus_Consents_Consent_##member##_set(NimbusHandle handle, NimbusHandle value) { \
        EntryVoid([&] {                                                                    \
            auto& consent = Self<ConsentRecord>(handle);                                   \
            if (value == nullptr) {                                                        \
                consent.member.reset();                                                    \
            } else {                                                                       \
                consent.member = Self<Container>(value);                                   \
            }                                                                              \
        });                                                                                \
    }
LOCAL_OPTIONAL_CONTAINER(Sections, std::vector<SectionRecord>)
LOCAL_OPTIONAL_CONTAINER(Properties, StringMap)
LOCAL_OPTIONAL_CONTAINER(Grants, StringList)

// Erasure and summary records
NimbusHandle Nimbus_new_Eraser_Erasure_0() {
    return Create<ErasureRecord>();
}
NimbusHandle Nimbus_new_Eraser_Erasure_1(std::int32_t state, std::int64_t created, std::int64_t lastModified,
                                         std::int64_t scheduledErasure) {
    return Entry<NimbusHandle>(nullptr,
                               [&] { return new ErasureRecord{state, created, lastModified, scheduledErasure}; });
}
LOCAL_COPY_AND_DELETE(Eraser_Erasure, ErasureRecord, Nimbus_new_Eraser_Erasure_2)
LOCAL_VALUE_FIELD(Eraser_Erasure, ErasureRecord, State, std::int32_t)
LOCAL_VALUE_FIELD(Eraser_Erasure, ErasureRecord, Created, std::int64_t)
LOCAL_VALUE_FIELD(Eraser_Erasure, ErasureRecord, LastModified, std::int64_t)
LOCAL_VALUE_FIELD(Eraser_Erasure, ErasureRecord, ScheduledErasure, std::int64_t)

NimbusHandle Nimbus_new_Summary_Response_0() {
    return Create<ResponseRecord>();
}
NimbusHandle Nimbus_new_Summary_Response_1(std::int32_t state, std::int64_t requested, std::int64_t completed,
                                           std::int64_t estimatedCompletion, const char* id, const char* url,
                                           const char* details) {
    return Entry<NimbusHandle>(nullptr, [&] {
        return new ResponseRecord{state,
                                  requested,
                                  completed,
                                  estimatedCompletion,
                                  RequireText(id, "id"),
                                  RequireText(url, "url"),
                                  RequireText(details, "details")};
    });
}
LOCAL_COPY_AND_DELETE(Summary_Response, ResponseRecord, Nimbus_new_Summary_Response_2)
LOCAL_VALUE_FIELD(Summary_Response, ResponseRecord, State, std::int32_t)
LOCAL_VALUE_FIELD(Summary_Response, ResponseRecord, Requested, std::int64_t)
LOCAL_VALUE_FIELD(Summary_Response, ResponseRecord, Completed, std::int64_t)
LOCAL_VALUE_FIELD(Summary_Response, ResponseRecord, EstimatedCompletion, std::int64_t)
LOCAL_TEXT_FIELD(Summary_Response, ResponseRecord, Id)
LOCAL_TEXT_FIELD(Summary_Response, ResponseRecord, Url)
LOCAL_TEXT_FIELD(Summary_Response, ResponseRecord, Details)

// Player data and other players
NimbusHandle Nimbus_new_PlayerData_0() {
    return Create<PlayerDataRecord>();
}
LOCAL_COPY_AND_DELETE(PlayerData, PlayerDataRecord, Nimbus_new_PlayerData_1)
NimbusHandle Nimbus_PlayerData_GetPublic(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr, [&] { return &Self<PlayerDataRecord>(handle).Public; });
}
NimbusHandle Nimbus_PlayerData_GetPrivate(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr, [&] { return &Self<PlayerDataRecord>(handle).Private; });
}
bool Nimbus_PlayerData_SetPublic_0(NimbusHandle handle, NimbusHandle data) {
    return Entry<bool>(false, [&] {
        Self<PlayerDataRecord>(handle).Public = RequireHandle<StringMap>(data, "data");
        return true;
    });
}
bool Nimbus_PlayerData_SetPublic_1(NimbusHandle handle, const char* key, const char* value) {
    return Entry<bool>(false, [&] {
        Self<PlayerDataRecord>(handle).Public.Set(RequireText(key, "key"), RequireText(value, "value"));
        return true;
    });
}
bool Nimbus_PlayerData_SetPrivate_0(NimbusHandle handle, NimbusHandle data) {
    return Entry<bool>(false, [&] {
        Self<PlayerDataRecord>(handle).Private = RequireHandle<StringMap>(data, "data");
        return true;
    });
}
bool Nimbus_PlayerData_SetPrivate_1(NimbusHandle handle, const char* key, const char* value) {
    return Entry<bool>(false, [&] {
        Self<PlayerDataRecord>(handle).Private.Set(RequireText(key, "key"), RequireText(value, "value"));
        return true;
    });
}
void Nimbus_PlayerData_SetBirthday(NimbusHandle handle, const char* date) {
    EntryVoid([&] { Self<PlayerDataRecord>(handle).Birthday = RequireText(date, "date"); });
}
void Nimbus_PlayerData_SetBirthdayFromAge(NimbusHandle handle, std::uint32_t age) {
    EntryVoid([&] {
        auto today =
            std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
        auto year = static_cast<int>(today.year()) - static_cast<int>(age);
        Self<PlayerDataRecord>(handle).Birthday = std::to_string(year) + "-01-01";
    });
}
char* Nimbus_PlayerData_GetBirthday(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] { return Library::Instance().Text(Self<PlayerDataRecord>(handle).Birthday); });
}
void Nimbus_PlayerData_SetGender(NimbusHandle handle, std::int32_t gender) {
    EntryVoid([&] { Self<PlayerDataRecord>(handle).Gender = gender; });
}
std::int32_t Nimbus_PlayerData_GetGender(NimbusHandle handle) {
    return Entry<std::int32_t>(0, [&] { return Self<PlayerDataRecord>(handle).Gender; });
}

LOCAL_COPY_AND_DELETE(OtherPlayer, OtherPlayerRecord, Nimbus_new_OtherPlayer_1)
char* Nimbus_OtherPlayer_GetPlayerId(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] { return Library::Instance().Text(Self<OtherPlayerRecord>(handle).PlayerId); });
}
NimbusHandle Nimbus_OtherPlayer_GetData(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr,
                               [&] { return new OtherPlayerDataRecord(Self<OtherPlayerRecord>(handle).Data); });
}
NimbusHandle Nimbus_OtherPlayer_GetNetworks(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr, [&] { return &Self<OtherPlayerRecord>(handle).Networks; });
}
NimbusHandle Nimbus_new_OtherPlayerData_0(NimbusHandle playerData) {
    return Entry<NimbusHandle>(nullptr, [&] {
        return new OtherPlayerDataRecord{RequireHandle<PlayerDataRecord>(playerData, "playerData").Public};
    });
}
LOCAL_COPY_AND_DELETE(OtherPlayerData, OtherPlayerDataRecord, Nimbus_new_OtherPlayerData_1)
NimbusHandle Nimbus_OtherPlayerData_GetPublic(NimbusHandle handle) {
    return Entry<NimbusHandle>(nullptr, [&] { return &Self<OtherPlayerDataRecord>(handle).Public; });
}

// Log items
NimbusHandle Nimbus_new_GameLogs_Item_0(const char* description, const char* fileName, const char* contentType,
                                        const std::uint8_t* content, std::int32_t size) {
    return Entry<NimbusHandle>(nullptr, [&] {
        if (size < 0 || (size > 0 && content == nullptr)) {
            throw Failure{ErrorKind::ArgumentOutOfRange, "The content does not match its size.", "size"};
        }
        return new LogItemRecord{RequireText(description, "description"), RequireText(fileName, "fileName"),
                                 RequireText(contentType, "contentType"),
                                 std::string(reinterpret_cast<const char*>(content), static_cast<std::size_t>(size))};
    });
}
LOCAL_COPY_AND_DELETE(GameLogs_Item, LogItemRecord, Nimbus_new_GameLogs_Item_1)

}  // extern "C"
