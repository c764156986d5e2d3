// File reading for the repositories, replaceable per thread so that they can run without a file system.
#pragma once

#include <memory>
#include <string>

namespace Zentor::Commons {

class FileAdapter {
public:
    virtual ~FileAdapter() = default;

    /// The whole file as UTF-8 text, without a leading byte-order mark; a UTF-16 or UTF-32 file (told by its mark) is
    /// converted. IOException when it cannot be read.
    virtual std::string ReadAllText(const std::string& path);

    /// The calling thread's adapter; a plain FileAdapter until SetCurrent replaces it.
    static FileAdapter& Current();
    /// Replaces the calling thread's adapter; null restores a plain one.
    static void SetCurrent(std::shared_ptr<FileAdapter> adapter);
};

}  // namespace Zentor::Commons
