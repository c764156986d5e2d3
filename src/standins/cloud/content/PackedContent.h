// The downloadable assets as the content packer leaves them (layout in core/LibrarySettings.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Nimbus::Local {

struct PackedAsset {
    std::string Name;
    std::int64_t Size = 0;
    std::string Hash;
    std::filesystem::path Source;
};

class PackedContent {
public:
    /// Reads <content>/index.json; entries whose name or file would leave their folder are left out.
    static std::vector<PackedAsset> ReadIndex(const std::filesystem::path& contentFolder);
    /// Whether name stays inside the folder it is resolved against: relative, no "..", no empty or odd parts.
    static bool IsSafeName(const std::string& name);
};

}  // namespace Nimbus::Local
