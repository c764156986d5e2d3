#include "foundation/io/DirectoryAdapter.h"

#include "foundation/errors/Exceptions.h"

#include <fnmatch.h>

namespace Zentor::Commons {
namespace DirectoryAdapterState {

std::shared_ptr<DirectoryAdapter>& ThreadAdapter() {
    thread_local std::shared_ptr<DirectoryAdapter> adapter;
    return adapter;
}

}  // namespace DirectoryAdapterState

std::vector<std::string> DirectoryAdapter::GetFiles(const std::string& path) {
    std::vector<std::string> files;
    try {
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path().string());
            }
        }
    } catch (const std::filesystem::filesystem_error& error) {
        throw IOException(error.what());
    }
    return files;
}

std::string DirectoryAdapter::GetBasePath() {
    std::error_code error;
    auto current = std::filesystem::current_path(error);
    try {
        auto rootFile = FindFirstFileInParents(current, "*.root");
        return rootFile.parent_path().string();
    } catch (const std::exception&) {
        // No marker anywhere up to the root (as on a device): the current folder is the base.
        return std::filesystem::absolute(current, error).string();
    }
}

DirectoryAdapter& DirectoryAdapter::Current() {
    auto& adapter = DirectoryAdapterState::ThreadAdapter();
    if (!adapter) {
        adapter = std::make_shared<DirectoryAdapter>();
    }
    return *adapter;
}

void DirectoryAdapter::SetCurrent(std::shared_ptr<DirectoryAdapter> adapter) {
    DirectoryAdapterState::ThreadAdapter() = adapter ? std::move(adapter) : std::make_shared<DirectoryAdapter>();
}

std::optional<std::filesystem::path> GetFirstFileOrDefault(const std::filesystem::path& directory,
                                                           std::string_view searchPattern) {
    const std::string pattern(searchPattern);
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_regular_file() && fnmatch(pattern.c_str(), entry.path().filename().c_str(), 0) == 0) {
            return entry.path();
        }
    }
    return std::nullopt;
}

std::filesystem::path FindFirstFileInParents(const std::filesystem::path& directory, std::string_view searchPattern) {
    auto folder = std::filesystem::absolute(directory);
    while (true) {
        if (auto found = GetFirstFileOrDefault(folder, searchPattern)) {
            return *found;
        }
        if (!folder.has_relative_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    throw ApplicationException("Can not find " + std::string(searchPattern) + " in any parent to '" +
                               directory.string() + "'");
}

std::filesystem::path ProgramFolder() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : program.parent_path();
}

std::filesystem::path PackedContentFolder() {
    auto prefix = ProgramFolder() / "..";
    // The install rule's data folder, relative to the prefix (an absolute one stands as it is).
    auto installed = prefix / TIDEREACH_INSTALL_DATADIR / "tidereach" / "content";
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) {
        return installed.lexically_normal();
    }
    return (prefix / "content").lexically_normal();
}

}  // namespace Zentor::Commons
