// One game a data folder: a lock file in the folder, held open and locked for as long as the game runs. The system
// releases it when the process ends however it ends, so a crash never leaves a stale lock behind.
#pragma once

#include <filesystem>

namespace Zentor::Tidereach::Game {

class InstanceLock {
public:
    static constexpr const char* FileName = "tidereach.lock";

    /// Takes the lock of folder (made when missing). InvalidOperationException, saying so, when another game holds
    /// it; IOException when the file cannot be opened.
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    int _descriptor = -1;
};

}  // namespace Zentor::Tidereach::Game
