// The one mechanism that keeps callbacks away from objects that are gone.
//
// An object that can be called back owns a Lifetime. Everything that would call it later (a subscription, a timer, a
// tween, a coroutine) registers an end action with that lifetime, and the lifetime runs those actions when the object
// ends, so nothing reaches the object afterwards.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Zentor::Commons {

class LifetimeRef;

class Lifetime {
public:
    Lifetime();
    ~Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    bool IsAlive() const noexcept;

    /// Ends the lifetime: runs the end actions, latest first, once. Safe to call again, also from an end action.
    void End();

    /// Runs action when the lifetime ends (at once if it has ended). While guard is expired the action is skipped, and
    /// the lifetime may drop it early; pass the weak form of whatever the action touches.
    void OnEnd(std::function<void()> action, std::weak_ptr<const void> guard = {});

    /// A copyable observer that tells whether this lifetime is still alive, also after it has been destroyed.
    LifetimeRef Ref() const;

    /// The end actions held now, those with an expired guard that are not dropped yet included.
    std::size_t EndActionCount() const;

private:
    friend class LifetimeRef;
    struct EndAction {
        std::function<void()> Action;
        std::weak_ptr<const void> Guard;
        bool Guarded = false;
    };
    struct State {
        std::mutex Mutex;
        bool Alive = true;
        std::vector<EndAction> Actions;
        std::size_t PruneAt = 32;
    };
    std::shared_ptr<State> _state;
};

/// Observes a lifetime without keeping it. A default-made reference is never alive.
class LifetimeRef {
public:
    LifetimeRef() = default;

    bool IsAlive() const noexcept;

private:
    friend class Lifetime;
    explicit LifetimeRef(std::weak_ptr<Lifetime::State> state) : _state(std::move(state)) {}
    std::weak_ptr<Lifetime::State> _state;
};

/// Anything that owns a lifetime and hands it out for callbacks to end with.
template <class T>
concept HasLifetime = requires(T& owner) {
    { owner.GetLifetime() } -> std::same_as<Lifetime&>;
};

template <class T>
Lifetime& LifetimeOf(T& owner) {
    if constexpr (std::same_as<std::remove_cv_t<T>, Lifetime>) {
        return owner;
    } else {
        return owner.GetLifetime();
    }
}

}  // namespace Zentor::Commons
