#include "foundation/io/WholeFile.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/hashing/Hex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

namespace Zentor::Commons {
namespace WholeFileDetail {

constexpr std::string_view TemporaryEnd = ".tmp";
constexpr std::size_t GuidLength = 36;

std::atomic<ReplacingObserver> Observer{nullptr};

/// Puts temporary in the place of target, telling the observer first.
int RenameOver(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    if (auto observer = Observer.load()) {
        observer(target);
    }
    return std::rename(temporary.c_str(), target.c_str());
}

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

/// Closes the descriptor once, whatever happens.
class Descriptor {
public:
    explicit Descriptor(int value) : _value(value) {}
    ~Descriptor() {
        if (_value >= 0) {
            ::close(_value);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Value() const { return _value; }
    /// The close's own error number, or 0: a file system may report a failed write only here.
    int Close() {
        int result = ::close(_value);
        _value = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int _value;
};

/// 128 random bits in the shape of a Guid, so that two writers, in one process or in two, never share a temporary.
std::string RandomGuidText() {
    std::string text = RandomHex(16);
    for (std::size_t dash : {8U, 13U, 18U, 23U}) {
        text.insert(dash, 1, '-');
    }
    return text;
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    auto name = target.filename().string() + "." + RandomGuidText() + std::string(TemporaryEnd);
    return target.parent_path() / name;
}

bool IsGuidText(std::string_view text) {
    if (text.size() != GuidLength) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        const bool dash = index == 8 || index == 13 || index == 18 || index == 23;
        const bool hex = (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f') ||
                         (character >= 'A' && character <= 'F');
        if (dash ? character != '-' : !hex) {
            return false;
        }
    }
    return true;
}

void RemoveQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

/// Writes all of bytes and closes; the error number of the step that failed, or 0. Written without a buffer of the
/// process's own, the bytes are the system's once write returns, and a kill can no longer lose them.
int WriteAll(Descriptor& descriptor, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        auto count = ::write(descriptor.Value(), bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return count < 0 ? errno : EIO;
        }
        written += static_cast<std::size_t>(count);
    }
    return descriptor.Close();
}

/// Writes all of bytes to a file that must not be there yet. The error number of the step that failed, or 0; a
/// failed file is removed again, one that was there already is left alone.
int WriteNewFile(const std::filesystem::path& file, std::string_view bytes, FileAccess access) {
    const mode_t mode = access == FileAccess::OwnerOnly ? S_IRUSR | S_IWUSR : 0666;
    Descriptor descriptor(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (descriptor.Value() < 0) {
        return errno;
    }
    int error = WriteAll(descriptor, bytes);
    if (error != 0) {
        RemoveQuietly(file);
    }
    return error;
}

}  // namespace WholeFileDetail

std::string ReadFileBytes(const std::filesystem::path& path) {
    WholeFileDetail::Descriptor descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (descriptor.Value() < 0) {
        throw IOException("Cannot open '" + path.string() + "': " + WholeFileDetail::Reason(errno) + ".");
    }
    struct stat status{};
    if (::fstat(descriptor.Value(), &status) != 0) {
        throw IOException("Cannot read '" + path.string() + "': " + WholeFileDetail::Reason(errno) + ".");
    }
    if (S_ISDIR(status.st_mode)) {
        throw IOException("Cannot read '" + path.string() + "': " + WholeFileDetail::Reason(EISDIR) + ".");
    }
    std::string bytes;
    if (S_ISREG(status.st_mode) && status.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    char buffer[64 * 1024];
    while (true) {
        auto count = ::read(descriptor.Value(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw IOException("Cannot read '" + path.string() + "': " + WholeFileDetail::Reason(errno) + ".");
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

std::optional<std::string> TryReadFileBytes(const std::filesystem::path& path) {
    try {
        return ReadFileBytes(path);
    } catch (const IOException&) {
        return std::nullopt;
    }
}

void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
    auto temporary = WholeFileDetail::TemporaryBeside(path);
    if (int error = WholeFileDetail::WriteNewFile(temporary, bytes, access); error != 0) {
        throw IOException("Cannot write '" + path.string() + "': " + WholeFileDetail::Reason(error) + ".");
    }
    if (WholeFileDetail::RenameOver(temporary, path) != 0) {
        int error = errno;
        WholeFileDetail::RemoveQuietly(temporary);
        throw IOException("Cannot replace '" + path.string() + "': " + WholeFileDetail::Reason(error) + ".");
    }
}

void ReplaceFile(const std::filesystem::path& path,
                 const std::function<void(const std::filesystem::path& temporary)>& write) {
    auto temporary = WholeFileDetail::TemporaryBeside(path);
    try {
        write(temporary);
    } catch (...) {
        WholeFileDetail::RemoveQuietly(temporary);
        throw;
    }
    if (WholeFileDetail::RenameOver(temporary, path) != 0) {
        int error = errno;
        WholeFileDetail::RemoveQuietly(temporary);
        throw IOException("Cannot replace '" + path.string() + "': " + WholeFileDetail::Reason(error) + ".");
    }
}

void ObserveReplacing(ReplacingObserver observer) {
    WholeFileDetail::Observer.store(observer);
}

bool IsReplacingTemporary(std::string_view name) {
    using WholeFileDetail::GuidLength;
    using WholeFileDetail::TemporaryEnd;
    // At least one character of the target's name, the dot, the Guid and the ending.
    if (name.size() < 1 + 1 + GuidLength + TemporaryEnd.size() || !name.ends_with(TemporaryEnd)) {
        return false;
    }
    auto guidStart = name.size() - TemporaryEnd.size() - GuidLength;
    return name[guidStart - 1] == '.' && WholeFileDetail::IsGuidText(name.substr(guidStart, GuidLength));
}

std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view lockName) {
    std::vector<std::filesystem::path> stale;
    std::error_code error;
    // Symbolic links are not followed: only what lies in the folder itself is looked at.
    std::filesystem::recursive_directory_iterator entries(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    for (const std::filesystem::recursive_directory_iterator end; !error && entries != end; entries.increment(error)) {
        std::error_code kind;
        const auto status = entries->symlink_status(kind);
        if (kind) {
            continue;
        }
        if (std::filesystem::is_directory(status)) {
            if (std::filesystem::exists(entries->path() / lockName, kind)) {
                entries.disable_recursion_pending();
            }
        } else if (std::filesystem::is_regular_file(status) &&
                   IsReplacingTemporary(entries->path().filename().string())) {
            stale.push_back(entries->path());
        }
    }
    std::size_t removed = 0;
    for (const auto& file : stale) {
        std::error_code ignored;
        removed += std::filesystem::remove(file, ignored) ? 1 : 0;
    }
    return removed;
}

}  // namespace Zentor::Commons
