/*
 * Scans the configured roots once, in the constructor, and answers every later lookup from the map
 * built then. A folder added or removed afterwards is not noticed until a new provider is made.
 * Keys hold the folder name in lower case and are compared exactly, so a caller has to ask with
 * the finished key, not with the folder's own spelling.
 */
#include "presentation/bundles/EditorAssetBundlesPathProvider.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/text/StringExtensions.h"
#include "shell/logging/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Zentor::Tidereach::Game {
namespace EditorAssetBundlesPathProviderFile {

/// The folders directly inside folder, in ordinal order, so that folders of one key always resolve alike.
std::vector<std::filesystem::path> FoldersIn(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator iterator(folder, error);
    std::vector<std::filesystem::path> folders;
    // A failed open or increment leaves its code in error, which ends the loop and is thrown
    // below, so a partly read folder never passes for a full listing.
    for (auto end = std::filesystem::directory_iterator(); !error && iterator != end; iterator.increment(error)) {
        // Kept apart from error: an entry whose type can't be read is skipped instead of failing
        // the whole root.
        std::error_code statError;
        if (iterator->is_directory(statError)) {
            folders.push_back(iterator->path());
        }
    }
    if (error) {
        throw Commons::IOException("The bundle folder '" + folder + "' could not be read: " + error.message());
    }
    std::ranges::sort(folders);
    return folders;
}

// Puts name in place of every "*" and copies the rest: "ui_*_*" with "ember" gives
// "ui_ember_ember". A convention without "*" gives all folders of its root one key, so only the
// last in order stays.
std::string ValidateName(const std::string& namingConvention, const std::string& name) {
    std::string key;
    for (char letter : namingConvention) {
        if (letter == '*') {
            key += name;
        } else {
            key += letter;
        }
    }
    return key;
}

}  // namespace EditorAssetBundlesPathProviderFile

EditorAssetBundlesPathProvider::EditorAssetBundlesPathProvider(
    const std::vector<EditorAssetBundleConfig>& rootFolders) {
    namespace File = EditorAssetBundlesPathProviderFile;
    for (const auto& config : rootFolders) {
        const auto star = config.RootPath.find('*');
        if (star == std::string::npos) {
            for (const auto& folder : File::FoldersIn(config.RootPath)) {
                const auto key =
                    File::ValidateName(config.NamingConvention, Commons::ToLowerAscii(folder.filename().string()));
                _dictionaryMap[key] = folder.generic_string();
            }
            continue;
        }
        const std::string base = config.RootPath.substr(0, star);
        const auto secondStar = config.RootPath.find('*', star + 1);
        const std::string tail = config.RootPath.substr(
            star + 1, secondStar == std::string::npos ? std::string::npos : secondStar - star - 1);
        for (const auto& folder : File::FoldersIn(base)) {
            const std::string candidate = folder.generic_string() + tail;
            std::error_code error;
            // A folder without the tail below it is passed over silently, as is one whose state
            // can't be read.
            if (!std::filesystem::is_directory(candidate, error)) {
                continue;
            }
            // The key comes from the folder that stood for the "*", not from the last part of the
            // path: "Art/Ember/Bundle" is keyed "ember" under the default convention.
            const auto key =
                File::ValidateName(config.NamingConvention, Commons::ToLowerAscii(folder.filename().string()));
            _dictionaryMap[key] = candidate;
        }
    }
}

std::optional<std::string> EditorAssetBundlesPathProvider::GetPath(const std::string& assetId) const {
    auto found = _dictionaryMap.find(assetId);
    if (found == _dictionaryMap.end()) {
        Log::Instance().Warning("Dictionary path with key " + assetId + " not found");
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::string> EditorAssetBundlesPathProvider::GetAllPaths() const {
    std::vector<std::string> paths;
    paths.reserve(_dictionaryMap.size());
    for (const auto& [key, path] : _dictionaryMap) {
        paths.push_back(path);
    }
    return paths;
}

}  // namespace Zentor::Tidereach::Game
