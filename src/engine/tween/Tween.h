// Tweens: values that move over time.
//
//     Tweens::Move(GetTransform(), target, 0.4).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//
//     auto sequence = Tweens::NewSequence(*this);          // ends with this component
//     sequence.Append(Tweens::Scale(icon, glm::vec3(1.2f), 0.1))
//             .AppendCallback([this] { PlaySound(); })
//             .Append(Tweens::Scale(icon, glm::vec3(1.0f), 0.1));
//
// A tween starts playing at once and advances in the frame's tween stage. It reads its start value when its delay has
// passed. Tweens on a transform end with the transform's object; any tween can be tied to an owner with SetLink. A
// long frame skips nothing: a sequence's callbacks and its children's completions each fire once, in order.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "foundation/lifetime/Lifetime.h"

namespace Zentor::Engine {

class Transform;

namespace TweenDetail {
struct Core;
}

enum class LoopType : std::uint8_t {
    /// Each loop starts again from the start value.
    Restart,
    /// Every other loop runs backwards.
    Yoyo,
    /// Each loop starts where the last one ended.
    Incremental,
};

/// Which time a tween follows.
enum class TweenTime : std::uint8_t { Scaled, Unscaled, NamedClock };

/// A handle to one tween or sequence. Copies share it; an empty or finished one ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenDetail::Core> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(double seconds);
    /// count -1 loops forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    /// What Tweens::Kill(target) finds this tween by. Transform tweens have their transform as target.
    Tween& SetTarget(const void* target);
    Tween& SetTime(TweenTime time);
    /// Follows the named clock.
    Tween& SetClock(std::string clockName);
    /// Kills the tween (without completing it) when owner's lifetime ends.
    Tween& SetLink(Commons::Lifetime& lifetime);
    template <class Owner>
        requires Commons::HasLifetime<Owner>
    Tween& SetLink(Owner& owner) {
        return SetLink(owner.GetLifetime());
    }
    /// Runs once, when the tween reaches its end (also when killed with complete).
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween; with complete, it first jumps to its end and runs its completion.
    void Kill(bool complete = false) const;
    /// Jumps to seconds since the start (delay included) without running callbacks on the way.
    void Goto(double seconds) const;
    void Pause() const;
    void Play() const;

    /// False once finished or killed, and for an empty handle.
    bool IsActive() const;
    bool IsPlaying() const;
    /// One loop's length (and the delay) or, with includeLoops, all of it; infinite loops give infinity.
    double Duration(bool includeLoops = true) const;
    double Elapsed() const;

    const std::shared_ptr<TweenDetail::Core>& CoreOf() const { return _core; }

protected:
    std::shared_ptr<TweenDetail::Core> _core;
};

/// Tweens and callbacks laid out on one time line. A tween placed in a sequence is driven by it alone.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenDetail::Core> core) : Tween(std::move(core)) {}

    /// Places tween at the end of what is there.
    Sequence& Append(const Tween& tween);
    /// Places tween at the start of the last placed tween.
    Sequence& Join(const Tween& tween);
    /// Places tween at seconds from the sequence's start.
    Sequence& Insert(double seconds, const Tween& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double seconds, std::function<void()> callback);
};

/// Makes tweens. Each is played by the current world's tween manager.
class Tweens {
public:
    /// Any value, through a getter and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration);
    static Tween To(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter, glm::vec2 end,
                    double duration);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 end,
                    double duration);
    static Tween To(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter, glm::vec4 end,
                    double duration);
    static Tween To(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter, glm::quat end,
                    double duration);
    /// From start to end, handing each value to onValue.
    static Tween Value(float start, float end, double duration, std::function<void(float)> onValue);
    /// Only the alpha of a colour.
    static Tween Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                      double duration);

    static Tween Move(Transform& transform, glm::vec3 end, double duration);
    static Tween MoveLocal(Transform& transform, glm::vec3 end, double duration);
    static Tween Scale(Transform& transform, glm::vec3 end, double duration);
    static Tween Rotate(Transform& transform, glm::quat end, double duration);
    static Tween RotateLocal(Transform& transform, glm::quat end, double duration);

    /// Swings the local position by punch and back, vibrato times; elasticity (0 to 1) is how far it swings back past
    /// the start.
    static Tween PunchPosition(Transform& transform, glm::vec3 punch, double duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& transform, glm::vec3 punch, double duration, int vibrato = 10,
                            float elasticity = 1.0f);
    /// Shakes the local position by up to strength, vibrato moves a second, fading out; ends where it started.
    static Tween ShakePosition(Transform& transform, double duration, glm::vec3 strength, int vibrato = 10);
    /// Moves in jumps of height power to end (world position).
    static Tween Jump(Transform& transform, glm::vec3 end, float power, int jumps, double duration);

    /// Calls callback after seconds.
    static Tween Delayed(double seconds, std::function<void()> callback);
    static Sequence NewSequence();
    template <class Owner>
        requires Commons::HasLifetime<Owner>
    static Sequence NewSequence(Owner& owner) {
        auto sequence = NewSequence();
        sequence.SetLink(owner);
        return sequence;
    }

    /// Kills every playing tween with that target or id; with complete, each jumps to its end first. Returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
};

}  // namespace Zentor::Engine
