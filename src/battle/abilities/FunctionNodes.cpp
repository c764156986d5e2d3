// Value nodes: constants, level-dependent variables, arithmetic, comparisons (the graph's only branch), measures
// and random values.
#include <algorithm>

#include "battle/abilities/AbilityNodeController.h"
#include "foundation/math/FixedPointMath.h"

namespace Zentor::Tidereach {

namespace FunctionNodesDetail {

/// Pairs two lists element by element into `result`; the shorter one repeats its last element. One empty list beside
/// a non-empty one is an index error; two empty lists give nothing.
template <typename Result, typename Combine>
void ZipTail(const InputList<FixedPoint>& first, const InputList<FixedPoint>& second, Combine combine,
             std::vector<Result>& result) {
    // The longer list sets the number of results: 10, 20, 30 multiplied by the single value 2
    // gives 20, 40, 60. Two empty lists give a count of 0, so neither is indexed.
    const size_t count = std::max(first.Size(), second.Size());
    result.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const FixedPoint left = first.ElementAtOrLast(i);
        const FixedPoint right = second.ElementAtOrLast(i);
        // Called once per pair in ascending order, which matters to a combine that has side
        // effects, such as a random draw.
        result.push_back(combine(left, right));
    }
}

class ArithmeticOperationController final : public AbilityNodeController {
public:
    explicit ArithmeticOperationController(CombatState& state)
        : AbilityNodeController(state, "ArithmeticOperation", "ArithmeticOperationInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        const auto first = inputs.List<FixedPoint>(0);
        const auto second = inputs.List<FixedPoint>(1);
        auto calculate = [&](FixedPoint a, FixedPoint b) {
            // The operation is read for each pair, so two empty lists give an empty number list
            // without asking for input 2 or rejecting its value.
            switch (inputs.Required<ArithmeticOperation>(2)) {
                case ArithmeticOperation::Multiply:
                    return a * b;
                case ArithmeticOperation::Divide:
                    return a / b;
                case ArithmeticOperation::Add:
                    return a + b;
                case ArithmeticOperation::Subtract:
                    return a - b;
            }
            // Reached only by a value that none of the cases names.
            throw Commons::NotSupportedException("Specified arithmetic operation is not supported.");
        };
        // The result becomes a number list before the first pair is calculated, so an error midway
        // leaves the pairs done so far in it.
        ZipTail(first, second, calculate, result.SetNumbers());
    }
};

// Works in two steps: Run stores one flag per compared pair, then NextNode reads these flags back
// from the same result to pick the branch.
class ConditionController final : public AbilityNodeController {
public:
    explicit ConditionController(CombatState& state) : AbilityNodeController(state, "Condition", "ConditionInputs") {
        // Without this the base class would skip NextNode and go on to the first output whatever
        // the test gave.
        SetChoosesNextNode();
    }

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        const auto first = inputs.List<FixedPoint>(0);
        const auto second = inputs.List<FixedPoint>(1);
        auto compare = [&](FixedPoint a, FixedPoint b) {
            switch (inputs.Required<RelationalOperator>(2)) {
                case RelationalOperator::Equal:
                    return a == b;
                case RelationalOperator::NotEqual:
                    return a != b;
                case RelationalOperator::GreaterThan:
                    return a > b;
                case RelationalOperator::GreaterThanOrEqual:
                    return a >= b;
                case RelationalOperator::LessThan:
                    return a < b;
                case RelationalOperator::LessThanOrEqual:
                    return a <= b;
            }
            throw Commons::NotSupportedException("Specified relational operator is not supported.");
        };
        ZipTail(first, second, compare, result.SetFlags());
    }

    /// The first output when the test holds, else the last.
    int32_t NextNode(const NodeInputs& inputs, const ExecutionResult& result) override {
        // Dereferenced without a check: this relies on Run having just stored flags in this very
        // result, as Execute arranges.
        const auto& flags = *result.As<ExecutionResult::Flags>();
        // Every scope other than Any asks for all flags. The flags true, false hold under Any but
        // not otherwise. Without flags, Any fails and takes the last output, while the other case
        // holds and takes the first.
        const bool holds = inputs.Required<Scope>(3) == Scope::Any
                               ? std::any_of(flags.begin(), flags.end(), [](bool f) { return f; })
                               : std::all_of(flags.begin(), flags.end(), [](bool f) { return f; });
        const auto& outputs = inputs.Node().Outputs;
        // front and back need at least one element; -1 ends the walk.
        if (outputs.empty()) {
            return -1;
        }
        // With a single output both outcomes go on to the same node; with more than two, those in
        // between are never chosen.
        return holds ? outputs.front() : outputs.back();
    }
};

// Reduces a whole list to one number, stored as a list of one element.
class MeasuresController final : public AbilityNodeController {
public:
    explicit MeasuresController(CombatState& state) : AbilityNodeController(state, "Measures", "MeasuresInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        const auto values = inputs.List<FixedPoint>(0);
        // The controller serves many nodes, so values left from an earlier run would otherwise
        // enter this measure.
        _values.clear();
        for (size_t i = 0; i < values.Size(); ++i) {
            _values.push_back(values.ElementAtOrLast(i));
        }
        const Measure measure = inputs.Required<Measure>(1);
        // Calculated before the result is touched, so a failing measure leaves the result empty.
        const FixedPoint measured = Calculate(_values, measure);
        result.SetNumbers().push_back(measured);
    }

private:
    std::vector<FixedPoint> _values;

    static FixedPoint Calculate(const std::vector<FixedPoint>& values, Measure measure) {
        // Handled ahead of the empty test, which makes Sum the one measure that does not throw
        // there for an empty list.
        if (measure == Measure::Sum) {
            return Commons::Sum(values);
        }
        // Must come before minmax_element, which returns end iterators for an empty range;
        // dereferencing those is undefined.
        if (values.empty()) {
            throw Commons::NoElementsException("Sequence contains no elements");
        }
        // Found once for the three measures that need them: 3, 8, 5 gives 8 as Highest, 3 as
        // Lowest and 5 as Span.
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        switch (measure) {
            case Measure::Average:
                return Commons::Average(values);
            case Measure::Median:
                return Commons::Median(values);
            case Measure::Mode:
                return Commons::Mode(values);
            case Measure::Highest:
                return *highest;
            case Measure::Lowest:
                return *lowest;
            case Measure::Span:
                return *highest - *lowest;
            // Already returned above; the case only completes the switch.
            case Measure::Sum:
                break;
        }
        throw Commons::NotSupportedException("Specified measure is not supported.");
    }
};

// Makes one draw per pair of bounds. Lows 1, 5 with the single high 10 draw with the bounds 1 and
// 10, then 5 and 10. The draws follow list order, so another order would give the positions
// different values from the same random sequence.
class RandomValueController final : public AbilityNodeController {
public:
    explicit RandomValueController(CombatState& state)
        : AbilityNodeController(state, "RandomValue", "RandomValueInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        const auto low = inputs.List<FixedPoint>(0);
        const auto high = inputs.List<FixedPoint>(1);
        auto draw = [this](FixedPoint a, FixedPoint b) { return Random().NextFixedPoint(a, b); };
        ZipTail(low, high, draw, result.SetNumbers());
    }
};

class AssignedVariableController final : public AbilityNodeController {
public:
    explicit AssignedVariableController(CombatState& state)
        : AbilityNodeController(state, "AssignedVariable", "AssignedVariableInputs") {
        // Lets the walk store the node's text without calling Run, so Run must go on yielding
        // exactly that text and have no other effect.
        SetYieldsAssignedValue();
    }

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override { YieldAssignedValue(inputs.Node(), result); }
};

// Looks the variable up by its id in the graph of the ability being executed and yields the text
// of the highest level entry that the ability has reached.
class ExternalVariableController final : public AbilityNodeController {
public:
    explicit ExternalVariableController(CombatState& state)
        : AbilityNodeController(state, "ExternalVariable", "ExternalVariableInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        const AbilityState& ability = *CurrentCombatant().CurrentAbility;
        const AbilityGraph& graph = *ability.Graph;
        for (const auto& variable : graph.Variables) {
            if (variable.Id != inputs.Required<Guid>(0)) {
                continue;
            }
            for (const auto& level : variable.LevelsDescending) {
                // The first match is the right one only because the entries run from high to low.
                // With entries for levels 5, 3 and 1, an ability of level 4 skips 5 and takes the
                // text for 3.
                if (level.Level <= ability.Level) {
                    result.SetText(level.Value);
                    return;
                }
            }
            // The variable exists but all its entries lie above the ability's level; this ends in
            // the same error as an unknown id. Later variables with the same id are not tried.
            break;
        }
        throw Commons::InvalidOperationException("Sequence contains no matching element");
    }
};

}  // namespace FunctionNodesDetail

// Each controller keeps a reference to the state and belongs to the registry from here on, so the
// state must outlive the registry.
void AddFunctionNodeControllers(CompositeAbilityNodeController& registry, CombatState& state) {
    using namespace FunctionNodesDetail;
    registry.Add(std::make_unique<ArithmeticOperationController>(state));
    registry.Add(std::make_unique<ConditionController>(state));
    registry.Add(std::make_unique<MeasuresController>(state));
    registry.Add(std::make_unique<RandomValueController>(state));
    registry.Add(std::make_unique<AssignedVariableController>(state));
    registry.Add(std::make_unique<ExternalVariableController>(state));
}

}  // namespace Zentor::Tidereach
