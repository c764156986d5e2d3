#include "cloudsdk/gamelogs/GameLogs.h"

#include <memory>

namespace Nimbus {

GameLogs::Item::Item(const std::string& description, const std::string& fileName, const std::string& contentType,
                     const std::vector<std::uint8_t>& content) {
    if (content.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw Zentor::Commons::ArgumentOutOfRangeException("content", "A log item holds at most 2 GiB.");
    }
    Adopt(Native::Nimbus_new_GameLogs_Item_0(description.c_str(), fileName.c_str(), contentType.c_str(), content.data(),
                                             static_cast<std::int32_t>(content.size())),
          true);
}

GameLogs::Item::Item(const Item& other) : Proxy() {
    Adopt(Native::Nimbus_new_GameLogs_Item_1(GetHandle(other)), true);
}

GameLogs::GameLogs(IdentitySessionBase& session) {
    Adopt(Native::Nimbus_new_GameLogs(session.SharedHandle()), true);
    Native::Nimbus_GameLogs_connect_callbacks(_handle, OnSuccess, OnError);
}

void GameLogs::Post(const std::string& description, const std::vector<const Item*>& items, SuccessCallback onSuccess,
                    ErrorCallback onError) {
    for (const Item* item : items) {
        if (item == nullptr) {
            throw Zentor::Commons::NullReferenceException("Object reference not set to an instance of an object.");
        }
    }
    Start<true>(
        [&](NimbusHandle handle, NimbusId id) {
            // Freed also when the call raises.
            std::unique_ptr<void, void (*)(NimbusHandle)> list(
                Native::Nimbus_new_GameLogsItemList(),
                [](NimbusHandle native) { Native::Nimbus_delete_GameLogsItemList(native); });
            for (const Item* item : items) {
                Native::Nimbus_GameLogsItemList_Add(list.get(), Item::GetHandle(item));
            }
            Native::Nimbus_GameLogs_Post(handle, description.c_str(), list.get(), id, id);
        },
        std::move(onSuccess), std::move(onError));
}

void GameLogs::OnSuccess(NimbusId call, std::int64_t id) {
    Deliver<SuccessCallback>(call, false, [&](const SuccessCallback& handler) { handler(id); });
}

void GameLogs::OnError(NimbusId call, std::int32_t code, const char* message) {
    Deliver<ErrorCallback>(call, true, [&](const ErrorCallback& handler) {
        handler(static_cast<ErrorCode>(code), Bridge::FromNative(message));
    });
}

NetworkTime::NetworkTime(IdentitySessionBase& identity) {
    Adopt(Native::Nimbus_new_NetworkTime(identity.SharedHandle()), true);
    Native::Nimbus_NetworkTime_connect_callbacks(_handle, OnSuccess, OnError);
}

void NetworkTime::Sync(SyncSuccessCallback onSuccess, SyncErrorCallback onFailure) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_NetworkTime_Sync(handle, id, id); },
                 std::move(onSuccess), std::move(onFailure));
}

void NetworkTime::OnSuccess(NimbusId call, std::uint64_t time) {
    Deliver<SyncSuccessCallback>(call, false, [&](const SyncSuccessCallback& handler) { handler(time); });
}

void NetworkTime::OnError(NimbusId call, std::int32_t code, const char* message) {
    Deliver<SyncErrorCallback>(call, true,
                               [&](const SyncErrorCallback& handler) { handler(code, Bridge::FromNative(message)); });
}

}  // namespace Nimbus
