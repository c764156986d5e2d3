// Loading a code module (a shared library) by name, replaceable per thread.
#pragma once

#include <memory>
#include <string>

namespace Zentor::Commons {

/// A loaded shared library; it stays loaded while any copy of its handle lives.
class LoadedModule {
public:
    explicit LoadedModule(std::shared_ptr<void> handle, std::string name)
        : _handle(std::move(handle)), _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    /// The address of an exported symbol; KeyNotFoundException when the module has none of that name.
    void* Symbol(const std::string& symbolName) const;

private:
    std::shared_ptr<void> _handle;
    std::string _name;
};

class AssemblyAdapter {
public:
    virtual ~AssemblyAdapter() = default;

    /// Loads the library the way the dynamic linker finds it by name ("libNIMBUSSDK.so") or by path; all its symbols
    /// are resolved at once. IOException with the linker's reason when it cannot be loaded.
    virtual LoadedModule Load(const std::string& assemblyName);

    /// The calling thread's adapter; a plain AssemblyAdapter until SetCurrent replaces it.
    static AssemblyAdapter& Current();
    /// Replaces the calling thread's adapter; null restores a plain one.
    static void SetCurrent(std::shared_ptr<AssemblyAdapter> adapter);
    static LoadedModule LoadAssembly(const std::string& assemblyName) { return Current().Load(assemblyName); }
};

}  // namespace Zentor::Commons
