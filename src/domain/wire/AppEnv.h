// What the client tells the gateway about itself when it signs in.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>

namespace Zentor::Tidereach {

struct AppEnv {
    std::optional<std::string> BuildId;
    std::optional<std::string> ClientVersion;
    /// Never set by the client, so never sent.
    std::optional<std::string> Definition;
    /// Device class by name, "Handheld" on phones.
    std::optional<std::string> DeviceType;
    std::optional<std::string> DistChannel;
    /// The device's unique identifier.
    std::optional<std::string> DeviceAccountId;
    /// A Guid text, new for every record built.
    std::optional<std::string> InstallationId;
    /// Culture name, language-REGION.
    std::optional<std::string> Locale;
    /// The device model name; the gateway reads it under this member.
    std::optional<std::string> OsVersion;
    std::optional<std::string> Os;
    std::int32_t UtcOffsetInSeconds = 0;
};
BOOST_DESCRIBE_STRUCT(AppEnv, (),
                      (BuildId, ClientVersion, Definition, DeviceType, DistChannel, DeviceAccountId, InstallationId,
                       Locale, OsVersion, Os, UtcOffsetInSeconds))

}  // namespace Zentor::Tidereach
