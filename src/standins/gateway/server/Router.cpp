/*
 * Matches request paths against the registered patterns and decodes paths and query values. Add
 * splits a pattern with the same SplitPath that Match uses on the request, so slashes at either
 * end don't matter on either side. Match walks the routes in the order they were added, and the
 * first one that fits both path and verb wins. Text is split before it is decoded, so an escaped
 * separator remains part of its value.
 */
#include "standins/gateway/server/Router.h"

#include "foundation/errors/Exceptions.h"

#include <algorithm>

namespace Zentor::Tidereach::Gateway {

namespace RouterDetail {
bool SegmentMatches(const std::string& pattern, const std::string& segment) {
    // "{g}" and "{id}" are the only wildcards. Another name in braces would match just its own
    // literal text.
    if (pattern == "{g}") {
        return Commons::Guid::TryParse(segment).has_value();
    }
    if (pattern == "{id}") {
        return !segment.empty();
    }
    return pattern == segment;
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

bool PathMatches(const std::vector<std::string>& pattern, const std::vector<std::string>& segments,
                 std::vector<std::string>& captures) {
    if (pattern.size() != segments.size()) {
        return false;
    }
    // Captures are gathered aside and handed over after a full match, so a pattern that fails
    // halfway leaves the caller's list as it was. front() below needs a character, so a pattern
    // must not have an empty segment between two slashes.
    std::vector<std::string> found;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        if (!SegmentMatches(pattern[index], segments[index])) {
            return false;
        }
        if (pattern[index].front() == '{') {
            found.push_back(segments[index]);
        }
    }
    captures = std::move(found);
    return true;
}
}  // namespace RouterDetail

Commons::Guid RouteCall::GuidAt(std::size_t index) const {
    if (index >= Captures.size()) {
        throw Commons::ArgumentOutOfRangeException("index");
    }
    return Commons::Guid::Parse(Captures[index]);
}

std::optional<std::string> RouteCall::QueryValue(const std::string& name) const {
    auto found = Query.find(name);
    return found == Query.end() ? std::nullopt : std::optional<std::string>(PercentDecode(found->second, true));
}

std::optional<std::vector<std::string>> RouteCall::QueryList(const std::string& name) const {
    auto found = Query.find(name);
    if (found == Query.end()) {
        return std::nullopt;
    }
    std::string_view rest = found->second;
    std::vector<std::string> items;
    // From "a%2Cb,,c" this makes "a,b" and "c". A parameter with an empty value gives an empty
    // list, unlike an absent one, which gives none.
    while (!rest.empty()) {
        auto end = std::min(rest.find(','), rest.size());
        if (end > 0) {
            items.push_back(PercentDecode(rest.substr(0, end), true));
        }
        rest = end < rest.size() ? rest.substr(end + 1) : std::string_view();
    }
    return items;
}

void Router::Add(std::string method, const std::string& pattern,
                 std::function<boost::json::value(const RouteCall&)> handler, bool needsPlayer) {
    _routes.push_back(Route{std::move(method), SplitPath(pattern), needsPlayer, std::move(handler)});
}

// The pointer returned refers into _routes and holds only until the next Add, which may move the
// vector's elements.
const Route* Router::Match(const std::string& method, const std::string& path, std::vector<std::string>& captures,
                           bool& knownPath) const {
    auto segments = SplitPath(path);
    knownPath = false;
    for (const auto& route : _routes) {
        std::vector<std::string> found;
        if (!RouterDetail::PathMatches(route.Pattern, segments, found)) {
            continue;
        }
        // The search goes on after a wrong verb: a POST to a team's combatants first passes the
        // GET route with the same pattern.
        knownPath = true;
        if (route.Method == method) {
            captures = std::move(found);
            return &route;
        }
    }
    return nullptr;
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    // With "<=" a path that ends in "/" yields one last empty segment, which is trimmed below. An
    // inner one, as in "a//b", is kept, and "{id}" refuses it.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        segments.push_back(PercentDecode(std::string_view(path).substr(start, end - start), false));
        start = end + 1;
    }
    while (!segments.empty() && segments.front().empty()) {
        segments.erase(segments.begin());
    }
    while (!segments.empty() && segments.back().empty()) {
        segments.pop_back();
    }
    return segments;
}

std::string PercentDecode(std::string_view text, bool plusIsBlank) {
    std::string decoded;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (plusIsBlank && text[index] == '+') {
            decoded += ' ';
        } else if (text[index] == '%' && index + 2 < text.size() && RouterDetail::HexValue(text[index + 1]) >= 0 &&
                   RouterDetail::HexValue(text[index + 2]) >= 0) {
            decoded += static_cast<char>(RouterDetail::HexValue(text[index + 1]) * 16 +
                                         RouterDetail::HexValue(text[index + 2]));
            // "%2F" gives 2 * 16 + 15 = 47, the slash. Together with the loop's own step this
            // passes the whole escape, so its result isn't decoded again: "%252F" ends as "%2F".
            index += 2;
        } else {
            decoded += text[index];
        }
    }
    return decoded;
}

}  // namespace Zentor::Tidereach::Gateway
