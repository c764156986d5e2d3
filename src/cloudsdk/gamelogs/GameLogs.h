// Posting log reports, and the network clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/identity/Session.h"

namespace Nimbus {

class GameLogs : public AsyncProxy<GameLogs> {
public:
    static constexpr const char* ClassName = "Nimbus.GameLogs";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_GameLogs(handle); }

    enum class ErrorCode : std::int32_t { NetworkError = 0, OtherError = 1 };

    /// One attachment of a report; it keeps its own copy of the content.
    class Item : public Proxy<Item> {
    public:
        static constexpr const char* ClassName = "Nimbus.GameLogs.Item";
        static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_GameLogs_Item(handle); }

        Item(const std::string& description, const std::string& fileName, const std::string& contentType,
             const std::vector<std::uint8_t>& content);
        Item(const Item& other);
    };

    NIMBUS_CALLBACK(GameLogs, SuccessCallback, void(std::int64_t id));
    NIMBUS_CALLBACK(GameLogs, ErrorCallback, void(ErrorCode errorCode, std::string message));

    explicit GameLogs(IdentitySessionBase& session);

    void Post(const std::string& description, const std::vector<const Item*>& items, SuccessCallback onSuccess,
              ErrorCallback onError);

private:
    static void OnSuccess(NimbusId call, std::int64_t id);
    static void OnError(NimbusId call, std::int32_t code, const char* message);
};

class NetworkTime : public AsyncProxy<NetworkTime> {
public:
    static constexpr const char* ClassName = "Nimbus.NetworkTime";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_NetworkTime(handle); }

    NIMBUS_CALLBACK(NetworkTime, SyncSuccessCallback, void(std::uint64_t time));
    NIMBUS_CALLBACK(NetworkTime, SyncErrorCallback, void(std::int32_t errorCode, std::string message));

    explicit NetworkTime(IdentitySessionBase& identity);

    void Sync(SyncSuccessCallback onSuccess, SyncErrorCallback onFailure);
    std::uint64_t GetTime() { return Native::Nimbus_NetworkTime_GetTime(Live()); }
    bool IsSync() { return Native::Nimbus_NetworkTime_IsSync(Live()); }

private:
    static void OnSuccess(NimbusId call, std::uint64_t time);
    static void OnError(NimbusId call, std::int32_t code, const char* message);
};

}  // namespace Nimbus
