/*
 * Maps a repository name to a JSON file in one folder, then replaces, reads or removes that file.
 * Write, Read and Delete each build their path through GetRepositoryFilePath, so a refused name
 * throws before the disk is touched. The failures caught here come out as IOException naming the
 * path; only Write keeps the original error as the inner one.
 */
#include "foundation/data/json/JsonRepositoryFileHandler.h"

#include "foundation/data/json/RepositoryEnvironment.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/io/FileAdapter.h"
#include "foundation/io/WholeFile.h"

#include <filesystem>

namespace Zentor::Commons {
namespace JsonRepositoryFileHandlerFiles {

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The explicit length 4 keeps the NUL in the refused set, since a plain literal would end
    // before it.
    return name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

}  // namespace JsonRepositoryFileHandlerFiles

JsonRepositoryFileHandler::JsonRepositoryFileHandler(std::optional<std::string> repositoryPath)
    : _repositoryPath(repositoryPath ? std::move(*repositoryPath) : RepositoryEnvironment::DefaultFolder()) {}

std::string JsonRepositoryFileHandler::GetRepositoryFilePath(const std::string& name) const {
    if (!JsonRepositoryFileHandlerFiles::IsPlainFileName(name)) {
        throw ArgumentException("'" + name + "' is not a plain file name.", "name");
    }
    // The suffix is joined to the text, so a dot in the name survives: "a.b" becomes "a.b.json".
    return (std::filesystem::path(_repositoryPath) / (name + ".json")).string();
}

void JsonRepositoryFileHandler::Write(const std::string& name, const std::string& json) {
    // Outside the try, so that a refused name reaches the caller as ArgumentException instead of
    // being wrapped in IOException.
    std::filesystem::path target = GetRepositoryFilePath(name);
    try {
        WriteFileReplacing(target, json);
    } catch (...) {
        throw IOException("Cannot write the repository file '" + target.string() + "'.", std::current_exception());
    }
}

std::optional<std::string> JsonRepositoryFileHandler::Read(const std::string& name) {
    std::filesystem::path path = GetRepositoryFilePath(name);
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    // Only a file that is not there reads as missing: one that cannot be looked at must not read as an empty
    // repository, which the next save would write over.
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
        throw IOException("Cannot open the repository file '" + path.string() + "': " + error.message());
    }
    if (!std::filesystem::is_regular_file(status)) {
        return std::nullopt;
    }
    return FileAdapter::Current().ReadAllText(path.string());
}

void JsonRepositoryFileHandler::Delete(const std::string& name) {
    std::filesystem::path path = GetRepositoryFilePath(name);
    std::error_code error;
    std::filesystem::remove(path, error);
    // Removing a missing file sets no error, so only a real failure throws.
    if (error) {
        throw IOException("Cannot delete the repository file '" + path.string() + "': " + error.message());
    }
}

}  // namespace Zentor::Commons
