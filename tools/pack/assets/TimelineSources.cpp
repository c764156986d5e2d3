/*
 * Packs named timelines from YAML into JSON records that the engine's own types have accepted.
 * PackTimelines first loads the templates, then turns each entry into a record through Expand,
 * which either takes a timeline written in full or fills a template's parameters in through
 * Substitute. Each record gets its name and passes CheckTimelineRecord before it is kept. Faults
 * go to the context's report, so one bad entry doesn't stop the others.
 */
#include "pack/assets/TimelineSources.h"

#include <map>
#include <set>

#include <yaml-cpp/yaml.h>
#include <boost/json.hpp>

#include "engine/animation/TimelineAsset.h"
#include "foundation/json/Json.h"
#include "pack/sources/YamlSource.h"

namespace Zentor::Tidereach::Pack {

namespace TimelineSourcesDetail {

struct TimelineTemplate {
    std::string File;
    // Serves both as the list of parameters an entry may set and as their values when it doesn't.
    boost::json::object Defaults;
    boost::json::value Timeline;
};

using Parameters = boost::json::object;

// The line is 0 because the YAML has become JSON by now and its positions are gone. Expand catches
// the error and gives it the place of the entry that used the template.
[[noreturn]] void Refuse(const std::string& file, const std::string& message) {
    throw PackError(SourcePlace{file, 0}, message);
}

// Strings are returned bare, since serialize would put quotes around them in the middle of a text.
// The number 3 becomes "3".
std::string AsText(const boost::json::value& value) {
    if (value.is_string()) {
        return std::string(value.as_string());
    }
    return boost::json::serialize(value);
}

/// Replaces "$Name" values and "${Name}" pieces of texts by the parameters, recording which were used.
boost::json::value Substitute(const boost::json::value& value, const Parameters& parameters,
                              std::set<std::string>& used, const std::string& file) {
    if (value.is_object()) {
        boost::json::object made;
        for (const auto& [key, member] : value.as_object()) {
            // Parameters are replaced in values; keys are copied as they are.
            made[key] = Substitute(member, parameters, used, file);
        }
        return made;
    }
    if (value.is_array()) {
        boost::json::array made;
        for (const auto& element : value.as_array()) {
            made.push_back(Substitute(element, parameters, used, file));
        }
        return made;
    }
    if (!value.is_string()) {
        return value;
    }
    std::string text(value.as_string());
    auto lookup = [&](const std::string& name) -> const boost::json::value& {
        auto found = parameters.find(name);
        if (found == parameters.end()) {
            Refuse(file, "the template uses the parameter '" + name + "', which it does not list");
        }
        used.insert(name);
        return found->value();
    };
    // A text that is nothing but a parameter takes on its value and type: with Time at 2, "$Time"
    // becomes the number 2, while "${Time}" becomes the text "2". Everything after the "$" is the
    // name, and a lone "$" stays text.
    if (text.size() > 1 && text[0] == '$' && text[1] != '{') {
        return lookup(text.substr(1));
    }
    for (auto open = text.find("${"); open != std::string::npos; open = text.find("${", open)) {
        auto close = text.find('}', open);
        if (close == std::string::npos) {
            Refuse(file, "'" + text + "' opens a parameter with \"${\" and never closes it");
        }
        // In "Open ${Name} now" open is 5 and close is 11, so the name is the 4 characters from 7.
        // With "Door" the text becomes "Open Door now".
        std::string replacement = AsText(lookup(text.substr(open + 2, close - open - 2)));
        text.replace(open, close - open + 1, replacement);
        // The search goes on behind the inserted text (at 9 in that example), so a value that
        // itself contains "${" isn't expanded and can't keep the loop going.
        open += replacement.size();
    }
    return boost::json::value(text);
}

// Keyed by file name without folder or extension. A file with a fault is reported and left out, so
// entries that use it are then told there is no such template.
std::map<std::string, TimelineTemplate> LoadTemplates(PackContext& context) {
    std::map<std::string, TimelineTemplate> templates;
    for (const auto& file : context.FilesUnder("timelines/templates", ".yaml")) {
        try {
            auto source = YamlSource::Load(context.ContentRoot(), file);
            source.CheckKeys(source.Root(), {"parameters", "timeline"});
            TimelineTemplate made;
            made.File = file.generic_string();
            if (auto defaults = source.Optional(source.Root(), "parameters"); defaults.IsDefined()) {
                auto json = AssetPackerDetail::YamlToJson(defaults);
                if (!json.is_object()) {
                    throw source.ErrorAt(defaults, "a template's parameters are a map from name to default");
                }
                made.Defaults = json.as_object();
            }
            made.Timeline = AssetPackerDetail::YamlToJson(source.Require(source.Root(), "timeline"));
            templates.emplace(file.stem().string(), std::move(made));
        } catch (const PackError& error) {
            context.Report().Add(error);
        }
    }
    return templates;
}

boost::json::value Expand(const YamlSource& source, const YAML::Node& entry,
                          const std::map<std::string, TimelineTemplate>& templates) {
    if (auto whole = source.Optional(entry, "timeline"); whole.IsDefined()) {
        // A timeline written in full takes no parameters, so any other key beside it is refused.
        source.CheckKeys(entry, {"timeline"});
        return AssetPackerDetail::YamlToJson(whole);
    }
    auto name = source.Require(entry, "template");
    auto found = templates.find(source.Text(name));
    if (found == templates.end()) {
        throw source.ErrorAt(name,
                             "there is no timeline template 'timelines/templates/" + source.Text(name) + ".yaml'");
    }
    // Works on a copy, so one entry's values don't leak into the next use of the template.
    Parameters parameters = found->second.Defaults;
    for (const auto& member : entry) {
        std::string key = source.Text(member.first);
        if (key == "template") {
            continue;
        }
        // The names come from the defaults and none is added, so a misspelt parameter is refused
        // instead of being silently ignored.
        if (!parameters.contains(key)) {
            throw source.ErrorAt(member.first,
                                 "the template '" + source.Text(name) + "' has no parameter '" + key + "'");
        }
        parameters[key] = AssetPackerDetail::YamlToJson(member.second);
    }
    std::set<std::string> used;
    try {
        return Substitute(found->second.Timeline, parameters, used, found->second.File);
    } catch (const PackError& error) {
        throw source.ErrorAt(name, found->second.File + ": " + error.Fault());
    }
}

}  // namespace TimelineSourcesDetail

// Throws if the record can't be read as timeline data or the asset refuses that data; both objects
// are dropped afterwards.
void CheckTimelineRecord(const boost::json::value& record) {
    auto data = Commons::Json::FromValue<Engine::TimelineData>(record);
    Engine::TimelineAsset check(data);
}

std::vector<PackedTimeline> PackTimelines(PackContext& context) {
    using namespace TimelineSourcesDetail;
    auto templates = LoadTemplates(context);
    std::vector<PackedTimeline> packed;
    // Shared by all the files, so names are unique across them. A name is taken before its
    // timeline is checked, so a second one is refused even if the first turned out faulty.
    std::set<std::string> names;
    for (const auto& file : context.FilesUnder("timelines", ".yaml")) {
        if (file.parent_path().filename() == "templates") {
            continue;
        }
        try {
            auto source = YamlSource::Load(context.ContentRoot(), file);
            source.CheckKeys(source.Root(), {"timelines"});
            for (const auto& entry : source.Require(source.Root(), "timelines")) {
                std::string name = source.Text(entry.first);
                // The inner try loses just one timeline to a fault; the outer one handles faults
                // of the file itself, such as a missing "timelines".
                try {
                    if (!names.insert(name).second) {
                        throw source.ErrorAt(entry.first, "a second timeline is named '" + name + "'");
                    }
                    auto record = Expand(source, entry.second, templates);
                    if (!record.is_object()) {
                        throw source.ErrorAt(entry.second, "a timeline is a map with its tracks");
                    }
                    // Set after Expand so that the entry's key wins over any "Name" inside the
                    // record.
                    record.as_object()["Name"] = name;
                    try {
                        CheckTimelineRecord(record);
                    } catch (const Commons::Exception& error) {
                        // The engine's error knows nothing of the YAML, so it is given the place
                        // of the timeline's name.
                        throw source.ErrorAt(entry.first, error.what());
                    }
                    packed.push_back({name, std::move(record)});
                } catch (const PackError& error) {
                    context.Report().Add(error);
                }
            }
        } catch (const PackError& error) {
            context.Report().Add(error);
        }
    }
    return packed;
}

}  // namespace Zentor::Tidereach::Pack
