// The node controllers that execute ability graphs, and the registry that routes each node and each status effect
// to the controller named by its id.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/abilities/NodeInputs.h"
#include "battle/abilities/StatusEffects.h"

namespace Zentor::Tidereach {

/// Executes one kind of node. Controllers are made once a battle and reused for every node of every ability.
class AbilityNodeController {
public:
    AbilityNodeController(CombatState& state, std::string serializationId, const char* inputsName)
        : State(state), _serializationId(std::move(serializationId)), _inputsName(inputsName) {}
    AbilityNodeController(const AbilityNodeController&) = delete;
    AbilityNodeController& operator=(const AbilityNodeController&) = delete;
    virtual ~AbilityNodeController() = default;

    const std::string& GetSerializationId() const { return _serializationId; }

    /// Runs the node against the ability being executed; `next` receives the position of the node to run next,
    /// or -1 to end the walk.
    ExecutionResult Execute(const AbilityGraph::Node& node, int32_t& next);

protected:
    virtual ExecutionResult Run(const NodeInputs& inputs) = 0;
    /// The node named first among the outputs.
    virtual int32_t NextNode(const NodeInputs& inputs, const ExecutionResult& result);

    TurnOrderState& TurnOrder() const { return *State.CurrentTurnOrder; }
    CombatantState& CurrentCombatant() const { return *State.CurrentTurnOrder->CurrentCombatant; }
    IRandom& Random() const { return *State.Random; }

    /// Visits the targets in order, skipping those that `canAct` refuses; `act` gets each target and the number of
    /// targets acted on before it, which picks its per-target input values.
    template <typename CanAct, typename Act>
    static void ForEachTarget(const CombatantList& targets, CanAct canAct, Act act) {
        size_t index = 0;
        for (CombatantState* target : targets) {
            if (canAct(*target)) {
                act(*target, index);
                index += 1;
            }
        }
    }
    static bool OnlyLiving(const CombatantState& target) { return IsAlive(target); }
    static bool Everyone(const CombatantState& /*target*/) { return true; }

    CombatState& State;

private:
    std::string _serializationId;
    const char* _inputsName;
};

/// A controller whose effects stay on a combatant and act at its turns.
class StatusEffectNodeController : public AbilityNodeController {
public:
    using AbilityNodeController::AbilityNodeController;

    virtual void StartOwnTurn(StatusEffectState& effect);
    /// Removes the effect once it is no longer active; this runs at every turn end of the target.
    virtual void EndOwnTurn(StatusEffectState& effect);
    /// Marks the effect removed, the first time only.
    virtual void Remove(StatusEffectState& effect);
    virtual void AbilityExecuted(StatusEffectState& effect, AbilityState& ability);

protected:
    void RemoveIfInactive(StatusEffectState& effect);

    /// The effect as the class this controller owns; another class is an argument error.
    template <typename T>
    static T& GetEffect(StatusEffectState& effect) {
        if (&typeid(effect) != &typeid(T)) {
            ThrowWrongEffect(effect, typeid(T).name());
        }
        return static_cast<T&>(effect);
    }

    /// The target's effect of class T, created on first use and re-initialised for this application.
    template <typename T>
    T& Apply(CombatantState& target, int32_t duration, std::optional<AbilityBehaviour> behaviour,
             const NodeInputs& inputs) {
        T& effect = target.GetOrCreateStatusEffects<T>();
        effect.Initialize(inputs.Node().Blueprint->Controller, &target, &CurrentCombatant(), duration, behaviour);
        return effect;
    }

private:
    [[noreturn]] static void ThrowWrongEffect(const StatusEffectState& effect, const char* expected);
};

/// The registry of node controllers for one battle; it also routes the turn hooks of status effects.
class CompositeAbilityNodeController {
public:
    /// The standard table of every node kind, bound to `state`.
    explicit CompositeAbilityNodeController(CombatState& state);
    explicit CompositeAbilityNodeController(std::vector<std::unique_ptr<AbilityNodeController>> controllers);

    void Add(std::unique_ptr<AbilityNodeController> controller);
    /// The controller registered under `id`, or null.
    AbilityNodeController* FindController(const std::string& id) const;
    AbilityNodeController& GetController(const std::string& id) const;
    StatusEffectNodeController& GetStatusEffectController(const StatusEffectState& effect) const;

    /// An ability's graph with this registry's controller for each node (null for an id it does not hold).
    struct BoundGraph {
        std::shared_ptr<const Ability> Blueprint;
        std::shared_ptr<const AbilityGraph> Graph;
        std::vector<AbilityNodeController*> Controllers;
    };

    /// Runs the node at `position`; an unknown controller fails only here, when the walk reaches it.
    ExecutionResult Execute(const BoundGraph& graph, size_t position, int32_t& next) const;
    void StartOwnTurn(StatusEffectState& effect) const;
    void EndOwnTurn(StatusEffectState& effect) const;
    void AbilityExecuted(StatusEffectState& effect, AbilityState& ability) const;

    /// The ability's graph with this registry's controllers, made once a battle for every combatant that has it.
    const BoundGraph& Bind(const std::shared_ptr<const Ability>& ability);

private:
    [[noreturn]] static void ThrowUnknown(const std::string& id);

    std::unordered_map<std::string, std::unique_ptr<AbilityNodeController>> _controllers;
    std::unordered_map<const Ability*, BoundGraph> _graphs;
};

/// The families of node kinds, each adding its controllers to the standard table.
void AddTargetNodeControllers(CompositeAbilityNodeController& registry, CombatState& state);
void AddFunctionNodeControllers(CompositeAbilityNodeController& registry, CombatState& state);
void AddHealthNodeControllers(CompositeAbilityNodeController& registry, CombatState& state);
void AddStatNodeControllers(CompositeAbilityNodeController& registry, CombatState& state);
void AddEffectNodeControllers(CompositeAbilityNodeController& registry, CombatState& state);

}  // namespace Zentor::Tidereach
