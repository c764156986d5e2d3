// Folder access for the repositories, replaceable per thread so that they can run without a file system.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Commons {

class DirectoryAdapter {
public:
    virtual ~DirectoryAdapter() = default;

    /// The paths of the files (not folders) in the folder; IOException when it cannot be read.
    virtual std::vector<std::string> GetFiles(const std::string& path);
    /// The folder of the nearest "*.root" file from the current folder upward, or the current folder's full path when
    /// there is none or the search fails.
    virtual std::string GetBasePath();

    /// The calling thread's adapter; a plain DirectoryAdapter until SetCurrent replaces it.
    static DirectoryAdapter& Current();
    /// Replaces the calling thread's adapter; null restores a plain one.
    static void SetCurrent(std::shared_ptr<DirectoryAdapter> adapter);
};

/// The first file of the folder whose name matches the shell pattern (such as "*.root"), in listing order.
std::optional<std::filesystem::path> GetFirstFileOrDefault(const std::filesystem::path& directory,
                                                           std::string_view searchPattern);
/// GetFirstFileOrDefault on the folder and then on each parent up to the root; ApplicationException
/// "Can not find <pattern> in any parent to '<directory>'" when none holds a match.
std::filesystem::path FindFirstFileInParents(const std::filesystem::path& directory, std::string_view searchPattern);

/// The folder of the running program, or the current folder when the system cannot tell.
std::filesystem::path ProgramFolder();
/// The packed content that the programs read: <data folder>/tidereach/content under an installed prefix (share/ unless
/// the build was configured with another CMAKE_INSTALL_DATADIR), otherwise the content folder beside bin/ in a build
/// tree.
std::filesystem::path PackedContentFolder();

}  // namespace Zentor::Commons
