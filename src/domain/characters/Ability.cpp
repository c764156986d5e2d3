/*
 * Converts ability graph constants between typed values, their stored text and JSON. Each
 * constructor reduces its argument to text, and ReadJson picks the constructor by the JSON kind it
 * finds, so a number read from JSON is written back as text.
 */
#include "domain/characters/Ability.h"

#include "foundation/errors/Exceptions.h"

#include <fmt/format.h>
#include <boost/json.hpp>

namespace Zentor::Tidereach {

AbilityNodeData::AbilityNodeData(std::int64_t value) : _value(std::to_string(value)) {}

// fmt's shortest round-trip form is locale-independent and always uses a point: 2.5 stays "2.5".
AbilityNodeData::AbilityNodeData(double value) : _value(fmt::format("{}", value)) {}

// The capitalised words are what gets stored, so a JSON true comes back out as the text "True".
AbilityNodeData::AbilityNodeData(bool value) : _value(value ? "True" : "False") {}

AbilityNodeData::AbilityNodeData(Commons::FixedPoint value) : _value(value.ToString()) {}

void WriteJson(boost::json::value& out, const AbilityNodeData& value) {
    boost::json::object object;
    // An absent value gives an empty object, which ReadJson turns back into an absent value.
    if (value.Value()) {
        object["Value"] = *value.Value();
    }
    out = std::move(object);
}

void ReadJson(const boost::json::value& in, AbilityNodeData& value) {
    if (!in.is_object()) {
        throw Commons::FormatException("AbilityNodeData: expected an object with a Value member.");
    }
    const auto* member = in.as_object().if_contains("Value");
    if (member == nullptr || member->is_null()) {
        value = AbilityNodeData();
    } else if (member->is_string()) {
        value = AbilityNodeData(std::string(member->as_string()));
    } else if (member->is_int64()) {
        value = AbilityNodeData(member->as_int64());
    } else if (member->is_uint64()) {
        // Holds integers too large for int64, such as 9223372036854775808; their digits go
        // straight into the text, since a cast to int64 would change the number.
        value = AbilityNodeData(std::to_string(member->as_uint64()));
    } else if (member->is_double()) {
        value = AbilityNodeData(member->as_double());
    } else if (member->is_bool()) {
        value = AbilityNodeData(member->as_bool());
    } else {
        throw Commons::FormatException("AbilityNodeData.Value: expected a number, text or boolean.");
    }
}

}  // namespace Zentor::Tidereach
