// Safe insertion of ids that come from downloaded data into request paths and queries.
//
// An id is data, never structure: a "/", "?", "#" or "%" inside it must not change which resource a request names, so
// every byte outside the unreserved set (letters, digits, "-", ".", "_", "~") is percent-encoded. Ordinary ids such as
// "currency_soft" or "dungeon-1-2" come out unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Commons {

/// id as one path segment. Refuses an empty id and the dot segments "." and ".." (ArgumentException, paramName).
std::string EscapePathSegment(std::string_view id, std::string_view paramName = "id");

/// ids escaped one by one and joined by ",", for an "ids=" query; a "," inside an id cannot split it.
std::string JoinEscapedIds(const std::vector<std::string>& ids, std::string_view paramName = "ids");

/// A query value in form encoding: a space is "+", and every byte but letters, digits and "-_.!*()" is "%" with two
/// lower-case hexadecimal digits.
std::string FormEncode(std::string_view value);

}  // namespace Zentor::Commons
