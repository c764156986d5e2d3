// The node controllers that execute ability graphs, and the registry that routes each node and each status effect
// to the controller named by its id.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/abilities/NodeInputs.h"
#include "battle/abilities/StatusEffects.h"

namespace Zentor::Tidereach {

class CompositeAbilityNodeController;

/// Executes one kind of node. Controllers are made once a battle and reused for every node of every ability.
class AbilityNodeController {
public:
    AbilityNodeController(CombatState& state, std::string serializationId, const char* inputsName)
        : State(state), _serializationId(std::move(serializationId)), _inputsName(inputsName) {}
    AbilityNodeController(const AbilityNodeController&) = delete;
    AbilityNodeController& operator=(const AbilityNodeController&) = delete;
    virtual ~AbilityNodeController() = default;

    const std::string& GetSerializationId() const { return _serializationId; }
    /// Whether a node of this controller yields the text written into it and nothing else, so that the walk may
    /// store it without running the controller.
    bool YieldsAssignedValue() const { return _yieldsAssignedValue; }

    /// Runs the node against the ability being executed, filling `result` (empty on entry); `next` receives the
    /// position of the node to run next, or -1 to end the walk.
    void Execute(const AbilityGraph::Node& node, int32_t& next, ExecutionResult& result) {
        Execute(node, *CurrentCombatant().CurrentAbility, next, result);
    }
    /// The same for `ability`, which must be the current combatant's ability being executed: the walk holds it
    /// already, and finding it again through the turn order costs three dependent loads at every node.
    void Execute(const AbilityGraph::Node& node, const AbilityState& ability, int32_t& next, ExecutionResult& result) {
        NodeInputs inputs(node, ability, _inputsName);
        Run(inputs, result);
        // Only a branching kind chooses where to go on; every other node costs no second virtual call for it.
        next = _choosesNextNode ? NextNode(inputs, result) : FirstOutput(node);
    }

protected:
    virtual void Run(const NodeInputs& inputs, ExecutionResult& result) = 0;
    /// The node named first among the outputs. A controller that overrides it says so with SetChoosesNextNode.
    virtual int32_t NextNode(const NodeInputs& inputs, const ExecutionResult& result);
    static int32_t FirstOutput(const AbilityGraph::Node& node) { return node.FirstOutput; }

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

    void SetYieldsAssignedValue() { _yieldsAssignedValue = true; }
    void SetChoosesNextNode() { _choosesNextNode = true; }

    CombatState& State;
    /// The registry this controller was added to, if any.
    const CompositeAbilityNodeController* Registry() const { return _registry; }
    /// Whether the node is of this controller's kind: its controller id is this one's.
    bool OwnsNode(const AbilityGraph::Node& node) const { return node.ControllerKey == _controllerKey; }

private:
    friend class CompositeAbilityNodeController;

    std::string _serializationId;
    const char* _inputsName;
    const CompositeAbilityNodeController* _registry = nullptr;
    int32_t _controllerKey = -1;  // AbilityGraph::ControllerKey of the id, once added to a registry
    bool _yieldsAssignedValue = false;
    bool _choosesNextNode = false;
};

[[noreturn]] void ThrowNoAssignedValue(const AbilityGraph::Node& node);
/// Stores the text written into the node; a node without an assigned value is an error, and changes nothing.
inline void YieldAssignedValue(const AbilityGraph::Node& node, ExecutionResult& result) {
    if (!node.HasAssignedValue) {
        ThrowNoAssignedValue(node);
    }
    result.SetText(node.Constant);
}

/// A controller whose effects stay on a combatant and act at its turns. The registry routes each effect's hooks to the
/// controller that applied it; LastingEffectController gives them their common shape.
class StatusEffectNodeController : public AbilityNodeController {
public:
    using AbilityNodeController::AbilityNodeController;

    virtual void StartOwnTurn(StatusEffectState& effect) = 0;
    virtual void EndOwnTurn(StatusEffectState& effect) = 0;
    virtual void Remove(StatusEffectState& effect) = 0;
    virtual void AbilityExecuted(StatusEffectState& effect, AbilityState& ability) = 0;

protected:
    /// The effect as the class this controller owns; another class is an argument error.
    template <typename T>
    static T& GetEffect(StatusEffectState& effect) {
        if (typeid(effect) != typeid(T)) {
            ThrowWrongEffect(effect, typeid(T));
        }
        return static_cast<T&>(effect);
    }

    /// Re-initialises the target's effect for this application by the current combatant; the registry that runs
    /// this controller will find it again for the effect's hooks without a lookup.
    void Attach(StatusEffectState& effect, const NodeInputs& inputs, CombatantState& target, int32_t duration,
                std::optional<AbilityBehaviour> behaviour);

private:
    [[noreturn]] static void ThrowWrongEffect(const StatusEffectState& effect, const std::type_info& expected);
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
    StatusEffectNodeController& GetStatusEffectController(const StatusEffectState& effect) const {
        if (effect.ControllerOwner == _serial) {
            return *static_cast<StatusEffectNodeController*>(effect.ControllerCache);
        }
        return LookUpStatusEffectController(effect);
    }

    /// The controllers by the AbilityGraph::ControllerKey of their ids, null where this registry has none.
    std::span<AbilityNodeController* const> ControllersByKey() const { return _byKey; }
    /// The controller of the node's kind in `byKey`, or null: found by position, since the walk asks at every node.
    static AbilityNodeController* ControllerOf(std::span<AbilityNodeController* const> byKey,
                                               const AbilityGraph::Node& node) {
        const auto key = static_cast<size_t>(node.ControllerKey);
        return key < byKey.size() ? byKey[key] : nullptr;
    }
    AbilityNodeController* ControllerOf(const AbilityGraph::Node& node) const { return ControllerOf(_byKey, node); }
    /// The error for a node whose controller id this registry does not hold.
    [[noreturn]] static void ThrowUnknown(const std::string& id);

    /// Runs the node into `result`; an unknown controller fails only here, when the walk reaches it.
    void Execute(const AbilityGraph::Node& node, int32_t& next, ExecutionResult& result) const;
    /// The same for the current combatant's ability being executed, as the walk holds it. Inline: the walk comes
    /// through here for every node.
    void Execute(const AbilityGraph::Node& node, const AbilityState& ability, int32_t& next,
                 ExecutionResult& result) const {
        AbilityNodeController* controller = ControllerOf(node);
        if (controller == nullptr) {
            ThrowUnknown(node.Blueprint->Controller);
        }
        controller->Execute(node, ability, next, result);
    }
    void StartOwnTurn(StatusEffectState& effect) const { GetStatusEffectController(effect).StartOwnTurn(effect); }
    void EndOwnTurn(StatusEffectState& effect) const { GetStatusEffectController(effect).EndOwnTurn(effect); }
    void AbilityExecuted(StatusEffectState& effect, AbilityState& ability) const {
        GetStatusEffectController(effect).AbilityExecuted(effect, ability);
    }

    /// Tells this registry from every other one of the process, also from one made later at the same address.
    uint64_t Serial() const { return _serial; }

private:
    /// Finds the effect's controller by its id, and keeps it with the effect for the next time.
    StatusEffectNodeController& LookUpStatusEffectController(const StatusEffectState& effect) const;

    uint64_t _serial;

    // A few dozen, made for every battle: a list is cheaper to build than a map, and the walk finds controllers
    // through _byKey, by the AbilityGraph::ControllerKey of their ids (null where this registry has none).
    std::vector<std::unique_ptr<AbilityNodeController>> _controllers;
    std::vector<AbilityNodeController*> _byKey;
};

/// The families of node kinds, each adding its controllers to the standard table.
void AddTargetNodeControllers(CompositeAbilityNodeController& registry, CombatState& state);
void AddFunctionNodeControllers(CompositeAbilityNodeController& registry, CombatState& state);
void AddHealthNodeControllers(CompositeAbilityNodeController& registry, CombatState& state);
void AddStatNodeControllers(CompositeAbilityNodeController& registry, CombatState& state);
void AddEffectNodeControllers(CompositeAbilityNodeController& registry, CombatState& state);

}  // namespace Zentor::Tidereach
