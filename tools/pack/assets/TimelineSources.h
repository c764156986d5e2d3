// Timelines as content writes them: content/timelines/templates/<name>.yaml are shapes of timelines with named
// parameters and their defaults; every other file under content/timelines lists timelines by name, each either a
// template with the parameters it changes or a whole timeline of its own:
//
//     timelines:
//       Ishbel_Attack: { template: melee_cut, HitAt: 0.55 }
//       Gacha_Open: { timeline: { Tracks: [...] } }
//
// In a template, a value written "$HitAt" becomes the parameter's value (a number stays a number), and "${Hero}"
// inside a text is replaced by the parameter's text. Every timeline is built as the game builds it, so an unknown
// clip or track, a clip on the wrong track or a bad setting fails here, naming the file.
#pragma once

#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "pack/sources/PackContext.h"

namespace YAML {
class Node;
}

namespace Zentor::Tidereach::Pack {

struct PackedTimeline {
    std::string Name;
    /// The timeline record, as the game reads it.
    boost::json::value Record;
};

/// Every timeline under content/timelines, expanded and checked; faults go to the context's report.
std::vector<PackedTimeline> PackTimelines(PackContext& context);

/// Builds a timeline record as the game would; FormatException when it would not build.
void CheckTimelineRecord(const boost::json::value& record);

namespace AssetPackerDetail {
/// YAML as JSON: numbers, flags and null by their look, quoted scalars as text (AssetPacker.cpp).
boost::json::value YamlToJson(const YAML::Node& node);
}  // namespace AssetPackerDetail

}  // namespace Zentor::Tidereach::Pack
