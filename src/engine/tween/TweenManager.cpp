/*
 * Moves tweens and nested sequences along their time and runs the callbacks they pass. Advance
 * adds a frame's delta to a tween's Elapsed and hands the sum to AdvanceTo, which splits the step
 * into loops. EvaluateLoop then applies an eased value or, for a sequence, passes the positions on
 * to the children, whose own AdvanceTo runs in turn. Callbacks may kill a tween midway, so the
 * loops test Killed again as they go.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/time/GameTime.h"
#include "engine/time/NamedClock.h"
#include "foundation/errors/ErrorReporter.h"

namespace Zentor::Engine {
namespace TweenDetail {
namespace {

// A callback that throws is reported here, so the remaining tweens still move in that frame.
void RunGuarded(const std::function<void()>& callback, std::string_view context) {
    if (!callback) {
        return;
    }
    try {
        callback();
    } catch (...) {
        Commons::ReportError(std::current_exception(), context);
    }
}

}  // namespace

// The delay counts once, not per loop, and Loops of 0 counts as 1. With Delay 1, Length 2 and
// Loops 3 the total is 7.
double Core::TotalLength() const {
    if (Loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return Delay + LoopLength() * std::max(1, Loops);
}

void Core::AdvanceTo(double time, bool callbacks) {
    // A finished child of a sequence still goes through, because its parent may move it again in a
    // later loop.
    if (Killed || (Finished && !InSequence)) {
        return;
    }
    double previousLocal = Elapsed - Delay;
    Elapsed = std::max(0.0, time);
    double local = Elapsed - Delay;
    if (local < 0.0) {
        return;
    }
    bool fresh = !Started;
    if (fresh) {
        Started = true;
        RunGuarded(Capture, "tween start");
    }
    double length = LoopLength();
    int loops = Loops < 0 ? std::numeric_limits<int>::max() : std::max(1, Loops);
    if (length <= 0.0) {
        EvaluateLoop(0, fresh ? -1.0 : 0.0, 0.0, callbacks);
        if (!Finished && !Killed) {
            Finish(callbacks);
        }
        return;
    }
    // Clamping keeps the exact end inside the last loop: with length 2 and 3 loops, local 6 gives
    // index 3, cut to 2, and so position 6 - 4 = 2, the full end.
    auto loopOf = [&](double at) {
        double index = std::floor(at / length);
        return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(loops - 1)));
    };
    // A from position of -1 means the loop is entered at its start, so that a callback placed at 0
    // still lies after it. With length 2, going from local 1.5 to 4.5 runs loop 0 from 1.5 to 2,
    // loop 1 from -1 to 2 and loop 2 from -1 to 0.5.
    bool fromStart = fresh || previousLocal < 0.0;
    int fromLoop = fromStart ? 0 : loopOf(previousLocal);
    double fromPosition = fromStart ? -1.0 : previousLocal - fromLoop * length;
    int toLoop = loopOf(local);
    double toPosition = std::min(local - toLoop * length, length);
    if (toLoop < fromLoop) {
        fromLoop = toLoop;
        fromPosition = toPosition;
    }
    for (int loop = fromLoop; loop < toLoop && !Killed; ++loop) {
        EvaluateLoop(loop, fromPosition, length, callbacks);
        fromPosition = -1.0;
    }
    if (Killed) {
        return;
    }
    EvaluateLoop(toLoop, fromPosition, toPosition, callbacks);
    bool atEnd = Loops >= 0 && local >= length * loops;
    if (atEnd && !Finished && !Killed) {
        Finish(callbacks);
    }
}

void Core::EvaluateLoop(int loop, double from, double to, bool callbacks) {
    double length = LoopLength();
    bool backward = Loop == LoopType::Yoyo && loop % 2 == 1;
    if (!IsSequence) {
        if (!Apply) {
            return;
        }
        double progress = length > 0.0 ? to / length : 1.0;
        if (backward) {
            progress = 1.0 - progress;
        }
        auto eased = Easing ? Easing(static_cast<float>(progress)) : static_cast<float>(progress);
        Apply(eased, Loop == LoopType::Incremental ? loop : 0);
        return;
    }
    // A new loop begins with the children back at their start values, except in a yoyo, which
    // turns round where the last loop ended.
    if (from < 0.0 && loop > 0 && Loop != LoopType::Yoyo) {
        RewindChildren();
    }
    if (backward) {
        // Playing back: values follow, callbacks are for the way forward.
        EvaluateChildren(from < 0.0 ? length : length - from, length - to, false);
    } else {
        EvaluateChildren(from, to, callbacks);
    }
}

void Core::CollectEventTimes(double offset, double from, double to, std::vector<double>& times) const {
    for (const auto& child : Children) {
        double start = offset + child.Start;
        auto add = [&](double time) {
            if (time > from && time < to) {
                times.push_back(time);
            }
        };
        add(start);
        if (child.Tween) {
            add(start + child.Tween->TotalLength());
            // A nested sequence that loops is not opened up: it adds its start and end as stops,
            // and its own AdvanceTo walks the loops between.
            if (child.Tween->IsSequence && child.Tween->Loops == 1) {
                child.Tween->CollectEventTimes(start + child.Tween->Delay, from, to, times);
            }
        }
    }
}

void Core::EvaluateChildren(double from, double to, bool callbacks) {
    if (!callbacks || to <= from) {
        EvaluateChildrenAt(from, to, false);
        return;
    }
    // A long step is taken in pieces, from one callback or child end to the next, so that everything that happens
    // on the way happens in the order of its time.
    std::vector<double> stops;
    CollectEventTimes(0.0, from, to, stops);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    stops.push_back(to);
    double reached = from;
    for (double stop : stops) {
        if (Killed) {
            return;
        }
        EvaluateChildrenAt(reached, stop, true);
        reached = stop;
    }
}

void Core::EvaluateChildrenAt(double from, double to, bool callbacks) {
    for (std::size_t index = 0; index < Children.size() && !Killed; ++index) {
        auto& child = Children[index];
        if (child.Callback) {
            // Open at from and closed at to, so a callback on the border of two pieces runs once,
            // in the earlier one.
            if (callbacks && from < child.Start && child.Start <= to) {
                auto callback = child.Callback;
                RunGuarded(callback, "sequence callback");
            }
            continue;
        }
        auto& tween = *child.Tween;
        double childTime = to - child.Start;
        // A child whose turn has not come is left alone, or it would capture its start value too
        // early.
        if (childTime < 0.0 && !tween.Started) {
            continue;
        }
        tween.AdvanceTo(std::clamp(childTime, 0.0, tween.TotalLength()), callbacks);
    }
}

// Started stays set, so Capture does not run again and a replay begins from the value first
// captured.
void Core::Rewind() {
    Elapsed = 0.0;
    Finished = false;
    if (!Started) {
        return;
    }
    if (IsSequence) {
        RewindChildren();
    } else if (Apply) {
        Apply(Easing ? Easing(0.0f) : 0.0f, 0);
    }
}

void Core::RewindChildren() {
    // Backwards, so that where several children set the same value, the earliest one writes last
    // and its start value stands.
    for (auto child = Children.rbegin(); child != Children.rend(); ++child) {
        if (child->Tween) {
            child->Tween->Rewind();
        }
    }
}

void Core::Finish(bool callbacks) {
    Finished = true;
    if (callbacks) {
        auto completed = Completed;
        RunGuarded(completed, "tween completion");
    }
}

}  // namespace TweenDetail

void TweenManager::Add(std::shared_ptr<TweenDetail::Core> core) {
    _tweens.push_back(std::move(core));
}

double TweenManager::DeltaOf(const TweenDetail::Core& core) const {
    switch (core.Time) {
        case TweenTime::Unscaled:
            return _time->UnscaledDeltaTime;
        case TweenTime::NamedClock:
            return _clocks->Get(core.ClockName).DeltaTime;
        case TweenTime::Scaled:
            break;
    }
    return _time->DeltaTime;
}

void TweenManager::Advance() {
    // Tweens made by callbacks meanwhile start moving next frame.
    auto playing = _tweens;
    for (auto& core : playing) {
        if (core->Killed || core->InSequence || core->Finished || !core->Playing) {
            continue;
        }
        core->AdvanceTo(core->Elapsed + DeltaOf(*core), true);
    }
    // Paused tweens stay in the list; children of a sequence leave it, since AdvanceTo of the
    // parent moves them.
    std::erase_if(_tweens, [](const std::shared_ptr<TweenDetail::Core>& core) {
        return core->Killed || core->InSequence || core->Finished;
    });
}

int TweenManager::Kill(const std::function<bool(const TweenDetail::Core&)>& match, bool complete) {
    auto candidates = _tweens;
    int count = 0;
    for (auto& core : candidates) {
        if (core->Killed || core->InSequence || core->Finished || !match(*core)) {
            continue;
        }
        Tween(core).Kill(complete);
        ++count;
    }
    return count;
}

void TweenManager::KillAll() {
    // The flag stops the tween for whoever still holds it. Completed does not run.
    for (auto& core : _tweens) {
        core->Killed = true;
    }
    _tweens.clear();
}

std::size_t TweenManager::PlayingCount() const {
    // Playing is not tested, so paused tweens count too.
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& core) {
        return !core->Killed && !core->InSequence && !core->Finished;
    }));
}

}  // namespace Zentor::Engine
