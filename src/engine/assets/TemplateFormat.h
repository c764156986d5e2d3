// Templates and scenes as JSON, the form they take inside bundles. The packer writes it; the reader trusts nothing
// in it: every member is checked, and a fault is a FormatException naming where it is.
//
// A field value is written as: a number, true or false, text (colours as "#rrggbb", asset references as
// "bundle:Asset" or a built-in path), {"Vector": [x, y, z, w]}, {"Node": index} for another object of the same
// template, or a list of these.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "engine/scene/Template.h"

namespace Zentor::Engine {

class Scene;

boost::json::value TemplateToJson(const std::string& name, const std::vector<TemplateNode>& nodes);
/// The nodes of a template; FormatException for anything malformed (the template itself checks the rest).
std::vector<TemplateNode> TemplateNodesFromJson(const boost::json::value& value);

boost::json::value FieldValueToJson(const FieldValue& value);
FieldValue FieldValueFromJson(const boost::json::value& value);

/// A scene kept in a bundle: its root objects, each a template, made in order when the scene is built.
class SceneAsset {
public:
    SceneAsset(std::string name, std::vector<std::shared_ptr<const Template>> roots)
        : _name(std::move(name)), _roots(std::move(roots)) {}

    const std::string& Name() const { return _name; }
    const std::vector<std::shared_ptr<const Template>>& Roots() const { return _roots; }

    /// Makes the root objects in scene (what a scene builder calls).
    void Build(Scene& scene) const;

    /// {"Name": ..., "Roots": [template, ...]}
    static boost::json::value ToJson(const std::string& name, const std::vector<boost::json::value>& roots);
    static std::shared_ptr<SceneAsset> FromJson(const boost::json::value& value);

private:
    std::string _name;
    std::vector<std::shared_ptr<const Template>> _roots;
};

}  // namespace Zentor::Engine
