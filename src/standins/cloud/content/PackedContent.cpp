/*
 * Reads a content folder's index into a list of assets, keeping the entries whose fields and names
 * pass the checks. A malformed entry is skipped and the rest still load, while an index that is no
 * array gives an empty list.
 */
#include "standins/cloud/content/PackedContent.h"

#include <boost/json.hpp>

#include "standins/cloud/library/Files.h"

namespace Nimbus::Local {

bool PackedContent::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    // Equality is allowed so that a trailing slash is caught: for "a/" start becomes 2, the size,
    // and the empty part found there is refused. For "a/b" start ends at 4, past the size of 3.
    while (start <= name.size()) {
        auto end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        auto part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::vector<PackedAsset> PackedContent::ReadIndex(const std::filesystem::path& contentFolder) {
    std::vector<PackedAsset> assets;
    auto index = Files::ReadJson(contentFolder / "index.json", boost::json::array());
    if (!index.is_array()) {
        return assets;
    }
    for (const auto& entry : index.as_array()) {
        if (!entry.is_object()) {
            continue;
        }
        const auto& object = entry.as_object();
        const auto* name = object.if_contains("Name");
        const auto* size = object.if_contains("Size");
        const auto* hash = object.if_contains("Hash");
        const auto* file = object.if_contains("File");
        // Boost.JSON holds a fraction or a number too large for int64 as another kind, so such a
        // size drops the entry.
        if (name == nullptr || !name->is_string() || size == nullptr || !size->is_int64() || hash == nullptr ||
            !hash->is_string() || (file != nullptr && !file->is_string())) {
            continue;
        }
        std::string assetName(name->as_string());
        // File is optional; without it the asset's name is also its path in the folder.
        std::string fileName = file != nullptr ? std::string(file->as_string()) : assetName;
        if (!IsSafeName(assetName) || !IsSafeName(fileName) || size->as_int64() < 0) {
            continue;
        }
        assets.push_back(
            PackedAsset{assetName, size->as_int64(), std::string(hash->as_string()), contentFolder / fileName});
    }
    return assets;
}

}  // namespace Nimbus::Local
