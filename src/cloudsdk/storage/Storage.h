// Key-value cloud storage for the session, with a callback that settles conflicting writes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/identity/Session.h"

namespace Nimbus {

// Each request reports through the handlers passed with it, so several can be under way at once,
// each under its own id. The object keeps no copy of keys or values.
class Storage : public AsyncProxy<Storage> {
public:
    static constexpr const char* ClassName = "Nimbus.Storage";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Storage(handle); }

    enum class Scope : std::int32_t { ScopeRawKeys = 0, ScopeClientWide = 1 };
    // Numbering starts at 1, so a zero-initialised UploadMode matches neither enumerator.
    enum class UploadMode : std::int32_t { ModeRaw = 1, ModeCompressed = 2 };
    // Used for reads and writes alike. The codes are cast from the library's integer unchecked, so
    // handlers should expect numbers beyond 0 to 5.
    enum class ErrorCode : std::int32_t {
        ErrorMalformedRequest = 0,
        ErrorNoSuchKey = 1,
        ErrorConflict = 2,
        ErrorServiceNotAvailable = 3,
        ErrorNetworkFailure = 4,
        ErrorUndecodableCompressedData = 5,
    };

    NIMBUS_CALLBACK(Storage, DataSetCallback, void(std::string key));
    NIMBUS_CALLBACK(Storage, DataSetFailedCallback, void(std::string key, ErrorCode errorCode));
    /// Returns the value to keep. The write goes on afterwards and ends with success or failure.
    NIMBUS_CALLBACK(Storage, DataSetConflictCallback,
                    std::string(std::string key, std::string localValue, std::string remoteValue));
    NIMBUS_CALLBACK(Storage, DataGetCallback, void(std::string key, std::string value));
    // Carries the key and a code but no account id, so a failed read for several accounts does not
    // say which account caused it.
    NIMBUS_CALLBACK(Storage, DataGetErrorCallback, void(std::string key, ErrorCode errorCode));
    // One call answers for the whole list of accounts, with the values keyed by account id.
    NIMBUS_CALLBACK(Storage, DataByAccountIdGetCallback,
                    void(std::string key, std::map<std::string, std::string> accountToValueMap));

    // The session is used only during construction, to obtain its shared handle; no reference to
    // it is declared here.
    Storage(IdentitySessionBase& identity, Scope scope);
    explicit Storage(IdentitySessionBase& identity);

    void Set(const std::string& key, const std::string& value, DataSetCallback onSuccess,
             DataSetFailedCallback onFailure, DataSetConflictCallback onConflict, UploadMode mode);
    void Set(const std::string& key, const std::string& value, DataSetCallback onSuccess,
             DataSetFailedCallback onFailure, DataSetConflictCallback onConflict);
    void Get(const std::string& key, DataGetCallback onSuccess, DataGetErrorCallback onError);
    void Get(const std::vector<std::string>& accountIds, const std::string& key, DataByAccountIdGetCallback onSuccess,
             DataGetErrorCallback onError);

private:
    // Every constructor has to call this after Adopt, or the library has nowhere to send its
    // answers.
    void ConnectCallbacks();
    static void OnGetError(NimbusId call, const char* key, std::int32_t code);
    static void OnGetByAccount(NimbusId call, const char* key, NimbusHandle values);
    // The only callback that returns something to the library: the text to keep, or null when the
    // handler threw.
    static const char* OnSetConflict(NimbusId call, const char* key, const char* localValue, const char* remoteValue);
    static void OnGet(NimbusId call, const char* key, const char* value);
    static void OnSet(NimbusId call, const char* key);
    static void OnSetFailed(NimbusId call, const char* key, std::int32_t code);
};

}  // namespace Nimbus
