/*
 * Plays combat directors one after another in the order they were queued. Factories hand new
 * directors to a callback that queues them, and a drain takes them from the front, awaits each and
 * terminates it. Termination sets a flag under the lock, after which nothing more is queued, and
 * then ends whatever is still held.
 */
#include "combat/directors/CombatDirectorController.h"

#include <exception>
#include <typeinfo>

#include "foundation/reflection/TypeExtensions.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

CombatDirectorController::CombatDirectorController(FactoryList combatDirectorFactories)
    : _combatDirectorFactories(std::move(combatDirectorFactories)) {
    // Null factories go first, so this loop and the one in Terminate can call each entry without a
    // check.
    std::erase(_combatDirectorFactories, nullptr);
    for (auto& factory : _combatDirectorFactories) {
        factory->SetDirectorCreated(
            [this](std::unique_ptr<ICombatDirector> director) { OnCombatDirectorCreated(std::move(director)); });
    }
}

CombatDirectorController::~CombatDirectorController() {
    Terminate();
}

void CombatDirectorController::OnCombatDirectorCreated(std::unique_ptr<ICombatDirector> director) {
    // Taking typeid of a reference to the interface gives the concrete director's type for the
    // log.
    const ICombatDirector& created = *director;
    Log::Instance().Info("Combat", "Director created: " + Commons::GetShortName(typeid(created)));
    QueueDirector(std::move(director));
}

void CombatDirectorController::QueueDirector(std::unique_ptr<ICombatDirector> director) {
    if (!director) {
        return;
    }
    std::unique_lock lock(_mutex);
    if (_terminated) {
        // The lock is released first, so the director's own code does not run while the mutex is
        // held.
        lock.unlock();
        director->Terminate();
        return;
    }
    _queue.push_back(std::move(director));
}

std::size_t CombatDirectorController::QueuedCount() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

Commons::Task<> CombatDirectorController::ExecuteAsync() {
    while (true) {
        {
            std::lock_guard lock(_mutex);
            // A call made while a director is playing returns at once; the running drain picks up
            // whatever was queued meanwhile.
            if (_terminated || _current || _queue.empty()) {
                break;
            }
            _current = std::move(_queue.front());
            _queue.pop_front();
        }
        std::exception_ptr failure;
        try {
            co_await _current->ExecuteAsync();
        } catch (...) {
            failure = std::current_exception();
        }
        // The move leaves _current empty, without which the next pass would stop at the check
        // above.
        auto finished = std::move(_current);
        if (!failure) {
            finished->Terminate();
            continue;
        }
        {
            // A failed director is kept until Terminate instead of being ended here. If B of A, B,
            // C throws, A is already terminated, B waits in this list and C stays queued; a later
            // call starts with C.
            std::lock_guard lock(_mutex);
            _failed.push_back(std::move(finished));
        }
        std::rethrow_exception(failure);
    }
}

void CombatDirectorController::Terminate() {
    {
        std::lock_guard lock(_mutex);
        if (_terminated) {
            return;
        }
        // Set before the factories are terminated, so a director created during shutdown is ended
        // by QueueDirector and not queued. It also makes a second call, such as the destructor's,
        // return early.
        _terminated = true;
    }
    // Ending the lifetime stops a drain in mid-play, and with it the director it waits for.
    _lifetime.End();
    for (auto& factory : _combatDirectorFactories) {
        factory->Terminate();
    }
    if (_current) {
        _current->Terminate();
    }
    // The lists are swapped into locals under the lock and their directors ended after it is
    // released.
    std::vector<std::unique_ptr<ICombatDirector>> failed;
    std::deque<std::unique_ptr<ICombatDirector>> unplayed;
    {
        std::lock_guard lock(_mutex);
        failed.swap(_failed);
        unplayed.swap(_queue);
    }
    for (auto& director : failed) {
        director->Terminate();
    }
    for (auto& director : unplayed) {
        director->Terminate();
    }
}

}  // namespace Zentor::Tidereach::Game
