#include "battle/abilities/AbilityNodeController.h"
#include "battle/state/StableSort.h"

#include <fmt/format.h>

#include <mutex>

namespace Zentor::Tidereach {

AbilityGraph::AbilityGraph(const Tidereach::Ability& ability) {
    const auto& blueprintNodes = ability.Nodes;
    for (size_t i = 0; i < blueprintNodes.size(); ++i) {
        const Guid& id = blueprintNodes[i].Id;
        _firstNode.emplace(id, static_cast<int32_t>(i));
        if (_slots.emplace(id, static_cast<int32_t>(SlotCount)).second) {
            SlotCount += 1;
        }
    }
    auto nodeAt = [&](const Guid& id) {
        auto found = _firstNode.find(id);
        return found == _firstNode.end() ? -1 : found->second;
    };
    std::unordered_map<Guid, bool> pointedTo;
    Nodes.reserve(blueprintNodes.size());
    for (const AbilityNode& blueprint : blueprintNodes) {
        Node node;
        node.Blueprint = &blueprint;
        node.Slot = _slots.at(blueprint.Id);
        for (const Guid& input : blueprint.InputNodes) {
            if (input == Guid::Empty) {
                node.Inputs.push_back(NoInput);
            } else {
                const int32_t slot = SlotOf(input);
                node.Inputs.push_back(slot >= 0 ? slot : UnknownNode);
            }
        }
        for (const Guid& output : blueprint.OutputNodes) {
            node.Outputs.push_back(nodeAt(output));
            pointedTo[output] = true;
        }
        if (blueprint.AssignedValue && blueprint.AssignedValue->Value()) {
            node.Constant = TextConstant::Intern(*blueprint.AssignedValue->Value());
        }
        Nodes.push_back(std::move(node));
    }
    for (size_t i = 0; i < blueprintNodes.size(); ++i) {
        if (!pointedTo.contains(blueprintNodes[i].Id)) {
            StartNode = static_cast<int32_t>(i);
            break;
        }
    }
    for (const AbilityVariable& variable : ability.Variables) {
        Variable compiled;
        compiled.Id = variable.Id;
        for (const AbilityVariableLevel& level : variable.Levels) {
            VariableLevel entry;
            entry.Level = level.Level;
            if (level.Data.Value()) {
                entry.Value = TextConstant::Intern(*level.Data.Value());
            }
            compiled.LevelsDescending.push_back(entry);
        }
        StableSort(compiled.LevelsDescending,
                   [](const VariableLevel& a, const VariableLevel& b) { return a.Level > b.Level; });
        Variables.push_back(std::move(compiled));
    }
}

std::shared_ptr<const AbilityGraph> AbilityGraph::For(const std::shared_ptr<const Tidereach::Ability>& ability) {
    struct Entry {
        std::weak_ptr<const Tidereach::Ability> Blueprint;
        std::shared_ptr<const AbilityGraph> Graph;
    };
    static std::mutex mutex;
    static std::unordered_map<const Tidereach::Ability*, Entry> graphs;
    std::lock_guard lock(mutex);
    Entry& entry = graphs[ability.get()];
    // An address can come back for a new blueprint once the old one is gone, so the entry must still own it.
    if (!entry.Graph || entry.Blueprint.lock() != ability) {
        entry = Entry{ability, std::make_shared<const AbilityGraph>(*ability)};
        if (graphs.size() > 4096) {
            std::erase_if(graphs, [](const auto& item) { return item.second.Blueprint.expired(); });
        }
    }
    return entry.Graph;
}

int32_t AbilityGraph::SlotOf(const Guid& nodeId) const {
    auto found = _slots.find(nodeId);
    return found == _slots.end() ? -1 : found->second;
}

ExecutionResult AbilityNodeController::Execute(const AbilityGraph::Node& node, int32_t& next) {
    const AbilityState& ability = *CurrentCombatant().CurrentAbility;
    NodeInputs inputs(node, ability, _inputsName);
    ExecutionResult result = Run(inputs);
    next = NextNode(inputs, result);
    return result;
}

int32_t AbilityNodeController::NextNode(const NodeInputs& inputs, const ExecutionResult& /*result*/) {
    const auto& outputs = inputs.Node().Outputs;
    return outputs.empty() ? -1 : outputs.front();
}

void StatusEffectNodeController::StartOwnTurn(StatusEffectState& /*effect*/) {}

void StatusEffectNodeController::EndOwnTurn(StatusEffectState& effect) {
    RemoveIfInactive(effect);
}

void StatusEffectNodeController::Remove(StatusEffectState& effect) {
    effect.Remove();
}

void StatusEffectNodeController::AbilityExecuted(StatusEffectState& /*effect*/, AbilityState& /*ability*/) {}

void StatusEffectNodeController::RemoveIfInactive(StatusEffectState& effect) {
    if (!effect.IsActive()) {
        Remove(effect);
    }
}

void StatusEffectNodeController::ThrowWrongEffect(const StatusEffectState& effect, const char* expected) {
    throw Commons::ArgumentException(fmt::format("Effect {} is not of type {}.", typeid(effect).name(), expected));
}

CompositeAbilityNodeController::CompositeAbilityNodeController(CombatState& state) {
    AddTargetNodeControllers(*this, state);
    AddHealthNodeControllers(*this, state);
    AddStatNodeControllers(*this, state);
    AddFunctionNodeControllers(*this, state);
    AddEffectNodeControllers(*this, state);
}

CompositeAbilityNodeController::CompositeAbilityNodeController(
    std::vector<std::unique_ptr<AbilityNodeController>> controllers) {
    for (auto& controller : controllers) {
        Add(std::move(controller));
    }
}

void CompositeAbilityNodeController::Add(std::unique_ptr<AbilityNodeController> controller) {
    const std::string id = controller->GetSerializationId();
    if (!_controllers.emplace(id, std::move(controller)).second) {
        throw Commons::ArgumentException(fmt::format("An item with the same key has already been added. Key: {}", id));
    }
}

AbilityNodeController* CompositeAbilityNodeController::FindController(const std::string& id) const {
    auto found = _controllers.find(id);
    return found == _controllers.end() ? nullptr : found->second.get();
}

void CompositeAbilityNodeController::ThrowUnknown(const std::string& id) {
    auto inner = std::make_exception_ptr(
        Commons::KeyNotFoundException(fmt::format("The given key '{}' was not present in the dictionary.", id)));
    throw Commons::ArgumentException(fmt::format("Controller {} does not exist in CompositeAbilityNodeController.", id),
                                     std::string{}, inner);
}

AbilityNodeController& CompositeAbilityNodeController::GetController(const std::string& id) const {
    AbilityNodeController* controller = FindController(id);
    if (controller == nullptr) {
        ThrowUnknown(id);
    }
    return *controller;
}

StatusEffectNodeController& CompositeAbilityNodeController::GetStatusEffectController(
    const StatusEffectState& effect) const {
    if (effect.ControllerOwner == this) {
        return *static_cast<StatusEffectNodeController*>(effect.ControllerCache);
    }
    auto* controller = dynamic_cast<StatusEffectNodeController*>(&GetController(effect.Controller));
    if (controller == nullptr) {
        throw Commons::ArgumentException(
            fmt::format("Controller {} is not a status effect node controller.", effect.Controller));
    }
    auto& cached = const_cast<StatusEffectState&>(effect);  // a cache of the lookup; the effect itself is unchanged
    cached.ControllerOwner = this;
    cached.ControllerCache = controller;
    return *controller;
}

ExecutionResult CompositeAbilityNodeController::Execute(const BoundGraph& graph, size_t position, int32_t& next) const {
    AbilityNodeController* controller = graph.Controllers[position];
    const AbilityGraph::Node& node = graph.Graph->Nodes[position];
    if (controller == nullptr) {
        ThrowUnknown(node.Blueprint->Controller);
    }
    return controller->Execute(node, next);
}

void CompositeAbilityNodeController::StartOwnTurn(StatusEffectState& effect) const {
    GetStatusEffectController(effect).StartOwnTurn(effect);
}

void CompositeAbilityNodeController::EndOwnTurn(StatusEffectState& effect) const {
    GetStatusEffectController(effect).EndOwnTurn(effect);
}

void CompositeAbilityNodeController::AbilityExecuted(StatusEffectState& effect, AbilityState& ability) const {
    GetStatusEffectController(effect).AbilityExecuted(effect, ability);
}

const CompositeAbilityNodeController::BoundGraph& CompositeAbilityNodeController::Bind(
    const std::shared_ptr<const Ability>& ability) {
    BoundGraph& bound = _graphs[ability.get()];
    if (!bound.Graph) {
        bound.Blueprint = ability;
        bound.Graph = AbilityGraph::For(ability);
        for (const AbilityGraph::Node& node : bound.Graph->Nodes) {
            bound.Controllers.push_back(FindController(node.Blueprint->Controller));
        }
    }
    return bound;
}

}  // namespace Zentor::Tidereach
