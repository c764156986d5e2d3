// The version of the running program, which the program itself registers at start-up.
#pragma once

#include <string>

namespace Zentor::Commons {

class VersionResolver {
public:
    /// Registers the program's version, "major.minor[.patch]"; ArgumentException for other text.
    static void SetEntryVersion(const std::string& version);
    /// The major number of the registered version; InvalidOperationException "Version is not defined on assemblies"
    /// when the program registered none.
    static int GetMajorVersion();
};

}  // namespace Zentor::Commons
