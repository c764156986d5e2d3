// Small JSON files of player-side state in the game's data folder (the tutorial's progress).
#pragma once

#include "foundation/errors/Exceptions.h"
#include "foundation/json/Json.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

class LocalPersistentDataWrapper {
public:
    /// Files in the engine's data folder.
    LocalPersistentDataWrapper();
    explicit LocalPersistentDataWrapper(std::filesystem::path folder);

    /// The folder, ending in a directory separator.
    std::string Path() const;

    /// Writes value as the whole file, and then again as "<file>.backup". Each text goes to a sibling file first,
    /// which is then renamed over the old one, so an interruption leaves either the old content or the new, never
    /// neither.
    template <class T>
    void Save(const std::string& fileName, const T& value) const {
        auto text = Commons::Json::Serialize(value);
        WriteText(fileName, text);
        WriteText(BackupName(fileName), text);
    }

    /// The file read as T. A file that is missing or doesn't read as T is mended from its backup when that reads
    /// (the log says so); otherwise the file's own error: ApplicationException "LocalPersistentDataWrapper: File
    /// not found! - <path>" when absent.
    template <class T>
    T Load(const std::string& fileName) const {
        try {
            return Commons::Json::Deserialize<T>(ReadText(fileName));
        } catch (const std::exception& error) {
            auto backup = TryReadText(BackupName(fileName));
            if (backup) {
                try {
                    T value = Commons::Json::Deserialize<T>(*backup);
                    Mend(fileName, *backup, error.what());
                    return value;
                } catch (const std::exception&) {
                    // The copy is no better: the file's own error tells what is wrong.
                }
            }
            throw;
        }
    }

    /// Deletes the file and its backup when they exist.
    void Erase(const std::string& fileName) const;

private:
    static std::string BackupName(const std::string& fileName) { return fileName + ".backup"; }
    std::filesystem::path FilePath(const std::string& fileName) const;
    void WriteText(const std::string& fileName, const std::string& text) const;
    std::string ReadText(const std::string& fileName) const;
    std::optional<std::string> TryReadText(const std::string& fileName) const;
    /// Puts the backup's text in the place of the file that could not be read, logging why.
    void Mend(const std::string& fileName, const std::string& text, const std::string& reason) const;

    std::filesystem::path _folder;
};

}  // namespace Zentor::Tidereach::Game
