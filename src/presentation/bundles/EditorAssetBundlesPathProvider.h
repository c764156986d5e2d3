// Bundle paths from local folders instead of the synced index, for tools that read assets straight from a working
// copy: every folder inside a configured root is a bundle, keyed by its lower-cased name.
#pragma once

#include "presentation/bundles/EngineAssetBundle.h"

#include <boost/describe/class.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

/// One root of bundle folders. A RootPath with "*" ("Art/*/Bundle") takes, for each folder directly inside the
/// part before the "*", that folder followed by the part after it, when it exists. The key is NamingConvention
/// with its "*" replaced by the folder's lower-cased name ("*_ui" makes "ember_ui").
struct EditorAssetBundleConfig {
    std::string RootPath;
    std::string NamingConvention = "*";
};
BOOST_DESCRIBE_STRUCT(EditorAssetBundleConfig, (), (RootPath, NamingConvention))

class EditorAssetBundlesPathProvider final : public IAssetPathProvider {
public:
    /// Reads the folders now, root by root; a later key replaces an earlier one. IOException when a root cannot
    /// be read.
    explicit EditorAssetBundlesPathProvider(const std::vector<EditorAssetBundleConfig>& rootFolders);

    /// The folder of that key; none, with a warning in the log, for a key no folder gave.
    std::optional<std::string> GetPath(const std::string& assetId) const override;
    /// Every folder, by key.
    std::vector<std::string> GetAllPaths() const override;

private:
    std::map<std::string, std::string> _dictionaryMap;
};

}  // namespace Zentor::Tidereach::Game
