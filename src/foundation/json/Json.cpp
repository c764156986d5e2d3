#include "foundation/json/Json.h"

#include "foundation/text/StringExtensions.h"

#include <boost/json.hpp>

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Zentor::Commons::Json {

namespace JsonText {

[[noreturn]] void FailToParse(std::string_view text, std::size_t position, const std::string& reason) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    throw FormatException(fmt::format("Malformed JSON at line {}, column {}: {}", line, column, reason));
}

}  // namespace JsonText

boost::json::value Parse(std::string_view text) {
    boost::json::stream_parser parser;
    boost::system::error_code error;
    auto consumed = parser.write_some(text.data(), text.size(), error);
    if (error) {
        JsonText::FailToParse(text, consumed, error.message());
    }
    // The parser stops after one complete value: whatever follows it is not part of the document.
    if (consumed < text.size()) {
        JsonText::FailToParse(text, consumed, "unexpected text after the value");
    }
    parser.finish(error);
    if (error) {
        JsonText::FailToParse(text, consumed, error.message());
    }
    return parser.release();
}

std::string Write(const boost::json::value& value) {
    return boost::json::serialize(value);
}

namespace Detail {

void Fail(const std::string& reason) {
    throw PathError("", reason);
}

void Rethrow(const std::string& segment) {
    try {
        throw;
    } catch (const PathError& error) {
        throw PathError(segment + error.Path, error.Reason);
    } catch (const std::exception& error) {
        throw PathError(segment, error.what());
    }
}

std::string KindOf(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            return "null";
        case boost::json::kind::bool_:
            return "a boolean";
        case boost::json::kind::int64:
        case boost::json::kind::uint64:
        case boost::json::kind::double_:
            return "a number";
        case boost::json::kind::string:
            return "a string";
        case boost::json::kind::array:
            return "an array";
        case boost::json::kind::object:
            return "an object";
    }
    return "something else";
}

namespace {

// Integers may come as numbers or, as some writers send them, as numeric text.
template <class Number>
bool ParseNumberText(std::string_view text, Number& number) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

[[noreturn]] void OutOfRange(const boost::json::value& in) {
    Fail("the number " + boost::json::serialize(in) + " is out of range");
}

}  // namespace

std::int64_t ReadInteger(const boost::json::value& in, std::int64_t minimum, std::int64_t maximum) {
    std::int64_t number = 0;
    if (in.is_int64()) {
        number = in.get_int64();
    } else if (in.is_uint64()) {
        if (in.get_uint64() > static_cast<std::uint64_t>(maximum)) {
            OutOfRange(in);
        }
        number = static_cast<std::int64_t>(in.get_uint64());
    } else if (in.is_double()) {
        double value = in.get_double();
        if (std::trunc(value) != value || value < -9.2e18 || value > 9.2e18) {
            Fail("expected a whole number, found " + boost::json::serialize(in));
        }
        number = static_cast<std::int64_t>(value);
    } else if (in.is_string()) {
        if (!ParseNumberText(std::string_view(in.get_string()), number)) {
            Fail("expected a whole number, found \"" + std::string(in.get_string()) + "\"");
        }
    } else {
        Fail("expected a whole number, found " + KindOf(in));
    }
    if (number < minimum || number > maximum) {
        OutOfRange(in);
    }
    return number;
}

std::uint64_t ReadUnsigned(const boost::json::value& in, std::uint64_t maximum) {
    std::uint64_t number = 0;
    if (in.is_uint64()) {
        number = in.get_uint64();
    } else if (in.is_int64()) {
        if (in.get_int64() < 0) {
            OutOfRange(in);
        }
        number = static_cast<std::uint64_t>(in.get_int64());
    } else if (in.is_string()) {
        if (!ParseNumberText(std::string_view(in.get_string()), number)) {
            Fail("expected a whole number, found \"" + std::string(in.get_string()) + "\"");
        }
    } else if (in.is_double()) {
        double value = in.get_double();
        if (std::trunc(value) != value || value < 0 || value > 1.8e19) {
            Fail("expected a whole number, found " + boost::json::serialize(in));
        }
        number = static_cast<std::uint64_t>(value);
    } else {
        Fail("expected a whole number, found " + KindOf(in));
    }
    if (number > maximum) {
        OutOfRange(in);
    }
    return number;
}

double ReadDouble(const boost::json::value& in) {
    if (in.is_number()) {
        return in.to_number<double>();
    }
    if (in.is_string()) {
        double number = 0;
        if (ParseNumberText(std::string_view(in.get_string()), number)) {
            return number;
        }
        Fail("expected a number, found \"" + std::string(in.get_string()) + "\"");
    }
    Fail("expected a number, found " + KindOf(in));
}

const boost::json::value* FindMember(const boost::json::value& object, std::string_view name) {
    const auto& members = object.get_object();
    if (const auto* found = members.if_contains(name)) {
        return found;
    }
    // Names are matched exactly first, then regardless of case, as lenient writers may change it.
    for (const auto& member : members) {
        if (IsSame(std::string_view(member.key()), name)) {
            return &member.value();
        }
    }
    return nullptr;
}

boost::json::value& AddMember(boost::json::value& object, std::string_view name) {
    return object.get_object()[name];
}

void MakeObject(boost::json::value& out) {
    out.emplace_object();
}

void MakeArray(boost::json::value& out, std::size_t size) {
    out.emplace_array().resize(size);
}

boost::json::value& ArrayItem(boost::json::value& array, std::size_t index) {
    return array.get_array()[index];
}

std::size_t ArraySize(const boost::json::value& in) {
    if (!in.is_array()) {
        Fail("expected an array, found " + KindOf(in));
    }
    return in.get_array().size();
}

const boost::json::value& ArrayItem(const boost::json::value& array, std::size_t index) {
    return array.get_array()[index];
}

std::string_view ReadStringView(const boost::json::value& in) {
    if (!in.is_string()) {
        Fail("expected a string, found " + KindOf(in));
    }
    return std::string_view(in.get_string());
}

void WriteString(boost::json::value& out, std::string_view text) {
    out = boost::json::string(text);
}
void WriteInteger(boost::json::value& out, std::int64_t number) {
    out = number;
}
void WriteUnsigned(boost::json::value& out, std::uint64_t number) {
    out = number;
}
void WriteDouble(boost::json::value& out, double number) {
    out = number;
}
void WriteBool(boost::json::value& out, bool flag) {
    out = flag;
}
void WriteNull(boost::json::value& out) {
    out = nullptr;
}
bool IsNull(const boost::json::value& in) {
    return in.is_null();
}

bool ReadBool(const boost::json::value& in) {
    if (in.is_bool()) {
        return in.get_bool();
    }
    if (in.is_string()) {
        auto text = std::string_view(in.get_string());
        if (text == "true" || text == "True") {
            return true;
        }
        if (text == "false" || text == "False") {
            return false;
        }
    }
    Fail("expected true or false, found " + KindOf(in));
}

void ForEachMember(const boost::json::value& in,
                   const std::function<void(std::string_view, const boost::json::value&)>& visit) {
    if (!in.is_object()) {
        Fail("expected an object, found " + KindOf(in));
    }
    for (const auto& member : in.get_object()) {
        visit(std::string_view(member.key()), member.value());
    }
}

std::string KeyText(const boost::json::value& key) {
    if (key.is_string()) {
        return std::string(key.get_string());
    }
    return boost::json::serialize(key);
}

boost::json::value KeyValue(std::string_view text, bool numeric) {
    if (numeric) {
        return Parse(text);
    }
    return boost::json::string(text);
}

}  // namespace Detail
}  // namespace Zentor::Commons::Json
