// Templates, layouts and scenes written in YAML, turned into the engine's template nodes.
//
// A template names its root object's components and its children; it may extend another template (taking its
// objects and changing or adding to them) and place copies of others among its children. Every component and field
// is checked against the registry of component types, every colour and text style against the theme, and every
// reference to another object against the objects the template ends up with.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/Template.h"
#include "pack/sources/PackContext.h"
#include "pack/sources/YamlSource.h"

namespace Zentor::Tidereach::Pack {

/// A reference from content to an asset ("bundle:Asset" or a built-in path), checked once every bundle is known.
struct AssetReference {
    std::string Key;
    /// "Picture", "Template", ...
    std::string AssetType;
    SourcePlace Place;
};

/// Colours and text styles by name, from content/theme.yaml. A value "@gold" is the theme's colour gold; a component
/// that says "style: title" takes the style's fields (its own fields win).
struct Theme {
    std::map<std::string, std::string> Colors;
    std::map<std::string, YAML::Node> Styles;
    std::shared_ptr<const YamlSource> Source;
};

struct CompiledTemplate {
    std::vector<Engine::TemplateNode> Nodes;
    boost::json::value Json;
    std::vector<AssetReference> References;
};

class TemplateCompiler {
public:
    TemplateCompiler(PackContext& context, const Engine::ComponentTypes& types);
    ~TemplateCompiler();
    TemplateCompiler(const TemplateCompiler&) = delete;
    TemplateCompiler& operator=(const TemplateCompiler&) = delete;

    /// Reads theme.yaml and the files of templates/ and layouts/ (named by their path below that folder, without
    /// ".yaml"). Faults go to the report.
    void LoadSources();

    const Theme& GetTheme() const { return _theme; }
    bool HasTemplate(const std::string& name) const { return _templates.contains(name); }
    /// A theme colour as "#rrggbb"; PackError at node when unknown.
    std::string ThemeColor(const YamlSource& source, const YAML::Node& node) const;

    /// The template of that name, asked for at from; PackError at the first fault.
    CompiledTemplate Compile(const std::string& name, const SourcePlace& from);
    /// content/scenes/<name>.yaml: its "objects", each a template of its own.
    CompiledTemplate CompileScene(const std::string& name);

    struct Node;

private:
    std::unique_ptr<Node> Expand(const std::string& name, const SourcePlace& from);
    std::unique_ptr<Node> Build(const std::shared_ptr<const YamlSource>& source, const YAML::Node& yaml,
                                const std::string& defaultName, bool root);
    void Overlay(Node& node, const std::shared_ptr<const YamlSource>& source, const YAML::Node& yaml, int origin);
    void OverlayComponents(Node& node, const std::shared_ptr<const YamlSource>& source, const YAML::Node& yaml,
                           int origin);
    /// Converts every field not yet converted, its references taken as paths from root.
    void Resolve(Node& root);
    CompiledTemplate Flatten(const std::string& name, Node& root);
    Engine::FieldValue Convert(const YamlSource& source, const YAML::Node& value, Engine::FieldKind kind,
                               const Engine::FieldInfo& info, const std::map<std::string, int>& paths,
                               std::vector<AssetReference>& references) const;

    PackContext& _context;
    const Engine::ComponentTypes& _types;
    Theme _theme;
    std::map<std::string, std::shared_ptr<const YamlSource>> _templates;
    std::set<std::string> _expanding;
    int _nextOrigin = 0;
    int _nextNodeId = 0;
};

}  // namespace Zentor::Tidereach::Pack
