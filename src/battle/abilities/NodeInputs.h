// Typed reading of a node's inputs: the results of earlier nodes of the same execution, converted to what the node
// needs. Required inputs fail when they are not connected or do not convert; lenient ones fall back to a default.
#pragma once

#include <fmt/format.h>

#include <string>
#include <type_traits>
#include <vector>

#include "battle/abilities/AbilityGraph.h"
#include "battle/state/StateQueries.h"

namespace Zentor::Tidereach {

/// The name a reader reports for a type in its "not connected" error.
template <typename T>
struct InputTypeName;

#define TIDEREACH_INPUT_TYPE_NAME(Type, Name)      \
    template <>                                    \
    struct InputTypeName<Type> {                   \
        static constexpr const char* Value = Name; \
    }

TIDEREACH_INPUT_TYPE_NAME(FixedPoint, "FixedPoint");
TIDEREACH_INPUT_TYPE_NAME(int32_t, "Int32");
TIDEREACH_INPUT_TYPE_NAME(bool, "Boolean");
TIDEREACH_INPUT_TYPE_NAME(Guid, "Guid");
TIDEREACH_INPUT_TYPE_NAME(const std::string*, "String");
TIDEREACH_INPUT_TYPE_NAME(Target, "Target");
TIDEREACH_INPUT_TYPE_NAME(Stat, "Stat");
TIDEREACH_INPUT_TYPE_NAME(CharacterColor, "CharacterColor");
TIDEREACH_INPUT_TYPE_NAME(AbilityBehaviour, "AbilityBehaviour");
TIDEREACH_INPUT_TYPE_NAME(Exhaustion, "Exhaustion");
TIDEREACH_INPUT_TYPE_NAME(TargetConstraint, "TargetConstraint");
TIDEREACH_INPUT_TYPE_NAME(Commons::RandomCondition, "RandomCondition");

namespace NodeInputsDetail {
[[noreturn]] void ThrowEmptyList();
[[noreturn]] void ThrowNotConnected(size_t index, const char* inputsName, const char* typeName);
}  // namespace NodeInputsDetail

/// A list input: the list that an earlier node produced, or one value standing for a list of one.
template <typename T>
class InputList {
public:
    InputList() = default;
    explicit InputList(const std::vector<T>* list) : _list(list) {}
    explicit InputList(T single) : _single(single) {}

    size_t Size() const { return _list != nullptr ? _list->size() : 1; }
    /// Element `index`, or the last one when the list is shorter; an empty list is an index error.
    T ElementAtOrLast(size_t index) const {
        if (_list == nullptr) {
            return _single;
        }
        if (_list->empty()) {
            ThrowEmptyList();
        }
        return (*_list)[std::min(index, _list->size() - 1)];
    }

private:
    static void ThrowEmptyList() { NodeInputsDetail::ThrowEmptyList(); }

    const std::vector<T>* _list = nullptr;
    T _single{};
};

/// Reads the inputs of the node being executed, against the results of the ability being executed.
class NodeInputs {
public:
    NodeInputs(const AbilityGraph::Node& node, const AbilityState& ability, const char* inputsName)
        : _node(node), _ability(ability), _inputsName(inputsName) {}

    const AbilityGraph::Node& Node() const { return _node; }

    template <typename T>
    T Required(size_t index) const {
        T value{};
        const ExecutionResult* result = Fetch(index);
        if (result == nullptr || !Convert(*result, value)) {
            NodeInputsDetail::ThrowNotConnected(index, _inputsName, InputTypeName<T>::Value);
        }
        return value;
    }

    /// A missing or unconvertible input gives `fallback`; an input node that has not run gives the zero value.
    template <typename T>
    T Optional(size_t index, T fallback) const {
        const int32_t slot = SlotAt(index);
        if (slot == AbilityGraph::NoInput) {
            return fallback;
        }
        const ExecutionResult* result = Stored(slot);
        if (result == nullptr) {
            return T{};
        }
        T value{};
        return Convert(*result, value) ? value : fallback;
    }

    /// A list produced by an earlier node, or a single required value as a list of one.
    template <typename T>
    InputList<T> List(size_t index) const {
        if (const std::vector<T>* list = ListOrNone<T>(index)) {
            return InputList<T>(list);
        }
        return InputList<T>(Required<T>(index));
    }

    template <typename T>
    InputList<T> List(size_t index, T fallback) const {
        if (const std::vector<T>* list = ListOrNone<T>(index)) {
            return InputList<T>(list);
        }
        return InputList<T>(Optional<T>(index, fallback));
    }

    /// The list an earlier node produced, or null.
    template <typename T>
    const std::vector<T>* ListOrNone(size_t index) const {
        const int32_t slot = SlotAt(index);
        if (slot == AbilityGraph::NoInput) {
            return nullptr;
        }
        const ExecutionResult* result = Stored(slot);
        if (result == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, FixedPoint> || std::is_same_v<T, bool> || std::is_same_v<T, CombatantState*>) {
            return result->As<std::vector<T>>();
        } else {
            return nullptr;
        }
    }

    /// The combatants at `index`: a list made by an earlier target node, or a selector resolved for this turn.
    const CombatantList& Targets(size_t index, TurnOrderState& turnOrder, CombatantList& scratch) const {
        if (const CombatantList* list = ListOrNone<CombatantState*>(index)) {
            return *list;
        }
        GetTargets(turnOrder, Required<Target>(index), true, scratch);
        return scratch;
    }

private:
    int32_t SlotAt(size_t index) const {
        return index < _node.Inputs.size() ? _node.Inputs[index] : AbilityGraph::NoInput;
    }
    /// The stored result in a slot, or null when that node has not run or yielded nothing.
    const ExecutionResult* Stored(int32_t slot) const {
        if (slot < 0 || static_cast<size_t>(slot) >= _ability.CurrentExecutionResults.size()) {
            return nullptr;
        }
        const ExecutionResult& result = _ability.CurrentExecutionResults[slot];
        return result.IsEmpty() ? nullptr : &result;
    }
    /// The result at `index`; null when nothing is connected there; an input that has not run is an error.
    const ExecutionResult* Fetch(size_t index) const {
        const int32_t slot = SlotAt(index);
        if (slot == AbilityGraph::NoInput) {
            return nullptr;
        }
        const ExecutionResult* result = Stored(slot);
        if (result == nullptr) {
            _ability.ThrowMissingResult(_node.Blueprint->InputNodes[index]);
        }
        return result;
    }

    template <typename T>
    static bool Convert(const ExecutionResult& result, T& value) {
        if constexpr (std::is_same_v<T, const std::string*>) {
            if (auto* text = result.As<const TextConstant*>()) {
                value = &(*text)->Text;
                return true;
            }
            return false;
        } else {
            auto* text = result.As<const TextConstant*>();
            if constexpr (std::is_same_v<T, FixedPoint>) {
                if (auto* integer = result.As<int32_t>()) {
                    value = FixedPoint(*integer);
                    return true;
                }
                return text != nullptr && Assign((*text)->AsNumber(), value);
            } else if constexpr (std::is_same_v<T, int32_t>) {
                if (auto* integer = result.As<int32_t>()) {
                    value = *integer;
                    return true;
                }
                return text != nullptr && Assign((*text)->AsInteger(), value);
            } else if constexpr (std::is_same_v<T, bool>) {
                return text != nullptr && Assign((*text)->AsBoolean(), value);
            } else if constexpr (std::is_same_v<T, Guid>) {
                return text != nullptr && Assign((*text)->AsGuid(), value);
            } else {
                static_assert(std::is_enum_v<T>);
                return text != nullptr && Assign((*text)->template AsEnum<T>(), value);
            }
        }
    }
    template <typename T>
    static bool Assign(const std::optional<T>& converted, T& value) {
        if (!converted) {
            return false;
        }
        value = *converted;
        return true;
    }

    const AbilityGraph::Node& _node;
    const AbilityState& _ability;
    const char* _inputsName;
};

}  // namespace Zentor::Tidereach
