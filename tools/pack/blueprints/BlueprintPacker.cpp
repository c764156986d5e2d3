/*
 * Turns the designers' YAML sources into one JSON file per repository, and writes them when no
 * fault was found. PackBlueprints loads the sources, CheckedDesign reads and checks them into a
 * DesignData, BlueprintFiles serialises that, and CheckRevisions compares the result with what the
 * output folder still holds from the last pack. The steps share one PackReport: faults are added
 * to it, and a step that needs sound input runs only while the report is clean. The order matters
 * because writing replaces the very files that the revision check compares against.
 */
#include "pack/blueprints/BlueprintPacker.h"

#include "domain/campaigns/JsonCampaignRepositories.h"
#include "domain/characters/JsonCharacterRepositories.h"
#include "domain/gachas/JsonGachaRepository.h"
#include "domain/loot/JsonLootTableRepository.h"
#include "domain/merchants/JsonMerchantRepository.h"
#include "domain/resources/JsonResourceRepository.h"
#include "foundation/data/configuration/JsonConfigRepository.h"
#include "foundation/data/json/RepositoryEnvironment.h"
#include "foundation/io/WholeFile.h"
#include "foundation/json/Json.h"
#include "pack/blueprints/AbilityCheck.h"
#include "pack/blueprints/DesignChecks.h"
#include "pack/blueprints/DesignReader.h"

#include <boost/json.hpp>

#include <map>

namespace Zentor::Tidereach::Pack {

namespace BlueprintPackerDetail {

// Serialises the bare records in the order of `placed`. PlacesOf keeps the same order, so index n
// of the array and index n of the places mean the same record, which CheckRevisions relies on.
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

/// The file that the repository class reads by default: its full name, as the repositories name their files.
template <typename TRepository, typename T>
BlueprintFile File(const std::vector<Placed<T>>& placed) {
    return {Commons::RepositoryEnvironment::FullTypeName(typeid(TRepository)) + ".json", ArrayOf(placed),
            PlacesOf(placed)};
}

/// The record without its times, to compare what a designer changed.
boost::json::object Content(const boost::json::value& record) {
    // Works on a copy, so the caller's record keeps its times for Revision to read.
    boost::json::object object = record.as_object();
    object.erase("CreatedAt");
    object.erase("ModifiedAt");
    return object;
}

// The ModifiedAt text, or an empty string when it is missing or not a string. Empty sorts before
// any other text, so a record without a time counts as the oldest.
std::string Revision(const boost::json::object& record) {
    const auto* modified = record.if_contains("ModifiedAt");
    return modified != nullptr && modified->is_string() ? std::string(modified->as_string()) : std::string();
}

/// A record that changed since the last pack in this output folder but kept its revision would never reach the
/// players who synced it before: the client asks only for what was modified after what it has.
void CheckRevisions(const std::filesystem::path& previousFile, const std::string& json,
                    const std::vector<SourcePlace>& places, PackReport& report) {
    // With no earlier file, as on a first pack into this folder, there is nothing to compare and
    // no fault.
    auto text = Commons::TryReadFileBytes(previousFile);
    if (!text) {
        return;
    }
    boost::json::value previous;
    try {
        previous = Commons::Json::Parse(*text);
    } catch (const std::exception&) {
        // An earlier file that cannot be parsed counts as no earlier file, so it does not block
        // the pack that would replace it.
        return;
    }
    if (!previous.is_array()) {
        return;
    }
    // Keyed by the serialised Id, so records are matched by identity and moving one within the
    // file is no change. A record that is new or was removed raises no fault.
    std::map<std::string, boost::json::object> before;
    for (const auto& record : previous.as_array()) {
        if (record.is_object() && record.as_object().contains("Id")) {
            before.emplace(boost::json::serialize(record.at("Id")), record.as_object());
        }
    }
    // The new records are parsed back from their JSON so that both sides of the comparison have
    // been through the same parser.
    const boost::json::array now = Commons::Json::Parse(json).as_array();
    for (std::size_t index = 0; index < now.size(); ++index) {
        const boost::json::object& record = now[index].as_object();
        auto found = before.find(boost::json::serialize(record.at("Id")));
        if (found == before.end() || Content(found->second) == Content(record)) {
            continue;
        }
        // The times are compared as text, which follows time order as long as both are written in
        // the same year-first, fixed-width form. An equal time is a fault too, and so are two
        // missing ones.
        if (Revision(record) <= Revision(found->second)) {
            report.Add(places.at(index),
                       "this changed since the last pack: give it (or its file) a later 'revised' "
                       "date, or players who have it never get the change");
        }
    }
}

}  // namespace BlueprintPackerDetail

// Each line pairs a repository class, which gives the file name, with the records it loads. A new
// kind of record needs its line here to be packed.
std::vector<BlueprintFile> BlueprintFiles(const DesignData& data) {
    using BlueprintPackerDetail::File;
    return {
        File<JsonCharacterRepository>(data.Characters),
        File<JsonAbilityRepository>(data.Abilities),
        File<JsonResourceRepository>(data.Resources),
        File<JsonLootTableRepository>(data.LootTables),
        File<JsonMerchantRepository>(data.Merchants),
        File<JsonGachaRepository>(data.Gachas),
        File<JsonCampaignRepository>(data.Campaigns),
        File<JsonDungeonRepository>(data.Dungeons),
        File<JsonEntryRequirementsRepository>(data.Requirements),
        File<Commons::JsonConfigRepository>(data.Configs),
    };
}

DesignData CheckedDesign(const std::vector<YamlSource>& sources, PackReport& report) {
    DesignData data = ReadDesign(sources, report);
    // The later checks work on records that were read whole, so a fault while reading stops here
    // and does not cause a trail of follow-up faults.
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
            // A file that fails to load is noted and the loop goes on, so one run reports the
            // faults of all unloadable files together.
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
        // Every file is checked before the first is written. Otherwise a fault in a later file
        // would leave earlier ones already replaced, and the next run would compare them with
        // themselves.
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
