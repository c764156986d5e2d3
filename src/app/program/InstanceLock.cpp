/*
 * Keeps a second game off the same data folder with a lock on a file in it. The constructor makes
 * the folder, opens the file and locks it, or throws; the open descriptor then carries the lock
 * until the destructor closes it. The file itself stays behind, and its presence alone means
 * nothing.
 */
#include "app/program/InstanceLock.h"

#include "foundation/errors/Exceptions.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Zentor::Tidereach::Game {

namespace InstanceLockFile {
std::string Unwritable(const std::filesystem::path& folder, const std::string& reason) {
    return "The data folder " + folder.string() + " can't be written (" + reason +
           "). Tidereach keeps the player's progress there: make it writable, or start with another --data-dir.";
}
}  // namespace InstanceLockFile

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        throw Commons::IOException(InstanceLockFile::Unwritable(folder, made.message()));
    }
    auto file = folder / FileName;
    // O_CLOEXEC keeps the descriptor out of programs the game starts; one that inherited it would
    // hold the lock after the game ended.
    _descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_descriptor < 0) {
        // Copied at once, since building the message may change errno.
        int error = errno;
        if (error == EACCES || error == EROFS || error == EPERM) {
            throw Commons::IOException(InstanceLockFile::Unwritable(folder, std::strerror(error)));
        }
        throw Commons::IOException("Cannot open the lock file " + file.string() + ": " + std::strerror(error) + ".");
    }
    // LOCK_NB makes a held lock fail immediately with EWOULDBLOCK instead of waiting for the other
    // game to end.
    if (::flock(_descriptor, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(_descriptor);
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        _descriptor = -1;
        if (error == EWOULDBLOCK) {
            throw Commons::InvalidOperationException("Tidereach is already running on the data folder " +
                                                     folder.string() +
                                                     ". Close it first, or start this one with "
                                                     "another --data-dir.");
        }
        throw Commons::IOException("Cannot lock " + file.string() + ": " + std::strerror(error) + ".");
    }
}

InstanceLock::~InstanceLock() {
    if (_descriptor >= 0) {
        ::close(_descriptor);
    }
}

}  // namespace Zentor::Tidereach::Game
