#include "app/program/InstanceLock.h"

#include "foundation/errors/Exceptions.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Zentor::Tidereach::Game {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    auto file = folder / FileName;
    _descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_descriptor < 0) {
        throw Commons::IOException("Cannot open the lock file " + file.string() + ": " + std::strerror(errno) + ".");
    }
    if (::flock(_descriptor, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(_descriptor);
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
