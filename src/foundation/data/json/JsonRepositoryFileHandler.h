// Where a file repository keeps its JSON: one file a repository and context in one folder.
#pragma once

#include <optional>
#include <string>

namespace Zentor::Commons {

class IJsonRepositoryFileHandler {
public:
    virtual ~IJsonRepositoryFileHandler() = default;

    /// Replaces the whole file with json; on failure the earlier content stays as it was.
    virtual void Write(const std::string& name, const std::string& json) = 0;
    /// The file's text, or none when there is no such file.
    virtual std::optional<std::string> Read(const std::string& name) = 0;
    /// Removes the file; a missing file is not an error.
    virtual void Delete(const std::string& name) = 0;
    virtual std::string GetRepositoryFilePath(const std::string& name) const = 0;
};

/// Files "<folder>/<name>.json" on the device. The folder is never created here: writes into a missing folder fail.
class JsonRepositoryFileHandler final : public IJsonRepositoryFileHandler {
public:
    /// No folder means the default one, "Blueprints" under the game's base folder.
    explicit JsonRepositoryFileHandler(std::optional<std::string> repositoryPath = std::nullopt);

    void Write(const std::string& name, const std::string& json) override;
    std::optional<std::string> Read(const std::string& name) override;
    void Delete(const std::string& name) override;
    /// Raises `ArgumentException` for a name that is not a plain file name ("a/b", "..", empty), so that no name
    /// reaches outside the folder.
    std::string GetRepositoryFilePath(const std::string& name) const override;

    const std::string& RepositoryPath() const { return _repositoryPath; }

private:
    std::string _repositoryPath;
};

}  // namespace Zentor::Commons
