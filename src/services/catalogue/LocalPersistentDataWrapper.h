// Small JSON files of player-side state in the game's data folder (the tutorial's progress).
#pragma once

#include "foundation/errors/Exceptions.h"
#include "foundation/json/Json.h"

#include <filesystem>
#include <string>

namespace Zentor::Tidereach::Game {

class LocalPersistentDataWrapper {
public:
    /// Files in the engine's data folder.
    LocalPersistentDataWrapper();
    explicit LocalPersistentDataWrapper(std::filesystem::path folder);

    /// The folder, ending in a directory separator.
    std::string Path() const;

    /// Writes value as the whole file. The text goes to a sibling file first, which is then renamed over the old
    /// one, so an interruption leaves either the old content or the new, never neither.
    template <class T>
    void Save(const std::string& fileName, const T& value) const {
        WriteText(fileName, Commons::Json::Serialize(value));
    }

    /// The file read as T; ApplicationException "LocalPersistentDataWrapper: File not found! - <path>" when absent.
    template <class T>
    T Load(const std::string& fileName) const {
        return Commons::Json::Deserialize<T>(ReadText(fileName));
    }

    /// Deletes the file when it exists.
    void Erase(const std::string& fileName) const;

private:
    std::filesystem::path FilePath(const std::string& fileName) const;
    void WriteText(const std::string& fileName, const std::string& text) const;
    std::string ReadText(const std::string& fileName) const;

    std::filesystem::path _folder;
};

}  // namespace Zentor::Tidereach::Game
