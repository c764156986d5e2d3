/*
 * Guards that return the checked Guid, so they can be used inside an expression, and a Guid
 * derived from a text's digest.
 */
#include "foundation/identity/GuidExtensions.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/hashing/HashStrategy.h"
#include "foundation/text/StringExtensions.h"

#include <algorithm>

namespace Zentor::Commons {

Guid VerifyNotEmpty(const Guid& value, std::string_view paramName) {
    if (value.IsEmpty()) {
        ThrowEmptyArgument(paramName);
    }
    return value;
}

Guid VerifyNotNullOrEmpty(const std::optional<Guid>& value, std::string_view paramName) {
    if (!value) {
        throw ArgumentNullException(std::string(paramName));
    }
    return VerifyNotEmpty(*value, paramName);
}

Guid Hash(std::string_view message) {
    if (message.empty()) {
        return Guid::Empty;
    }
    const auto digest = HashStrategy::Md5().Hash(message);
    Guid::Bytes bytes{};
    // Copied in stored order, so the text form is not the digest's plain hex: a digest starting 01
    // 02 03 04 prints as "04030201".
    std::copy_n(digest.begin(), bytes.size(), bytes.begin());
    return Guid(bytes);
}

}  // namespace Zentor::Commons
