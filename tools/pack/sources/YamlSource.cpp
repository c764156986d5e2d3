/*
 * Parses YAML text into a node tree and reads values from it, throwing a PackError at the first
 * thing that does not fit. Load passes through FromText, so both report syntax errors alike. The
 * lookups and scalar readers take nodes of this tree, and their errors go through ErrorAt and
 * PlaceOf, which pair the stored file name with the node's line.
 */
#include "pack/sources/YamlSource.h"

#include "foundation/io/WholeFile.h"

#include <charconv>
#include <system_error>

namespace Zentor::Tidereach::Pack {

YamlSource YamlSource::Load(const std::filesystem::path& contentRoot, const std::filesystem::path& relative) {
    std::string file = relative.generic_string();
    auto text = Commons::TryReadFileBytes(contentRoot / relative);
    if (!text) {
        throw PackError({file, 0}, "cannot be read");
    }
    return FromText(std::move(file), *text);
}

YamlSource YamlSource::FromText(std::string file, const std::string& text) {
    try {
        // The name is copied, not moved, because the handler below still needs it.
        return YamlSource(file, YAML::Load(text));
    } catch (const YAML::Exception& error) {
        throw PackError({file, error.mark.is_null() ? 0 : error.mark.line + 1}, error.msg);
    }
}

SourcePlace YamlSource::PlaceOf(const YAML::Node& node) const {
    // An undefined node, such as Optional returns for an absent key, has no position, so only the
    // file is named.
    if (!node.IsDefined() || node.Mark().is_null()) {
        return {_file, 0};
    }
    return {_file, node.Mark().line + 1};
}

PackError YamlSource::ErrorAt(const YAML::Node& node, const std::string& message) const {
    return PackError(PlaceOf(node), message);
}

YAML::Node YamlSource::Optional(const YAML::Node& map, std::string_view key) const {
    if (!map.IsMap()) {
        throw ErrorAt(map, "expected a map with '" + std::string(key) + "'");
    }
    // Keys are compared as text, and the first match wins if a key is repeated.
    for (const auto& member : map) {
        if (member.first.IsScalar() && member.first.Scalar() == key) {
            return member.second;
        }
    }
    return YAML::Node(YAML::NodeType::Undefined);
}

YAML::Node YamlSource::Require(const YAML::Node& map, std::string_view key) const {
    YAML::Node value = Optional(map, key);
    if (!value.IsDefined()) {
        throw ErrorAt(map, "missing '" + std::string(key) + "'");
    }
    return value;
}

void YamlSource::CheckKeys(const YAML::Node& map, std::initializer_list<std::string_view> known) const {
    if (!map.IsMap()) {
        throw ErrorAt(map, "expected a map");
    }
    for (const auto& member : map) {
        // A key that is itself a list or map gets an empty name, so it is refused unless "" is
        // listed.
        std::string name = member.first.IsScalar() ? member.first.Scalar() : std::string();
        bool listed = false;
        for (std::string_view candidate : known) {
            listed = listed || candidate == name;
        }
        if (!listed) {
            throw ErrorAt(member.first, "unknown field '" + name + "'");
        }
    }
}

std::string YamlSource::Text(const YAML::Node& scalar) const {
    if (!scalar.IsScalar()) {
        throw ErrorAt(scalar, "expected a text");
    }
    return scalar.Scalar();
}

std::int64_t YamlSource::Integer(const YAML::Node& scalar) const {
    std::string text = Text(scalar);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: "12abc" yields 12 with end at "a", so
    // end must reach the end of the text. Values beyond 64 bits set error, and a leading "+" or
    // space is refused.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw ErrorAt(scalar, "'" + text + "' is not a whole number");
    }
    return value;
}

double YamlSource::Number(const YAML::Node& scalar) const {
    std::string text = Text(scalar);
    double value = 0;
    // The decimal point is "." in any locale. Exponents are accepted, so "1e3" gives 1000, and so
    // are "inf" and "nan"; callers needing a finite value must check.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw ErrorAt(scalar, "'" + text + "' is not a number");
    }
    return value;
}

bool YamlSource::Boolean(const YAML::Node& scalar) const {
    std::string text = Text(scalar);
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    throw ErrorAt(scalar, "'" + text + "' is not true or false");
}

}  // namespace Zentor::Tidereach::Pack
