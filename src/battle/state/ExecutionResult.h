// What one ability node yields, and the constant texts that variable nodes hand on.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "battle/state/Domain.h"
#include "foundation/text/StringExtensions.h"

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

    std::optional<FixedPoint> AsNumber() const {
        // Worked out already in nearly every call: read without a call.
        if (_states[NumberSlot].load(std::memory_order_acquire) > 0) {
            return FixedPoint::FromRawUnchecked(_values[NumberSlot].load(std::memory_order_relaxed));
        }
        return SlowNumber();
    }
    std::optional<int32_t> AsInteger() const;
    std::optional<bool> AsBoolean() const;
    std::optional<Guid> AsGuid() const;
    /// An enumeration member by name (any letter case; several names joined by commas combine) or by number.
    template <typename Enum>
    std::optional<Enum> AsEnum() const;

    const std::string Text;

private:
    std::optional<FixedPoint> SlowNumber() const;
    std::optional<int64_t> Lookup(size_t slot, std::optional<int64_t> (*convert)(const std::string&)) const;

    // Per slot: 0 not worked out yet, 1 converts to the value beside it, -1 does not convert.
    mutable std::array<std::atomic<int8_t>, SlotCount> _states{};
    mutable std::array<std::atomic<int64_t>, SlotCount> _values{};
    std::optional<Guid> _guid = Guid::TryParse(Text);
};

/// The value of one executed node: a list of numbers, of truth values or of combatants, an integer, a constant text,
/// or nothing. A result is refilled in place for every execution of its node: the lists keep their storage, so that a
/// battle in progress allocates nothing for node values.
class ExecutionResult {
public:
    using Numbers = std::vector<FixedPoint>;
    using Flags = std::vector<bool>;

    ExecutionResult() = default;
    explicit ExecutionResult(Numbers numbers) : _kind(Kind::Numbers), _numbers(std::move(numbers)) {}
    explicit ExecutionResult(Flags flags) : _kind(Kind::Flags), _flags(std::move(flags)) {}
    explicit ExecutionResult(CombatantList combatants) : _kind(Kind::Combatants), _combatants(std::move(combatants)) {}
    explicit ExecutionResult(int32_t integer) : _kind(Kind::Integer), _integer(integer) {}
    explicit ExecutionResult(const TextConstant* text) : _kind(Kind::Text), _text(text) {}

    static const ExecutionResult Empty;

    /// Nothing, or a variable node's missing text.
    bool IsEmpty() const { return _kind == Kind::Empty || (_kind == Kind::Text && _text == nullptr); }
    /// The value when it is of that kind, else null.
    template <typename T>
    const T* As() const {
        if constexpr (std::is_same_v<T, Numbers>) {
            return _kind == Kind::Numbers ? &_numbers : nullptr;
        } else if constexpr (std::is_same_v<T, Flags>) {
            return _kind == Kind::Flags ? &_flags : nullptr;
        } else if constexpr (std::is_same_v<T, CombatantList>) {
            return _kind == Kind::Combatants ? &_combatants : nullptr;
        } else if constexpr (std::is_same_v<T, int32_t>) {
            return _kind == Kind::Integer ? &_integer : nullptr;
        } else {
            static_assert(std::is_same_v<T, const TextConstant*>);
            return _kind == Kind::Text ? &_text : nullptr;
        }
    }

    /// Back to nothing, keeping the lists' storage.
    void Clear() { _kind = Kind::Empty; }
    /// Each of these makes the result an empty value of that kind, to be filled. A list gets room for a whole side of
    /// a battle at its first use, so that filling it does not grow it step by step in every new battle.
    Numbers& SetNumbers() {
        _kind = Kind::Numbers;
        _numbers.clear();
        ReserveFirst(_numbers);
        return _numbers;
    }
    Flags& SetFlags() {
        _kind = Kind::Flags;
        _flags.clear();
        ReserveFirst(_flags);
        return _flags;
    }
    CombatantList& SetCombatants() {
        _kind = Kind::Combatants;
        _combatants.clear();
        ReserveFirst(_combatants);
        return _combatants;
    }
    void SetInteger(int32_t integer) {
        _kind = Kind::Integer;
        _integer = integer;
    }
    void SetText(const TextConstant* text) {
        _kind = Kind::Text;
        _text = text;
    }

    friend void swap(ExecutionResult& left, ExecutionResult& right) noexcept {
        std::swap(left._kind, right._kind);
        left._numbers.swap(right._numbers);
        left._flags.swap(right._flags);
        left._combatants.swap(right._combatants);
        std::swap(left._integer, right._integer);
        std::swap(left._text, right._text);
    }

private:
    enum class Kind : uint8_t { Empty, Numbers, Flags, Combatants, Integer, Text };

    static constexpr size_t FirstCapacity = 8;
    template <typename List>
    static void ReserveFirst(List& list) {
        if (list.capacity() == 0) {
            list.reserve(FirstCapacity);
        }
    }

    Kind _kind = Kind::Empty;
    Numbers _numbers;
    Flags _flags;
    CombatantList _combatants;
    int32_t _integer = 0;
    const TextConstant* _text = nullptr;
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
template <typename Enum>
bool EnumByName(std::string_view name, int64_t& value) {
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto member) {
        if (!found && Commons::IsSame(member.name, name)) {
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
    if (_states[slot].load(std::memory_order_acquire) > 0) {
        return static_cast<Enum>(_values[slot].load(std::memory_order_relaxed));
    }
    auto value = Lookup(slot, [](const std::string& text) {
        return TextConstantDetail::ParseEnum(text, &TextConstantDetail::EnumByName<Enum>);
    });
    if (!value) {
        return std::nullopt;
    }
    return static_cast<Enum>(*value);
}

}  // namespace Zentor::Tidereach
