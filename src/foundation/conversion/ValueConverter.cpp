/*
 * Parses texts in two layers. The TryParse functions do the work and report a ConversionFailure
 * without throwing; the Parse functions run them and pass a failure to RaiseTextFailure, which
 * picks the exception and its message. The header's templates call the same cores, so a text is
 * accepted or refused by one set of rules whether or not the caller wants exceptions. A new kind
 * of text failure therefore needs both a value returned by a core and a case in RaiseTextFailure.
 */
#include "foundation/conversion/ValueConverter.h"

namespace Zentor::Commons::ValueConversion {

// On failure result is left as it was, so a caller that reads it regardless must set it first.
ConversionFailure TryParseBool(std::string_view text, bool& result) noexcept {
    const std::string_view trimmed = Trim(text);
    if (IsSame(trimmed, "True")) {
        result = true;
        return ConversionFailure::None;
    }
    if (IsSame(trimmed, "False")) {
        result = false;
        return ConversionFailure::None;
    }
    return ConversionFailure::BooleanFormat;
}

namespace ValueConverterText {

// The digits of a whole number after its sign, which from_chars does not take in the '+' form.
std::string_view SplitSign(std::string_view text, bool& negative) noexcept {
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

// Takes digits without a sign; an empty text, as left by a lone "+", is a format failure. The
// magnitude is meaningful only when None is returned, since a number above limit has already been
// written to it.
ConversionFailure TryParseMagnitude(std::string_view digits, std::uint64_t limit, std::uint64_t& magnitude) noexcept {
    magnitude = 0;
    const char* end = digits.data() + digits.size();
    auto [next, error] = std::from_chars(digits.data(), end, magnitude);
    // All characters must be consumed, so "12a" fails here. This test comes before the range test,
    // so a number too long for 64 bits with stray characters after it counts as badly formatted,
    // not as an overflow.
    if (digits.empty() || next != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        return ConversionFailure::NumberFormat;
    }
    if (error == std::errc::result_out_of_range || magnitude > limit) {
        return ConversionFailure::TextOverflow;
    }
    return ConversionFailure::None;
}

}  // namespace ValueConverterText

ConversionFailure TryParseSigned(std::string_view text, std::int64_t minimum, std::int64_t maximum,
                                 std::int64_t& result) noexcept {
    bool negative = false;
    const std::string_view digits = ValueConverterText::SplitSign(Trim(text), negative);
    // The limit is the largest magnitude allowed on the side of zero that the sign selects. For a
    // 16-bit target it is 32767 without a minus and -(-32767) + 1 = 32768 with one; negating the
    // minimum directly would overflow for the lowest 64-bit value.
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(-(minimum + 1)) + 1 : static_cast<std::uint64_t>(maximum);
    std::uint64_t magnitude = 0;
    const ConversionFailure failure = ValueConverterText::TryParseMagnitude(digits, limit, magnitude);
    if (failure != ConversionFailure::None) {
        return failure;
    }
    if (negative) {
        // Goes through magnitude - 1 because 2^63, the magnitude of the lowest int64_t, has no
        // positive int64_t form. For 32768 the steps are 32767, -32767, -32768. Zero is answered
        // apart so that the subtraction does not wrap.
        result = magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
    } else {
        result = static_cast<std::int64_t>(magnitude);
    }
    return ConversionFailure::None;
}

ConversionFailure TryParseUnsigned(std::string_view text, std::uint64_t maximum, std::uint64_t& result) noexcept {
    bool negative = false;
    const std::string_view digits = ValueConverterText::SplitSign(Trim(text), negative);
    // "-0" is zero; any other negative number lies below the range.
    std::uint64_t magnitude = 0;
    const ConversionFailure failure = ValueConverterText::TryParseMagnitude(digits, negative ? 0 : maximum, magnitude);
    if (failure == ConversionFailure::None) {
        result = magnitude;
    }
    return failure;
}

ConversionFailure TryParseDouble(std::string_view text, double& result) noexcept {
    std::string_view trimmed = Trim(text);
    // The floating from_chars reads a leading '-' itself but not a '+', so SplitSign is not needed
    // here.
    if (!trimmed.empty() && trimmed.front() == '+') {
        trimmed.remove_prefix(1);
    }
    double value = 0;
    const char* end = trimmed.data() + trimmed.size();
    auto [next, error] = std::from_chars(trimmed.data(), end, value);
    // Reading stops at the first character that does not belong to the number, so "1,5" ends at
    // the comma and is refused. "1e400" is read to its end and goes on to the range test below.
    if (trimmed.empty() || next != end || error == std::errc::invalid_argument) {
        return ConversionFailure::NumberFormat;
    }
    if (error == std::errc::result_out_of_range) {
        return ConversionFailure::DoubleOverflow;
    }
    result = value;
    return ConversionFailure::None;
}

// Must not return, as it is declared [[noreturn]] and the Parse functions rely on that. Cases that
// leave the switch, including failures that a text alone does not explain, end in the
// InvalidOperationException at the bottom.
void RaiseTextFailure(ConversionFailure failure, std::string_view text) {
    const std::string quoted = "'" + std::string(text) + "'";
    switch (failure) {
        case ConversionFailure::NumberFormat:
            throw FormatException("The input string " + quoted + " was not in a correct format.");
        case ConversionFailure::BooleanFormat:
            throw FormatException("String " + quoted + " was not recognized as a valid Boolean.");
        case ConversionFailure::GuidFormat:
            // Guid::Parse raises the Guid's own format error for the text that Guid::TryParse refused.
            static_cast<void>(Guid::Parse(text));
            break;
        case ConversionFailure::TextOverflow:
            throw OverflowException("Value " + quoted + " was either too large or too small.");
        case ConversionFailure::DoubleOverflow:
            throw OverflowException("Value " + quoted + " was either too large or too small for a Double.");
        default:
            break;
    }
    throw InvalidOperationException("The text " + quoted + " failed to convert for no known reason.");
}

// The type is passed by name because only the calling template knows it. For an enumeration
// target, RaiseFailure passes the name of the underlying integer type.
void RaiseNarrowingOverflow(const std::string& typeName) {
    throw OverflowException("Value was either too large or too small for " + typeName + ".");
}

// ParseEnum passes the whole text, so one unknown name in a comma-separated list is reported with
// the full list, not by itself.
void RaiseEnumNameNotFound(std::string_view text, const std::string& typeName) {
    throw ArgumentException("Requested value '" + std::string(text) + "' was not found in " + typeName + ".", "value");
}

bool ParseBool(std::string_view text) {
    bool result = false;
    const ConversionFailure failure = TryParseBool(text, result);
    if (failure != ConversionFailure::None) {
        // The untrimmed text is passed on, so the message shows exactly what the caller supplied.
        RaiseTextFailure(failure, text);
    }
    return result;
}

std::int64_t ParseSigned(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
    std::int64_t result = 0;
    const ConversionFailure failure = TryParseSigned(text, minimum, maximum, result);
    if (failure != ConversionFailure::None) {
        RaiseTextFailure(failure, text);
    }
    return result;
}

std::uint64_t ParseUnsigned(std::string_view text, std::uint64_t maximum) {
    std::uint64_t result = 0;
    const ConversionFailure failure = TryParseUnsigned(text, maximum, result);
    if (failure != ConversionFailure::None) {
        RaiseTextFailure(failure, text);
    }
    return result;
}

double ParseDouble(std::string_view text) {
    double result = 0;
    const ConversionFailure failure = TryParseDouble(text, result);
    if (failure != ConversionFailure::None) {
        RaiseTextFailure(failure, text);
    }
    return result;
}

}  // namespace Zentor::Commons::ValueConversion
