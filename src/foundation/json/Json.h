// The game's JSON: one reader and one writer for every described record.
//
// Settings, the same everywhere: compact text, member names as declared, absent (null) members left out, enumerations
// written as names and read by name or number, unknown members ignored, collections replaced on read. A record is a
// struct described with BOOST_DESCRIBE_STRUCT (or BOOST_DESCRIBE_CLASS); an enumeration is described with
// BOOST_DESCRIBE_ENUM. Any other type converts through the free functions WriteJson and ReadJson of its own namespace
// (see JsonFwd.h). Reading errors are FormatException naming the place: "$.Waves[2].Id: expected a string".
#pragma once

#include <boost/describe.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "foundation/errors/Exceptions.h"
#include "foundation/json/JsonFwd.h"

namespace Zentor::Commons::Json {

/// A reading error on its way out, collecting the path as it unwinds.
class PathError : public FormatException {
public:
    // The base class is built before the members, so Compose reads path and reason while both
    // still hold their text; the moves into Path and Reason come after.
    PathError(std::string path, std::string reason)
        : FormatException(Compose(path, reason)), Path(std::move(path)), Reason(std::move(reason)) {}

    // The place without the leading "$", which Compose adds: ".Waves[2].Id" for a nested member,
    // empty for the root, where the message reads "$: reason".
    std::string Path;
    std::string Reason;

    static std::string Compose(const std::string& path, const std::string& reason) {
        return "$" + path + ": " + reason;
    }
};

/// Parses text; a syntax error names line and column.
boost::json::value Parse(std::string_view text);
/// Compact text of value.
std::string Write(const boost::json::value& value);

namespace Detail {

// Both calls are unqualified, so argument-dependent lookup finds them in the namespace of T. With
// only one of the pair the concept is false and the type falls through to the later branches of
// WriteValue and ReadValue. Declare both before the first conversion of the type, as the answer
// has to be the same everywhere.
template <class T>
concept HasCustomJson = requires(boost::json::value& out, const T& in, const boost::json::value& source, T& target) {
    WriteJson(out, in);
    ReadJson(source, target);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
// An unordered_map is written in its own iteration order, so the text of two equal maps may
// differ.
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
constexpr bool IsDescribedRecord = boost::describe::has_describe_members<T>::value;
template <class T>
constexpr bool IsDescribedEnum = boost::describe::has_describe_enumerators<T>::value;

/// Whether a member with this value is left out of the written object.
template <class T>
bool IsAbsent(const T& value) {
    // Only an empty optional or shared_ptr counts as absent. Zero, false, an empty string or
    // vector, and a raw boost::json::value holding null are still written.
    if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        return !value;
    } else {
        return false;
    }
}

[[noreturn]] void Fail(const std::string& reason);
[[noreturn]] void Rethrow(const std::string& segment);
std::string KindOf(const boost::json::value& value);
// Callers pass the limits of the type they fill and cast the result straight to it, so a returned
// number must lie between minimum and maximum, both included.
std::int64_t ReadInteger(const boost::json::value& in, std::int64_t minimum, std::int64_t maximum);
std::uint64_t ReadUnsigned(const boost::json::value& in, std::uint64_t maximum);
double ReadDouble(const boost::json::value& in);
const boost::json::value* FindMember(const boost::json::value& object, std::string_view name);
boost::json::value& AddMember(boost::json::value& object, std::string_view name);
void MakeObject(boost::json::value& out);
void MakeArray(boost::json::value& out, std::size_t size);
boost::json::value& ArrayItem(boost::json::value& array, std::size_t index);
std::size_t ArraySize(const boost::json::value& in);
const boost::json::value& ArrayItem(const boost::json::value& array, std::size_t index);
std::string_view ReadStringView(const boost::json::value& in);
void WriteString(boost::json::value& out, std::string_view text);
void WriteInteger(boost::json::value& out, std::int64_t number);
void WriteUnsigned(boost::json::value& out, std::uint64_t number);
void WriteDouble(boost::json::value& out, double number);
void WriteBool(boost::json::value& out, bool flag);
void WriteNull(boost::json::value& out);
bool IsNull(const boost::json::value& in);
bool ReadBool(const boost::json::value& in);
/// Calls visit(key, value) for each member of an object, in order.
void ForEachMember(const boost::json::value& in,
                   const std::function<void(std::string_view, const boost::json::value&)>& visit);
/// The text of a written key value (a string, or a number's text).
std::string KeyText(const boost::json::value& key);
boost::json::value KeyValue(std::string_view text, bool numeric);

}  // namespace Detail

template <class T>
void WriteValue(boost::json::value& out, const T& value);
template <class T>
void ReadValue(const boost::json::value& in, T& value);

// The order of the branches decides the conversion: custom functions win over a description, bool
// is tested before the integers because it is an integral type itself, and described enumerations
// come before plain ones, which are written as numbers. ReadValue tests in the same order; a type
// added here needs its counterpart there to be read back.
template <class T>
void WriteValue(boost::json::value& out, const T& value) {
    using namespace Detail;
    if constexpr (std::is_same_v<T, boost::json::value>) {
        out = value;
    } else if constexpr (HasCustomJson<T>) {
        WriteJson(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        WriteBool(out, value);
    } else if constexpr (IsDescribedEnum<T>) {
        // enum_to_string returns the fallback, nullptr, for a value that no enumerator has. With A
        // = 1 and B = 2 described, a combined 3 is written as the number 3.
        const char* name = boost::describe::enum_to_string(value, nullptr);
        if (name) {
            WriteString(out, name);
        } else {
            WriteInteger(out, static_cast<std::int64_t>(value));
        }
    } else if constexpr (std::is_enum_v<T>) {
        WriteInteger(out, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        WriteInteger(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        WriteUnsigned(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        WriteString(out, std::string_view(value));
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (value) {
            // The object is written in full, so two pointers to one object come back as two
            // objects. Pointers that lead back to themselves would recurse without end and must
            // not be passed in.
            WriteValue(out, *value);
        } else {
            WriteNull(out);
        }
    } else if constexpr (IsVector<T>::value) {
        MakeArray(out, value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            WriteValue(ArrayItem(out, i), value[i]);
        }
    } else if constexpr (IsMap<T>::value) {
        MakeObject(out);
        for (const auto& [key, item] : value) {
            // The key runs through the same conversion as a value and is then turned into text,
            // because JSON member names are strings: an int key 7 becomes "7", a described
            // enumeration its name. A key type must therefore write itself as a string or a
            // number.
            boost::json::value keyValue;
            WriteValue(keyValue, key);
            WriteValue(AddMember(out, KeyText(keyValue)), item);
        }
    } else if constexpr (IsDescribedRecord<T>) {
        MakeObject(out);
        using Members =
            boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
        // Only public members take part, those of described base classes included; a private field
        // is neither written nor read.
        boost::mp11::mp_for_each<Members>([&](auto member) {
            const auto& field = value.*member.pointer;
            if (!IsAbsent(field)) {
                WriteValue(AddMember(out, member.name), field);
            }
        });
    } else {
        static_assert(sizeof(T) == 0, "no JSON conversion for this type: describe it or give it WriteJson/ReadJson");
    }
}

template <class T>
void ReadValue(const boost::json::value& in, T& value) {
    using namespace Detail;
    if constexpr (std::is_same_v<T, boost::json::value>) {
        value = in;
    } else if constexpr (HasCustomJson<T>) {
        ReadJson(in, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = ReadBool(in);
    } else if constexpr (IsDescribedEnum<T>) {
        // The text stays empty for a JSON number, which leads to the numeric branch, as does an
        // empty string. A string starting with a digit or '-' goes there too, since no enumerator
        // name can begin that way.
        auto text = in.is_string() ? ReadStringView(in) : std::string_view{};
        if (!text.empty() && !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
            if (!boost::describe::enum_from_string(std::string(text).c_str(), value)) {
                Fail("unknown value \"" + std::string(text) + "\"");
            }
        } else {
            using Underlying = std::underlying_type_t<T>;
            value = static_cast<T>(ReadInteger(in, std::numeric_limits<Underlying>::min(),
                                               static_cast<std::int64_t>(std::numeric_limits<Underlying>::max())));
        }
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        value = static_cast<T>(ReadInteger(in, std::numeric_limits<Underlying>::min(),
                                           static_cast<std::int64_t>(std::numeric_limits<Underlying>::max())));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        value = static_cast<T>(ReadInteger(in, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ReadUnsigned(in, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(ReadDouble(in));
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = std::string(ReadStringView(in));
    } else if constexpr (IsOptional<T>::value) {
        if (IsNull(in)) {
            value.reset();
        } else {
            // Read into a fresh item and assigned only when done, so a failure leaves the old
            // content, and members missing from the JSON get defaults rather than earlier values.
            typename T::value_type item{};
            ReadValue(in, item);
            value = std::move(item);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        if (IsNull(in)) {
            value.reset();
        } else {
            // A new object is made instead of writing to the old one, so its other owners see no
            // change. remove_const allows a shared_ptr to a const type to be filled first.
            auto item = std::make_shared<std::remove_const_t<typename T::element_type>>();
            ReadValue(in, *item);
            value = std::move(item);
        }
    } else if constexpr (IsVector<T>::value) {
        auto size = ArraySize(in);
        // Items gather here and replace the old vector only after the last one has been read, so a
        // failure leaves value as it was.
        T items;
        items.resize(size);
        for (std::size_t i = 0; i < size; ++i) {
            try {
                ReadValue(ArrayItem(in, i), items[i]);
            } catch (...) {
                // Each level adds its own step while the exception unwinds: a bad Id in the third
                // wave passes ".Id", then "[2]", then ".Waves", which together make
                // "$.Waves[2].Id".
                Rethrow("[" + std::to_string(i) + "]");
            }
        }
        value = std::move(items);
    } else if constexpr (IsMap<T>::value) {
        T items;
        ForEachMember(in, [&](std::string_view name, const boost::json::value& item) {
            try {
                typename T::key_type key{};
                constexpr bool numericKey = std::is_arithmetic_v<typename T::key_type>;
                ReadValue(KeyValue(name, numericKey), key);
                ReadValue(item, items[key]);
            } catch (...) {
                Rethrow("." + std::string(name));
            }
        });
        value = std::move(items);
    } else if constexpr (IsDescribedRecord<T>) {
        // Null fails here as well; a record that may be null has to sit in an optional or a
        // shared_ptr.
        if (!in.is_object()) {
            Fail("expected an object, found " + KindOf(in));
        }
        using Members =
            boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            if (const auto* found = FindMember(in, member.name)) {
                try {
                    // Fields are filled in place, so after a failure those read before it stay
                    // changed, unlike collections, which are replaced as a whole.
                    ReadValue(*found, value.*member.pointer);
                } catch (...) {
                    Rethrow(std::string(".") + member.name);
                }
            }
        });
    } else {
        static_assert(sizeof(T) == 0, "no JSON conversion for this type: describe it or give it WriteJson/ReadJson");
    }
}

template <class T>
boost::json::value ToValue(const T& value) {
    boost::json::value out;
    WriteValue(out, value);
    return out;
}

/// Reads into value, replacing what it read; members absent from in keep their value.
template <class T>
void FromValue(const boost::json::value& in, T& value) {
    // A PathError already names its place and passes unchanged. Any other standard exception gets
    // the empty path, so callers can catch one type whatever a conversion threw.
    try {
        ReadValue(in, value);
    } catch (const PathError&) {
        throw;
    } catch (const std::exception& e) {
        throw PathError("", e.what());
    }
}

template <class T>
T FromValue(const boost::json::value& in) {
    T value{};
    FromValue(in, value);
    return value;
}

template <class T>
std::string Serialize(const T& value) {
    return Write(ToValue(value));
}

template <class T>
T Deserialize(std::string_view text) {
    // Parse runs before FromValue, so a syntax error keeps its own line and column message and is
    // not wrapped in a path.
    return FromValue<T>(Parse(text));
}

}  // namespace Zentor::Commons::Json
