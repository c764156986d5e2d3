#include "pack/blueprints/BlueprintPacker.h"

#include "foundation/json/Json.h"
#include "pack/blueprints/AbilityCheck.h"
#include "pack/blueprints/DesignChecks.h"
#include "pack/blueprints/DesignReader.h"

#include <boost/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

namespace Zentor::Tidereach::Pack {

namespace BlueprintPackerDetail {

template <typename T>
std::string ArrayOf(const std::vector<Placed<T>>& placed) {
    std::vector<T> records;
    records.reserve(placed.size());
    for (const auto& item : placed) {
        records.push_back(item.Record);
    }
    return Commons::Json::Serialize(records);
}

template <typename T>
std::vector<SourcePlace> PlacesOf(const std::vector<Placed<T>>& placed) {
    std::vector<SourcePlace> places;
    for (const auto& item : placed) {
        places.push_back(item.Place);
    }
    return places;
}

/// The record without its times, to compare what a designer changed.
boost::json::object Content(const boost::json::value& record) {
    boost::json::object object = record.as_object();
    object.erase("CreatedAt");
    object.erase("ModifiedAt");
    return object;
}

std::string Revision(const boost::json::object& record) {
    const auto* modified = record.if_contains("ModifiedAt");
    return modified != nullptr && modified->is_string() ? std::string(modified->as_string()) : std::string();
}

/// A record that changed since the last pack in this output folder but kept its revision would never reach the
/// players who synced it before: the client asks only for what was modified after what it has.
void CheckRevisions(const std::filesystem::path& previousFile, const std::string& json,
                    const std::vector<SourcePlace>& places, PackReport& report) {
    std::ifstream file(previousFile);
    if (!file) {
        return;
    }
    std::stringstream text;
    text << file.rdbuf();
    boost::json::value previous;
    try {
        previous = Commons::Json::Parse(text.str());
    } catch (const std::exception&) {
        return;
    }
    if (!previous.is_array()) {
        return;
    }
    std::map<std::string, boost::json::object> before;
    for (const auto& record : previous.as_array()) {
        if (record.is_object() && record.as_object().contains("Id")) {
            before.emplace(boost::json::serialize(record.at("Id")), record.as_object());
        }
    }
    const boost::json::array now = Commons::Json::Parse(json).as_array();
    for (std::size_t index = 0; index < now.size(); ++index) {
        const boost::json::object& record = now[index].as_object();
        auto found = before.find(boost::json::serialize(record.at("Id")));
        if (found == before.end() || Content(found->second) == Content(record)) {
            continue;
        }
        if (Revision(record) <= Revision(found->second)) {
            report.Add(places.at(index),
                       "this changed since the last pack: give it (or its file) a later 'revised' "
                       "date, or players who have it never get the change");
        }
    }
}

}  // namespace BlueprintPackerDetail

std::vector<BlueprintFile> BlueprintFiles(const DesignData& data) {
    using BlueprintPackerDetail::ArrayOf;
    using BlueprintPackerDetail::PlacesOf;
    return {
        {"Zentor.Tidereach.JsonCharacterRepository.json", ArrayOf(data.Characters), PlacesOf(data.Characters)},
        {"Zentor.Tidereach.JsonAbilityRepository.json", ArrayOf(data.Abilities), PlacesOf(data.Abilities)},
        {"Zentor.Tidereach.JsonResourceRepository.json", ArrayOf(data.Resources), PlacesOf(data.Resources)},
        {"Zentor.Tidereach.JsonLootTableRepository.json", ArrayOf(data.LootTables), PlacesOf(data.LootTables)},
        {"Zentor.Tidereach.JsonMerchantRepository.json", ArrayOf(data.Merchants), PlacesOf(data.Merchants)},
        {"Zentor.Tidereach.JsonGachaRepository.json", ArrayOf(data.Gachas), PlacesOf(data.Gachas)},
        {"Zentor.Tidereach.JsonCampaignRepository.json", ArrayOf(data.Campaigns), PlacesOf(data.Campaigns)},
        {"Zentor.Tidereach.JsonDungeonRepository.json", ArrayOf(data.Dungeons), PlacesOf(data.Dungeons)},
        {"Zentor.Tidereach.JsonEntryRequirementsRepository.json", ArrayOf(data.Requirements),
         PlacesOf(data.Requirements)},
        {"Zentor.Commons.JsonConfigRepository.json", ArrayOf(data.Configs), PlacesOf(data.Configs)},
    };
}

DesignData CheckedDesign(const std::vector<YamlSource>& sources, PackReport& report) {
    DesignData data = ReadDesign(sources, report);
    if (report.Clean()) {
        CheckDesign(data, report);
    }
    if (report.Clean()) {
        CheckAbilitiesRun(data, report);
    }
    return data;
}

void PackBlueprints(PackContext& context) {
    std::vector<YamlSource> sources;
    for (const auto& file : context.FilesUnder("design", ".yaml")) {
        try {
            sources.push_back(YamlSource::Load(context.ContentRoot(), file));
        } catch (const PackError& error) {
            context.Report().Add(error);
        }
    }
    if (!context.Report().Clean()) {
        return;
    }
    const DesignData data = CheckedDesign(sources, context.Report());
    if (!context.Report().Clean()) {
        return;
    }
    const std::vector<BlueprintFile> files = BlueprintFiles(data);
    for (const BlueprintFile& file : files) {
        BlueprintPackerDetail::CheckRevisions(context.OutputRoot() / "blueprints" / file.Name, file.Json, file.Places,
                                              context.Report());
    }
    if (!context.Report().Clean()) {
        return;
    }
    for (const BlueprintFile& file : files) {
        context.WriteOutput(std::filesystem::path("blueprints") / file.Name, file.Json);
    }
}

}  // namespace Zentor::Tidereach::Pack
