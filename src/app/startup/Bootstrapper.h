// Builds the game's start-up modules and runs them: every module's Initialize in order (each registers its services),
// then every module's Start, one after another (each loads its data). Each pass is timed and logged at information
// level under "#Bootstrapper#".
//
// The order of the modules is part of the contract: later modules take from the service locator what earlier ones
// registered. A failing Initialize stops the pass at that module; a failing Start stops the start pass there, and
// both errors leave to the caller.
#pragma once

#include "foundation/modules/ModuleBase.h"
#include "foundation/tasks/Task.h"
#include "shell/scenes/Startup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

using ModuleList = std::vector<std::unique_ptr<Commons::IModule>>;

class Bootstrapper {
public:
    static constexpr std::string_view LogChannel = "#Bootstrapper#";

    /// createModules makes the list in its fixed order (CreateModules for the game).
    explicit Bootstrapper(std::function<ModuleList()> createModules);

    /// Makes the modules and initialises each in order; logs "init time {0}ms".
    void Initialize();
    /// Awaits each module's Start in order, logging "module {0} start time: {1}ms" for each and "start time {0}ms"
    /// after the last. Runs on the main thread.
    Commons::Task<> Start();
    /// The memory clean-up between the start pass and the first scene; logs "gc time {0}ms". There is no collected
    /// heap here: it hands the allocator's free memory back to the system.
    void Cleanup();

    /// Whether start-up has passed the start pass and the clean-up.
    static bool IsStarted() { return Startup::IsStarted(); }
    static void SetStarted() { Startup::SetStarted(true); }

    const ModuleList& Modules() const { return _modules; }

    /// The module's class name without its namespaces ("CoreModule").
    static std::string ModuleName(const Commons::IModule& module);

private:
    std::function<ModuleList()> _createModules;
    ModuleList _modules;
};

/// Whole milliseconds on the game's clock since it was started; the start-up's timings use it, so that they follow
/// a virtual clock in tests.
class Stopwatch {
public:
    Stopwatch();
    std::int64_t ElapsedMilliseconds() const;

private:
    std::int64_t _startTicks;
};

}  // namespace Zentor::Tidereach::Game
