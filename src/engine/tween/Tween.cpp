/*
 * Builds tweens as shared Core objects and gives out handles that set them up, steer them and lay
 * them out in sequences. Factories in Tweens get a Core from NewCore, which registers it with the
 * current world's tween manager. Those that move a value then fill in two closures: Capture stores
 * the start value and Apply writes the value for an eased progress. Both reach the start through
 * one shared pointer, so Capture has to run before Apply. Placing a tween in a sequence marks it
 * as a child and stretches the sequence's length to cover it.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace Zentor::Engine {
namespace TweenFactory {

using TweenDetail::Core;

// Needs a current world, because the core is registered there before it is returned; callers fill
// in the closures afterwards. A negative, infinite or NaN duration becomes 0.
std::shared_ptr<Core> NewCore(double duration) {
    auto core = std::make_shared<Core>();
    core->Length = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
    core->Easing = [](float t) { return Evaluate(Ease::OutQuad, t); };
    World::Current().Tweens().Add(core);
    return core;
}

template <class T>
T Blend(const T& start, const T& end, float eased, int loop) {
    // loop adds whole spans to the eased part. From 2 to 5 at eased 0.5, loop 0 gives 3.5 and loop
    // 2 gives 2 + 3 * 2.5 = 9.5.
    return start + (end - start) * (eased + static_cast<float>(loop));
}

template <class T, class Setter>
Tween MakeValue(std::function<T()> getter, Setter setter, T end, double duration) {
    auto core = NewCore(duration);
    // Shared because Capture and Apply are separate function objects that must see the same value.
    auto start = std::make_shared<T>();
    core->Capture = [getter = std::move(getter), start] { *start = getter(); };
    core->Apply = [setter = std::move(setter), start, end](float eased, int loop) {
        setter(Blend(*start, end, eased, loop));
    };
    return Tween(core);
}

// Transform tweens keep a raw pointer to the transform in their closures, so the link must stay:
// it marks the tween killed when the owner's lifetime ends. A later SetTarget replaces the
// transform as target, and Kill(&transform) then no longer finds the tween.
Tween OnTransform(Tween tween, Transform& transform) {
    return tween.SetTarget(&transform).SetLink(transform.Owner());
}

/// A repeatable pseudo-random number in -1..1 for step of a shake with seed.
float ShakeNoise(std::uint32_t seed, std::uint32_t step, std::uint32_t axis) {
    // Step and axis get different factors so that x, y and z of one step differ. Unsigned overflow
    // wraps by definition, so the same three inputs give the same number each time.
    std::uint32_t value = seed ^ (step * 0x9E3779B9u) ^ (axis * 0x85EBCA6Bu);
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    // Maps 0 to -1 and the largest 32-bit value to 1.
    return static_cast<float>(value) / 4294967295.0f * 2.0f - 1.0f;
}

// vibrato counts half waves, which alternate between forward and back; elasticity shrinks the
// backward ones, and the whole fades to 0 at progress 1. With vibrato 2 and elasticity 0.5,
// progress 0.75 gives sin(1.5 pi) = -1, then -0.5, then -0.5 * 0.25 = -0.125 of punch.
glm::vec3 PunchOffset(const glm::vec3& punch, float progress, int vibrato, float elasticity) {
    float swing = std::sin(progress * std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)));
    if (swing < 0.0f) {
        swing *= std::clamp(elasticity, 0.0f, 1.0f);
    }
    return punch * swing * (1.0f - progress);
}

// For cores that work out their own motion from plain progress. The default OutQuad from NewCore
// would crowd the swings of a punch towards its start.
void Linear(Core& core) {
    core.Easing = [](float t) { return t; };
}

}  // namespace TweenFactory

using TweenFactory::Core;

Tween& Tween::SetEase(Ease ease) {
    if (_core) {
        _core->Easing = [ease](float t) { return Evaluate(ease, t); };
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (_core) {
        // The curve's result is not clamped: keys above 1 overshoot the end value, and a curve
        // whose last key is not 1 finishes somewhere other than the end value.
        _core->Easing = [curve = std::move(curve)](float t) { return curve.Evaluate(t); };
    }
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (_core) {
        _core->Delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (_core) {
        // A count of 0 plays once. Negative counts are all stored as -1; Kill and Place recognise
        // an endless tween by a value below 0.
        _core->Loops = count < 0 ? -1 : std::max(1, count);
        _core->Loop = type;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (_core) {
        _core->Id = std::move(id);
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (_core) {
        _core->Target = target;
    }
    return *this;
}

Tween& Tween::SetTime(TweenTime time) {
    if (_core) {
        _core->Time = time;
    }
    return *this;
}

Tween& Tween::SetClock(std::string clockName) {
    if (_core) {
        // Sets the mode as well as the name, so no separate SetTime call is needed.
        _core->Time = TweenTime::NamedClock;
        _core->ClockName = std::move(clockName);
    }
    return *this;
}

Tween& Tween::SetLink(Commons::Lifetime& lifetime) {
    if (_core) {
        // The callback holds a weak pointer, so a long-lived owner does not keep the core of a
        // finished tween in memory.
        std::weak_ptr<Core> weak = _core;
        lifetime.OnEnd(
            [weak] {
                if (auto core = weak.lock()) {
                    core->Killed = true;
                }
            },
            std::weak_ptr<const void>(weak));
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) {
        // There is one callback slot: a second call replaces the first callback.
        _core->Completed = std::move(callback);
    }
    return *this;
}

// Without complete this just sets the killed flag and runs no completion. With complete it first
// advances to the end, where a tween that loops forever needs an end worked out for it.
void Tween::Kill(bool complete) const {
    if (!IsActive()) {
        return;
    }
    if (complete) {
        auto core = _core;
        if (core->Loops < 0) {
            // An endless tween completes at the end of the loop it is in.
            double length = core->LoopLength();
            // With length 2, delay 0.5 and elapsed 5.5, local is 5 and end is (floor(2.5) + 1) * 2
            // = 6, so the tween advances to 6.5. Exactly on a loop boundary it goes on to the end
            // of the next loop; still in its delay, it goes to the end of the first.
            double local = std::max(0.0, core->Elapsed - core->Delay);
            double end = length > 0.0 ? (std::floor(local / length) + 1.0) * length : 0.0;
            core->AdvanceTo(core->Delay + end, true);
            // Checked again because the tween may have been killed or finished while it advanced.
            if (!core->Killed && !core->Finished) {
                // Set before the callback runs, so that, outside a sequence, a Kill call from
                // inside the callback finds the tween inactive and returns at once.
                core->Finished = true;
                if (core->Completed) {
                    // Runs a copy, because the callback may call OnComplete on this tween and so
                    // replace the stored function while it is still running.
                    auto completed = core->Completed;
                    completed();
                }
            }
        } else {
            core->AdvanceTo(core->TotalLength(), true);
        }
    }
    _core->Killed = true;
}

void Tween::Goto(double seconds) const {
    if (IsActive()) {
        _core->AdvanceTo(seconds, false);
    }
}

void Tween::Pause() const {
    if (_core) {
        _core->Playing = false;
    }
}

void Tween::Play() const {
    if (_core) {
        _core->Playing = true;
    }
}

bool Tween::IsActive() const {
    // A finished child of a sequence still counts as active, so Goto and Kill keep working on it;
    // a finished tween on its own does not.
    return _core && !_core->Killed && !(_core->Finished && !_core->InSequence);
}

bool Tween::IsPlaying() const {
    return IsActive() && _core->Playing;
}

double Tween::Duration(bool includeLoops) const {
    if (!_core) {
        return 0.0;
    }
    return includeLoops ? _core->TotalLength() : _core->Delay + _core->LoopLength();
}

double Tween::Elapsed() const {
    return _core ? _core->Elapsed : 0.0;
}

namespace TweenFactory {

void Place(Core& sequence, double start, const Tween& tween) {
    const auto& child = tween.CoreOf();
    // One tween can be in one sequence at most, or two parents would drive it. All checks come
    // before the first change, so a throw leaves both sequence and tween as they were.
    if (!child || child->Killed || child->InSequence || child.get() == &sequence) {
        throw Commons::InvalidOperationException("Only a playing tween that is in no sequence can be placed.");
    }
    // An endless child would make the sequence's length infinite, and a later Append would have no
    // place to start.
    if (child->Loops < 0) {
        throw Commons::ArgumentException("A tween that loops forever cannot be placed in a sequence.", "tween");
    }
    child->InSequence = true;
    start = std::max(0.0, start);
    Core::Child entry{start, child, {}};
    // Keeps children sorted by start. upper_bound puts a new entry after those with the same
    // start, so equal times stay in the order they were placed.
    auto at = std::upper_bound(sequence.Children.begin(), sequence.Children.end(), start,
                               [](double time, const Core::Child& other) { return time < other.Start; });
    sequence.Children.insert(at, std::move(entry));
    // Join starts its tween here. Callbacks leave this alone, so a Join after AppendCallback still
    // lines up with the last placed tween.
    sequence.LastPlacedStart = start;
    // Appending 0.3 seconds to an empty sequence and joining 0.5 gives length 0.5, where the next
    // Append starts. The child's length is read just this once: set its delay and loops before
    // placing it, as later changes do not stretch the sequence.
    sequence.Length = std::max(sequence.Length, start + child->TotalLength());
}

void PlaceCallback(Core& sequence, double start, std::function<void()> callback) {
    start = std::max(0.0, start);
    Core::Child entry{start, nullptr, std::move(callback)};
    auto at = std::upper_bound(sequence.Children.begin(), sequence.Children.end(), start,
                               [](double time, const Core::Child& other) { return time < other.Start; });
    sequence.Children.insert(at, std::move(entry));
    // A callback takes no time itself, but one placed past the end moves the end out to it.
    sequence.Length = std::max(sequence.Length, start);
}

}  // namespace TweenFactory

Sequence& Sequence::Append(const Tween& tween) {
    if (_core) {
        // An empty sequence handle skips this call, so it does not throw and does not mark the
        // tween as placed.
        TweenFactory::Place(*_core, _core->Length, tween);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_core) {
        TweenFactory::Place(*_core, _core->LastPlacedStart, tween);
    }
    return *this;
}

Sequence& Sequence::Insert(double seconds, const Tween& tween) {
    if (_core) {
        TweenFactory::Place(*_core, seconds, tween);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    // Adds no child; moving the end is enough to make the next Append start later. Zero, negative
    // and NaN values are ignored.
    if (_core && seconds > 0.0) {
        _core->Length += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (_core) {
        TweenFactory::PlaceCallback(*_core, _core->Length, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(double seconds, std::function<void()> callback) {
    if (_core) {
        TweenFactory::PlaceCallback(*_core, seconds, std::move(callback));
    }
    return *this;
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration) {
    return TweenFactory::MakeValue<float>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter, glm::vec2 end,
                 double duration) {
    return TweenFactory::MakeValue<glm::vec2>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 end,
                 double duration) {
    return TweenFactory::MakeValue<glm::vec3>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter, glm::vec4 end,
                 double duration) {
    return TweenFactory::MakeValue<glm::vec4>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter, glm::quat end,
                 double duration) {
    auto core = TweenFactory::NewCore(duration);
    auto start = std::make_shared<glm::quat>();
    core->Capture = [getter = std::move(getter), start] { *start = getter(); };
    // Slerp turns at an even rate along the arc. The loop number is ignored, so incremental loops
    // do not add up for rotations as they do for the values that go through Blend.
    core->Apply = [setter = std::move(setter), start, end](float eased, int) {
        setter(glm::slerp(*start, end, eased));
    };
    return Tween(core);
}

Tween Tweens::Value(float start, float end, double duration, std::function<void(float)> onValue) {
    // A fixed getter turns this into an ordinary value tween.
    return To([start] { return start; }, std::move(onValue), end, duration);
}

Tween Tweens::Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                   double duration) {
    // Copies getter, and must come before the next line, which moves it away.
    auto alphaGetter = [getter] { return getter().a; };
    auto alphaSetter = [getter = std::move(getter), setter = std::move(setter)](float value) {
        // Reads the colour afresh for each step, so changes that other code makes to red, green
        // and blue during the fade are kept.
        auto color = getter();
        color.a = value;
        setter(color);
    };
    return To(std::move(alphaGetter), std::move(alphaSetter), alpha, duration);
}

Tween Tweens::Move(Transform& transform, glm::vec3 end, double duration) {
    auto* target = &transform;
    // The position is read when Capture runs, not here, so a delayed tween starts from wherever
    // the transform is by then.
    auto tween = To([target] { return target->Position(); }, [target](const glm::vec3& p) { target->SetPosition(p); },
                    end, duration);
    return TweenFactory::OnTransform(tween, transform);
}

Tween Tweens::MoveLocal(Transform& transform, glm::vec3 end, double duration) {
    auto* target = &transform;
    auto tween = To([target] { return target->LocalPosition; },
                    [target](const glm::vec3& p) { target->LocalPosition = p; }, end, duration);
    return TweenFactory::OnTransform(tween, transform);
}

Tween Tweens::Scale(Transform& transform, glm::vec3 end, double duration) {
    auto* target = &transform;
    auto tween = To([target] { return target->LocalScale; }, [target](const glm::vec3& s) { target->LocalScale = s; },
                    end, duration);
    return TweenFactory::OnTransform(tween, transform);
}

Tween Tweens::Rotate(Transform& transform, glm::quat end, double duration) {
    auto* target = &transform;
    auto tween = To([target] { return target->Rotation(); }, [target](const glm::quat& r) { target->SetRotation(r); },
                    end, duration);
    return TweenFactory::OnTransform(tween, transform);
}

Tween Tweens::RotateLocal(Transform& transform, glm::quat end, double duration) {
    auto* target = &transform;
    auto tween = To([target] { return target->LocalRotation; },
                    [target](const glm::quat& r) { target->LocalRotation = r; }, end, duration);
    return TweenFactory::OnTransform(tween, transform);
}

Tween Tweens::PunchPosition(Transform& transform, glm::vec3 punch, double duration, int vibrato, float elasticity) {
    auto core = TweenFactory::NewCore(duration);
    TweenFactory::Linear(*core);
    auto* target = &transform;
    auto start = std::make_shared<glm::vec3>();
    core->Capture = [target, start] { *start = target->LocalPosition; };
    core->Apply = [target, start, punch, vibrato, elasticity](float progress, int) {
        // Writes start plus offset rather than adding to the current position, so errors do not
        // build up and progress 1 lands on the start. Anything else that moves LocalPosition
        // meanwhile is overwritten.
        target->LocalPosition = *start + TweenFactory::PunchOffset(punch, progress, vibrato, elasticity);
    };
    return TweenFactory::OnTransform(Tween(core), transform);
}

Tween Tweens::PunchScale(Transform& transform, glm::vec3 punch, double duration, int vibrato, float elasticity) {
    auto core = TweenFactory::NewCore(duration);
    TweenFactory::Linear(*core);
    auto* target = &transform;
    auto start = std::make_shared<glm::vec3>();
    core->Capture = [target, start] { *start = target->LocalScale; };
    core->Apply = [target, start, punch, vibrato, elasticity](float progress, int) {
        target->LocalScale = *start + TweenFactory::PunchOffset(punch, progress, vibrato, elasticity);
    };
    return TweenFactory::OnTransform(Tween(core), transform);
}

Tween Tweens::ShakePosition(Transform& transform, double duration, glm::vec3 strength, int vibrato) {
    auto core = TweenFactory::NewCore(duration);
    TweenFactory::Linear(*core);
    auto* target = &transform;
    auto start = std::make_shared<glm::vec3>();
    // Drawn once per tween, so the path is fixed: going back to an earlier progress gives the same
    // offset again.
    auto seed = World::Current().Tweens().NextSeed();
    // The number of moves over the whole length, at least 1: vibrato 10 over 0.5 seconds gives 5.
    // The length is read now, after NewCore has cleaned it up.
    auto steps = static_cast<std::uint32_t>(std::max(1.0, std::round(std::max(1, vibrato) * core->Length)));
    core->Capture = [target, start] { *start = target->LocalPosition; };
    core->Apply = [target, start, strength, seed, steps](float progress, int) {
        auto pointAt = [&](std::uint32_t step) {
            // The first and last points are zero, so the shake leaves from and returns to the
            // start without a jump.
            if (step == 0 || step >= steps) {
                return glm::vec3(0.0f);
            }
            float fade = 1.0f - static_cast<float>(step) / static_cast<float>(steps);
            glm::vec3 noise(TweenFactory::ShakeNoise(seed, step, 0), TweenFactory::ShakeNoise(seed, step, 1),
                            TweenFactory::ShakeNoise(seed, step, 2));
            return strength * noise * fade;
        };
        // Progress 0.5 with 5 steps gives 2.5, halfway between points 2 and 3, whose fades are 0.6
        // and 0.4. The clamp matters because an ease set later, such as InBack, can go below 0,
        // and a negative float must not be cast to an unsigned step.
        float scaled = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(steps);
        auto step = static_cast<std::uint32_t>(std::min(scaled, static_cast<float>(steps)));
        float within = scaled - static_cast<float>(step);
        target->LocalPosition = *start + glm::mix(pointAt(step), pointAt(step + 1), within);
    };
    return TweenFactory::OnTransform(Tween(core), transform);
}

Tween Tweens::Jump(Transform& transform, glm::vec3 end, float power, int jumps, double duration) {
    auto core = TweenFactory::NewCore(duration);
    TweenFactory::Linear(*core);
    auto* target = &transform;
    auto start = std::make_shared<glm::vec3>();
    core->Capture = [target, start] { *start = target->Position(); };
    core->Apply = [target, start, end, power, jumps](float progress, int) {
        // The absolute value turns the wave into one arc per jump, with counts below 1 taken as 1.
        // With 2 jumps, progress 0.25 gives sin(pi / 2) = 1, the full height, on top of the
        // straight line from start to end.
        float hop = std::abs(std::sin(progress * std::numbers::pi_v<float> * static_cast<float>(std::max(1, jumps))));
        target->SetPosition(glm::mix(*start, end, progress) + glm::vec3(0.0f, power * hop, 0.0f));
    };
    return TweenFactory::OnTransform(Tween(core), transform);
}

Tween Tweens::Delayed(double seconds, std::function<void()> callback) {
    // A tween of length 0 with neither Capture nor Apply; the delay is all the time it takes. The
    // callback sits in the completion slot, so calling OnComplete on the returned tween replaces
    // it.
    auto core = TweenFactory::NewCore(0.0);
    Tween tween(core);
    tween.SetDelay(seconds).OnComplete(std::move(callback));
    return tween;
}

Sequence Tweens::NewSequence() {
    // Starts with length 0, which grows as tweens, callbacks and intervals are added.
    auto core = TweenFactory::NewCore(0.0);
    core->IsSequence = true;
    TweenFactory::Linear(*core);
    return Sequence(core);
}

int Tweens::Kill(const void* target, bool complete) {
    return World::Current().Tweens().Kill([target](const Core& core) { return core.Target == target; }, complete);
}

// Ids need not be unique, so tweens that share one can be stopped together.
int Tweens::KillById(const std::string& id, bool complete) {
    return World::Current().Tweens().Kill([&id](const Core& core) { return core.Id == id; }, complete);
}

}  // namespace Zentor::Engine
