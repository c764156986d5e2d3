// The gateway's answer to signing in.
#pragma once

#include <boost/describe.hpp>
#include <optional>
#include <string>

namespace Zentor::Tidereach {

struct AuthResponse {
    /// Access token, sent afterwards as "Authorization: Bearer <token>". A secret: never log it.
    std::optional<std::string> Bearer;
    /// Restores the remote-service session. A secret as well.
    std::optional<std::string> LanternRefreshToken;
};
BOOST_DESCRIBE_STRUCT(AuthResponse, (), (Bearer, LanternRefreshToken))

}  // namespace Zentor::Tidereach
