/*
 * Stores the ids of completed tutorial steps in one file, with a second file marking steps that
 * were skipped. Load turns any failure into an empty record, so callers who must tell lost
 * progress from a fresh start ask IsLost.
 */
#include "services/tutorial/FtueProgressStore.h"

namespace Zentor::Tidereach::Game {

FtueProgressStore::FtueProgressStore(std::filesystem::path folder) : _files(folder), _file(folder / FileName) {}

FtueStepsCompleted FtueProgressStore::Load() const {
    try {
        return _files.Load<FtueStepsCompleted>(FileName);
    } catch (const std::exception&) {
        // Missing, unreadable or not the record: the player starts the tutorial afresh rather than not at all.
        return {};
    }
}

void FtueProgressStore::Save(const FtueStepsCompleted& progress) const {
    _files.Save(FileName, progress);
}

void FtueProgressStore::CompleteAllUnlessStarted(const FtueSteps* steps) const {
    FillUnlessStarted(steps, false);
}

void FtueProgressStore::SkipAllUnlessStarted(const FtueSteps* steps) const {
    FillUnlessStarted(steps, true);
}

// The marker's presence is the answer; its content is not read. With the error code, a failed
// lookup counts as absent instead of throwing.
bool FtueProgressStore::WasSkipped() const {
    std::error_code error;
    const auto marker = _file.parent_path() / SkippedFileName;
    auto backup = marker;
    backup += ".backup";
    return std::filesystem::exists(marker, error) || std::filesystem::exists(backup, error);
}

bool FtueProgressStore::Exists() const {
    std::error_code error;
    auto backup = _file;
    backup += ".backup";
    return std::filesystem::exists(_file, error) || std::filesystem::exists(backup, error);
}

bool FtueProgressStore::IsLost() const {
    if (!Exists()) {
        return false;
    }
    try {
        _files.Load<FtueStepsCompleted>(FileName);
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

void FtueProgressStore::FillUnlessStarted(const FtueSteps* steps, bool skipped) const {
    // Damaged progress exists too, so it is not overwritten here.
    if (steps != nullptr && !Exists()) {
        Fill(*steps, skipped);
    }
}

void FtueProgressStore::Fill(const FtueSteps& steps, bool skipped) const {
    FtueStepsCompleted done;
    for (const auto& step : steps.Steps) {
        done.StepsCompleted.push_back(step.Id);
    }
    std::error_code error;
    // The error is dropped on purpose: without a usable folder, the save below throws.
    std::filesystem::create_directories(_file.parent_path(), error);
    if (skipped) {
        // The marker first: a start cut short between the two writes fills the steps again, still marked.
        _files.Save(SkippedFileName, true);
    }
    Save(done);
}

void FtueProgressStore::Erase() const {
    _files.Erase(FileName);
    // Save leaves the marker alone, so without this, steps played after a reset would still count
    // as skipped.
    _files.Erase(SkippedFileName);
}

}  // namespace Zentor::Tidereach::Game
