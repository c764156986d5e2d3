// A multicast callback: the events of models, battles and engine objects.
//
// Handlers run in subscription order over a snapshot taken when the event is raised; one removed meanwhile (also by an
// earlier handler of the same raise) is skipped. A subscription ends when its owner's lifetime ends or when it is
// unsubscribed; dropping the Subscription value changes nothing. Subscribing and raising are safe from any thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/lifetime/Lifetime.h"

namespace Zentor::Commons {

namespace EventDetail {

/// Guards a handler list for the few instructions it takes to copy or swap the pointer to it: an event is raised far
/// more often than it changes, and this costs a raise less than a mutex does.
class SpinLock {
public:
    void lock() noexcept {
        while (_locked.exchange(true, std::memory_order_acquire)) {
            while (_locked.load(std::memory_order_relaxed)) {
                std::this_thread::yield();
            }
        }
    }
    void unlock() noexcept { _locked.store(false, std::memory_order_release); }

private:
    std::atomic<bool> _locked{false};
};

/// What Subscription needs of any event: a way to drop one handler.
struct Core {
    virtual ~Core() = default;
    virtual void Remove(std::uint64_t id) = 0;
};

}  // namespace EventDetail

/// Names one handler of one event, to remove it before its owner ends.
class Subscription {
public:
    Subscription() = default;

    void Unsubscribe() {
        if (auto core = _core.lock()) {
            core->Remove(_id);
        }
        _core.reset();
    }

private:
    template <class...>
    friend class Event;
    Subscription(std::weak_ptr<EventDetail::Core> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}

    std::weak_ptr<EventDetail::Core> _core;
    std::uint64_t _id = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _core(std::make_shared<CoreImpl>()) {}
    ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Calls handler on every raise until owner's lifetime ends.
    template <class Owner>
        requires HasLifetime<Owner> || std::same_as<Owner, Lifetime>
    Subscription Subscribe(Owner& owner, Handler handler) {
        auto entry = _core->Add(std::move(handler));
        std::weak_ptr<CoreImpl> core = _core;
        auto id = entry->Id;
        // Guarded by the handler's entry rather than the event: once the subscription is removed early (an object
        // that subscribes whenever it is enabled and unsubscribes whenever it is disabled), the owner can drop this
        // action instead of keeping one for every subscription it ever made.
        LifetimeOf(owner).OnEnd(
            [core, id] {
                if (auto alive = core.lock()) {
                    alive->Remove(id);
                }
            },
            std::weak_ptr<const void>(entry));
        return Subscription(std::weak_ptr<EventDetail::Core>(_core), id);
    }

    /// Calls handler on every raise until the returned subscription is unsubscribed.
    Subscription Subscribe(Handler handler) {
        auto id = _core->Add(std::move(handler))->Id;
        return Subscription(std::weak_ptr<EventDetail::Core>(_core), id);
    }

    void Raise(const Args&... args) const {
        // Many events are raised far more often than anyone listens to them: those cost no lock.
        if (_core->Size.load(std::memory_order_acquire) == 0) {
            return;
        }
        auto snapshot = _core->Snapshot();
        if (!snapshot) {
            return;
        }
        for (const auto& entry : *snapshot) {
            if (!entry->Removed.load(std::memory_order_acquire)) {
                entry->Call(args...);
            }
        }
    }

    void Clear() { _core->Clear(); }
    std::size_t Count() const { return _core->Count(); }

private:
    struct Entry {
        std::uint64_t Id;
        Handler Call;
        std::atomic<bool> Removed{false};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    struct CoreImpl final : EventDetail::Core {
        /// The new handler's entry: it lives while the handler is subscribed or a raise still holds it.
        std::shared_ptr<const Entry> Add(Handler handler) {
            std::lock_guard lock(Mutex);
            auto entry = std::make_shared<Entry>();
            entry->Id = ++LastId;
            entry->Call = std::move(handler);
            auto next = std::make_shared<List>(Handlers ? *Handlers : List{});
            next->push_back(entry);
            Handlers = std::move(next);
            Size.store(Handlers->size(), std::memory_order_release);
            return entry;
        }

        void Remove(std::uint64_t id) override {
            std::lock_guard lock(Mutex);
            if (!Handlers) {
                return;
            }
            auto next = std::make_shared<List>();
            next->reserve(Handlers->size());
            for (const auto& entry : *Handlers) {
                if (entry->Id == id) {
                    entry->Removed.store(true, std::memory_order_release);
                } else {
                    next->push_back(entry);
                }
            }
            Handlers = std::move(next);
            Size.store(Handlers->size(), std::memory_order_release);
        }

        void Clear() {
            std::lock_guard lock(Mutex);
            if (Handlers) {
                for (const auto& entry : *Handlers) {
                    entry->Removed.store(true, std::memory_order_release);
                }
            }
            Handlers.reset();
            Size.store(0, std::memory_order_release);
        }

        std::shared_ptr<const List> Snapshot() const {
            std::lock_guard lock(Mutex);
            return Handlers;
        }

        std::size_t Count() const {
            std::lock_guard lock(Mutex);
            return Handlers ? Handlers->size() : 0;
        }

        mutable EventDetail::SpinLock Mutex;
        std::shared_ptr<const List> Handlers;
        std::atomic<std::size_t> Size{0};  // of Handlers, readable without the lock
        std::uint64_t LastId = 0;
    };

    std::shared_ptr<CoreImpl> _core;
};

}  // namespace Zentor::Commons
