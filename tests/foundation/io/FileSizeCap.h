// Caps the size of any file this process writes, so that a write stops halfway as it would on a full disk. Works for
// root too, whom no file permission stops.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace Zentor::Commons::Testing {

class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_previous);
        rlimit capped = _previous;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() { setrlimit(RLIMIT_FSIZE, &_previous); }

    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit _previous{};
};

}  // namespace Zentor::Commons::Testing
