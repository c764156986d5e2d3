// One YAML file of content, read so that every value can say where it came from.
#pragma once

#include "pack/sources/PackError.h"

#include <yaml-cpp/yaml.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Pack {

class YamlSource {
public:
    /// Reads content/<relative>; a missing file or a syntax error is a PackError naming the file and line.
    static YamlSource Load(const std::filesystem::path& contentRoot, const std::filesystem::path& relative);
    /// Parses text as if it were that file (for tests and generated sources).
    static YamlSource FromText(std::string file, const std::string& text);

    const YAML::Node& Root() const { return _root; }
    const std::string& File() const { return _file; }

    /// Where a node of this file starts.
    SourcePlace PlaceOf(const YAML::Node& node) const;
    /// A PackError at the node.
    PackError ErrorAt(const YAML::Node& node, const std::string& message) const;

    /// The member of a map; a PackError at the map when it is absent or when node is not a map.
    YAML::Node Require(const YAML::Node& map, std::string_view key) const;
    /// The member of a map, or an undefined node when absent; a PackError when node is not a map.
    YAML::Node Optional(const YAML::Node& map, std::string_view key) const;
    /// Refuses any member of the map whose name is not listed, naming the member and its line.
    void CheckKeys(const YAML::Node& map, std::initializer_list<std::string_view> known) const;

    /// Scalars, read strictly: "12abc" is not a number, "yes" is not a bool.
    std::string Text(const YAML::Node& scalar) const;
    std::int64_t Integer(const YAML::Node& scalar) const;
    double Number(const YAML::Node& scalar) const;
    bool Boolean(const YAML::Node& scalar) const;

private:
    YamlSource(std::string file, YAML::Node root) : _file(std::move(file)), _root(std::move(root)) {}

    std::string _file;
    YAML::Node _root;
};

}  // namespace Zentor::Tidereach::Pack
