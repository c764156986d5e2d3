// Lets a header declare the JSON conversion of its own type without pulling in the JSON library:
//
//     void WriteJson(boost::json::value& out, const Guid& value);
//     void ReadJson(const boost::json::value& in, Guid& value);  // FormatException on bad input
//
// Both are found by argument-dependent lookup, so they live in the type's namespace.
#pragma once

namespace boost::json {
class value;
}
