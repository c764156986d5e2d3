// Matches a request's verb and path against the gateway's route patterns. A pattern is a path of literal segments
// and placeholders: "{g}" takes a Guid in any case, "{id}" any non-empty text key.
#pragma once

#include "foundation/identity/Guid.h"

#include <boost/json/value.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Gateway {

/// What a route's handler gets to see of its request.
struct RouteCall {
    Commons::Guid PlayerId;
    /// The placeholders' texts, in path order.
    std::vector<std::string> Captures;
    std::string Body;
    /// Values as sent, percent-encoded.
    std::multimap<std::string, std::string> Query;

    /// The placeholder at index, read as a Guid.
    Commons::Guid GuidAt(std::size_t index) const;
    /// The query parameter, decoded, when given once or more (the first one).
    std::optional<std::string> QueryValue(const std::string& name) const;
    /// The query parameter as a list: split at "," and then decoded, so that an escaped comma stays inside its item;
    /// empty items are left out.
    std::optional<std::vector<std::string>> QueryList(const std::string& name) const;
};

struct Route {
    std::string Method;
    std::vector<std::string> Pattern;
    /// Whether the caller must have signed in.
    bool NeedsPlayer = true;
    std::function<boost::json::value(const RouteCall&)> Handler;
};

class Router {
public:
    void Add(std::string method, const std::string& pattern,
             std::function<boost::json::value(const RouteCall&)> handler, bool needsPlayer = true);
    /// The first route that matches, with its captures; none when the path is unknown. `knownPath` tells whether some
    /// route has this path under another verb.
    const Route* Match(const std::string& method, const std::string& path, std::vector<std::string>& captures,
                       bool& knownPath) const;

private:
    std::vector<Route> _routes;
};

/// The path's segments between "/", without empty ones at either end. Each segment is percent-decoded after the
/// split, so that an id whose "/" the client escaped stays one segment.
std::vector<std::string> SplitPath(const std::string& path);

/// "%" with two hexadecimal digits becomes that byte, and with `plusIsBlank` (a query) "+" a blank; a broken escape
/// stays as it is.
std::string PercentDecode(std::string_view text, bool plusIsBlank);

}  // namespace Zentor::Tidereach::Gateway
