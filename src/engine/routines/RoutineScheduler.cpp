/*
 * Turns wait requests into entries and resumes their suspended routines when a frame number or a
 * clock reading reaches them. The free functions build a FrameWait, which hands its suspension to
 * the current world's scheduler; Add files it as a frame, timed or end-of-frame wait. Each stage
 * moves the due entries out of these lists before resuming them, because a resumed routine may add
 * new waits. The time and clock objects are held by plain pointer and must outlive the scheduler's
 * use of them.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/time/GameTime.h"
#include "engine/time/NamedClock.h"

namespace Zentor::Engine {
namespace RoutineSchedulerDetail {

/// Moves the entries that are due out of list, keeping the order of both parts.
template <class Entry, class IsDue>
std::vector<Entry> TakeDue(std::vector<Entry>& list, IsDue isDue) {
    std::vector<Entry> due;
    std::vector<Entry> waiting;
    for (auto& entry : list) {
        (isDue(entry) ? due : waiting).push_back(std::move(entry));
    }
    // The loop has moved every entry away, so list must be replaced here before anyone reads it
    // again.
    list = std::move(waiting);
    return due;
}

// A routine that waits for zero seconds from its own due time again and again would never let the frame end.
constexpr int MaximumRounds = 100000;

}  // namespace RoutineSchedulerDetail

// An empty or completed task is left alone, so stopping a routine a second time or after it has
// finished does nothing.
void RoutineHandle::Stop() const {
    if (_task.IsValid() && !_task.IsCompleted()) {
        _task.Cancel();
    }
}

void FrameWait::CheckCanWait() {
    World::Current().CheckThread();
}

void FrameWait::Enqueue(std::shared_ptr<Commons::TaskDetail::Suspension> suspension) const {
    World::Current().Routines().Add(*this, std::move(suspension));
}

FrameWait NextFrame() {
    return FrameWait{};
}

FrameWait Frames(std::uint64_t count) {
    FrameWait wait;
    // At least one frame, so Frames(0) waits until the next frame just as Frames(1) does.
    wait.FrameCount = std::max<std::uint64_t>(1, count);
    return wait;
}

FrameWait Seconds(double seconds) {
    FrameWait wait;
    wait.Timeline = WaitTimeline::ScaledTime;
    wait.Seconds = seconds;
    return wait;
}

FrameWait Seconds(double seconds, std::string clockName) {
    FrameWait wait;
    wait.Timeline = WaitTimeline::NamedClock;
    wait.Seconds = seconds;
    wait.ClockName = std::move(clockName);
    return wait;
}

FrameWait SecondsRealtime(double seconds) {
    FrameWait wait;
    wait.Timeline = WaitTimeline::RealTime;
    wait.Seconds = seconds;
    return wait;
}

FrameWait EndOfFrame() {
    FrameWait wait;
    wait.Timeline = WaitTimeline::EndOfFrame;
    return wait;
}

RoutineScheduler::~RoutineScheduler() {
    CancelAll();
}

void RoutineScheduler::Add(const FrameWait& wait, std::shared_ptr<Commons::TaskDetail::Suspension> suspension) {
    Entry entry;
    entry.Suspension = std::move(suspension);
    // Numbers entries in the order they arrive, which later settles ties between equal due times.
    entry.Order = ++_order;
    entry.Timeline = wait.Timeline;
    entry.ClockName = wait.ClockName;
    auto frame = _time->FrameCount;
    switch (wait.Timeline) {
        case WaitTimeline::Frames:
            entry.ResumeFrame = frame + wait.FrameCount;
            _frameWaits.push_back(std::move(entry));
            return;
        case WaitTimeline::EndOfFrame:
            // A wait added while the end-of-frame stage runs goes to the next frame: added during
            // that stage of frame 10 it resumes in frame 11, but added earlier in frame 10 it
            // resumes in frame 10.
            entry.ResumeFrame = _inEndOfFrame ? frame + 1 : frame;
            _endOfFrameWaits.push_back(std::move(entry));
            return;
        default:
            break;
    }
    // Written as a negation so that NaN lands here too, together with zero and negative times; all
    // of them become a wait for the next frame.
    if (!(wait.Seconds > 0.0)) {
        entry.Timeline = WaitTimeline::Frames;
        entry.ResumeFrame = frame + 1;
        _frameWaits.push_back(std::move(entry));
        return;
    }
    // A timed wait started by a routine that a timed wait has just resumed counts from that
    // earlier due time, not from the current time, so frame lengths do not add up as drift. With
    // repeated waits of 0.5, one due at 1.0 but resumed at 1.03 is next due at 1.5, not 1.53.
    // Another timeline or clock name starts from its own current time.
    bool fromCursor = _hasCursor && _cursorTimeline == wait.Timeline && _cursorClock == wait.ClockName;
    entry.Due = (fromCursor ? _cursorDue : Now(entry)) + wait.Seconds;
    _timedWaits.push_back(std::move(entry));
}

double RoutineScheduler::Now(const Entry& entry) const {
    switch (entry.Timeline) {
        case WaitTimeline::ScaledTime:
            return _time->Time;
        case WaitTimeline::RealTime:
            return _time->RealTime;
        case WaitTimeline::NamedClock:
            return _clocks->Get(entry.ClockName).Time;
        default:
            return 0.0;
    }
}

void RoutineScheduler::RunRoutineStage() {
    auto frame = _time->FrameCount;
    // Each round picks up waits that the previous round's resumptions added and that are already
    // due; after a long frame, a repeating short wait catches up here one step per round.
    for (int round = 0; round < RoutineSchedulerDetail::MaximumRounds; ++round) {
        auto frameDue = RoutineSchedulerDetail::TakeDue(_frameWaits,
                                                        [&](const Entry& entry) { return entry.ResumeFrame <= frame; });
        auto timedDue =
            RoutineSchedulerDetail::TakeDue(_timedWaits, [&](const Entry& entry) { return entry.Due <= Now(entry); });
        if (frameDue.empty() && timedDue.empty()) {
            return;
        }
        for (auto& entry : frameDue) {
            entry.Suspension->Resume();
        }
        // Earlier due times resume first, and equal ones in the order they were added.
        std::sort(timedDue.begin(), timedDue.end(), [](const Entry& left, const Entry& right) {
            return left.Due != right.Due ? left.Due < right.Due : left.Order < right.Order;
        });
        for (auto& entry : timedDue) {
            ResumeTimed(entry);
        }
    }
}

void RoutineScheduler::ResumeTimed(Entry& entry) {
    // The cursor is valid only while Resume runs, as Add reads it for waits that the routine
    // starts before Resume returns.
    _hasCursor = true;
    _cursorTimeline = entry.Timeline;
    _cursorClock = entry.ClockName;
    _cursorDue = entry.Due;
    entry.Suspension->Resume();
    _hasCursor = false;
}

void RoutineScheduler::RunEndOfFrameStage() {
    auto frame = _time->FrameCount;
    _inEndOfFrame = true;
    auto due = RoutineSchedulerDetail::TakeDue(_endOfFrameWaits,
                                               [&](const Entry& entry) { return entry.ResumeFrame <= frame; });
    for (auto& entry : due) {
        entry.Suspension->Resume();
    }
    _inEndOfFrame = false;
}

void RoutineScheduler::CancelAll() {
    // Destroying a routine may end others (through lifetimes) that wait here too: take the lists in rounds.
    while (WaitingCount() > 0) {
        std::vector<Entry> all;
        for (auto* list : {&_frameWaits, &_timedWaits, &_endOfFrameWaits}) {
            std::move(list->begin(), list->end(), std::back_inserter(all));
            // Emptied before any Cancel, so that waits added meanwhile are kept apart and found by
            // the next round.
            list->clear();
        }
        for (auto& entry : all) {
            entry.Suspension->Cancel();
        }
    }
}

}  // namespace Zentor::Engine
