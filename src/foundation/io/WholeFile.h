// A file read or written as a whole. A write goes to a temporary beside the target and is renamed over it, so that a
// crash or a kill leaves the old file or the new one, never half of one; what a kill leaves of the temporary is
// recognisable by its name and removed at the next start.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Commons {

/// The file's bytes as they are. IOException, naming the file and the reason, when it cannot be opened or read
/// (a folder in its place included).
std::string ReadFileBytes(const std::filesystem::path& path);
/// The file's bytes, or none when it cannot be opened or read.
std::optional<std::string> TryReadFileBytes(const std::filesystem::path& path);

/// Who may read a written file: whoever the process's file mode mask lets, or its owner alone (for secrets, which
/// are then never readable by others, not even while they are written).
enum class FileAccess { Shared, OwnerOnly };

/// Replaces the file with bytes: written to a new temporary beside it and renamed over it. (Not synced to the disk:
/// that would hold up the frame for milliseconds a save; what it guards against is a power cut, not a kill.)
/// The folder must exist. IOException when any step fails; the target is then as it was and no temporary remains.
void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes,
                        FileAccess access = FileAccess::Shared);

/// The same for a file that something else writes: write is given the temporary's path (a file not there yet) and
/// must leave the whole new content in it. When write throws, the temporary is removed and the exception goes on;
/// when the rename fails, IOException. In either case the target is as it was.
void ReplaceFile(const std::filesystem::path& path,
                 const std::function<void(const std::filesystem::path& temporary)>& write);

/// Called with the target just before a new file is renamed over it, on whichever thread writes: for tests that cut
/// the game off in the middle of its writes. The game never sets one; none is the default.
using ReplacingObserver = void (*)(const std::filesystem::path& target);
void ObserveReplacing(ReplacingObserver observer);

/// Whether name is that of a temporary these functions make: "<target name>.<random Guid>.tmp".
bool IsReplacingTemporary(std::string_view name);

/// Removes the temporaries that writes into folder and the folders below it left behind when they were cut off.
/// Only for a folder that no one writes into meanwhile, one this process holds the lock of: a folder below that
/// holds a file named lockName has a lock of its own, and is passed over with all it holds. What cannot be removed
/// is left. The number removed.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view lockName);

}  // namespace Zentor::Commons
