// An ability's node graph resolved once for a battle: node ids turned into positions, controllers looked up and
// constant texts kept ready for conversion. Nothing here fails; a fault in the data is reported only when the walk
// reaches the place that reads it.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "battle/state/ExecutionResult.h"

namespace Zentor::Tidereach {

class AbilityNodeController;

class AbilityGraph {
public:
    static constexpr int32_t NoInput = -1;      // the empty id, or no input at that position
    static constexpr int32_t UnknownNode = -2;  // an id that names no node of the ability

    struct Node {
        const AbilityNode* Blueprint = nullptr;
        int32_t Slot = 0;                        // where its result is kept
        std::vector<int32_t> Inputs;             // result slot per input position, or one of the codes above
        std::vector<int32_t> Outputs;            // node position per output, -1 when it names no node
        int32_t FirstOutput = -1;                // the first of them, -1 also when there is none
        const TextConstant* Constant = nullptr;  // the assigned value, when the node has one with a text
        bool HasAssignedValue = false;           // the node has an assigned value, with a text or without
        bool ReadsOwnSlot = false;               // an input is the node itself, or a node with the same id
        int32_t ControllerKey = 0;               // the controller id as ControllerKey gives it
    };

    struct VariableLevel {
        int32_t Level = 0;
        const TextConstant* Value = nullptr;  // null when the level holds no text
    };
    struct Variable {
        Guid Id;
        std::vector<VariableLevel> LevelsDescending;  // highest level first; equal levels keep the data's order
    };

    explicit AbilityGraph(const Ability& ability);

    /// The graph of that blueprint, resolved once for the process and shared by every battle and thread; it is
    /// forgotten once the blueprint is gone.
    static std::shared_ptr<const AbilityGraph> For(const std::shared_ptr<const Ability>& ability);

    std::vector<Node> Nodes;
    std::vector<Variable> Variables;
    /// The first node that no node points to, or -1.
    int32_t StartNode = -1;
    size_t SlotCount = 0;

    /// The result slot of a node id, or -1 when no node has it.
    int32_t SlotOf(const Guid& nodeId) const;

    /// A small number for a controller id, the same for equal ids in the whole process, so that a battle finds the
    /// controller of each node by position instead of hashing its id again.
    static int32_t ControllerKey(const std::string& controllerId);

private:
    std::unordered_map<Guid, int32_t> _slots;
    std::unordered_map<Guid, int32_t> _firstNode;
};

}  // namespace Zentor::Tidereach
