/*
 * Parses texts into truth values, whole numbers and doubles, and turns floating values into
 * decimals, for the conversion templates in the header. A whole number is trimmed, split from its
 * sign, read as an unsigned magnitude against a limit that depends on the sign, and then given its
 * sign back. Failures are thrown, and their messages quote the text as the caller passed it, white
 * space included.
 */
#include "foundation/common/ValueConverter.h"

namespace Zentor::Commons::ValueConversion {

// The result views the caller's characters, so it must not outlive them. The unsigned char cast is
// needed because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool ParseBool(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (SameIgnoringCase(trimmed, "True")) {
        return true;
    }
    if (SameIgnoringCase(trimmed, "False")) {
        return false;
    }
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

namespace {

// The digits of a whole number after its sign, which from_chars does not take in the '+' form.
std::string_view SplitSign(std::string_view text, bool& negative) {
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        // Just one sign is taken off: "--5" leaves "-5", which from_chars refuses for an unsigned
        // target.
        text.remove_prefix(1);
    }
    return text;
}

std::uint64_t ParseMagnitude(std::string_view original, std::string_view digits, std::uint64_t limit) {
    std::uint64_t magnitude = 0;
    const char* end = digits.data() + digits.size();
    auto [next, error] = std::from_chars(digits.data(), end, magnitude);
    // The format is tested before the range. On overflow from_chars still moves next past all the
    // digits, so twenty nines are an overflow, while twenty nines followed by "x" are a format
    // error.
    if (digits.empty() || next != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw FormatException("The input string '" + std::string(original) + "' was not in a correct format.");
    }
    if (error == std::errc::result_out_of_range || magnitude > limit) {
        throw OverflowException("Value '" + std::string(original) + "' was either too large or too small.");
    }
    return magnitude;
}

}  // namespace

std::int64_t ParseSigned(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
    bool negative = false;
    const std::string_view digits = SplitSign(Trim(text), negative);
    // Adding 1 before negating keeps the lowest 64-bit value from overflowing. For a minimum of
    // -128 this gives -(-127) + 1 = 128, so "-128" passes and "-129" does not.
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(-(minimum + 1)) + 1 : static_cast<std::uint64_t>(maximum);
    const std::uint64_t magnitude = ParseMagnitude(text, digits, limit);
    if (negative) {
        // A magnitude of 2^63 does not fit in int64_t, so 1 is taken off before the cast and again
        // after negating: 128 becomes 127, -127, then -128.
        return magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
    }
    return static_cast<std::int64_t>(magnitude);
}

std::uint64_t ParseUnsigned(std::string_view text, std::uint64_t maximum) {
    bool negative = false;
    const std::string_view digits = SplitSign(Trim(text), negative);
    // With a limit of 0, "-0" gives 0 and "-1" raises OverflowException rather than a format
    // error.
    const std::uint64_t magnitude = ParseMagnitude(text, digits, negative ? 0 : maximum);
    return magnitude;
}

double ParseDouble(std::string_view text) {
    std::string_view trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '+') {
        trimmed.remove_prefix(1);
    }
    double value = 0;
    const char* end = trimmed.data() + trimmed.size();
    auto [next, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || next != end || error == std::errc::invalid_argument) {
        throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
    }
    if (error == std::errc::result_out_of_range) {
        throw OverflowException("Value '" + std::string(text) + "' was either too large or too small for a Double.");
    }
    return value;
}

Decimal FloatingToDecimal(double value, int significantDigits) {
    if (!std::isfinite(value)) {
        throw OverflowException("Value was either too large or too small for a Decimal.");
    }
    // Rounding to the requested digits drops binary noise: with 15 digits, 0.1 + 0.2 is written as
    // 3.00000000000000e-01 and not as 0.30000000000000004.
    return Decimal::Parse(fmt::format("{:.{}e}", value, significantDigits - 1));
}

}  // namespace Zentor::Commons::ValueConversion
