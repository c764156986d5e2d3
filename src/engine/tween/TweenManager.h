// Plays the world's tweens in the frame's tween stage.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace Zentor::Engine {

struct GameTime;
class NamedClocks;

namespace TweenDetail {

/// One tween or sequence. Times are seconds since its start, delay included.
struct Core : std::enable_shared_from_this<Core> {
    struct Child {
        double Start = 0.0;
        std::shared_ptr<Core> Tween;
        std::function<void()> Callback;
    };

    // What the maker set.
    double Delay = 0.0;
    double Length = 0.0;
    int Loops = 1;
    LoopType Loop = LoopType::Restart;
    std::function<float(float)> Easing;
    std::string Id;
    const void* Target = nullptr;
    TweenTime Time = TweenTime::Scaled;
    std::string ClockName;
    std::function<void()> Completed;

    // Values: Capture reads the start value; Apply sets the value at eased progress in loop number loop.
    std::function<void()> Capture;
    std::function<void(float eased, int loop)> Apply;

    // Sequences.
    bool IsSequence = false;
    std::vector<Child> Children;
    double LastPlacedStart = 0.0;

    // State.
    double Elapsed = 0.0;
    bool Started = false;
    bool Playing = true;
    bool Killed = false;
    bool Finished = false;
    bool InSequence = false;

    double LoopLength() const { return Length; }
    double TotalLength() const;
    /// Moves to time; with callbacks, runs those passed on the way forward and the completion at the end.
    void AdvanceTo(double time, bool callbacks);
    /// Puts the values back to where they start (a restarting loop of a parent).
    void Rewind();

private:
    void RewindChildren();
    void EvaluateLoop(int loop, double from, double to, bool callbacks);
    void EvaluateChildren(double from, double to, bool callbacks);
    void EvaluateChildrenAt(double from, double to, bool callbacks);
    /// The times within (from, to) at which a child starts, ends or calls back, shifted by offset.
    void CollectEventTimes(double offset, double from, double to, std::vector<double>& times) const;
    void Finish(bool callbacks);
};

}  // namespace TweenDetail

class TweenManager {
public:
    TweenManager(const GameTime& time, NamedClocks& clocks) : _time(&time), _clocks(&clocks) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(std::shared_ptr<TweenDetail::Core> core);
    /// The tween stage: moves every playing tween on by its time's delta.
    void Advance();
    int Kill(const std::function<bool(const TweenDetail::Core&)>& match, bool complete);
    void KillAll();
    std::size_t PlayingCount() const;
    /// A new seed for a shake, so that shakes differ but replay the same.
    std::uint32_t NextSeed() { return ++_seed * 2654435761u; }

private:
    double DeltaOf(const TweenDetail::Core& core) const;

    const GameTime* _time;
    NamedClocks* _clocks;
    std::vector<std::shared_ptr<TweenDetail::Core>> _tweens;
    std::uint32_t _seed = 0;
};

}  // namespace Zentor::Engine
