/*
 * Turns the text of YAML scalars into typed values and works out the expressions allowed in
 * generated rows. The typed readers begin with Scalar, which replaces an expression by its result
 * as text, so they need not know whether a value was written or generated. The current row number
 * is set by the list reading in the header and held only while rows are generated. The parsing
 * helpers answer a bad text with none, and the RecordReader methods turn that into an error at the
 * node.
 */
#include "pack/blueprints/RecordReader.h"

#include <cctype>
#include <charconv>

namespace Zentor::Tidereach::Pack {

// Both "raid_boss" and "RaidBoss" become "raidboss".
std::string LooseName(std::string_view name) {
    std::string result;
    for (const char letter : name) {
        if (letter != '_' && letter != ' ') {
            // The cast matters: std::tolower is undefined for negative values, which a plain char
            // can have.
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        }
    }
    return result;
}

// Checks the form first and leaves the value to FixedPoint. A plus sign, a space, an exponent or a
// second point is refused.
std::optional<Commons::FixedPoint> ParseDecimal(std::string_view text) {
    std::size_t index = 0;
    if (index < text.size() && text[index] == '-') {
        ++index;
    }
    std::size_t digits = 0;
    bool point = false;
    for (; index < text.size(); ++index) {
        if (std::isdigit(static_cast<unsigned char>(text[index])) != 0) {
            ++digits;
        } else if (text[index] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    Commons::FixedPoint value;
    // The limit of 15 counts digits on both sides of the point, leading zeros included.
    if (digits == 0 || digits > 15 || !Commons::FixedPoint::TryParse(text, value)) {
        return std::nullopt;
    }
    return value;
}

namespace RecordReaderDetail {

/// A recursive-descent reader of "=n * 5 + 10".
class RowExpression {
public:
    // Only a view of the text is kept, so the text must outlive the evaluation.
    RowExpression(std::string_view text, std::int64_t n) : _text(text), _n(n) {}

    // The whole text has to be used up: "n 5" stops after n and gives none.
    std::optional<std::int64_t> Evaluate() {
        auto value = Sum();
        Skip();
        if (!value || _position != _text.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    void Skip() {
        while (_position < _text.size() && _text[_position] == ' ') {
            ++_position;
        }
    }
    bool Take(char letter) {
        Skip();
        if (_position < _text.size() && _text[_position] == letter) {
            ++_position;
            return true;
        }
        return false;
    }
    /// A sum, difference or product that does not leave the 64-bit range; none when it would.
    template <typename Operation>
    static std::optional<std::int64_t> Combine(std::optional<std::int64_t> left, std::optional<std::int64_t> right,
                                               Operation operation) {
        std::int64_t result = 0;
        // The operation returns true on overflow, as the compiler's overflow built-ins do.
        if (!left || !right || operation(*left, *right, &result)) {
            return std::nullopt;
        }
        return result;
    }

    // Works from left to right, so "10 - 4 - 3" is 3. Products are taken whole first: with n = 3,
    // "n * 5 + 10" is 15 + 10 = 25. A failed part makes the value none, which ends the loop.
    std::optional<std::int64_t> Sum() {
        auto value = Product();
        while (value) {
            if (Take('+')) {
                value = Combine(value, Product(),
                                [](auto a, auto b, auto* out) { return __builtin_add_overflow(a, b, out); });
            } else if (Take('-')) {
                value = Combine(value, Product(),
                                [](auto a, auto b, auto* out) { return __builtin_sub_overflow(a, b, out); });
            } else {
                break;
            }
        }
        return value;
    }
    std::optional<std::int64_t> Product() {
        auto value = Factor();
        while (value) {
            if (Take('*')) {
                value = Combine(value, Factor(),
                                [](auto a, auto b, auto* out) { return __builtin_mul_overflow(a, b, out); });
            } else if (Take('/')) {
                auto right = Factor();
                if (!right || *right == 0) {
                    return std::nullopt;
                }
                const std::int64_t quotient = *value / *right;
                // C++ division cuts toward zero, so an inexact quotient of operands with different
                // signs is lowered by one: -7 / 2 gives -3 with a remainder, hence -4, while 7 / 2
                // stays 3.
                value = (*value % *right != 0 && ((*value < 0) != (*right < 0))) ? quotient - 1 : quotient;
            } else {
                break;
            }
        }
        return value;
    }
    // The recursion through parentheses and the leading minus happens here. The minus binds to the
    // next factor alone, so with n = 3 "-n * 2" is (-3) * 2 = -6.
    std::optional<std::int64_t> Factor() {
        if (Take('(')) {
            auto value = Sum();
            // A missing closing parenthesis makes the whole expression none.
            return Take(')') ? value : std::nullopt;
        }
        if (Take('-')) {
            return Combine(std::int64_t{0}, Factor(),
                           [](auto a, auto b, auto* out) { return __builtin_sub_overflow(a, b, out); });
        }
        if (Take('n')) {
            return _n;
        }
        Skip();
        std::int64_t value = 0;
        const char* begin = _text.data() + _position;
        auto [end, error] = std::from_chars(begin, _text.data() + _text.size(), value);
        // The limit holds for a written number only; results may grow beyond it, as in "1000000 *
        // 1000000", up to the 64-bit range.
        if (error != std::errc() || end == begin || value > 1'000'000'000) {
            return std::nullopt;
        }
        _position += static_cast<std::size_t>(end - begin);
        return value;
    }

    std::string_view _text;
    std::int64_t _n;
    std::size_t _position = 0;
};

}  // namespace RecordReaderDetail

std::optional<std::int64_t> EvaluateRowExpression(std::string_view expression, std::int64_t n) {
    return RecordReaderDetail::RowExpression(expression, n).Evaluate();
}

// Outside generated rows a text starting with '=' is returned as it stands. In row 4, "=n * 5 +
// 10" becomes "30".
std::string RecordReader::Scalar(const YAML::Node& node) const {
    std::string text = _source.Text(node);
    if (!_row || text.empty() || text.front() != '=') {
        return text;
    }
    auto value = EvaluateRowExpression(std::string_view(text).substr(1), *_row);
    if (!value) {
        throw _source.ErrorAt(node, "'" + text + "' is not a whole-number expression of n");
    }
    return std::to_string(*value);
}

std::int64_t RecordReader::Integer(const YAML::Node& node) const {
    const std::string text = Scalar(node);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end refuses trailing text such as "12x", which from_chars alone would read as
    // 12.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw _source.ErrorAt(node, "'" + text + "' is not a whole number");
    }
    return value;
}

// Only the exact lower-case words count, so "True" and "yes" are refused.
bool RecordReader::Boolean(const YAML::Node& node) const {
    const std::string text = Scalar(node);
    if (text == "true" || text == "false") {
        return text == "true";
    }
    throw _source.ErrorAt(node, "'" + text + "' is not true or false");
}

// Both ends belong to the range: "2..40" gives 39 rows and "5..5" one. The text is read as
// written, never as an expression.
std::pair<std::int64_t, std::int64_t> RecordReader::RowRange(const YAML::Node& node) const {
    const YAML::Node rows = _source.Require(node, "rows");
    const std::string text = _source.Text(rows);
    const std::size_t dots = text.find("..");
    std::int64_t first = 0;
    std::int64_t last = 0;
    const bool read =
        dots != std::string::npos &&
        std::from_chars(text.data(), text.data() + dots, first).ptr == text.data() + dots &&
        std::from_chars(text.data() + dots + 2, text.data() + text.size(), last).ptr == text.data() + text.size();
    // A difference of up to 1000 passes, so a template makes at most 1001 rows.
    if (!read || last < first || last - first > 1000) {
        throw _source.ErrorAt(rows, "'" + text + "' is not a range of rows such as 2..40");
    }
    return {first, last};
}

Commons::FixedPoint RecordReader::Number(const YAML::Node& node) const {
    const std::string text = Scalar(node);
    auto value = ParseDecimal(text);
    if (!value) {
        throw _source.ErrorAt(node, "'" + text + "' is not a number");
    }
    return *value;
}

Commons::DateTime RecordReader::Date(const YAML::Node& node) const {
    const std::string text = Scalar(node);
    auto value = Commons::DateTime::TryParse(text);
    // A date that parses is still refused when its year is before 2000.
    if (!value || value->Year() < 2000) {
        throw _source.ErrorAt(node, "'" + text + "' is not a date such as 2026-12-01 or 2026-12-01T18:00");
    }
    return *value;
}

// Used for Guid fields when no ResolveGuid is set.
Commons::Guid RecordReader::GuidText(const YAML::Node& node) const {
    const std::string text = Scalar(node);
    auto value = Commons::Guid::TryParse(text);
    if (!value) {
        throw _source.ErrorAt(node, "'" + text + "' is not a Guid");
    }
    return *value;
}

}  // namespace Zentor::Tidereach::Pack
