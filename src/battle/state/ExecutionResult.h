// What one ability node yields, and the constant texts that variable nodes hand on.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "battle/state/Domain.h"

namespace Zentor::Tidereach {

/// A text written into the design data (a node's assigned value or a level of an ability variable). Readers convert
/// it to the type they need; each conversion is worked out on first use and kept, since the same constant is read
/// for every target of every turn of every battle. Constants are shared by all battles and threads: a conversion is
/// a pure function of the text, so two threads that work one out at once store the same value.
class TextConstant {
public:
    /// The one constant of that text, made on first use and kept for the process.
    static const TextConstant* Intern(const std::string& text);

    explicit TextConstant(std::string text) : Text(std::move(text)) {}
    TextConstant(const TextConstant&) = delete;
    TextConstant& operator=(const TextConstant&) = delete;

    /// Conversion slots: numbers, integers, truth values, Guids, then one a kind of enumeration.
    enum Slot : uint8_t { NumberSlot, IntegerSlot, BooleanSlot, GuidSlot, FirstEnumSlot };
    static constexpr size_t SlotCount = 32;

    std::optional<FixedPoint> AsNumber() const;
    std::optional<int32_t> AsInteger() const;
    std::optional<bool> AsBoolean() const;
    std::optional<Guid> AsGuid() const;
    /// An enumeration member by name (any letter case; several names joined by commas combine) or by number.
    template <typename Enum>
    std::optional<Enum> AsEnum() const;

    const std::string Text;

private:
    std::optional<int64_t> Lookup(size_t slot, std::optional<int64_t> (*convert)(const std::string&)) const;

    // Per slot: 0 not worked out yet, 1 converts to the value beside it, -1 does not convert.
    mutable std::array<std::atomic<int8_t>, SlotCount> _states{};
    mutable std::array<std::atomic<int64_t>, SlotCount> _values{};
    std::optional<Guid> _guid = Guid::TryParse(Text);
};

/// The value of one executed node: a list of numbers, of truth values or of combatants, an integer, a constant text,
/// or nothing.
class ExecutionResult {
public:
    using Numbers = std::vector<FixedPoint>;
    using Flags = std::vector<bool>;
    using Value = std::variant<std::monostate, Numbers, Flags, CombatantList, int32_t, const TextConstant*>;

    ExecutionResult() = default;
    template <typename T>
        requires std::is_constructible_v<Value, T&&>
    ExecutionResult(T&& value) : _value(std::forward<T>(value)) {}  // NOLINT(google-explicit-constructor)

    static const ExecutionResult Empty;

    bool IsEmpty() const;
    const Value& Get() const { return _value; }
    template <typename T>
    const T* As() const {
        return std::get_if<T>(&_value);
    }

private:
    Value _value;
};

namespace TextConstantDetail {
size_t NextEnumSlot();
template <typename Enum>
size_t EnumSlotOf() {
    static const size_t slot = NextEnumSlot();
    return slot;
}
/// Parses an enumeration the lenient way design data expects: a number, or names in any letter case joined by commas.
std::optional<int64_t> ParseEnum(const std::string& text, bool (*byName)(std::string_view name, int64_t& value));
bool SameIgnoringCase(std::string_view left, std::string_view right);
template <typename Enum>
bool EnumByName(std::string_view name, int64_t& value) {
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto member) {
        if (!found && SameIgnoringCase(member.name, name)) {
            value = static_cast<int64_t>(member.value);
            found = true;
        }
    });
    return found;
}
}  // namespace TextConstantDetail

template <typename Enum>
std::optional<Enum> TextConstant::AsEnum() const {
    const size_t slot = TextConstantDetail::EnumSlotOf<Enum>();
    auto value = Lookup(slot, [](const std::string& text) {
        return TextConstantDetail::ParseEnum(text, &TextConstantDetail::EnumByName<Enum>);
    });
    if (!value) {
        return std::nullopt;
    }
    return static_cast<Enum>(*value);
}

}  // namespace Zentor::Tidereach
