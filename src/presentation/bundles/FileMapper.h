// Turns a folder tree into a map from key to file path, for tools that find assets by a short name: the key is the
// file name, or the first folder and the file name ("Heroes_ember.png"), as the key builder decides.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

enum class SearchOption { TopDirectoryOnly, AllDirectories };

/// The platform's file enumeration, behind an interface so that a mapper can be tried on a made-up tree.
class IFileFinder {
public:
    virtual ~IFileFinder() = default;
    /// Every file of the folder itself.
    virtual std::vector<std::string> FindInDirectory(const std::string& dictionaryPath) const;
    /// Every file of the folder itself whose name matches searchPattern.
    virtual std::vector<std::string> FindInDirectory(const std::string& dictionaryPath,
                                                     const std::string& searchPattern) const;
    virtual std::vector<std::string> FindInDirectory(const std::string& dictionaryPath,
                                                     const std::string& searchPattern,
                                                     SearchOption searchOption) const = 0;
};

class FileFinder final : public IFileFinder {
public:
    using IFileFinder::FindInDirectory;

    /// Paths written with "/", in ordinal order. A pattern takes "*" and "?" in the file name; "*" and "*.*" match
    /// every file. IOException when the folder cannot be read.
    std::vector<std::string> FindInDirectory(const std::string& dictionaryPath, const std::string& searchPattern,
                                             SearchOption searchOption) const override;

    /// Whether a file name matches a pattern of "*" and "?", letter case counting.
    static bool Matches(const std::string& fileName, const std::string& searchPattern);
};

class IFileMapperKeyBuilder {
public:
    virtual ~IFileMapperKeyBuilder() = default;
    /// The key of a file from its path below the mapped folder; none leaves the file name as the key.
    virtual std::optional<std::string> CreateKey(const std::string& relativePath,
                                                 const std::string& filename) const = 0;
};

/// The first folder of the relative path, "_" and the file name (the name changed by the handle when one is set);
/// the name alone for a file at the top or a path that begins with "/".
class FileMapperKeyBuilder final : public IFileMapperKeyBuilder {
public:
    using NameHandle = std::function<std::optional<std::string>(const std::string& filename)>;

    explicit FileMapperKeyBuilder(NameHandle filenameKeyManipulationHandle = {})
        : _filenameKeyManipulationHandle(std::move(filenameKeyManipulationHandle)) {}

    /// ArgumentException ("relativePath", "filename") for empty texts.
    std::optional<std::string> CreateKey(const std::string& relativePath, const std::string& filename) const override;

private:
    NameHandle _filenameKeyManipulationHandle;
};

/// As FileMapperKeyBuilder, except that files under the passthrough folders keep their plain name, and a path that
/// begins with "/" gives "_" and the name.
class PassthroughFolderFileMapperKeyBuilder final : public IFileMapperKeyBuilder {
public:
    explicit PassthroughFolderFileMapperKeyBuilder(std::vector<std::string> passthroughFolderNames)
        : _passthroughFolderNames(std::move(passthroughFolderNames)) {}

    /// ArgumentException ("relativePath", "filename") for empty texts.
    std::optional<std::string> CreateKey(const std::string& relativePath, const std::string& filename) const override;

private:
    std::vector<std::string> _passthroughFolderNames;
};

class IFileMapper {
public:
    virtual ~IFileMapper() = default;
    virtual std::map<std::string, std::string> GenerateMap(const std::string& folderPath) const = 0;
};

class FileMapper final : public IFileMapper {
public:
    using Filter = std::function<bool(const std::string& filePath)>;

    /// Without a key builder the keys are the file names; without a filter every file counts.
    explicit FileMapper(std::shared_ptr<const IFileFinder> fileFinder,
                        std::shared_ptr<const IFileMapperKeyBuilder> keyBuilder = nullptr, Filter filterHandle = {});

    /// Every file under folderPath, at any depth, that the filter accepts: key to full path, a later file of the
    /// same key replacing an earlier one. The relative path is what follows folderPath's own characters, so a
    /// folder given without its trailing "/" leaves a leading "/" on it.
    std::map<std::string, std::string> GenerateMap(const std::string& folderPath) const override;

private:
    std::shared_ptr<const IFileFinder> _fileFinder;
    std::shared_ptr<const IFileMapperKeyBuilder> _keyBuilder;
    Filter _filter;
};

}  // namespace Zentor::Tidereach::Game
