// The game's HTTP transport: JSON bodies out, typed records back, every unsuccessful status turned into an error.
//
// Requests run on the worker pool; each asynchronous operation gives a Task that resumes on the thread kind that awaits
// it. Paths are relative to the base address (RFC 3986): "/health" replaces the base address's path, "auth" is
// appended after its last "/". Default headers are shared by every request: change them only while none is in flight.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "backend/http/HttpMessages.h"
#include "foundation/json/Json.h"
#include "foundation/tasks/Task.h"
#include "foundation/time/DateTime.h"

namespace Zentor::Commons {

struct HttpClientSettings {
    /// An absolute http or https address; request paths are resolved against it.
    std::string BaseAddress;
    /// The limit for one whole request; past it the request fails with TimeoutException.
    TimeSpan Timeout = TimeSpan::FromSeconds(10);
    std::string HealthCheckPath = "/health";
};

/// A reply record with this member receives the raw reply it was read from.
template <class T>
concept ReceivesHttpResponse =
    requires(T& record, std::shared_ptr<const HttpResponse> response) { record.HttpResponseMessage = response; };

namespace HttpDetail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

/// The request body for content: sent unchanged when it is ready, none for null, otherwise its JSON.
template <class Content>
std::optional<HttpContent> MakeBody(const Content& content) {
    if constexpr (std::is_same_v<Content, HttpContent>) {
        return content;
    } else if constexpr (std::is_same_v<Content, std::nullptr_t> || std::is_same_v<Content, std::nullopt_t>) {
        return std::nullopt;
    } else if constexpr (IsOptional<Content>::value) {
        if (!content) {
            return std::nullopt;
        }
        return MakeBody(*content);
    } else {
        return HttpContent{Json::Serialize(content), MimeTypes::ApplicationJson};
    }
}

/// Turns a reply into T, after the status has been checked; 204 gives no value.
template <class T>
std::optional<T> ReadReply(std::shared_ptr<const HttpResponse> response) {
    if (response->StatusCode == 204) {
        return std::nullopt;
    }
    T result = Json::Deserialize<T>(response->Body);
    if constexpr (ReceivesHttpResponse<T>) {
        result.HttpResponseMessage = response;
    }
    return result;
}

}  // namespace HttpDetail

class AsyncJsonClient {
public:
    /// Refuses an address that is not an absolute http or https address (FormatException).
    explicit AsyncJsonClient(HttpClientSettings settings);
    AsyncJsonClient(const AsyncJsonClient&) = delete;
    AsyncJsonClient& operator=(const AsyncJsonClient&) = delete;
    ~AsyncJsonClient();

    // Typed requests. A reply of 204 gives no value; any status outside 200-299 fails with its mapped error.
    template <class T>
    Task<std::optional<T>> GetAsync(std::string uri) {
        return Typed<T>("GET", std::move(uri), std::nullopt);
    }
    template <class T, class Content>
    Task<std::optional<T>> PostAsync(std::string uri, const Content& content) {
        return Typed<T>("POST", std::move(uri), HttpDetail::MakeBody(content));
    }
    template <class T, class Content>
    Task<std::optional<T>> PutAsync(std::string uri, const Content& content) {
        return Typed<T>("PUT", std::move(uri), HttpDetail::MakeBody(content));
    }
    template <class T>
    Task<std::optional<T>> DeleteAsync(std::string uri) {
        return Typed<T>("DELETE", std::move(uri), std::nullopt);
    }

    // Raw requests: the reply whatever its status. Only a transport failure or time-out is an error.
    Task<HttpResponse> GetAsync(std::string uri);
    Task<HttpResponse> PostAsync(std::string uri, std::optional<HttpContent> content);
    Task<HttpResponse> PutAsync(std::string uri, std::optional<HttpContent> content);
    Task<HttpResponse> DeleteAsync(std::string uri);

    /// Whether the health-check path answers with a success status; a transport failure is an error, not false.
    Task<bool> IsHealthyAsync();

    /// Every later request carries "Authorization: <scheme> <credentials>".
    void SetAuthenticationHeader(const std::string& scheme, const std::string& credentials);
    /// Replaces every default header of that name with one line per value.
    void AddDefaultRequestHeader(const std::string& name, const std::vector<std::string>& values);

    /// Raises the error that an unsuccessful reply stands for; does nothing for 200-299.
    static void VerifySuccessful(const HttpResponse& response);
    /// The address a path resolves to against baseAddress.
    static std::string ResolveUri(const std::string& baseAddress, const std::string& uri);

private:
    struct Request {
        std::string Method;
        std::string Url;
        std::vector<std::string> HeaderLines;
        std::optional<HttpContent> Body;
        long TimeoutMilliseconds = 0;
    };

    template <class T>
    Task<std::optional<T>> Typed(const char* method, std::string uri, std::optional<HttpContent> body) {
        auto request = Prepare(method, uri, std::move(body));
        return RunOnWorker([request = std::move(request)]() {
            auto response = std::make_shared<const HttpResponse>(Perform(request));
            VerifySuccessful(*response);
            return HttpDetail::ReadReply<T>(std::move(response));
        });
    }

    Task<HttpResponse> Raw(const char* method, std::string uri, std::optional<HttpContent> body);
    Request Prepare(const char* method, const std::string& uri, std::optional<HttpContent> body) const;
    static HttpResponse Perform(const Request& request);

    HttpClientSettings _settings;
    mutable std::mutex _headersMutex;
    /// Default headers by lower-case name, each with its lines in the order they were added.
    std::map<std::string, std::vector<std::string>> _defaultHeaders;
};

}  // namespace Zentor::Commons
