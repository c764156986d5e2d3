// Handle<T>: how anything holds a scene object or a component that it does not own.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

/// A weak reference to a scene object or component. It turns empty once the object is destroyed, which happens at the
/// end of the frame in which Destroy was called; reaching through an empty handle throws ObjectDisposedException.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): a handle reads like a pointer
    /// Holds object, or nothing for null.
    Handle(T* object) {  // NOLINT(google-explicit-constructor)
        if (object) {
            _target = std::static_pointer_cast<T>(object->weak_from_this().lock());
        }
    }
    Handle(T& object) : Handle(&object) {}  // NOLINT(google-explicit-constructor)
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Handle(const Handle<U>& other) : _target(other.Weak()) {}  // NOLINT(google-explicit-constructor)

    /// The object, or null once it has been destroyed.
    T* Get() const noexcept { return _target.lock().get(); }
    bool IsAlive() const noexcept { return !_target.expired(); }
    explicit operator bool() const noexcept { return IsAlive(); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() noexcept { _target.reset(); }
    const std::weak_ptr<T>& Weak() const noexcept { return _target; }

    /// Handles are equal when they name the same object; two empty handles are equal.
    template <class U>
    bool operator==(const Handle<U>& other) const noexcept {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const noexcept { return !IsAlive(); }

private:
    T& Checked() const {
        auto* object = Get();
        if (!object) {
            throw Commons::ObjectDisposedException();
        }
        return *object;
    }

    std::weak_ptr<T> _target;
};

}  // namespace Zentor::Engine
