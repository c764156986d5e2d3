#include "foundation/lifetime/Lifetime.h"

#include <algorithm>

namespace Zentor::Commons {

Lifetime::Lifetime() : _state(std::make_shared<State>()) {}

Lifetime::~Lifetime() {
    End();
}

bool Lifetime::IsAlive() const noexcept {
    std::lock_guard lock(_state->Mutex);
    return _state->Alive;
}

void Lifetime::End() {
    // Actions may register more actions or end this lifetime again; take them in rounds until none are left.
    for (;;) {
        std::vector<EndAction> actions;
        {
            std::lock_guard lock(_state->Mutex);
            _state->Alive = false;
            actions.swap(_state->Actions);
        }
        if (actions.empty()) {
            return;
        }
        for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
            if (it->Guarded) {
                auto keep = it->Guard.lock();
                if (!keep) {
                    continue;
                }
                it->Action();
            } else {
                it->Action();
            }
        }
    }
}

void Lifetime::OnEnd(std::function<void()> action, std::weak_ptr<const void> guard) {
    // A guard made from a pointer has a control block even once expired; a default-made one has none.
    const std::weak_ptr<const void> none;
    bool guarded = guard.owner_before(none) || none.owner_before(guard);
    {
        std::lock_guard lock(_state->Mutex);
        if (_state->Alive) {
            auto& actions = _state->Actions;
            // A long-lived owner that subscribes to many short-lived sources would collect dead actions; drop those
            // whose guard has expired whenever the list has doubled.
            if (actions.size() >= _state->PruneAt) {
                std::erase_if(actions, [](const EndAction& entry) { return entry.Guarded && entry.Guard.expired(); });
                _state->PruneAt = std::max<std::size_t>(32, actions.size() * 2);
            }
            actions.push_back(EndAction{std::move(action), std::move(guard), guarded});
            return;
        }
    }
    if (!guarded || !guard.expired()) {
        action();
    }
}

std::size_t Lifetime::EndActionCount() const {
    std::lock_guard lock(_state->Mutex);
    return _state->Actions.size();
}

LifetimeRef Lifetime::Ref() const {
    return LifetimeRef(_state);
}

bool LifetimeRef::IsAlive() const noexcept {
    auto state = _state.lock();
    if (!state) {
        return false;
    }
    std::lock_guard lock(state->Mutex);
    return state->Alive;
}

}  // namespace Zentor::Commons
