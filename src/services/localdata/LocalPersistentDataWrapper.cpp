/*
 * Stores small named text files in one folder and keeps a reading path that falls back to a backup
 * copy. Each access turns the caller's name into a path through FilePath, which rejects names that
 * aren't plain. Load in the header calls ReadText first; when that or the parsing fails, it tries
 * the backup through TryReadText and has Mend write that text back.
 */
#include "services/localdata/LocalPersistentDataWrapper.h"

#include "engine/platform/Storage.h"
#include "foundation/identity/GuidAdapter.h"
#include "foundation/io/WholeFile.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

namespace LocalPersistentDataFiles {

/// Only a plain name: a file name must not reach outside the data folder.
void CheckFileName(const std::string& fileName) {
    // The explicit length 4 keeps the NUL character in the search set; without it the literal
    // would end at the colon. "a/b" and "a:b" are refused, "a.b" passes.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string("/\\:\0", 4)) != std::string::npos) {
        throw Commons::ArgumentException("'" + fileName + "' is not a plain file name.", "fileName");
    }
}

}  // namespace LocalPersistentDataFiles

LocalPersistentDataWrapper::LocalPersistentDataWrapper() : LocalPersistentDataWrapper(Engine::DataFolder()) {}

LocalPersistentDataWrapper::LocalPersistentDataWrapper(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::string LocalPersistentDataWrapper::Path() const {
    auto text = _folder.string();
    // "data" gets a separator appended, while a folder already ending in one stays as it is.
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
    // Resolved outside the try, so a bad name surfaces as ArgumentException and not wrapped as an
    // IOException.
    auto target = FilePath(fileName);
    try {
        std::filesystem::create_directories(_folder);
        Commons::WriteFileReplacing(target, text);
    } catch (...) {
        // The original exception travels along as the inner one, so the cause of the failed write
        // isn't lost.
        throw Commons::IOException("Cannot save '" + target.string() + "'.", std::current_exception());
    }
}

std::string LocalPersistentDataWrapper::ReadText(const std::string& fileName) const {
    auto path = FilePath(fileName);
    if (!std::filesystem::is_regular_file(path)) {
        throw Commons::ApplicationException("LocalPersistentDataWrapper: File not found! - " + Path() + fileName);
    }
    return Commons::ReadFileBytes(path);
}

// Turns every standard exception, whether from a missing or an unreadable file, into an empty
// result, so that Load can rethrow the main file's own error.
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
    // A failed repair is only logged: Load already holds the value parsed from the backup and can
    // still return it.
    try {
        WriteText(fileName, text);
    } catch (const std::exception& error) {
        Log::Instance().Warning(error.what());
    }
}

void LocalPersistentDataWrapper::Erase(const std::string& fileName) const {
    // The error code overload keeps a file that can't be removed from throwing. FilePath still
    // throws for a name that isn't plain.
    std::error_code ignored;
    std::filesystem::remove(FilePath(fileName), ignored);
    std::filesystem::remove(FilePath(BackupName(fileName)), ignored);
}

}  // namespace Zentor::Tidereach::Game
