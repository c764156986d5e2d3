// Finds the cloud library at run time and resolves its entry points by name.
#pragma once

#include <string>
#include <vector>

#include "cloudsdk/bridge/NimbusApi.h"

namespace Nimbus {

class NativeLibrary {
public:
    /// The file name the library is found by.
    static constexpr const char* FileName = "libNIMBUSSDK.so";

    /// The address of an entry point; NotSupportedException when the library or the entry point is missing.
    /// The first successful call loads the library and registers the error reporters and the text factory.
    static void* Resolve(const char* name);
    /// Opens the first of the candidates that loads, or raises NotSupportedException naming every attempt.
    static void* Open(const std::vector<std::string>& candidates);
    /// Where the library is looked for: the running program's own folder first, then the usual search path.
    static std::vector<std::string> Candidates();
    /// Every entry point the binding may call, in table order.
    static const std::vector<const char*>& EntryPointNames();
};

namespace Native {

// One forwarder an entry point: the address is looked up on the first call and kept. A failed look-up is not kept,
// so a later call tries again and fails the same clear way.
#define NIMBUS_FORWARDER(name, result, parameters)                                                     \
    using name##_function = result(*) parameters;                                                      \
    template <class... Arguments>                                                                      \
    inline result name(Arguments... arguments) {                                                       \
        static const auto function = reinterpret_cast<name##_function>(NativeLibrary::Resolve(#name)); \
        return function(arguments...);                                                                 \
    }
NIMBUS_ENTRY_POINTS(NIMBUS_FORWARDER)
#undef NIMBUS_FORWARDER

}  // namespace Native
}  // namespace Nimbus
