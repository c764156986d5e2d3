// Key-value storage with conflicts, the configuration documents and remote values, all from local files.
#include <fmt/format.h>
#include <boost/json.hpp>
#include <cmath>
#include <limits>

#include "standins/cloud/library/Files.h"
#include "standins/cloud/library/Identity.h"

using namespace Nimbus::Local;

namespace StorageEntries {

constexpr std::int32_t ScopeClientWide = 1;
constexpr std::int32_t ErrorNoSuchKey = 1;
constexpr std::int32_t ErrorConflict = 2;
constexpr std::int32_t ErrorServiceNotAvailable = 3;

struct StorageCallbacks {
    NimbusStorageKeyCodeCallback GetError = nullptr;
    NimbusStorageKeyMapCallback GetByAccount = nullptr;
    NimbusStorageConflictCallback Conflict = nullptr;
    NimbusStorageKeyValueCallback Get = nullptr;
    NimbusStorageKeyCallback Set = nullptr;
    NimbusStorageKeyCodeCallback SetFailed = nullptr;
};

/// What this storage object last saw of each key: a stored value that has changed since is a conflict.
struct StorageState {
    std::int32_t Scope = ScopeClientWide;
    std::map<std::string, std::string> Known;
};

struct StorageObject {
    IdentityReference Identity;
    std::shared_ptr<StorageCallbacks> Callbacks = std::make_shared<StorageCallbacks>();
    std::shared_ptr<StorageState> State = std::make_shared<StorageState>();
};

std::filesystem::path StorageFile(std::int32_t scope) {
    return Library::Instance().DataFile("storage-" + std::to_string(scope) + ".json");
}

boost::json::object ReadStore(std::int32_t scope) {
    auto value = Files::ReadJson(StorageFile(scope), boost::json::object());
    return value.is_object() ? value.as_object() : boost::json::object();
}

std::optional<std::string> StoredValue(const boost::json::object& store, const std::string& key) {
    const auto* value = store.if_contains(key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return std::string(value->as_string());
}

struct SetJob {
    std::weak_ptr<StorageState> State;
    std::shared_ptr<StorageCallbacks> Callbacks;
    std::int32_t Scope = ScopeClientWide;
    std::string Key;
    std::string Value;
    NimbusId Success = 0;
    NimbusId Failure = 0;
    NimbusId Conflict = 0;
    /// What the storage knew of the key when the write was asked for.
    std::optional<std::string> Known;
};

void RunSet(const SetJob& job) {
    auto& callbacks = *job.Callbacks;
    auto store = ReadStore(job.Scope);
    auto stored = StoredValue(store, job.Key);
    bool changedElsewhere = stored && job.Known && *job.Known != *stored && *stored != job.Value;
    std::string keep = job.Value;
    if (changedElsewhere && callbacks.Conflict != nullptr) {
        const char* answer = callbacks.Conflict(job.Conflict, job.Key.c_str(), job.Value.c_str(), stored->c_str());
        if (answer == nullptr) {
            if (callbacks.SetFailed != nullptr) {
                callbacks.SetFailed(job.Failure, job.Key.c_str(), ErrorConflict);
            }
            return;
        }
        keep = answer;
    }
    // A storage released before its write ran has its write abandoned: an answer from a released object
    // (an empty text) is no decision to keep.
    auto state = job.State.lock();
    if (!state) {
        if (callbacks.SetFailed != nullptr) {
            callbacks.SetFailed(job.Failure, job.Key.c_str(), ErrorServiceNotAvailable);
        }
        return;
    }
    store[job.Key] = keep;
    try {
        Files::WriteJson(StorageFile(job.Scope), store);
    } catch (const std::exception&) {
        if (callbacks.SetFailed != nullptr) {
            callbacks.SetFailed(job.Failure, job.Key.c_str(), ErrorServiceNotAvailable);
        }
        return;
    }
    state->Known[job.Key] = keep;
    if (callbacks.Set != nullptr) {
        callbacks.Set(job.Success, job.Key.c_str());
    }
}

void StartSet(NimbusHandle handle, const char* key, const char* value, NimbusId success, NimbusId failure,
              NimbusId conflict, std::int32_t mode) {
    EntryVoid([&] {
        auto& storage = Self<StorageObject>(handle);
        if (mode != 1 && mode != 2) {
            throw Failure{ErrorKind::ArgumentOutOfRange, "The upload mode is not known.", "mode"};
        }
        SetJob job{storage.State,
                   storage.Callbacks,
                   storage.State->Scope,
                   RequireText(key, "key"),
                   RequireText(value, "value"),
                   success,
                   failure,
                   conflict,
                   std::nullopt};
        if (auto known = storage.State->Known.find(job.Key); known != storage.State->Known.end()) {
            job.Known = known->second;
        }
        Library::Instance().Post([job] { RunSet(job); });
    });
}

struct RemoteConfigurationReader {
    static boost::json::object Values() {
        auto value = Files::ReadJson(Library::Instance().DataFile("remote-configuration.json"), boost::json::object());
        return value.is_object() ? value.as_object() : boost::json::object();
    }
};

std::optional<VariantValue> ToVariant(const boost::json::value& value) {
    VariantValue variant;
    if (value.is_string()) {
        variant.Type = 1;
        variant.Text = std::string(value.as_string());
    } else if (value.is_bool()) {
        variant.Type = 2;
        variant.Flag = value.as_bool();
    } else if (value.is_int64()) {
        variant.Type = 3;
        variant.Integer = value.as_int64();
    } else if (value.is_double()) {
        variant.Type = 4;
        variant.Double = value.as_double();
    } else if (!value.is_null()) {
        return std::nullopt;
    }
    return variant;
}

/// A configured number read as an integer: truncated, clamped to the 64-bit range, and zero for a value that is
/// not a number, so a file's value can never make the conversion undefined.
std::int64_t SaturatedInteger(double value) {
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value < -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

struct AppConfigurationCallbacks {
    NimbusCallTextCallback Success = nullptr;
    NimbusCallCodeTextCallback Error = nullptr;
};

struct AppConfigurationObject {
    IdentityReference Identity;
    std::shared_ptr<AppConfigurationCallbacks> Callbacks = std::make_shared<AppConfigurationCallbacks>();
};

std::string ConfigurationDocument() {
    return Files::Read(Library::Instance().DataFile("app-configuration.json")).value_or("{}");
}

}  // namespace StorageEntries

using namespace StorageEntries;

extern "C" {

NimbusHandle Nimbus_new_Storage_0(NimbusHandle identity, std::int32_t scope) {
    return Entry<NimbusHandle>(nullptr, [&] {
        if (scope != 0 && scope != 1) {
            throw Failure{ErrorKind::ArgumentOutOfRange, "The storage scope is not known.", "scope"};
        }
        auto storage = std::make_unique<StorageObject>();
        storage->Identity = IdentityOf(identity);
        storage->State->Scope = scope;
        return storage.release();
    });
}
NimbusHandle Nimbus_new_Storage_1(NimbusHandle identity) {
    return Nimbus_new_Storage_0(identity, ScopeClientWide);
}
void Nimbus_delete_Storage(NimbusHandle handle) {
    delete static_cast<StorageObject*>(handle);
}
void Nimbus_Storage_connect_callbacks(NimbusHandle handle, NimbusStorageKeyCodeCallback getError,
                                      NimbusStorageKeyMapCallback getByAccount, NimbusStorageConflictCallback conflict,
                                      NimbusStorageKeyValueCallback get, NimbusStorageKeyCallback set,
                                      NimbusStorageKeyCodeCallback setFailed) {
    EntryVoid([&] {
        *Self<StorageObject>(handle).Callbacks =
            StorageCallbacks{getError, getByAccount, conflict, get, set, setFailed};
    });
}
void Nimbus_Storage_Set_0(NimbusHandle handle, const char* key, const char* value, NimbusId success, NimbusId failure,
                          NimbusId conflict, std::int32_t mode) {
    StartSet(handle, key, value, success, failure, conflict, mode);
}
void Nimbus_Storage_Set_1(NimbusHandle handle, const char* key, const char* value, NimbusId success, NimbusId failure,
                          NimbusId conflict) {
    StartSet(handle, key, value, success, failure, conflict, 1);
}
void Nimbus_Storage_Get_0(NimbusHandle handle, const char* key, NimbusId success, NimbusId error) {
    EntryVoid([&] {
        auto& storage = Self<StorageObject>(handle);
        std::string name = RequireText(key, "key");
        std::weak_ptr<StorageState> weakState = storage.State;
        auto callbacks = storage.Callbacks;
        Library::Instance().Post([weakState, callbacks, name, success, error] {
            auto state = weakState.lock();
            auto scope = state ? state->Scope : ScopeClientWide;
            auto value = StoredValue(ReadStore(scope), name);
            if (!value) {
                if (callbacks->GetError != nullptr) {
                    callbacks->GetError(error, name.c_str(), ErrorNoSuchKey);
                }
                return;
            }
            if (state) {
                state->Known[name] = *value;
            }
            if (callbacks->Get != nullptr) {
                callbacks->Get(success, name.c_str(), value->c_str());
            }
        });
    });
}
void Nimbus_Storage_Get_1(NimbusHandle handle, NimbusHandle accountIds, const char* key, NimbusId success, NimbusId) {
    EntryVoid([&] {
        auto& storage = Self<StorageObject>(handle);
        auto ids = RequireHandle<StringList>(accountIds, "accountIds");
        std::string name = RequireText(key, "key");
        auto callbacks = storage.Callbacks;
        auto scope = storage.State->Scope;
        Library::Instance().Post([callbacks, ids, name, scope, success] {
            // Only the local account has values here; other accounts answer with nothing.
            auto account = Account::Load();
            auto value = StoredValue(ReadStore(scope), name);
            StringMap values;
            for (const auto& id : ids) {
                if (id == account.PlayerId && value) {
                    values.Set(id, *value);
                }
            }
            if (callbacks->GetByAccount != nullptr) {
                callbacks->GetByAccount(success, name.c_str(), &values);
            }
        });
    });
}

NimbusHandle Nimbus_new_AppConfiguration(NimbusHandle identity) {
    return Entry<NimbusHandle>(nullptr, [&] { return new AppConfigurationObject{IdentityOf(identity)}; });
}
void Nimbus_delete_AppConfiguration(NimbusHandle handle) {
    delete static_cast<AppConfigurationObject*>(handle);
}
void Nimbus_AppConfiguration_connect_callbacks(NimbusHandle handle, NimbusCallTextCallback success,
                                               NimbusCallCodeTextCallback error) {
    EntryVoid([&] { *Self<AppConfigurationObject>(handle).Callbacks = AppConfigurationCallbacks{success, error}; });
}
void Nimbus_AppConfiguration_Fetch(NimbusHandle handle, NimbusId success, NimbusId error) {
    EntryVoid([&] {
        auto callbacks = Self<AppConfigurationObject>(handle).Callbacks;
        Library::Instance().Post([callbacks, success, error] {
            auto document = ConfigurationDocument();
            boost::system::error_code failure;
            boost::json::parse(document, failure);
            if (failure) {
                if (callbacks->Error != nullptr) {
                    callbacks->Error(error, 1, "The configuration document is not valid JSON.");
                }
            } else if (callbacks->Success != nullptr) {
                callbacks->Success(success, document.c_str());
            }
        });
    });
}
char* Nimbus_AppConfiguration_GetSignature(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] {
        Self<AppConfigurationObject>(handle);
        return Library::Instance().Text(Files::Md5Hex(ConfigurationDocument()));
    });
}

NimbusHandle Nimbus_new_RemoteConfiguration() {
    return new RemoteConfigurationObject();
}
void Nimbus_delete_RemoteConfiguration(NimbusHandle handle) {
    delete static_cast<RemoteConfigurationObject*>(handle);
}
NimbusHandle Nimbus_RemoteConfiguration_GetValueOrDefault_0(NimbusHandle handle, const char* key,
                                                            NimbusHandle defaultValue) {
    return Entry<NimbusHandle>(nullptr, [&]() -> NimbusHandle {
        auto& reader = Self<RemoteConfigurationObject>(handle);
        auto values = RemoteConfigurationReader::Values();
        if (const auto* value = values.if_contains(RequireText(key, "key"))) {
            if (auto variant = ToVariant(*value)) {
                reader.Answers.push_back(std::make_unique<VariantValue>(*variant));
                return reader.Answers.back().get();
            }
        }
        return defaultValue;
    });
}
std::int64_t Nimbus_RemoteConfiguration_GetValueOrDefault_1(NimbusHandle handle, const char* key,
                                                            std::int64_t defaultValue) {
    return Entry<std::int64_t>(defaultValue, [&] {
        Self<RemoteConfigurationObject>(handle);
        auto values = RemoteConfigurationReader::Values();
        const auto* value = values.if_contains(RequireText(key, "key"));
        return value != nullptr && value->is_int64() ? value->as_int64() : defaultValue;
    });
}
char* Nimbus_RemoteConfiguration_GetValueOrDefault_2(NimbusHandle handle, const char* key, const char* defaultValue) {
    return Entry<char*>(nullptr, [&] {
        Self<RemoteConfigurationObject>(handle);
        std::string fallback = RequireText(defaultValue, "defaultValue");
        auto values = RemoteConfigurationReader::Values();
        const auto* value = values.if_contains(RequireText(key, "key"));
        return Library::Instance().Text(value != nullptr && value->is_string() ? std::string(value->as_string())
                                                                               : fallback);
    });
}
bool Nimbus_RemoteConfiguration_GetValueOrDefault_3(NimbusHandle handle, const char* key, bool defaultValue) {
    return Entry<bool>(defaultValue, [&] {
        Self<RemoteConfigurationObject>(handle);
        auto values = RemoteConfigurationReader::Values();
        const auto* value = values.if_contains(RequireText(key, "key"));
        return value != nullptr && value->is_bool() ? value->as_bool() : defaultValue;
    });
}
bool Nimbus_RemoteConfiguration_IsFirebaseEnabled(NimbusHandle) {
    return false;
}

NimbusHandle Nimbus_new_Variant_0() {
    return new VariantValue();
}
NimbusHandle Nimbus_new_Variant_1(const char* text) {
    return Entry<NimbusHandle>(nullptr, [&] { return new VariantValue{1, RequireText(text, "value")}; });
}
NimbusHandle Nimbus_new_Variant_2(bool flag) {
    return new VariantValue{2, {}, flag};
}
NimbusHandle Nimbus_new_Variant_3(std::int32_t value) {
    return new VariantValue{3, {}, false, value};
}
NimbusHandle Nimbus_new_Variant_4(std::int64_t value) {
    return new VariantValue{3, {}, false, value};
}
NimbusHandle Nimbus_new_Variant_5(double value) {
    return new VariantValue{4, {}, false, 0, value};
}
NimbusHandle Nimbus_new_Variant_6(NimbusHandle other) {
    return Entry<NimbusHandle>(nullptr, [&] { return new VariantValue(RequireHandle<VariantValue>(other, "other")); });
}
void Nimbus_delete_Variant(NimbusHandle handle) {
    delete static_cast<VariantValue*>(handle);
}
std::int32_t Nimbus_Variant_GetVariantType(NimbusHandle handle) {
    return Entry<std::int32_t>(0, [&] { return Self<VariantValue>(handle).Type; });
}
char* Nimbus_Variant_StringValue(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] {
        const auto& value = Self<VariantValue>(handle);
        switch (value.Type) {
            case 1:
                return Library::Instance().Text(value.Text);
            case 2:
                return Library::Instance().Text(value.Flag ? "true" : "false");
            case 3:
                return Library::Instance().Text(std::to_string(value.Integer));
            case 4:
                return Library::Instance().Text(fmt::format("{}", value.Double));
            default:
                return Library::Instance().Text("");
        }
    });
}
std::int64_t Nimbus_Variant_IntValue(NimbusHandle handle) {
    return Entry<std::int64_t>(0, [&] {
        const auto& value = Self<VariantValue>(handle);
        return value.Type == 4 ? SaturatedInteger(value.Double) : value.Type == 2 ? value.Flag : value.Integer;
    });
}
double Nimbus_Variant_DoubleValue(NimbusHandle handle) {
    return Entry<double>(0, [&] {
        const auto& value = Self<VariantValue>(handle);
        return value.Type == 4 ? value.Double : static_cast<double>(value.Integer);
    });
}
bool Nimbus_Variant_BoolValue(NimbusHandle handle) {
    return Entry<bool>(false, [&] {
        const auto& value = Self<VariantValue>(handle);
        return value.Type == 2 ? value.Flag : value.Integer != 0;
    });
}

}  // extern "C"
