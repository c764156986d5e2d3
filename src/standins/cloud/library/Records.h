// The values behind the library's record handles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "standins/cloud/library/Library.h"

namespace Nimbus::Local {

/// An ordered text map; setting a key again replaces its value in place.
template <class Key, class Value>
struct OrderedMap {
    // Set keeps each key unique here; code that pushes into Entries directly could add a second
    // pair, which Find would never reach.
    std::vector<std::pair<Key, Value>> Entries;

    // Scans from the front, so the cost grows with the number of entries. Setting "a", "b" and
    // then "a" again leaves two entries, with "a" still at index 0 and holding the new value.
    void Set(const Key& key, Value value) {
        for (auto& entry : Entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        // Growing the vector may move the pairs, so pointers from Find and references from At must
        // not be kept across a Set that adds a key.
        Entries.emplace_back(key, std::move(value));
    }
    // Returns a pointer into Entries, not a copy. Null means the key is absent, which differs from
    // a key stored with an empty value.
    const Value* Find(const Key& key) const {
        for (const auto& entry : Entries) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    // Reads by position, in the order in which keys were first set. With two entries, 0 and 1 are
    // accepted while -1 and 2 raise a Failure, so call it inside an Entry body that turns it into
    // a report.
    const std::pair<Key, Value>& At(std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= Entries.size()) {
            throw Failure{ErrorKind::ArgumentOutOfRange, "Index was out of range.", "index"};
        }
        return Entries[static_cast<std::size_t>(index)];
    }
};

using StringMap = OrderedMap<std::string, std::string>;
using NetworkMap = OrderedMap<std::int32_t, std::string>;

// The value fields are separate members rather than a union: changing Type neither clears nor
// converts what the others hold.
struct VariantValue {
    std::int32_t Type = 0;  // null, text, flag, integer, double
    std::string Text;
    bool Flag = false;
    std::int64_t Integer = 0;
    double Double = 0;
};

struct VersionRecord {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Revision = 0;
    std::int32_t Hotfix = 0;
    // Stored on its own and not built from the four numbers, so whoever changes one of them must
    // set this text as well.
    std::string String;
};

// IdentityObject holds this by value, so a session keeps its own copy of the texts.
struct ParametersRecord {
    std::string ServerUrl;
    std::string ClientId;
    std::string ClientVersion;
    std::string ClientSecret;
    std::string Locale;
    std::string DistributionChannel;
    std::string Definition;
    std::string BuildId;
};

struct AccessTokenRecord {
    std::string Token;
    std::int64_t ExpiresAtMillis = 0;
};

struct CredentialsRecord {
    std::int32_t Provider = 0;
    std::string Credentials;
};

struct AssetInfoRecord {
    std::string Name;
    std::string Hash;
    std::string CdnUrl;
    // Being 64-bit, it can hold sizes beyond 2 GiB.
    std::int64_t Size = 0;
};

struct SectionRecord {
    std::string Id;
    std::string Text;
    std::string Locale;
    std::string Url;
};

struct ConsentRecord {
    std::string Id;
    std::string Version;
    std::int32_t Answer = 0;
    // In this and the next two fields an unset optional is distinct from an empty collection, so
    // test for a value before reading one.
    std::optional<std::vector<SectionRecord>> Sections;
    std::optional<StringMap> Properties;
    std::optional<std::vector<std::string>> Grants;
    std::int64_t Modified = 0;
};

struct ErasureRecord {
    std::int32_t State = 0;
    std::int64_t Created = 0;
    std::int64_t LastModified = 0;
    std::int64_t ScheduledErasure = 0;
};

struct ResponseRecord {
    std::int32_t State = 0;
    std::int64_t Requested = 0;
    std::int64_t Completed = 0;
    std::int64_t EstimatedCompletion = 0;
    std::string Id;
    std::string Url;
    std::string Details;
};

// LoadPlayerData returns this by value: a change stays in the caller's copy until the whole record
// is passed to SavePlayerData.
struct PlayerDataRecord {
    StringMap Public;
    StringMap Private;
    std::string Birthday;
    std::int32_t Gender = 0;
};

// Has room for the public map alone, so private entries, birthday and gender can't travel along
// with another player's data.
struct OtherPlayerDataRecord {
    StringMap Public;
};

struct OtherPlayerRecord {
    std::string PlayerId;
    OtherPlayerDataRecord Data;
    NetworkMap Networks;
};

struct LogItemRecord {
    std::string Description;
    std::string FileName;
    std::string ContentType;
    std::string Content;
};

using StringList = std::vector<std::string>;
using VariantMap = OrderedMap<std::string, VariantValue>;
using AssetInfoMap = OrderedMap<std::string, AssetInfoRecord>;
using OtherPlayerMap = OrderedMap<std::string, OtherPlayerRecord>;
using ByteList = std::vector<std::uint8_t>;

// The cast behind this is unchecked: T must be the very type the handle was made from. Only null
// is caught, as a Failure naming "self", so the call belongs inside an Entry body.
template <class T>
T& Self(NimbusHandle handle) {
    return RequireHandle<T>(handle, "self");
}

// Gives plain lists the same bounds rule as OrderedMap::At; an empty list refuses every index. The
// reference points into the list and ends with it or with a change that moves its elements.
template <class T>
const T& ElementAt(const std::vector<T>& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        throw Failure{ErrorKind::ArgumentOutOfRange, "Index was out of range.", "index"};
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace Nimbus::Local

// Entry points for the fields of a record: text fields come out through the binding's text factory.
#define LOCAL_TEXT_FIELD(Class, Record, member)                                                                \
    char* Nimbus_##Class##_##member##_get(NimbusHandle handle) {                                               \
        return Nimbus::Local::Entry<char*>(nullptr, [&] {                                                      \
            return Nimbus::Local::Library::Instance().Text(Nimbus::Local::Self<Record>(handle).member);        \
        });                                                                                                    \
    }                                                                                                          \
    void Nimbus_##Class##_##member##_set(NimbusHandle handle, const char* value) {                             \
        Nimbus::Local::EntryVoid(                                                                              \
            [&] { Nimbus::Local::Self<Record>(handle).member = Nimbus::Local::RequireText(value, "value"); }); \
    }
// Pastes Class and member into the two function names, so both must match the declared entry
// points exactly. On a null handle the getter reports the failure and returns Type{}, for example
// 0 for an integer, which the return value alone can't tell from a stored 0.
#define LOCAL_VALUE_FIELD(Class, Record, member, Type)                                                         \
    Type Nimbus_##Class##_##member##_get(NimbusHandle handle) {                                                \
        return Nimbus::Local::Entry<Type>(Type{}, [&] { return Nimbus::Local::Self<Record>(handle).member; }); \
    }                                                                                                          \
    void Nimbus_##Class##_##member##_set(NimbusHandle handle, Type value) {                                    \
        Nimbus::Local::EntryVoid([&] { Nimbus::Local::Self<Record>(handle).member = value; });                 \
    }
// Constructor, copy and delete of a record held by handle.
#define LOCAL_COPY_AND_DELETE(Class, Record, copyEntry)                                                 \
    NimbusHandle copyEntry(NimbusHandle other) {                                                        \
        return Nimbus::Local::Entry<NimbusHandle>(                                                      \
            nullptr, [&] { return new Record(Nimbus::Local::RequireHandle<Record>(other, "other")); }); \
    }                                                                                                   \
    void Nimbus_delete_##Class(NimbusHandle handle) {                                                   \
        delete static_cast<Record*>(handle);                                                            \
    }
