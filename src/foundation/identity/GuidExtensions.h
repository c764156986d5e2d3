// Guards and tests for Guids, and the stable Guid of a text.
#pragma once

#include "foundation/identity/Guid.h"

#include <optional>
#include <string_view>

namespace Zentor::Commons {

inline bool IsEmpty(const Guid& value) {
    return value.IsEmpty();
}

inline bool IsNullOrEmpty(const std::optional<Guid>& value) {
    return !value || value->IsEmpty();
}

/// Raises ArgumentException "<paramName> cannot be empty." for the all-zero Guid.
Guid VerifyNotEmpty(const Guid& value, std::string_view paramName);
/// Missing raises ArgumentNullException, all-zero the "cannot be empty." error.
Guid VerifyNotNullOrEmpty(const std::optional<Guid>& value, std::string_view paramName);

/// The Guid whose 16 bytes are the MD5 digest of the text's UTF-8 bytes; the empty Guid for an empty text. The battle
/// names enemies this way, so the result must never change.
Guid Hash(std::string_view message);

}  // namespace Zentor::Commons
