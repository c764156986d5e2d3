/*
 * Sends key-value reads and writes to the native library and routes its answers to the handlers
 * given with each call. Every Set or Get stores its handlers through Start and passes the
 * resulting id along, and the static On functions use that id to find them again. Most answers go
 * one way through Deliver. A write conflict differs: the library waits for a returned text, so
 * OnSetConflict resolves the call record itself and leaves the call open for the final answer.
 */
#include "cloudsdk/storage/Storage.h"

namespace Nimbus {

Storage::Storage(IdentitySessionBase& identity, Scope scope) {
    // The handle must be adopted before ConnectCallbacks, which reads _handle.
    Adopt(Native::Nimbus_new_Storage_0(identity.SharedHandle(), static_cast<std::int32_t>(scope)), true);
    ConnectCallbacks();
}

Storage::Storage(IdentitySessionBase& identity) {
    Adopt(Native::Nimbus_new_Storage_1(identity.SharedHandle()), true);
    ConnectCallbacks();
}

void Storage::ConnectCallbacks() {
    // The library tells the callbacks apart by position alone. OnGetError and OnSetFailed have the
    // same signature, so swapping them would compile and send read errors to write handlers.
    Native::Nimbus_Storage_connect_callbacks(_handle, OnGetError, OnGetByAccount, OnSetConflict, OnGet, OnSet,
                                             OnSetFailed);
}

void Storage::Set(const std::string& key, const std::string& value, DataSetCallback onSuccess,
                  DataSetFailedCallback onFailure, DataSetConflictCallback onConflict, UploadMode mode) {
    Start<true>(
        [&, mode](NimbusHandle handle, NimbusId id) {
            // The same id serves success, failure and conflict. A conflicting write can therefore
            // reach OnSetConflict first and OnSet or OnSetFailed afterwards, all on one record.
            Native::Nimbus_Storage_Set_0(handle, key.c_str(), value.c_str(), id, id, id,
                                         static_cast<std::int32_t>(mode));
        },
        std::move(onSuccess), std::move(onFailure), std::move(onConflict));
}

void Storage::Set(const std::string& key, const std::string& value, DataSetCallback onSuccess,
                  DataSetFailedCallback onFailure, DataSetConflictCallback onConflict) {
    // Without a mode a different native function is called. No default mode is chosen on this
    // side.
    Start<true>([&](NimbusHandle handle,
                    NimbusId id) { Native::Nimbus_Storage_Set_1(handle, key.c_str(), value.c_str(), id, id, id); },
                std::move(onSuccess), std::move(onFailure), std::move(onConflict));
}

void Storage::Get(const std::string& key, DataGetCallback onSuccess, DataGetErrorCallback onError) {
    Start<true>([&](NimbusHandle handle, NimbusId id) { Native::Nimbus_Storage_Get_0(handle, key.c_str(), id, id); },
                std::move(onSuccess), std::move(onError));
}

void Storage::Get(const std::vector<std::string>& accountIds, const std::string& key,
                  DataByAccountIdGetCallback onSuccess, DataGetErrorCallback onError) {
    Start<true>(
        [&](NimbusHandle handle, NimbusId id) {
            // The native list exists only until the lambda ends, so it has to be built here and
            // outlive the call below.
            NativeStringList ids(accountIds);
            Native::Nimbus_Storage_Get_1(handle, ids.Handle(), key.c_str(), id, id);
        },
        std::move(onSuccess), std::move(onError));
}

void Storage::OnGetError(NimbusId call, const char* key, std::int32_t code) {
    Deliver<DataGetErrorCallback>(call, true, [&](const DataGetErrorCallback& handler) {
        handler(Bridge::FromNative(key), static_cast<ErrorCode>(code));
    });
}

void Storage::OnGetByAccount(NimbusId call, const char* key, NimbusHandle values) {
    Deliver<DataByAccountIdGetCallback>(call, true, [&](const DataByAccountIdGetCallback& handler) {
        handler(Bridge::FromNative(key), BridgeTypeExtensions::ToDictionary(values));
    });
}

// Runs the handler inside Guard so that an exception does not travel into the library. Both locals
// are declared outside the lambda because the result must survive a handler that throws halfway.
const char* Storage::OnSetConflict(NimbusId call, const char* key, const char* localValue, const char* remoteValue) {
    const char* answer = nullptr;
    bool answered = false;
    Bridge::Guard([&] {
        auto record = HandleTable::Resolve<AsyncCallInfo<Storage>>(call);
        if (!record) {
            Bridge::WarnStale(ClassName);
            answer = Bridge::ReturnText({});
            answered = true;
            return;
        }
        // Comes before the handler, so if this throws, the handler is not called and answered
        // stays false.
        Bridge::ThrowPending();
        const auto& handler = record->GetHandler<DataSetConflictCallback>();
        answer = Bridge::ReturnText(
            handler(Bridge::FromNative(key), Bridge::FromNative(localValue), Bridge::FromNative(remoteValue)));
        // Reached only once the handler has returned and its text has been converted; an exception
        // in either skips it.
        answered = true;
    });
    // A handler that raised has decided nothing: the null answer makes the library give up this write.
    return answered ? answer : nullptr;
}

void Storage::OnGet(NimbusId call, const char* key, const char* value) {
    Deliver<DataGetCallback>(call, true, [&](const DataGetCallback& handler) {
        handler(Bridge::FromNative(key), Bridge::FromNative(value));
    });
}

void Storage::OnSet(NimbusId call, const char* key) {
    Deliver<DataSetCallback>(call, true, [&](const DataSetCallback& handler) { handler(Bridge::FromNative(key)); });
}

void Storage::OnSetFailed(NimbusId call, const char* key, std::int32_t code) {
    Deliver<DataSetFailedCallback>(call, true, [&](const DataSetFailedCallback& handler) {
        handler(Bridge::FromNative(key), static_cast<ErrorCode>(code));
    });
}

}  // namespace Nimbus
