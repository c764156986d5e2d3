// The blocking face of the HTTP JSON client, which the gateway's clients use.
//
// Each blocking call runs the whole request on the worker pool and waits for it; the error it ends with is thrown as
// it is, so callers tell ForbiddenException and UnauthorizedAccessException apart from the rest. Waiting from a worker
// is safe: the pool makes up for the blocked thread.
#pragma once

#include "backend/http/AsyncJsonClient.h"

namespace Zentor::Commons {

class JsonClient : public AsyncJsonClient {
public:
    using AsyncJsonClient::AsyncJsonClient;

    template <class T>
    std::optional<T> Get(std::string uri) {
        return GetAsync<T>(std::move(uri)).Get();
    }
    template <class T, class Content>
    std::optional<T> Post(std::string uri, const Content& content) {
        return PostAsync<T>(std::move(uri), content).Get();
    }
    template <class T, class Content>
    std::optional<T> Put(std::string uri, const Content& content) {
        return PutAsync<T>(std::move(uri), content).Get();
    }
    template <class T>
    std::optional<T> Delete(std::string uri) {
        return DeleteAsync<T>(std::move(uri)).Get();
    }

    bool IsHealthy() { return IsHealthyAsync().Get(); }
};

}  // namespace Zentor::Commons
