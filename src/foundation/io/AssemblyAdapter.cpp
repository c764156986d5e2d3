/*
 * Loads shared libraries through the dynamic linker and looks up their symbols, reporting failures
 * as exceptions with the linker's own reason. Each thread has its own adapter, created on first
 * use or when SetCurrent is given null.
 */
#include "foundation/io/AssemblyAdapter.h"

#include "foundation/errors/Exceptions.h"

#include <dlfcn.h>

namespace Zentor::Commons {
namespace AssemblyAdapterState {

std::shared_ptr<AssemblyAdapter>& ThreadAdapter() {
    thread_local std::shared_ptr<AssemblyAdapter> adapter;
    return adapter;
}

// dlerror also clears the message it returns, so this must be called once per failure.
std::string LastLinkerError() {
    const char* reason = dlerror();
    return reason == nullptr ? "unknown reason" : reason;
}

}  // namespace AssemblyAdapterState

void* LoadedModule::Symbol(const std::string& symbolName) const {
    // Discards any older error, so that the message below can only come from this lookup.
    dlerror();
    void* address = dlsym(_handle.get(), symbolName.c_str());
    if (address == nullptr) {
        throw KeyNotFoundException("The module '" + _name + "' has no symbol '" + symbolName +
                                   "': " + AssemblyAdapterState::LastLinkerError());
    }
    return address;
}

LoadedModule AssemblyAdapter::Load(const std::string& assemblyName) {
    void* handle = dlopen(assemblyName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw IOException("Could not load '" + assemblyName + "': " + AssemblyAdapterState::LastLinkerError());
    }
    // The handle is closed when its last shared owner goes; addresses taken from Symbol must not
    // be used after the library is unloaded.
    return LoadedModule(std::shared_ptr<void>(handle, [](void* loaded) { dlclose(loaded); }), assemblyName);
}

AssemblyAdapter& AssemblyAdapter::Current() {
    auto& adapter = AssemblyAdapterState::ThreadAdapter();
    if (!adapter) {
        adapter = std::make_shared<AssemblyAdapter>();
    }
    return *adapter;
}

void AssemblyAdapter::SetCurrent(std::shared_ptr<AssemblyAdapter> adapter) {
    AssemblyAdapterState::ThreadAdapter() = adapter ? std::move(adapter) : std::make_shared<AssemblyAdapter>();
}

}  // namespace Zentor::Commons
