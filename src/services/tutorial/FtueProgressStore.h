// The player's tutorial progress on disk: one small JSON file, {"StepsCompleted":[...]}, rewritten whole at every
// change. A new file is written beside the old one and renamed over it, so a crash mid-save leaves the previous
// progress whole.
#pragma once

#include "services/localdata/LocalPersistentDataWrapper.h"
#include "services/tutorial/FtueStep.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace Zentor::Tidereach::Game {

class FtueProgressStore {
public:
    static constexpr const char* FileName = "Ftue_Steps_Done";

    /// The file FileName in folder.
    explicit FtueProgressStore(std::filesystem::path folder);

    /// The stored record; a new empty one when the file is missing, unreadable, or not an object whose
    /// `StepsCompleted` is an array of texts (a stored null included).
    FtueStepsCompleted Load() const;
    /// Throws IOException when the file can't be written; the old file is then untouched.
    void Save(const FtueStepsCompleted& progress) const;
    /// Removes the file when there is one.
    void Erase() const;
    /// Stores every step of the script as done, unless some progress is stored already: a player who has played the
    /// tutorial through. Nothing happens without a script.
    void CompleteAllUnlessStarted(const FtueSteps* steps) const;
    /// The same for a game that starts past the tutorial without playing it (the offline back-end, whose data the
    /// script does not fit), marked as skipped: such steps say nothing of what the player has seen or agreed to.
    void SkipAllUnlessStarted(const FtueSteps* steps) const;
    /// Whether the file or its backup is there, readable or not: some progress was stored.
    bool Exists() const;
    /// Whether progress was stored but neither the file nor its backup reads: Load then knows nothing of it.
    bool IsLost() const;
    /// Whether the stored steps were skipped rather than played.
    bool WasSkipped() const;

    const std::filesystem::path& File() const { return _file; }

private:
    /// Beside the progress file while its steps were skipped.
    static constexpr const char* SkippedFileName = "Ftue_Steps_Skipped";

    void FillUnlessStarted(const FtueSteps* steps, bool skipped) const;
    void Fill(const FtueSteps& steps, bool skipped) const;

    LocalPersistentDataWrapper _files;
    std::filesystem::path _file;
};

}  // namespace Zentor::Tidereach::Game
