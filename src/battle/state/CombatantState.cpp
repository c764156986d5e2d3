/*
 * Keeps what changes about a combatant during a battle: its stats, the cooldowns and node results
 * of its abilities, and the effects placed on it. An ability is looked up by id and must be ready
 * before it becomes the current one; its results are held by slot and read back by node id through
 * its graph. When an ability is destroyed or its slot count changes, its result lists are offered
 * to a pool of the current thread, from which later abilities with the same slot count take them.
 * A removed effect reports to its target, which passes the event on to its callback.
 */
#include "battle/state/CombatantState.h"

#include <fmt/format.h>

#include <atomic>

#include "battle/abilities/AbilityGraph.h"

namespace Zentor::Tidereach {

StatsState::StatsState(const Stats& initialStats, StatsModifiedAction hook)
    : InitialStats(initialStats), _statsModifiedAction(std::move(hook)) {
    _stats.Set(Stat::Health, initialStats.Health);
    _stats.Set(Stat::Attack, initialStats.Attack);
    _stats.Set(Stat::Spirit, initialStats.Spirit);
    _stats.Set(Stat::Shield, initialStats.Shield);
    _stats.Set(Stat::Critical, initialStats.Critical);
    _stats.Set(Stat::Speed, initialStats.Speed);
    // Not part of the initial stats: it starts at one, so that as a factor it changes nothing
    // until something modifies it.
    _stats.Set(Stat::HealFactor, FixedPoint::One);
}

AbilityState::AbilityState(std::shared_ptr<const Tidereach::Ability> ability, int32_t level)
    : Ability(std::move(ability)), Level(level) {
    // The member is tested, not the parameter, which has been moved from and is null by now.
    if (!Ability) {
        throw Commons::ArgumentNullException("ability");
    }
    // The first wait can differ from later ones: InitialCooldown counts only here, and
    // TriggerCooldown sets Cooldown after that.
    CurrentCooldown = Ability->InitialCooldown;
}

namespace AbilityStateDetail {

/// The result lists of abilities whose battle has ended, by their number of slots, kept for the abilities of the
/// next battles on the same thread. A server plays battle after battle, and each would otherwise allocate, clear and
/// free every node result (and every list in it) anew. A list taken from here is all empty values, as a new one is.
///
/// Only a thread that plays battles keeps lists: the game plays its battle on a worker and destroys it on the main
/// thread, and a main thread's pool would fill to its cap with lists that no battle of its own ever takes.
class ResultPool {
public:
    ResultPool() = default;
    // Not copyable, because the destructor of a copy would set Gone while the thread's real pool
    // is still alive.
    ResultPool(const ResultPool&) = delete;
    ResultPool& operator=(const ResultPool&) = delete;
    ~ResultPool() { Gone = true; }

    std::vector<ExecutionResult> Take(size_t slotCount) {
        // Taking a list is what marks the thread as one that plays battles; until then Give keeps
        // nothing.
        _playsBattles = true;
        if (slotCount < _bySize.size() && !_bySize[slotCount].empty()) {
            std::vector<ExecutionResult> results = std::move(_bySize[slotCount].back());
            _bySize[slotCount].pop_back();
            return results;
        }
        return std::vector<ExecutionResult>(slotCount);
    }

    // Takes over the list only if it keeps it. A refused list stays with the caller, old results
    // included, so the caller must replace, clear or destroy it.
    void Give(std::vector<ExecutionResult>& results) {
        const size_t slotCount = results.size();
        if (!_playsBattles || slotCount == 0 || slotCount >= MaxSlotCount) {
            return;
        }
        if (slotCount >= _bySize.size()) {
            // The index is the slot count itself, so a list of 5 slots needs 6 entries here.
            _bySize.resize(slotCount + 1);
        }
        auto& kept = _bySize[slotCount];
        if (kept.size() >= MaxKeptPerSize) {
            return;
        }
        // Cleared on the way in, so that Take can hand the list out as it is. This comes after the
        // limit checks, so no work is spent on a list that will be freed.
        for (ExecutionResult& result : results) {
            result.Clear();
        }
        kept.push_back(std::move(results));
    }

    /// Set once the thread's pool is destroyed: abilities that outlive it (in static objects) free their own.
    static thread_local bool Gone;

private:
    // A graph has at most 99 nodes; a few dozen lists of a size cover the abilities of several battles at once.
    static constexpr size_t MaxSlotCount = 100;
    static constexpr size_t MaxKeptPerSize = 32;

    // Indexed by slot count; each entry is a stack of spare lists of exactly that size.
    std::vector<std::vector<std::vector<ExecutionResult>>> _bySize;
    bool _playsBattles = false;
};

thread_local bool ResultPool::Gone = false;

ResultPool* Pool() {
    // Must come before the thread-local below, which may not be touched once it has been
    // destroyed. Gone is a plain bool and can still be read then. Callers have to manage without a
    // pool when they get null.
    if (ResultPool::Gone) {
        return nullptr;
    }
    thread_local ResultPool pool;
    return &pool;
}

}  // namespace AbilityStateDetail

// The lists go to the pool of the thread that destroys the ability, which need not be the one that
// filled them. Whatever is not kept is freed with the members as usual.
AbilityState::~AbilityState() {
    if (AbilityStateDetail::ResultPool* pool = AbilityStateDetail::Pool()) {
        pool->Give(CurrentExecutionResults);
        pool->Give(_pendingResults);
    }
}

void AbilityState::TriggerCooldown() {
    CurrentCooldown = Ability->Cooldown;
}

void AbilityState::StepCooldown() {
    // Stops at zero: from 2 the steps give 1, 0 and 0 again.
    CurrentCooldown = std::max(0, CurrentCooldown - 1);
}

// Leaves exactly slotCount empty results. With an unchanged count the list is cleared in place;
// otherwise it is exchanged, and references into the old one must no longer be used.
void AbilityState::ResetExecutionResults(size_t slotCount) {
    if (CurrentExecutionResults.size() != slotCount) {
        AbilityStateDetail::ResultPool* pool = AbilityStateDetail::Pool();
        if (pool == nullptr) {
            // Emptied before resizing, because resize alone would keep the old results in the
            // slots that both sizes share.
            CurrentExecutionResults.clear();
            CurrentExecutionResults.resize(slotCount);
            _pendingResults.clear();
            return;
        }
        pool->Give(CurrentExecutionResults);
        pool->Give(_pendingResults);
        CurrentExecutionResults = pool->Take(slotCount);
        // Give may have refused the list. Emptied here, it is replaced by one of the right size at
        // the next PendingResult call.
        _pendingResults.clear();
        return;
    }
    for (ExecutionResult& result : CurrentExecutionResults) {
        result.Clear();
    }
}

// Hands out an empty result beside the current one of the same slot, which stays untouched. The
// second list is made only when first needed. The slot must be below the size set by
// ResetExecutionResults, and asking for the same slot again wipes what was written to it.
ExecutionResult& AbilityState::PendingResult(size_t slot) {
    if (_pendingResults.size() != CurrentExecutionResults.size()) {
        AbilityStateDetail::ResultPool* pool = AbilityStateDetail::Pool();
        if (pool != nullptr) {
            pool->Give(_pendingResults);
            _pendingResults = pool->Take(CurrentExecutionResults.size());
        } else {
            _pendingResults.clear();
            _pendingResults.resize(CurrentExecutionResults.size());
        }
    }
    ExecutionResult& pending = _pendingResults[slot];
    pending.Clear();
    return pending;
}

const ExecutionResult& AbilityState::GetExecutionResult(const Guid& nodeId) const {
    if (Graph) {
        const int32_t slot = Graph->SlotOf(nodeId);
        // A node outside the graph, a slot beyond the list and a result that is still empty all
        // count as missing and end in the same exception, as does an ability without a graph.
        if (slot >= 0 && static_cast<size_t>(slot) < CurrentExecutionResults.size() &&
            !CurrentExecutionResults[slot].IsEmpty()) {
            return CurrentExecutionResults[slot];
        }
    }
    ThrowMissingResult(nodeId);
}

void AbilityState::ThrowMissingResult(const Guid& nodeId) const {
    throw Commons::ApplicationException(
        fmt::format("Can not get execution result with id {} for ability '{}'.", nodeId.ToString(), Ability->Name));
}

// Sets every field again, so that an object used before carries nothing over. The name is assigned
// only if it differs, which saves copying the string, but the controller's owner and cache are
// reset in either case.
void StatusEffectState::Initialize(const std::string& controller, CombatantState* target, CombatantState* origin,
                                   int32_t duration, std::optional<AbilityBehaviour> behaviour) {
    if (Controller != controller) {
        Controller = controller;
    }
    ControllerOwner = 0;
    ControllerCache = nullptr;
    Target = target;
    Origin = origin;
    IsRemoved = false;
    Duration = duration;
    CurrentDuration = 0;
    Behaviour = behaviour;
}

void StatusEffectState::Remove() {
    if (IsRemoved) {
        return;
    }
    // Set before the target is told, so that a callback that calls Remove again returns at once.
    // The target hears of one removal for each Initialize.
    IsRemoved = true;
    Target->OnEffectAction(*this);
}

CombatantState::CombatantState(std::unique_ptr<StatsState> stats, std::shared_ptr<const Tidereach::Combatant> combatant,
                               std::shared_ptr<const Tidereach::Character> character,
                               std::unique_ptr<AbilityState> landingAbility,
                               std::vector<std::unique_ptr<AbilityState>> activeAbilities,
                               std::vector<std::unique_ptr<AbilityState>> passiveAbilities, CombatantType type)
    : Combatant(std::move(combatant)),
      Character(std::move(character)),
      CurrentStats(std::move(stats)),
      Type(type),
      LandingAbility(std::move(landingAbility)),
      ActiveAbilities(std::move(activeAbilities)),
      PassiveAbilities(std::move(passiveAbilities)) {}

// Gives a new number on each call, from 0 up and across the whole process; being atomic, it never
// gives two threads the same one. The numbers follow the order of the calls, so they should not be
// stored or compared between runs.
size_t CombatantState::NextStatusEffectKind() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

namespace CombatantStateDetail {
AbilityState* SingleWithId(const std::vector<std::unique_ptr<AbilityState>>& abilities, const Guid& abilityId) {
    AbilityState* found = nullptr;
    for (const auto& ability : abilities) {
        if (ability->Ability->Id == abilityId) {
            // The search goes on after a match, so that a duplicate id in the list raises an error
            // instead of being hidden by the first hit.
            if (found != nullptr) {
                throw Commons::InvalidOperationException("Sequence contains more than one matching element");
            }
            found = ability.get();
        }
    }
    return found;
}
}  // namespace CombatantStateDetail

// Searches the active, then the passive abilities, then the landing one, and the first match wins.
// A duplicate is an error only within one list; an id that is both active and passive gives the
// active ability.
AbilityState& CombatantState::GetAbility(const Guid& abilityId) const {
    if (AbilityState* active = CombatantStateDetail::SingleWithId(ActiveAbilities, abilityId)) {
        return *active;
    }
    if (AbilityState* passive = CombatantStateDetail::SingleWithId(PassiveAbilities, abilityId)) {
        return *passive;
    }
    if (LandingAbility && LandingAbility->Ability->Id == abilityId) {
        return *LandingAbility;
    }
    throw Commons::ArgumentException(fmt::format("Combatant with id {} does not have ability with id {}.",
                                                 Combatant->Id.ToString(), abilityId.ToString()));
}

void CombatantState::SetCurrentAbility(const Guid& abilityId) {
    AbilityState& ability = GetAbility(abilityId);
    // Checked before the assignment, so a refused ability leaves the current one in place. Passive
    // and landing abilities pass as well, so a caller that wants only active ones must check that
    // itself.
    if (!ability.IsReady()) {
        throw Commons::ArgumentException(fmt::format("Ability with id {} is not ready to use.", abilityId.ToString()),
                                         "abilityId");
    }
    CurrentAbility = &ability;
}

void CombatantState::OnEffectAction(StatusEffectState& effect) const {
    if (_statusEffectAction) {
        _statusEffectAction(effect.PooledStatusEffectEventArgs);
    }
}

}  // namespace Zentor::Tidereach
