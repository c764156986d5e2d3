#include "pack/sources/PackContext.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace Zentor::Tidereach::Pack {

std::vector<std::filesystem::path> PackContext::FilesUnder(std::string_view folder, std::string_view extension) const {
    std::vector<std::filesystem::path> files;
    std::filesystem::path root = _contentRoot / folder;
    if (!std::filesystem::is_directory(root)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(std::filesystem::relative(entry.path(), _contentRoot));
        }
    }
    std::ranges::sort(files);
    return files;
}

bool PackContext::WriteOutput(const std::filesystem::path& relative, std::string_view bytes) const {
    std::filesystem::path target = _outputRoot / relative;
    {
        std::ifstream existing(target, std::ios::binary);
        if (existing) {
            std::string old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
            if (old == bytes) {
                return false;
            }
        }
    }
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::path temporary = target;
    temporary += ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            throw Commons::IOException("Cannot write " + temporary.string() + ".");
        }
    }
    std::filesystem::rename(temporary, target);
    return true;
}

}  // namespace Zentor::Tidereach::Pack
