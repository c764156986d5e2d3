/*
 * Starts routines on one host component per group and stops them singly or by group. Starting goes
 * through InitRoot, which reuses the host that FindHost returns or makes one, and then through
 * Host, which records the handle for a later StopAll. Stopping uses FindHost alone, so it never
 * creates a host. The variants with onDone or a yield wrap the routine or its handle in a small
 * coroutine.
 */
#include "shell/routines/RoutineHelper.h"

#include "engine/core/World.h"
#include "engine/routines/RoutineHost.h"
#include "foundation/errors/Exceptions.h"

#include <algorithm>
#include <string>

namespace Zentor::Tidereach::Game {

namespace RoutineHelperDetail {

const char* GroupName(ERoutineGroup group) {
    switch (group) {
        case ERoutineGroup::DEFAULT:
            return "DEFAULT";
        case ERoutineGroup::GAME:
            return "GAME";
        case ERoutineGroup::FILE_LOADING:
            return "FILE_LOADING";
        case ERoutineGroup::SERVER:
            return "SERVER";
    }
    return "UNKNOWN";
}

// An error in routine leaves at the co_await, so onDone is skipped. Both parameters are taken by
// value, so the coroutine frame owns them while it is suspended.
Commons::Task<> ThenCall(Commons::Task<> routine, std::function<void()> onDone) {
    co_await routine;
    onDone();
}

Commons::Task<> AwaitHandle(Engine::RoutineHandle handle) {
    co_await handle.GetTask();
}

}  // namespace RoutineHelperDetail

Engine::RoutineHandle RoutineGroupHost::Host(Commons::Task<> routine) {
    // Ended routines are dropped at each start, so the list does not grow with every routine the
    // group has run.
    std::erase_if(_started, [](const Engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    auto handle = StartRoutine(std::move(routine));
    _started.push_back(handle);
    return handle;
}

void RoutineGroupHost::StopAll() {
    // The list is moved out first, so a routine hosted while the stops run lands in the emptied
    // _started and cannot upset this loop.
    auto started = std::move(_started);
    _started.clear();
    for (const auto& handle : started) {
        handle.Stop();
    }
}

RoutineGroupHost* RoutineHelper::FindHost(ERoutineGroup group) {
    auto* world = Engine::World::TryCurrent();
    if (!world) {
        return nullptr;
    }
    auto* root = world->FindObjectOfType<Engine::RoutineHost>(true);
    if (!root) {
        return nullptr;
    }
    for (auto* host : root->GetGameObject().GetComponentsInChildren<RoutineGroupHost>(true)) {
        // A host already marked destroyed is passed over, which lets InitRoot make a fresh one.
        if (host->Group == group && !host->IsDestroyed()) {
            return host;
        }
    }
    return nullptr;
}

RoutineGroupHost& RoutineHelper::InitRoot(ERoutineGroup group) {
    if (auto* host = FindHost(group)) {
        return *host;
    }
    auto& root = Engine::RoutineHost::Shared();
    auto& object =
        Engine::World::Current().CreateObject(std::string("RoutineGroup_") + RoutineHelperDetail::GroupName(group));
    object.Hidden = true;
    // FindHost searches only below the routine host and matches on Group; without this parent and
    // the Group set below, later starts would not find this host again.
    object.SetParent(&root.GetGameObject());
    auto& host = object.AddComponent<RoutineGroupHost>();
    host.Group = group;
    return host;
}

Engine::RoutineHandle RoutineHelper::StartRoutine(Commons::Task<> routine, ERoutineGroup group) {
    return InitRoot(group).Host(std::move(routine));
}

Engine::RoutineHandle RoutineHelper::StartRoutine(Commons::Task<> routine, ERoutineGroup group,
                                                  std::function<void()> onDone) {
    // Checked up front, since an empty function would otherwise throw only after the routine had
    // finished.
    if (!onDone) {
        throw Commons::ArgumentNullException("onDone");
    }
    return StartRoutine(RoutineHelperDetail::ThenCall(std::move(routine), std::move(onDone)), group);
}

// Not a coroutine itself: the routine is hosted during this call, and only the waiting is left to
// the returned task.
Commons::Task<> RoutineHelper::StartRoutineWithYield(Commons::Task<> routine, ERoutineGroup group) {
    return RoutineHelperDetail::AwaitHandle(StartRoutine(std::move(routine), group));
}

Commons::Task<> RoutineHelper::StartRoutineWithYield(Commons::Task<> routine, ERoutineGroup group,
                                                     std::function<void()> onDone) {
    return RoutineHelperDetail::AwaitHandle(StartRoutine(std::move(routine), group, std::move(onDone)));
}

Commons::Task<> RoutineHelper::StartRoutineAsTask(Commons::Task<> routine, ERoutineGroup group) {
    return StartRoutine(std::move(routine), group).GetTask();
}

void RoutineHelper::StopRoutine(const Engine::RoutineHandle& routine, ERoutineGroup group) {
    // The group only decides whether Stop is called; the handle is not checked against it.
    if (FindHost(group)) {
        routine.Stop();
    }
}

void RoutineHelper::StopAll(ERoutineGroup group) {
    if (auto* host = FindHost(group)) {
        host->StopAll();
    }
}

Engine::RoutineHandle Delay::Seconds(double seconds, std::function<void()> completed) {
    // The wait belongs to DEFAULT, so StopAll on that group also ends pending delays, and their
    // completed is not called.
    return RoutineHelper::StartRoutine(Run(seconds, std::move(completed)), ERoutineGroup::DEFAULT);
}

Commons::Task<> Delay::Run(double seconds, std::function<void()> completed) {
    co_await Engine::Seconds(seconds);
    if (completed) {
        completed();
    }
}

}  // namespace Zentor::Tidereach::Game
