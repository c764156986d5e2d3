/*
 * Converts the constant texts of the design data into numbers, integers, truth values and
 * enumeration members. A reader gets its shared constant from Intern and asks it for a type; for
 * all but Guids the request ends in Lookup, which runs the matching parser on first use and keeps
 * the outcome, success or failure, in that type's slot. The parsers return an int64 whatever the
 * type, so one array of atomics serves all slots and the caller casts back.
 */
#include "battle/state/ExecutionResult.h"

#include "foundation/text/StringExtensions.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace Zentor::Tidereach {

const ExecutionResult ExecutionResult::Empty{};

namespace TextConstantDetail {

// Called from the static in EnumSlotOf, so an enumeration type keeps the slot it first gets. Slots
// 4 to 31 are for enumerations; a 29th kind throws instead of indexing past the arrays.
size_t NextEnumSlot() {
    static std::atomic<size_t> next{TextConstant::FirstEnumSlot};
    const size_t slot = next.fetch_add(1);
    if (slot >= TextConstant::SlotCount) {
        throw Commons::InvalidOperationException("Too many kinds of enumeration read from ability constants.");
    }
    return slot;
}

/// A whole 32-bit integer: an optional sign and decimal digits, or "#", "0x" or "&h" before hexadecimal digits.
std::optional<int64_t> ParseInteger(std::string_view text) {
    text = Commons::Trim(text);
    int base = 10;
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        base = 16;
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    } else if (text.size() > 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H')) {
        text.remove_prefix(2);
        base = 16;
    }
    bool negative = false;
    // Only decimal text may carry a sign: from_chars reads an unsigned number here and rejects a
    // minus, so "#-1" does not convert.
    if (base == 10 && !text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal text gives the 32-bit pattern, as a two's-complement value.
        if (magnitude > std::numeric_limits<uint32_t>::max()) {
            return std::nullopt;
        }
        // "#FFFFFFFF" gives -1, and "0x10" gives 16.
        return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(magnitude)));
    }
    // The negative side reaches one further: "-2147483648" converts, "2147483648" does not.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (magnitude > limit) {
        return std::nullopt;
    }
    return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

std::optional<int64_t> ParseEnum(const std::string& text, bool (*byName)(std::string_view name, int64_t& value)) {
    std::string_view trimmed = Commons::Trim(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    const char first = trimmed.front();
    if (std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+') {
        // ParseInteger would take "0x10" as 16, but an enumeration's number must be decimal.
        if (trimmed.find_first_of("xX#&") != std::string_view::npos) {
            return std::nullopt;
        }
        return ParseInteger(trimmed);
    }
    int64_t combined = 0;
    while (true) {
        const size_t comma = trimmed.find(',');
        std::string_view name = Commons::Trim(trimmed.substr(0, comma));
        int64_t value = 0;
        if (name.empty() || !byName(name, value)) {
            return std::nullopt;
        }
        // Names combine as bit flags: members of value 1 and 4 give 5. One unknown or empty name,
        // such as after a trailing comma, fails the whole text.
        combined |= value;
        if (comma == std::string_view::npos) {
            return combined;
        }
        trimmed = trimmed.substr(comma + 1);
    }
}

std::optional<int64_t> ParseNumberRaw(const std::string& text) {
    try {
        return Commons::FixedPoint::Parse(text).RawValue();
    } catch (const Commons::Exception&) {
        // Text that is no number, or one outside the range, simply does not convert.
        return std::nullopt;
    }
}

std::optional<int64_t> ParseBoolean(const std::string& text) {
    std::string_view trimmed = Commons::Trim(text);
    if (Commons::IsSame(trimmed, "true")) {
        return 1;
    }
    if (Commons::IsSame(trimmed, "false")) {
        return 0;
    }
    return std::nullopt;
}

}  // namespace TextConstantDetail

// The lock covers both search and insertion. Entries are never erased and sit behind unique_ptr,
// so a returned pointer stays valid when the map rehashes.
const TextConstant* TextConstant::Intern(const std::string& text) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::unique_ptr<TextConstant>> constants;
    std::lock_guard lock(mutex);
    auto& constant = constants[text];
    if (!constant) {
        constant = std::make_unique<TextConstant>(text);
    }
    return constant.get();
}

std::optional<int64_t> TextConstant::Lookup(size_t slot, std::optional<int64_t> (*convert)(const std::string&)) const {
    int8_t state = _states[slot].load(std::memory_order_acquire);
    if (state == 0) {
        auto value = convert(Text);
        // The value must be stored before the state: a thread that reads a non-zero state with
        // acquire then also sees the value belonging to it.
        _values[slot].store(value.value_or(0), std::memory_order_relaxed);
        state = value ? 1 : -1;
        _states[slot].store(state, std::memory_order_release);
    }
    if (state < 0) {
        return std::nullopt;
    }
    return _values[slot].load(std::memory_order_relaxed);
}

// AsNumber comes here for state 0 and also for -1; in the second case Lookup answers from the
// state without parsing again.
std::optional<FixedPoint> TextConstant::SlowNumber() const {
    auto raw = Lookup(NumberSlot, &TextConstantDetail::ParseNumberRaw);
    if (!raw) {
        return std::nullopt;
    }
    return FixedPoint::FromRaw(*raw);
}

std::optional<int32_t> TextConstant::AsInteger() const {
    auto value = Lookup(IntegerSlot, [](const std::string& text) { return TextConstantDetail::ParseInteger(text); });
    if (!value) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

std::optional<bool> TextConstant::AsBoolean() const {
    auto value = Lookup(BooleanSlot, &TextConstantDetail::ParseBoolean);
    if (!value) {
        return std::nullopt;
    }
    return *value != 0;
}

// Parsed while the constant is constructed, so no slot or atomic is involved.
std::optional<Guid> TextConstant::AsGuid() const {
    return _guid;
}

}  // namespace Zentor::Tidereach
