/*
 * Parses the major number out of the program's version text and keeps it in one process-wide
 * atomic, which the getter reads and refuses to answer from while it still holds the -1 mark.
 */
#include "foundation/versioning/VersionResolver.h"

#include "foundation/errors/Exceptions.h"

#include <atomic>
#include <charconv>

namespace Zentor::Commons {
namespace VersionResolverState {

constexpr int NoVersion = -1;
std::atomic<int> MajorVersion{NoVersion};

}  // namespace VersionResolverState

void VersionResolver::SetEntryVersion(const std::string& version) {
    int major = 0;
    const char* end = version.data() + version.size();
    auto [next, error] = std::from_chars(version.data(), end, major);
    // "12.3" gives 12 with next on the dot; "12", "12x.1" and "-1.0" are refused.
    if (error != std::errc() || major < 0 || next == end || *next != '.') {
        throw ArgumentException("'" + version + "' is not a version.", "version");
    }
    VersionResolverState::MajorVersion.store(major);
}

int VersionResolver::GetMajorVersion() {
    const int major = VersionResolverState::MajorVersion.load();
    if (major == VersionResolverState::NoVersion) {
        throw InvalidOperationException("Version is not defined on assemblies");
    }
    return major;
}

}  // namespace Zentor::Commons
