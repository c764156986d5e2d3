#include "services/localdata/LocalPersistentDataWrapper.h"

#include "engine/platform/Storage.h"
#include "foundation/identity/GuidAdapter.h"
#include "shell/logging/Log.h"

#include <fstream>
#include <sstream>

namespace Zentor::Tidereach::Game {

namespace LocalPersistentDataFiles {

/// Only a plain name: a file name must not reach outside the data folder.
void CheckFileName(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string("/\\:\0", 4)) != std::string::npos) {
        throw Commons::ArgumentException("'" + fileName + "' is not a plain file name.", "fileName");
    }
}

void WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    if (!stream) {
        throw Commons::IOException("Cannot open '" + path.string() + "' for writing.");
    }
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.close();
    if (!stream) {
        throw Commons::IOException("Cannot write '" + path.string() + "'.");
    }
}

}  // namespace LocalPersistentDataFiles

LocalPersistentDataWrapper::LocalPersistentDataWrapper() : LocalPersistentDataWrapper(Engine::DataFolder()) {}

LocalPersistentDataWrapper::LocalPersistentDataWrapper(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::string LocalPersistentDataWrapper::Path() const {
    auto text = _folder.string();
    if (text.empty() || text.back() != std::filesystem::path::preferred_separator) {
        text += std::filesystem::path::preferred_separator;
    }
    return text;
}

std::filesystem::path LocalPersistentDataWrapper::FilePath(const std::string& fileName) const {
    LocalPersistentDataFiles::CheckFileName(fileName);
    return _folder / fileName;
}

void LocalPersistentDataWrapper::WriteText(const std::string& fileName, const std::string& text) const {
    auto target = FilePath(fileName);
    auto temporary = target;
    temporary += "." + Commons::GuidAdapter::NewGuid().ToString() + ".tmp";
    try {
        std::filesystem::create_directories(_folder);
        LocalPersistentDataFiles::WriteWhole(temporary, text);
        std::filesystem::rename(temporary, target);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw Commons::IOException("Cannot save '" + target.string() + "'.", std::current_exception());
    }
}

std::string LocalPersistentDataWrapper::ReadText(const std::string& fileName) const {
    auto path = FilePath(fileName);
    if (!std::filesystem::is_regular_file(path)) {
        throw Commons::ApplicationException("LocalPersistentDataWrapper: File not found! - " + Path() + fileName);
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw Commons::IOException("Cannot open '" + path.string() + "'.");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::optional<std::string> LocalPersistentDataWrapper::TryReadText(const std::string& fileName) const {
    try {
        return ReadText(fileName);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void LocalPersistentDataWrapper::Mend(const std::string& fileName, const std::string& text,
                                      const std::string& reason) const {
    Log::Instance().Warning("'" + FilePath(fileName).string() + "' could not be read (" + reason +
                            "); its backup takes its place.");
    try {
        WriteText(fileName, text);
    } catch (const std::exception& error) {
        Log::Instance().Warning(error.what());
    }
}

void LocalPersistentDataWrapper::Erase(const std::string& fileName) const {
    std::error_code ignored;
    std::filesystem::remove(FilePath(fileName), ignored);
    std::filesystem::remove(FilePath(BackupName(fileName)), ignored);
}

}  // namespace Zentor::Tidereach::Game
