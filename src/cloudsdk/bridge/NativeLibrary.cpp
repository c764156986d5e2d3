#include "cloudsdk/bridge/NativeLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

#include "cloudsdk/bridge/Bridge.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/io/DirectoryAdapter.h"

namespace Nimbus {
namespace NativeLibraryFile {

std::mutex loadLock;
void* library = nullptr;

void* Load() {
    std::scoped_lock lock(loadLock);
    if (library == nullptr) {
        void* opened = NativeLibrary::Open(NativeLibrary::Candidates());
        // The reporters and the text factory must be in place before any other call reaches the library.
        Bridge::RegisterWith(opened);
        library = opened;
    }
    return library;
}

}  // namespace NativeLibraryFile

std::vector<std::string> NativeLibrary::Candidates() {
    std::vector<std::string> candidates;
    candidates.push_back((Zentor::Commons::ProgramFolder() / FileName).string());
    candidates.emplace_back(FileName);
    return candidates;
}

void* NativeLibrary::Open(const std::vector<std::string>& candidates) {
    std::string attempts;
    for (const auto& candidate : candidates) {
        if (void* opened = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return opened;
        }
        const char* reason = dlerror();
        attempts += "\n  " + candidate + ": " + (reason != nullptr ? reason : "cannot be loaded");
    }
    throw Zentor::Commons::NotSupportedException("The cloud library " + std::string(FileName) +
                                                 " cannot be loaded:" + attempts);
}

void* NativeLibrary::Resolve(const char* name) {
    void* library = NativeLibraryFile::Load();
    void* address = dlsym(library, name);
    if (address == nullptr) {
        throw Zentor::Commons::NotSupportedException("The cloud library has no entry point " + std::string(name) + ".");
    }
    return address;
}

const std::vector<const char*>& NativeLibrary::EntryPointNames() {
#define NIMBUS_ENTRY_NAME(name, result, parameters) #name,
    static const std::vector<const char*> names{NIMBUS_ENTRY_POINTS(NIMBUS_ENTRY_NAME)};
#undef NIMBUS_ENTRY_NAME
    return names;
}

}  // namespace Nimbus
