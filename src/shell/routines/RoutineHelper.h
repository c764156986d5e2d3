// Frame-stepped routines started from code that has no scene object of its own. Each group runs on a hidden host
// below the engine's persistent routine host, so its routines survive scene loads and the group can be stopped at once.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/tasks/Task.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace Zentor::Tidereach::Game {

enum class ERoutineGroup : std::uint8_t { DEFAULT = 0, GAME = 1, FILE_LOADING = 2, SERVER = 3 };
BOOST_DESCRIBE_ENUM(ERoutineGroup, DEFAULT, GAME, FILE_LOADING, SERVER)

/// The host of one group's routines; it keeps them so that the whole group can be stopped.
class RoutineGroupHost final : public Engine::Component {
public:
    ERoutineGroup Group = ERoutineGroup::DEFAULT;

    Engine::RoutineHandle Host(Commons::Task<> routine);
    void StopAll();

private:
    std::vector<Engine::RoutineHandle> _started;
};

/// Everything here runs on the main thread.
class RoutineHelper {
public:
    /// Makes sure the group's host exists in the current world; one made again if the old one was destroyed.
    static RoutineGroupHost& InitRoot(ERoutineGroup group = ERoutineGroup::DEFAULT);

    static Engine::RoutineHandle StartRoutine(Commons::Task<> routine, ERoutineGroup group);
    /// Calls onDone once routine has finished (not when it fails or is stopped). An empty onDone raises
    /// ArgumentNullException before anything is hosted.
    static Engine::RoutineHandle StartRoutine(Commons::Task<> routine, ERoutineGroup group,
                                              std::function<void()> onDone);
    /// Hosts routine on the group and finishes when it has, so a caller's routine can wait for work that outlives it.
    static Commons::Task<> StartRoutineWithYield(Commons::Task<> routine, ERoutineGroup group);
    static Commons::Task<> StartRoutineWithYield(Commons::Task<> routine, ERoutineGroup group,
                                                 std::function<void()> onDone);
    /// The same as a task: it fails when the routine does.
    static Commons::Task<> StartRoutineAsTask(Commons::Task<> routine, ERoutineGroup group);

    /// Nothing happens when the group has no live host.
    static void StopRoutine(const Engine::RoutineHandle& routine, ERoutineGroup group);
    static void StopAll(ERoutineGroup group);

private:
    static RoutineGroupHost* FindHost(ERoutineGroup group);
};

/// Runs an action after some seconds of scaled game time.
class Delay {
public:
    static Engine::RoutineHandle Seconds(double seconds, std::function<void()> completed);
    /// Waits, then calls completed when it is not empty.
    static Commons::Task<> Run(double seconds, std::function<void()> completed);
};

}  // namespace Zentor::Tidereach::Game
