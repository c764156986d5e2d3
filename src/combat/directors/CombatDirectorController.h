// Plays the battle's directors in the order the engine raised the events that made them, one at a time, each to its
// end before the next starts.
//
// Factories hand their directors over on whatever thread raised the engine's event; the execution loop drains the
// queue on the main thread, after each turn start and once more when the battle is over, never while an action runs.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "combat/directors/ICombatDirector.h"
#include "foundation/lifetime/Lifetime.h"

namespace Zentor::Tidereach::Game {

class CombatDirectorController {
public:
    using FactoryList = std::vector<std::shared_ptr<CombatDirectorFactoryBase>>;

    /// Listens to each factory in list order. The battle's factories are built after the engine and before its
    /// initialisation, so that the first director is not missed.
    explicit CombatDirectorController(FactoryList combatDirectorFactories = {});
    ~CombatDirectorController();
    CombatDirectorController(const CombatDirectorController&) = delete;
    CombatDirectorController& operator=(const CombatDirectorController&) = delete;

    /// Appends a director to the queue. The tutorial's battle queues its scripted directors here directly.
    void QueueDirector(std::unique_ptr<ICombatDirector> director);

    /// Plays the queue until it is empty, including directors queued meanwhile. A director that fails ends the drain
    /// with its error and is kept, unterminated, for Terminate; those behind it stay queued for the next drain.
    Commons::Task<> ExecuteAsync();

    /// Terminates the factories in list order, then every director still queued (unplayed, in queue order), and
    /// empties the queue.
    void Terminate();

    std::size_t QueuedCount() const;
    const FactoryList& Factories() const { return _combatDirectorFactories; }
    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    void OnCombatDirectorCreated(std::unique_ptr<ICombatDirector> director);

    FactoryList _combatDirectorFactories;
    mutable std::mutex _mutex;
    std::deque<std::unique_ptr<ICombatDirector>> _queue;
    // The director being played, off the queue. It stays here until the controller goes when the battle is torn
    // down in mid-play, so that Terminate reaches it and its coroutine never outlives it.
    std::unique_ptr<ICombatDirector> _current;
    // Directors whose play failed: done playing, and left for Terminate. Out of _current, so that a later drain
    // plays on.
    std::vector<std::unique_ptr<ICombatDirector>> _failed;
    bool _terminated = false;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
