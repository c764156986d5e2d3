// Reads a described record from YAML written in the designers' style: snake_case field names ("recharge_rate" for
// `RechargeRate`), enumeration names in any case with or without underscores ("raid_boss"), numbers as plain text.
// Every field that the record does not have is refused, naming its line, and so is every value that does not fit.
#pragma once

#include "foundation/identity/Guid.h"
#include "foundation/math/FixedPoint.h"
#include "foundation/text/StringExtensions.h"
#include "foundation/time/DateTime.h"
#include "pack/sources/YamlSource.h"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Zentor::Tidereach::Pack {

/// Lower case without underscores, for comparing enumeration names loosely.
std::string LooseName(std::string_view name);
/// Strict decimal text ("12", "-0.25") as a fixed-point number; none for anything else.
std::optional<Commons::FixedPoint> ParseDecimal(std::string_view text);

namespace RecordReaderDetail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};
}  // namespace RecordReaderDetail

class RecordReader {
public:
    explicit RecordReader(const YamlSource& source) : _source(source) {}

    /// How a Guid field is written in this file: by default as Guid text.
    std::function<Commons::Guid(const YAML::Node&)> ResolveGuid;
    /// Fields of the outermost record that the caller reads itself ("created", "revised", "id" for a Guid id).
    std::set<std::string> ExtraKeys;
    /// Members of the outermost record that are not read from the source (times, derived ids).
    std::set<std::string> SkippedMembers = {"CreatedAt", "ModifiedAt"};

    template <class T>
    T Read(const YAML::Node& node) const {
        T value{};
        ReadInto(node, value, true);
        return value;
    }

    template <class T>
    void ReadInto(const YAML::Node& node, T& value, bool outermost = false) const {
        using namespace RecordReaderDetail;
        if constexpr (std::is_same_v<T, std::string>) {
            value = Scalar(node);
        } else if constexpr (std::is_same_v<T, bool>) {
            value = Boolean(node);
        } else if constexpr (std::is_integral_v<T>) {
            const std::int64_t number = Integer(node);
            const bool below =
                std::is_signed_v<T> ? number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) : number < 0;
            if (below || (number > 0 && static_cast<std::uint64_t>(number) >
                                            static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
                throw _source.ErrorAt(node, "'" + Scalar(node) + "' is out of range");
            }
            value = static_cast<T>(number);
        } else if constexpr (std::is_same_v<T, Commons::FixedPoint>) {
            value = Number(node);
        } else if constexpr (std::is_same_v<T, Commons::DateTime>) {
            value = Date(node);
        } else if constexpr (std::is_same_v<T, Commons::Guid>) {
            value = ResolveGuid ? ResolveGuid(node) : GuidText(node);
        } else if constexpr (std::is_enum_v<T>) {
            value = Enumerator<T>(node);
        } else if constexpr (IsOptional<T>::value) {
            // "~" (or nothing after the dash of a list entry) leaves the value absent, which "" does not.
            if (node.IsNull()) {
                value.reset();
                return;
            }
            typename T::value_type inner{};
            ReadInto(node, inner);
            value = std::move(inner);
        } else if constexpr (IsVector<T>::value) {
            ReadList(node, value);
        } else if constexpr (IsMap<T>::value) {
            ReadMap(node, value);
        } else {
            static_assert(boost::describe::has_describe_members<T>::value, "a described record");
            ReadRecord(node, value, outermost);
        }
    }

    /// The text of a scalar; inside generated rows, "=expression" is worked out for the current row number n.
    std::string Scalar(const YAML::Node& node) const;
    std::int64_t Integer(const YAML::Node& node) const;
    bool Boolean(const YAML::Node& node) const;
    Commons::FixedPoint Number(const YAML::Node& node) const;
    Commons::DateTime Date(const YAML::Node& node) const;
    Commons::Guid GuidText(const YAML::Node& node) const;

    template <class T>
    T Enumerator(const YAML::Node& node) const {
        const std::string text = LooseName(Scalar(node));
        std::optional<T> found;
        std::string names;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto enumerator) {
            names += (names.empty() ? "" : ", ") + Commons::ToSnakeCase(enumerator.name);
            if (LooseName(enumerator.name) == text) {
                found = enumerator.value;
            }
        });
        if (!found) {
            throw _source.ErrorAt(node, "'" + Scalar(node) + "' is none of " + names);
        }
        return *found;
    }

private:
    /// "rows: 2..40" with a template of the row: one row for every n in the range.
    std::pair<std::int64_t, std::int64_t> RowRange(const YAML::Node& node) const;

    /// A list is a sequence of items, a row template ("rows: 2..40" beside the row's fields) standing for one item
    /// a number of the range, or a sequence mixing both.
    template <class T>
    void ReadList(const YAML::Node& node, std::vector<T>& list) const {
        list.clear();
        if (IsRowTemplate(node)) {
            ReadRows(node, list);
            return;
        }
        if (!node.IsSequence()) {
            throw _source.ErrorAt(node, "expected a list");
        }
        for (const auto& element : node) {
            if (IsRowTemplate(element)) {
                ReadRows(element, list);
                continue;
            }
            T item{};
            ReadInto(element, item);
            list.push_back(std::move(item));
        }
    }

    bool IsRowTemplate(const YAML::Node& node) const {
        return node.IsMap() && _source.Optional(node, "rows").IsDefined();
    }

    template <class T>
    void ReadRows(const YAML::Node& node, std::vector<T>& list) const {
        if (_row) {
            throw _source.ErrorAt(node, "generated rows cannot hold generated rows");
        }
        const auto [first, last] = RowRange(node);
        for (std::int64_t number = first; number <= last; ++number) {
            _row = number;
            T item{};
            try {
                ReadRow(node, item);
            } catch (...) {
                _row.reset();
                throw;
            }
            list.push_back(std::move(item));
        }
        _row.reset();
    }

    template <class K, class V>
    void ReadMap(const YAML::Node& node, std::map<K, V>& map) const {
        if (!node.IsMap()) {
            throw _source.ErrorAt(node, "expected a map");
        }
        map.clear();
        for (const auto& member : node) {
            K key{};
            ReadInto(member.first, key);
            V item{};
            ReadInto(member.second, item);
            if (!map.emplace(std::move(key), std::move(item)).second) {
                throw _source.ErrorAt(member.first, "'" + member.first.Scalar() + "' is given twice");
            }
        }
    }

    /// A row of a generated list: the template's fields, "rows" aside.
    template <class T>
    void ReadRow(const YAML::Node& node, T& record) const {
        if constexpr (boost::describe::has_describe_members<T>::value) {
            ReadRecord(node, record, false, "rows");
        } else {
            throw _source.ErrorAt(node, "only lists of records can be generated with 'rows'");
        }
    }

    template <class T>
    void ReadRecord(const YAML::Node& node, T& record, bool outermost, std::string_view skipKey = {}) const {
        if (!node.IsMap()) {
            throw _source.ErrorAt(node, "expected a map of fields");
        }
        using Members =
            boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
        for (const auto& member : node) {
            const std::string key = _source.Text(member.first);
            bool known = (outermost && ExtraKeys.contains(key)) || (!skipKey.empty() && key == skipKey);
            boost::mp11::mp_for_each<Members>([&](auto descriptor) {
                if (known || Commons::ToSnakeCase(descriptor.name) != key) {
                    return;
                }
                if (outermost && SkippedMembers.contains(descriptor.name)) {
                    return;
                }
                known = true;
                ReadInto(member.second, record.*descriptor.pointer);
            });
            if (!known) {
                throw _source.ErrorAt(member.first, "unknown field '" + key + "'");
            }
        }
    }

    const YamlSource& _source;
    mutable std::optional<std::int64_t> _row;
};

/// Works out an integer expression of n: + - * / (rounding down), parentheses, whole numbers.
std::optional<std::int64_t> EvaluateRowExpression(std::string_view expression, std::int64_t n);

}  // namespace Zentor::Tidereach::Pack
