// Keeps the routines that wait for frames or time, and resumes them in their frame stage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"

namespace Zentor::Engine {

struct GameTime;
class NamedClocks;

class RoutineScheduler {
public:
    RoutineScheduler(const GameTime& time, NamedClocks& clocks) : _time(&time), _clocks(&clocks) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void Add(const FrameWait& wait, std::shared_ptr<Commons::TaskDetail::Suspension> suspension);

    /// The routine stage: resumes frame waits that are due and timed waits whose time has come, including the ones
    /// that those resumptions start and that are due by now.
    void RunRoutineStage();
    void RunEndOfFrameStage();
    /// Destroys every waiting routine (the world is going).
    void CancelAll();

    std::size_t WaitingCount() const { return _frameWaits.size() + _timedWaits.size() + _endOfFrameWaits.size(); }

private:
    struct Entry {
        std::shared_ptr<Commons::TaskDetail::Suspension> Suspension;
        std::uint64_t Order = 0;
        std::uint64_t ResumeFrame = 0;
        double Due = 0.0;
        WaitTimeline Timeline = WaitTimeline::Frames;
        std::string ClockName;
    };

    double Now(const Entry& entry) const;
    void ResumeTimed(Entry& entry);

    const GameTime* _time;
    NamedClocks* _clocks;
    std::vector<Entry> _frameWaits;
    std::vector<Entry> _timedWaits;
    std::vector<Entry> _endOfFrameWaits;
    std::uint64_t _order = 0;
    bool _inEndOfFrame = false;
    /// While a timed wait resumes: its timeline and due time, where the next wait on that timeline starts.
    WaitTimeline _cursorTimeline = WaitTimeline::Frames;
    std::string _cursorClock;
    double _cursorDue = 0.0;
    bool _hasCursor = false;
};

}  // namespace Zentor::Engine
