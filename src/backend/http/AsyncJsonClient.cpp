/*
 * Sends HTTP requests through libcurl and turns replies and failures into the project's own types.
 * Prepare runs on the calling thread and copies the address, body, time-out and default headers
 * into a Request. RunOnWorker then runs the static Perform on that copy, so a transfer under way
 * touches no member of the client. Perform blocks in libcurl while two callbacks fill a Received,
 * and returns the reply whatever its status. VerifySuccessful is a separate step that maps an
 * unsuccessful status to an exception, with help from the error record in the body.
 */
#include "backend/http/AsyncJsonClient.h"

#include <curl/curl.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "domain/wire/ErrorResponse.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/io/HttpReasonPhrase.h"
#include "foundation/text/StringExtensions.h"

namespace Zentor::Commons {
namespace AsyncJsonClientFile {

/// A header value must stay on its line: a line break in it would smuggle in headers of its own.
void VerifyHeaderText(const std::string& text, std::string_view paramName) {
    if (text.find_first_of("\r\n") != std::string::npos) {
        throw ArgumentException("A header may not contain a line break.", std::string(paramName));
    }
}

/// Where the path of an absolute address starts ("http://host:8080/api/" gives the position of "/api/"), or the end.
std::size_t PathStart(const std::string& address) {
    auto scheme = address.find("://");
    auto authorityStart = scheme == std::string::npos ? 0 : scheme + 3;
    auto pathStart = address.find_first_of("/?#", authorityStart);
    return pathStart == std::string::npos ? address.size() : pathStart;
}

bool IsAbsoluteHttpAddress(const std::string& address) {
    auto lower = ToLowerAscii(address);
    auto prefixLength = lower.starts_with("http://") ? 7U : lower.starts_with("https://") ? 8U : 0U;
    return prefixLength != 0 && PathStart(address) > prefixLength;
}

// The target both libcurl callbacks reach through their user pointer. It lives on Perform's stack,
// which outlasts the blocking transfer.
struct Received {
    HttpResponse Response;
};

// A body may arrive in several pieces, so each is appended. Returning a count other than the one
// received would make libcurl abort the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Received*>(user)->Response.Body.append(data, size * count);
    return size * count;
}

/// Keeps the headers of the last reply only: an interim "100 Continue" comes before the real one.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& response = static_cast<Received*>(user)->Response;
    // libcurl passes the line with its line ending and no terminating zero, so it is viewed by
    // length and then trimmed.
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    if (line.starts_with("HTTP/")) {
        response.Headers.clear();
        response.ReasonPhrase.clear();
        auto codeStart = line.find(' ');
        // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 enclose the code, and the rest is
        // "Not Found". "HTTP/2 200" has no second space, so the phrase stays empty and Perform
        // fills it in.
        auto reasonStart = codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
        if (reasonStart != std::string_view::npos) {
            response.ReasonPhrase = std::string(line.substr(reasonStart + 1));
        }
        return size * count;
    }
    auto colon = line.find(':');
    // The blank line that ends the header block has no colon: it is reported as consumed but not
    // stored.
    if (colon != std::string_view::npos) {
        auto value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') {
            value.remove_prefix(1);
        }
        // A repeated name, such as Set-Cookie, gets an entry of its own instead of being merged.
        response.Headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
}

void EnsureCurlStarted() {
    // A function-local static is initialized once even when several workers arrive together. The
    // result is kept, so a failed start is reported again to each later request.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) {
        throw IOException(std::string("The HTTP library could not start: ") + curl_easy_strerror(started));
    }
}

[[noreturn]] void ThrowTransportError(CURLcode code, const char* detail, const std::string& url, long timeout) {
    if (code == CURLE_OPERATION_TIMEDOUT) {
        throw TimeoutException(fmt::format("The request to {} did not finish within {} ms.", url, timeout));
    }
    // libcurl may leave its error buffer empty; the general text for the code then takes its
    // place.
    std::string reason = detail[0] != '\0' ? detail : curl_easy_strerror(code);
    throw IOException(fmt::format("The request to {} failed: {}", url, reason));
}

// Owns what libcurl allocates for one request and frees it on every way out of Perform, exceptions
// included. Copying is disabled because two owners would free the same handles twice. Null is fine
// for both release calls, so a half-filled object can be destroyed.
struct CurlHandles {
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    CurlHandles() = default;
    CurlHandles(const CurlHandles&) = delete;
    CurlHandles& operator=(const CurlHandles&) = delete;
    ~CurlHandles() {
        curl_slist_free_all(Headers);
        curl_easy_cleanup(Easy);
    }
    void AddHeader(const std::string& line) {
        auto* appended = curl_slist_append(Headers, line.c_str());
        // A failed append returns null and leaves the old list intact, so Headers is replaced only
        // after this check; otherwise the list would be lost and never freed.
        if (appended == nullptr) {
            throw IOException("Out of memory while building a request.");
        }
        Headers = appended;
    }
};

}  // namespace AsyncJsonClientFile

AsyncJsonClient::AsyncJsonClient(HttpClientSettings settings) : _settings(std::move(settings)) {
    // The parameter has been moved from by now, so the check and its message read _settings.
    if (!AsyncJsonClientFile::IsAbsoluteHttpAddress(_settings.BaseAddress)) {
        throw FormatException("Invalid URI: '" + _settings.BaseAddress + "' is not an absolute http or https address.");
    }
    AddDefaultRequestHeader("Accept", {MimeTypes::ApplicationJson});
}

AsyncJsonClient::~AsyncJsonClient() = default;

Task<HttpResponse> AsyncJsonClient::GetAsync(std::string uri) {
    return Raw("GET", std::move(uri), std::nullopt);
}

Task<HttpResponse> AsyncJsonClient::PostAsync(std::string uri, std::optional<HttpContent> content) {
    return Raw("POST", std::move(uri), std::move(content));
}

Task<HttpResponse> AsyncJsonClient::PutAsync(std::string uri, std::optional<HttpContent> content) {
    return Raw("PUT", std::move(uri), std::move(content));
}

Task<HttpResponse> AsyncJsonClient::DeleteAsync(std::string uri) {
    return Raw("DELETE", std::move(uri), std::nullopt);
}

// Tests the status without VerifySuccessful, so a 503 gives false instead of an exception.
Task<bool> AsyncJsonClient::IsHealthyAsync() {
    auto request = Prepare("GET", _settings.HealthCheckPath, std::nullopt);
    return RunOnWorker([request = std::move(request)]() { return Perform(request).IsSuccessStatusCode(); });
}

void AsyncJsonClient::SetAuthenticationHeader(const std::string& scheme, const std::string& credentials) {
    VerifyNotNullOrEmpty(credentials, "credentials");
    VerifyNotNullOrEmpty(scheme, "scheme");
    AsyncJsonClientFile::VerifyHeaderText(credentials, "credentials");
    AsyncJsonClientFile::VerifyHeaderText(scheme, "scheme");
    std::lock_guard lock(_headersMutex);
    // The key is the lower-case form AddDefaultRequestHeader would use, so either method replaces
    // what the other stored and no second Authorization line is added.
    _defaultHeaders["authorization"] = {"Authorization: " + scheme + " " + credentials};
}

void AsyncJsonClient::AddDefaultRequestHeader(const std::string& name, const std::vector<std::string>& values) {
    VerifyNotNullOrEmpty(name, "name");
    // A colon, space or line break would end the name early and change how the line is read.
    if (name.find_first_of(":\r\n ") != std::string::npos) {
        throw ArgumentException("'" + name + "' is not a valid header name.", "name");
    }
    // The lines are complete before the lock is taken: a refused value leaves the old headers in
    // place, and the mutex is held only for the swap.
    std::vector<std::string> lines;
    for (const auto& value : values) {
        AsyncJsonClientFile::VerifyHeaderText(value, "values");
        lines.push_back(name + ": " + value);
    }
    std::lock_guard lock(_headersMutex);
    // An empty values list stores no lines, so the header's earlier default lines are no longer
    // sent.
    _defaultHeaders[ToLowerAscii(name)] = std::move(lines);
}

std::string AsyncJsonClient::ResolveUri(const std::string& baseAddress, const std::string& uri) {
    // An absolute address (the reachability probe's) stands for itself, whatever the base address.
    if (AsyncJsonClientFile::IsAbsoluteHttpAddress(uri)) {
        return uri;
    }
    auto pathStart = AsyncJsonClientFile::PathStart(baseAddress);
    auto origin = baseAddress.substr(0, pathStart);
    if (uri.starts_with("/")) {
        return origin + uri;
    }
    auto basePath = baseAddress.substr(pathStart);
    basePath = basePath.substr(0, basePath.find_first_of("?#"));
    auto lastSlash = basePath.rfind('/');
    auto directory = lastSlash == std::string::npos ? std::string("/") : basePath.substr(0, lastSlash + 1);
    return origin + directory + uri;
}

// Not a coroutine, so an exception from Prepare leaves the call itself; errors of the transfer end
// up in the Task.
Task<HttpResponse> AsyncJsonClient::Raw(const char* method, std::string uri, std::optional<HttpContent> body) {
    auto request = Prepare(method, uri, std::move(body));
    return RunOnWorker([request = std::move(request)]() { return Perform(request); });
}

AsyncJsonClient::Request AsyncJsonClient::Prepare(const char* method, const std::string& uri,
                                                  std::optional<HttpContent> body) const {
    VerifyNotNullOrEmpty(uri, "uri");
    Request request;
    request.Method = method;
    request.Url = ResolveUri(_settings.BaseAddress, uri);
    request.Body = std::move(body);
    // libcurl reads a time-out of 0 as no limit, so a span of 0.4 ms, which rounds to 0, is raised
    // to 1.
    request.TimeoutMilliseconds = std::max(1L, std::lround(_settings.Timeout.TotalMilliseconds()));
    // The lines are copied under the lock, so a later header change affects only requests prepared
    // after it.
    std::lock_guard lock(_headersMutex);
    for (const auto& [name, lines] : _defaultHeaders) {
        request.HeaderLines.insert(request.HeaderLines.end(), lines.begin(), lines.end());
    }
    return request;
}

// Each request has a fresh easy handle, so parallel requests share no options, and connections are
// not reused between them.
HttpResponse AsyncJsonClient::Perform(const Request& request) {
    AsyncJsonClientFile::EnsureCurlStarted();
    AsyncJsonClientFile::CurlHandles handles;
    handles.Easy = curl_easy_init();
    if (handles.Easy == nullptr) {
        throw IOException("The HTTP library could not make a request.");
    }
    for (const auto& line : request.HeaderLines) {
        handles.AddHeader(line);
    }
    // The library would add headers of its own to a body; the request says exactly which ones it carries.
    handles.AddHeader("Expect:");
    auto* easy = handles.Easy;
    // The library reads the body while it performs the request, so it must outlive this branch.
    static const std::string noBody;
    if (request.Method != "GET") {
        const std::string& body = request.Body ? request.Body->Body : noBody;
        // Without a media type the bare "Content-Type:" suppresses the form type libcurl would
        // otherwise add to posted data.
        handles.AddHeader(request.Body && !request.Body->ContentType.empty()
                              ? "Content-Type: " + request.Body->ContentType
                              : std::string("Content-Type:"));
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
        // POST and PUT announce a length of 0 even without content, while a DELETE without content
        // sends no body at all. The explicit size keeps zero bytes inside a body from ending it.
        if (request.Body || request.Method == "POST" || request.Method == "PUT") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        }
    }
    AsyncJsonClientFile::Received received;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    // libcurl keeps a pointer to this list rather than a copy, so it is set after the last
    // AddHeader and stays owned by handles during the transfer.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, handles.Headers);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.TimeoutMilliseconds);
    // Requests run on worker threads, where libcurl must not use process-wide signals for its
    // time-outs.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AsyncJsonClientFile::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, AsyncJsonClientFile::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &received);
    // A 404 or 500 still gives CURLE_OK here; the code reports only whether the transfer worked.
    // Redirects are not followed by default, so a 302 comes back as the reply.
    auto code = curl_easy_perform(easy);
    if (code != CURLE_OK) {
        AsyncJsonClientFile::ThrowTransportError(code, errorText, request.Url, request.TimeoutMilliseconds);
    }
    // libcurl writes a long through this pointer, so the narrower StatusCode cannot be passed
    // directly.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    received.Response.StatusCode = static_cast<std::int32_t>(status);
    if (received.Response.ReasonPhrase.empty()) {
        received.Response.ReasonPhrase = Commons::HttpReasonPhrase(received.Response.StatusCode);
    }
    // A member of a local is not moved implicitly on return; std::move spares a copy of the whole
    // body.
    return std::move(received.Response);
}

namespace AsyncJsonClientFile {

/// The reply's error body, or one made of the status line when the body is missing or not an error record.
Tidereach::ErrorResponse ReadErrorBody(const HttpResponse& response) {
    try {
        return Json::Deserialize<Tidereach::ErrorResponse>(response.Body);
    } catch (const std::exception&) {
        Tidereach::ErrorResponse substitute;
        // For a 502 with an unreadable body and the phrase "Bad Gateway", the substitute holds
        // both, so VerifySuccessful can go on as with a real record.
        substitute.StatusCode = response.StatusCode;
        substitute.Status = response.ReasonPhrase;
        return substitute;
    }
}

// Recreates the exception kind named in the error record, so callers can catch the same type as
// for a local check. A missing or unknown kind becomes InvalidOperationException. The two argument
// exceptions take message and parameter in opposite order.
[[noreturn]] void ThrowBadRequest(const Tidereach::ErrorResponse& error, const std::string& message) {
    auto kind = error.Exception.value_or(std::string());
    auto parameter = error.Parameter.value_or(std::string());
    if (kind == "ArgumentNullException") {
        throw ArgumentNullException(parameter, message);
    }
    if (kind == "ArgumentException") {
        throw ArgumentException(message, parameter);
    }
    if (kind == "FormatException") {
        throw FormatException(message);
    }
    throw InvalidOperationException(message);
}

}  // namespace AsyncJsonClientFile

void AsyncJsonClient::VerifySuccessful(const HttpResponse& response) {
    if (response.IsSuccessStatusCode()) {
        return;
    }
    // Decided before the body is read, so a 401 has the same type and text whatever the server
    // wrote.
    if (response.StatusCode == 401) {
        throw UnauthorizedAccessException("Attempted to perform an unauthorized operation.");
    }
    auto error = AsyncJsonClientFile::ReadErrorBody(response);
    auto message = error.GetMessage();
    // A record may parse yet carry neither text; the reply's reason phrase is then used.
    if (!error.Message && !error.Status) {
        message = response.ReasonPhrase;
    }
    switch (response.StatusCode) {
        case 400:
        case 404:
            // ThrowBadRequest never returns, so control cannot fall into the 403 case.
            AsyncJsonClientFile::ThrowBadRequest(error, message);
        case 403:
            throw ForbiddenException(message);
        default:
            throw ApplicationException(message);
    }
}

}  // namespace Zentor::Commons
