// What travels over the HTTP client: a ready request body and a received reply.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Zentor::Commons {

struct MimeTypes {
    static constexpr const char* ApplicationJson = "application/json";
};

/// A request body that is sent as it is, with its own media type (empty: no Content-Type header).
struct HttpContent {
    std::string Body;
    std::string ContentType;
};

/// A whole reply: the client hands it over only after the body has arrived.
struct HttpResponse {
    std::int32_t StatusCode = 0;
    std::string ReasonPhrase;
    /// Reply headers in arrival order, names as the server wrote them.
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    bool IsSuccessStatusCode() const { return StatusCode >= 200 && StatusCode <= 299; }
};

}  // namespace Zentor::Commons
