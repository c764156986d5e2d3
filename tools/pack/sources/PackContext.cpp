/*
 * Lists a packing run's input files and writes its outputs. Paths go in and out relative:
 * FilesUnder strips the content root from what it finds, and WriteOutput puts the output root
 * before what it is given.
 */
#include "pack/sources/PackContext.h"

#include "foundation/io/WholeFile.h"

#include <algorithm>
#include <string>

namespace Zentor::Tidereach::Pack {

std::vector<std::filesystem::path> PackContext::FilesUnder(std::string_view folder, std::string_view extension) const {
    std::vector<std::filesystem::path> files;
    std::filesystem::path root = _contentRoot / folder;
    if (!std::filesystem::is_directory(root)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // The comparison includes the dot and the case, so ".yaml" takes "a.yaml" but not
        // "a.YAML".
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(std::filesystem::relative(entry.path(), _contentRoot));
        }
    }
    std::ranges::sort(files);
    return files;
}

bool PackContext::WriteOutput(const std::filesystem::path& relative, std::string_view bytes) const {
    std::filesystem::path target = _outputRoot / relative;
    // With no old bytes to compare, the output counts as changed.
    if (auto old = Commons::TryReadFileBytes(target); old && *old == bytes) {
        return false;
    }
    std::filesystem::create_directories(target.parent_path());
    Commons::WriteFileReplacing(target, bytes);
    return true;
}

}  // namespace Zentor::Tidereach::Pack
