/*
 * Lists the files of a folder tree and gives each accepted one a key. FileFinder walks the disk,
 * matches names and sorts the paths; FileMapper filters them, cuts off the folder's prefix and
 * asks the key builder, if there is one, for a key. The map is filled in the finder's order, so
 * with FileFinder the sort settles which of two files with one key remains. The key builders work
 * on text alone and never touch the disk.
 */
#include "presentation/bundles/FileMapper.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/text/StringExtensions.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Zentor::Tidereach::Game {
namespace FileMapperFile {

// Turns backslashes into "/", so the key builders have one separator to look for. The file name is
// only checked for being empty and does not enter the result.
std::string NormalisedRelativePath(const std::string& relativePath, const std::string& filename) {
    Commons::VerifyNotNullOrEmpty(relativePath, "relativePath");
    Commons::VerifyNotNullOrEmpty(filename, "filename");
    std::string path = relativePath;
    std::ranges::replace(path, '\\', '/');
    return path;
}

// Whether name from at onwards matches pattern from from onwards. A "*" tries each possible
// length, shortest first, by calling itself for the rest: "*.png" against "ember.png" fails at 0
// to 4 and succeeds at 5, where ".png" fits to the end.
bool MatchesFrom(const std::string& name, std::size_t at, const std::string& pattern, std::size_t from) {
    while (from < pattern.size()) {
        const char wanted = pattern[from];
        if (wanted == '*') {
            // The bound includes name.size(), so that a "*" can also stand for nothing at the end:
            // "ember*" matches "ember".
            for (std::size_t rest = at; rest <= name.size(); ++rest) {
                if (MatchesFrom(name, rest, pattern, from + 1)) {
                    return true;
                }
            }
            return false;
        }
        // The length test comes first and guards name[at]. It also makes "?" demand a character,
        // so "ember?" does not match "ember".
        if (at >= name.size() || (wanted != '?' && wanted != name[at])) {
            return false;
        }
        ++at;
        ++from;
    }
    // The name has to be used up too; otherwise "ember" would match "ember.png".
    return at == name.size();
}

template <class Iterator>
void Collect(Iterator iterator, const std::string& searchPattern, std::vector<std::string>& into) {
    std::error_code error;
    for (auto end = Iterator(); iterator != end; iterator.increment(error)) {
        if (error) {
            break;
        }
        std::error_code statError;
        // Folders are left out as entries, but a recursive iterator still descends into them.
        if (!iterator->is_regular_file(statError)) {
            continue;
        }
        if (FileFinder::Matches(iterator->path().filename().string(), searchPattern)) {
            into.push_back(iterator->path().generic_string());
        }
    }
    // Reached with the code set when an increment fails, so the caller gets an exception instead
    // of a shortened list.
    if (error) {
        throw Commons::IOException("The folder could not be read: " + error.message());
    }
}

}  // namespace FileMapperFile

// Both short forms end in the three-argument form, the only one a finder must supply.
std::vector<std::string> IFileFinder::FindInDirectory(const std::string& dictionaryPath) const {
    return FindInDirectory(dictionaryPath, "*", SearchOption::TopDirectoryOnly);
}

std::vector<std::string> IFileFinder::FindInDirectory(const std::string& dictionaryPath,
                                                      const std::string& searchPattern) const {
    return FindInDirectory(dictionaryPath, searchPattern, SearchOption::TopDirectoryOnly);
}

std::vector<std::string> FileFinder::FindInDirectory(const std::string& dictionaryPath,
                                                     const std::string& searchPattern,
                                                     SearchOption searchOption) const {
    std::error_code error;
    std::vector<std::string> files;
    if (searchOption == SearchOption::AllDirectories) {
        // With the default options linked folders are not entered, and a subfolder that denies
        // access fails the whole listing.
        std::filesystem::recursive_directory_iterator iterator(dictionaryPath, error);
        if (error) {
            throw Commons::IOException("The folder '" + dictionaryPath + "' could not be read: " + error.message());
        }
        FileMapperFile::Collect(std::move(iterator), searchPattern, files);
    } else {
        std::filesystem::directory_iterator iterator(dictionaryPath, error);
        if (error) {
            throw Commons::IOException("The folder '" + dictionaryPath + "' could not be read: " + error.message());
        }
        FileMapperFile::Collect(std::move(iterator), searchPattern, files);
    }
    // The platform lists a folder in no particular order; a map built from it must not depend on that.
    std::ranges::sort(files);
    return files;
}

bool FileFinder::Matches(const std::string& fileName, const std::string& searchPattern) {
    // By the general rule "*.*" would demand a dot, so it is answered before the matcher is asked.
    if (searchPattern == "*" || searchPattern == "*.*") {
        return true;  // also a name without a dot, as the platform's own search does
    }
    return FileMapperFile::MatchesFrom(fileName, 0, searchPattern, 0);
}

std::optional<std::string> FileMapperKeyBuilder::CreateKey(const std::string& relativePath,
                                                           const std::string& filename) const {
    const std::string path = FileMapperFile::NormalisedRelativePath(relativePath, filename);
    std::string name = filename;
    if (_filenameKeyManipulationHandle) {
        // A handle that returns none leaves the file name as it is.
        if (auto changed = _filenameKeyManipulationHandle(filename)) {
            name = std::move(*changed);
        }
    }
    const auto slash = path.find('/');
    if (slash == std::string::npos || slash == 0) {
        return name;
    }
    // Folders below the first are dropped: "Heroes/Fire/ember.png" gives "Heroes_ember.png", the
    // same key as "Heroes/Ice/ember.png".
    return path.substr(0, slash) + "_" + name;
}

std::optional<std::string> PassthroughFolderFileMapperKeyBuilder::CreateKey(const std::string& relativePath,
                                                                            const std::string& filename) const {
    const std::string path = FileMapperFile::NormalisedRelativePath(relativePath, filename);
    for (const auto& folder : _passthroughFolderNames) {
        // Compares leading characters, letter case counting. Only the path has had its backslashes
        // turned, so a nested passthrough folder must be given with "/".
        if (path.starts_with(folder)) {
            return filename;
        }
    }
    const auto slash = path.find('/');
    if (slash == std::string::npos) {
        return filename;
    }
    return path.substr(0, slash) + "_" + filename;
}

FileMapper::FileMapper(std::shared_ptr<const IFileFinder> fileFinder,
                       std::shared_ptr<const IFileMapperKeyBuilder> keyBuilder, Filter filterHandle)
    : _fileFinder(std::move(fileFinder)), _keyBuilder(std::move(keyBuilder)), _filter(std::move(filterHandle)) {
    if (!_fileFinder) {
        throw Commons::ArgumentNullException("fileFinder");
    }
    // Calling an empty std::function throws, so a filter that accepts everything takes its place
    // and GenerateMap can call it unchecked. A null key builder stays null and is tested there.
    if (!_filter) {
        _filter = [](const std::string& /*filePath*/) { return true; };
    }
}

std::map<std::string, std::string> FileMapper::GenerateMap(const std::string& folderPath) const {
    std::map<std::string, std::string> map;
    for (const auto& file : _fileFinder->FindInDirectory(folderPath, "*.*", SearchOption::AllDirectories)) {
        if (!_filter(file)) {
            continue;
        }
        // Cut by length without comparing, so the finder has to return paths that begin with
        // folderPath as given. For "Art/Heroes/ember.png", the folder "Art/" leaves
        // "Heroes/ember.png" and FileMapperKeyBuilder makes "Heroes_ember.png"; the folder "Art"
        // leaves "/Heroes/ember.png" and the key is just "ember.png".
        const std::string relativePath = file.size() > folderPath.size() ? file.substr(folderPath.size()) : file;
        const std::string filename = std::filesystem::path(file).filename().string();
        std::optional<std::string> key;
        if (_keyBuilder) {
            key = _keyBuilder->CreateKey(relativePath, filename);
        }
        map[key.value_or(filename)] = file;
    }
    return map;
}

}  // namespace Zentor::Tidereach::Game
