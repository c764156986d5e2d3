// When, from which revision, as which version and on which machine this build was made. The build writes it and
// packs it among the built-in resources; the game only reads it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <boost/describe.hpp>

namespace Zentor::Tidereach::Game {

struct BuildInfo {
    static constexpr std::string_view RecordType = "BuildInfo";

    /// UTC, as "2026-12-29T14:26:00Z".
    std::string BuildDate;
    std::string Revision;
    std::string Version;
    std::string Machine;
};
BOOST_DESCRIBE_STRUCT(BuildInfo, (), (BuildDate, Revision, Version, Machine))

class BuildInfoLoader {
public:
    static constexpr std::string_view DebuggingBuildInfo = "Debugging/BuildInfo";

    /// The built-in build information; null when the resources hold none.
    static std::shared_ptr<BuildInfo> Load();
};

}  // namespace Zentor::Tidereach::Game
