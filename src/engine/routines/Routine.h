// Routines: Task<> coroutines that wait for frames and game time.
//
//     Task<> Blink::Run() {
//         for (int i = 0; i < 3; ++i) {
//             co_await Seconds(0.25);   // game time; Seconds(0.25, "Combat") follows a named clock
//             Toggle();
//         }
//         co_await NextFrame();
//     }
//
// A routine runs its first step at once, inside the call that starts it, and then resumes in the frame's routine
// stage (EndOfFrame: in the end-of-frame stage). A routine that is a member of a component ends with the component.
// A long frame skips nothing: when a timed wait resumes late, the next timed wait counts from when the first one was
// due, so a loop of short waits runs as many times in one long frame as in many short ones.
#pragma once

#include <coroutine>
#include <cstdint>
#include <string>
#include <type_traits>

#include "foundation/tasks/Task.h"

namespace Zentor::Engine {

/// A started routine. Copies share it; dropping the handle does not stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Commons::Task<> task) : _task(std::move(task)) {}

    /// Ends the routine: it is not resumed again. Does nothing once it has finished.
    void Stop() const;
    bool IsRunning() const { return _task.IsValid() && !_task.IsCompleted(); }
    const Commons::Task<>& GetTask() const { return _task; }

private:
    Commons::Task<> _task;
};

enum class WaitTimeline : std::uint8_t { Frames, ScaledTime, NamedClock, RealTime, EndOfFrame };

/// What a routine waits for. Made by the functions below; awaited at once.
struct FrameWait {
    WaitTimeline Timeline = WaitTimeline::Frames;
    std::uint64_t FrameCount = 1;
    double Seconds = 0.0;
    std::string ClockName;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
        requires std::is_base_of_v<Commons::TaskDetail::PromiseBase, Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        CheckCanWait();  // throws into the routine, before it counts as suspended
        Enqueue(handle.promise().Suspend(handle));
    }
    void await_resume() const noexcept {}

private:
    /// Frames belong to the main thread: waiting for one elsewhere is an InvalidOperationException.
    static void CheckCanWait();
    void Enqueue(std::shared_ptr<Commons::TaskDetail::Suspension> suspension) const;
};

/// Resumes in the next frame's routine stage.
FrameWait NextFrame();
/// Resumes in the routine stage count frames from now; Frames(0) is NextFrame.
FrameWait Frames(std::uint64_t count);
/// Resumes once seconds of game time (scaled) have passed; a wait of zero or less lasts until the next frame.
FrameWait Seconds(double seconds);
/// The same on the named clock (see NamedClocks).
FrameWait Seconds(double seconds, std::string clockName);
/// Resumes once seconds of the real clock have passed, whatever the time scale.
FrameWait SecondsRealtime(double seconds);
/// Resumes in this frame's end-of-frame stage, after drawing (the next frame's when that stage is running).
FrameWait EndOfFrame();

}  // namespace Zentor::Engine
