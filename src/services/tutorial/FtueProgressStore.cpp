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
    std::error_code error;
    auto backup = _file;
    backup += ".backup";
    if (steps == nullptr || std::filesystem::exists(_file, error) || std::filesystem::exists(backup, error)) {
        return;
    }
    FtueStepsCompleted done;
    for (const auto& step : steps->Steps) {
        done.StepsCompleted.push_back(step.Id);
    }
    std::filesystem::create_directories(_file.parent_path(), error);
    Save(done);
}

void FtueProgressStore::Erase() const {
    _files.Erase(FileName);
}

}  // namespace Zentor::Tidereach::Game
