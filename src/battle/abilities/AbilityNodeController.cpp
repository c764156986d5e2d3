/*
 * Compiles an ability's nodes into positions and result slots, and keeps the table of controllers
 * that run them. AbilityGraph::For builds a graph once and shares it;
 * CompositeAbilityNodeController::Execute then passes a resolved node to the controller registered
 * for it. Both sides meet in ControllerKey, whose process-wide numbers are stored in the nodes and
 * also index each registry's table. Graphs and keys are guarded by locks, while Add takes none for
 * the registry's own tables.
 */
#include "battle/abilities/AbilityNodeController.h"
#include "battle/state/StableSort.h"
#include "foundation/reflection/TypeExtensions.h"

#include <fmt/format.h>

#include <atomic>
#include <mutex>

namespace Zentor::Tidereach {

AbilityGraph::AbilityGraph(const Tidereach::Ability& ability) {
    const auto& blueprintNodes = ability.Nodes;
    // Ids are gathered in a pass of their own because a node may refer to one that comes later.
    // With a duplicate id, emplace keeps the first position and the nodes share one slot: ids A,
    // B, A give slots 0, 1, 0 and a SlotCount of 2.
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
        // Points into the ability's own node list, so the ability has to outlive the use of the
        // graph; the graph does not keep it alive.
        node.Blueprint = &blueprint;
        node.Slot = _slots.at(blueprint.Id);
        for (const Guid& input : blueprint.InputNodes) {
            if (input == Guid::Empty) {
                node.Inputs.push_back(NoInput);
            } else {
                const int32_t slot = SlotOf(input);
                // An unknown id is recorded, not reported, and the input keeps its position, so
                // the inputs after it do not shift.
                node.Inputs.push_back(slot >= 0 ? slot : UnknownNode);
                node.ReadsOwnSlot = node.ReadsOwnSlot || slot == node.Slot;
            }
        }
        for (const Guid& output : blueprint.OutputNodes) {
            node.Outputs.push_back(nodeAt(output));
            // Marked by id and not by position, so an output naming a duplicated id rules out each
            // node with that id as the start.
            pointedTo[output] = true;
        }
        node.ControllerKey = ControllerKey(blueprint.Controller);
        node.HasAssignedValue = blueprint.AssignedValue.has_value();
        if (blueprint.AssignedValue && blueprint.AssignedValue->Value()) {
            node.Constant = TextConstant::Intern(*blueprint.AssignedValue->Value());
        }
        node.FirstOutput = node.Outputs.empty() ? -1 : node.Outputs.front();
        Nodes.push_back(std::move(node));
    }
    // If there are no nodes, or each one is pointed to, as in a closed ring, StartNode stays -1.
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
        // The sort has to be stable so that, of two entries with the same level, the one listed
        // first in the data stays in front.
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
    // Forgotten blueprints are swept out once the table has doubled since the last sweep, so that a large catalogue
    // costs each new graph a constant share of a sweep, not a whole one.
    static size_t sweepAt = 4096;
    // Held while the graph is built, so two threads asking for the same blueprint do not build it
    // twice. The constructor takes the lock of ControllerKey inside this one; ControllerKey must
    // therefore never call back into For.
    std::lock_guard lock(mutex);
    Entry& entry = graphs[ability.get()];
    // An address can come back for a new blueprint once the old one is gone, so the entry must still own it.
    if (!entry.Graph || entry.Blueprint.lock() != ability) {
        // The graph is finished before the entry is assigned, so if building throws, the entry
        // stays without a current graph and the next call tries again.
        entry = Entry{ability, std::make_shared<const AbilityGraph>(*ability)};
        std::shared_ptr<const AbilityGraph> graph = entry.Graph;
        // The sweep cannot drop the entry just made, as the caller still holds its blueprint. With
        // 5000 entries left the next sweep waits until the table exceeds 10000; with 1000 left the
        // limit stays at 4096.
        if (graphs.size() > sweepAt) {
            std::erase_if(graphs, [](const auto& item) { return item.second.Blueprint.expired(); });
            sweepAt = std::max<size_t>(4096, graphs.size() * 2);
        }
        return graph;
    }
    return entry.Graph;
}

int32_t AbilityGraph::ControllerKey(const std::string& controllerId) {
    static std::mutex mutex;
    static std::unordered_map<std::string, int32_t> keys;
    std::lock_guard lock(mutex);
    // The size is read before the insertion, so new ids are numbered 0, 1, 2 and so on, and a
    // known id keeps its number. Nothing is ever removed, since nodes and registries hold on to
    // these numbers.
    return keys.try_emplace(controllerId, static_cast<int32_t>(keys.size())).first->second;
}

int32_t AbilityGraph::SlotOf(const Guid& nodeId) const {
    auto found = _slots.find(nodeId);
    return found == _slots.end() ? -1 : found->second;
}

// The result plays no part in this choice; the answer rests on the node alone.
int32_t AbilityNodeController::NextNode(const NodeInputs& inputs, const ExecutionResult& /*result*/) {
    return FirstOutput(inputs.Node());
}

void StatusEffectNodeController::Attach(StatusEffectState& effect, const NodeInputs& inputs, CombatantState& target,
                                        int32_t duration, std::optional<AbilityBehaviour> behaviour) {
    const std::string& controller = inputs.Node().Blueprint->Controller;
    effect.Initialize(controller, &target, &CurrentCombatant(), duration, behaviour);
    // Under the id this controller is registered with, its registry would find this very controller.
    if (Registry() != nullptr && OwnsNode(inputs.Node())) {
        // The serial is stored beside the pointer because the cached controller is valid only for
        // the registry that owns it. LookUpStatusEffectController fills the same pair when an
        // effect is looked up by name.
        effect.ControllerOwner = Registry()->Serial();
        effect.ControllerCache = static_cast<StatusEffectNodeController*>(this);
    }
}

void StatusEffectNodeController::ThrowWrongEffect(const StatusEffectState& effect, const std::type_info& expected) {
    throw Commons::ArgumentException(fmt::format("Effect {} is not of type {}.", Commons::GetSafeName(typeid(effect)),
                                                 Commons::GetShortName(expected)));
}

namespace NodeInputsDetail {
void ThrowEmptyList() {
    throw Commons::ArgumentOutOfRangeException(
        "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
}

void ThrowNotConnected(size_t index, const char* inputsName, const char* typeName) {
    throw Commons::ApplicationException(
        fmt::format("Parameter with index {} in {} is not connected to a {} node.", index, inputsName, typeName));
}
}  // namespace NodeInputsDetail

namespace AbilityNodeControllerDetail {
uint64_t NextRegistrySerial() {
    static std::atomic<uint64_t> last{0};
    // fetch_add returns the previous value, so the first registry gets 1 and 0 is never handed
    // out. Unlike an address, a serial does not come back after its registry is destroyed.
    return last.fetch_add(1) + 1;
}
}  // namespace AbilityNodeControllerDetail

CompositeAbilityNodeController::CompositeAbilityNodeController(CombatState& state)
    : _serial(AbilityNodeControllerDetail::NextRegistrySerial()) {
    AddTargetNodeControllers(*this, state);
    AddHealthNodeControllers(*this, state);
    AddStatNodeControllers(*this, state);
    AddFunctionNodeControllers(*this, state);
    AddEffectNodeControllers(*this, state);
}

CompositeAbilityNodeController::CompositeAbilityNodeController(
    std::vector<std::unique_ptr<AbilityNodeController>> controllers)
    : _serial(AbilityNodeControllerDetail::NextRegistrySerial()) {
    for (auto& controller : controllers) {
        Add(std::move(controller));
    }
}

// Takes ownership of a controller, which must not be null. The raw pointer kept in the key table
// stays valid because moving the unique_ptr does not move the controller itself.
void CompositeAbilityNodeController::Add(std::unique_ptr<AbilityNodeController> controller) {
    const std::string& id = controller->GetSerializationId();
    // Equal ids have equal keys, so the key table also tells a second controller of the same id.
    const auto key = static_cast<size_t>(AbilityGraph::ControllerKey(id));
    if (key < _byKey.size() && _byKey[key] != nullptr) {
        throw Commons::ArgumentException(fmt::format("An item with the same key has already been added. Key: {}", id));
    }
    if (key >= _byKey.size()) {
        // Keys are numbered across the process, so a registry may have gaps: adding key 5 to an
        // empty table makes six places, of which 0 to 4 stay null.
        _byKey.resize(key + 1, nullptr);
    }
    // The controller keeps this object's address, so the registry must stay where it is as long as
    // its controllers are in use.
    controller->_registry = this;
    controller->_controllerKey = static_cast<int32_t>(key);
    _byKey[key] = controller.get();
    _controllers.push_back(std::move(controller));
}

AbilityNodeController* CompositeAbilityNodeController::FindController(const std::string& id) const {
    // Compares the texts instead of asking ControllerKey, which would give an unknown id a
    // permanent number. Null means that no controller has the id.
    for (const auto& controller : _controllers) {
        if (controller->GetSerializationId() == id) {
            return controller.get();
        }
    }
    return nullptr;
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

StatusEffectNodeController& CompositeAbilityNodeController::LookUpStatusEffectController(
    const StatusEffectState& effect) const {
    // Two failures are told apart: GetController throws when the id is unknown, and the cast gives
    // null when the controller exists but does not handle status effects.
    auto* controller = dynamic_cast<StatusEffectNodeController*>(&GetController(effect.Controller));
    if (controller == nullptr) {
        throw Commons::ArgumentException(
            fmt::format("Controller {} is not a status effect node controller.", effect.Controller));
    }
    auto& cached = const_cast<StatusEffectState&>(effect);  // a cache of the lookup; the effect itself is unchanged
    cached.ControllerOwner = _serial;
    cached.ControllerCache = controller;
    return *controller;
}

void CompositeAbilityNodeController::Execute(const AbilityGraph::Node& node, int32_t& next,
                                             ExecutionResult& result) const {
    AbilityNodeController* controller = ControllerOf(node);
    // Compiling a graph accepts any controller id, so one that this registry lacks comes to light
    // only here, when the node is about to run.
    if (controller == nullptr) {
        ThrowUnknown(node.Blueprint->Controller);
    }
    controller->Execute(node, next, result);
}

void ThrowNoAssignedValue(const AbilityGraph::Node& node) {
    throw Commons::InvalidOperationException(
        fmt::format("Node {} has no assigned value.", node.Blueprint->Id.ToString()));
}

}  // namespace Zentor::Tidereach
