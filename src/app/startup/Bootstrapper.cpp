/*
 * Runs the start-up modules in two passes over one list and times each pass. Initialize builds the
 * list and must come first, as Start walks what it stored and does nothing on an empty one.
 * Cleanup uses no module.
 */
#include "app/startup/Bootstrapper.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/reflection/TypeExtensions.h"
#include "foundation/time/Clock.h"
#include "shell/logging/Log.h"

#include <fmt/format.h>
#include <malloc.h>

#include <typeinfo>

namespace Zentor::Tidereach::Game {

Stopwatch::Stopwatch() : _startTicks(Commons::Clock::Current().UtcTicks()) {}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    // Integer division drops the part of a millisecond: 1.9 ms is reported as 1.
    return (Commons::Clock::Current().UtcTicks() - _startTicks) / Commons::Clock::TicksPerMillisecond;
}

Bootstrapper::Bootstrapper(std::function<ModuleList()> createModules) : _createModules(std::move(createModules)) {
    if (!_createModules) {
        throw Commons::ArgumentNullException("createModules");
    }
}

std::string Bootstrapper::ModuleName(const Commons::IModule& module) {
    // typeid on the reference gives the module's concrete class, not IModule.
    return Commons::GetShortName(typeid(module));
}

void Bootstrapper::Initialize() {
    Stopwatch stopwatch;
    _modules = _createModules();
    for (auto& module : _modules) {
        module->Initialize();
    }
    Log::Instance().Info(LogChannel, fmt::format("init time {0}ms", stopwatch.ElapsedMilliseconds()));
}

Commons::Task<> Bootstrapper::Start() {
    Stopwatch whole;
    // The loop holds a place in _modules across each wait, so the bootstrapper must outlive the
    // task and Initialize must not run again meanwhile.
    for (auto& module : _modules) {
        Stopwatch stopwatch;
        co_await module->Start();
        Log::Instance().Info(LogChannel, fmt::format("module {0} start time: {1}ms", ModuleName(*module),
                                                     stopwatch.ElapsedMilliseconds()));
    }
    Log::Instance().Info(LogChannel, fmt::format("start time {0}ms", whole.ElapsedMilliseconds()));
}

void Bootstrapper::Cleanup() {
    Stopwatch stopwatch;
    // The 0 asks glibc to leave no spare room at the top of the heap.
    malloc_trim(0);
    Log::Instance().Info(LogChannel, fmt::format("gc time {0}ms", stopwatch.ElapsedMilliseconds()));
}

}  // namespace Zentor::Tidereach::Game
