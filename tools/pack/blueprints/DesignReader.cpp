/*
 * Gathers every design source into one DesignData, along with the ids that still have to be
 * checked. Each source goes through ReadFile, which takes the file's dates first, since stamping
 * starts from them, and then hands each section to its reader. The section readers share one
 * FileReading, through which they append records, references and faults to the same data and
 * report. PackErrors are caught around a list item or configuration record, around a section and
 * around a file, so the innermost handler decides how much is skipped.
 */
#include "pack/blueprints/DesignReader.h"

#include "domain/combatants/PlayerCombatantFactory.h"
#include "domain/combatants/PlayerTeam.h"
#include "domain/combatants/StatsCalculator.h"
#include "domain/merchants/Merchant.h"
#include "domain/profiles/PlayerProfile.h"
#include "domain/progression/AbilityUpgradeHandler.h"
#include "domain/progression/AscensionHandler.h"
#include "domain/progression/ProgressionHandler.h"
#include "domain/resources/PlayerResource.h"
#include "foundation/text/StringExtensions.h"

#include <functional>

namespace Zentor::Tidereach::Pack {

// The id is worked out from the prefixed text, so "marrow" goes in as
// "tidereach:character:marrow". Changing the prefix changes the id of every character.
Commons::Guid CharacterIdOf(const std::string& key) {
    return Commons::AsGuid("tidereach:character:" + key);
}

// The key comes in with owner and slot already joined; only the prefix is added here. A prefix of
// its own keeps an ability's text apart from a character's, even when both have the same key.
Commons::Guid AbilityIdOf(const std::string& key) {
    return Commons::AsGuid("tidereach:ability:" + key);
}

// Guid fields read through this reader hold a character key, and resolving one also notes it as a
// reference to check. The callback keeps a pointer to this FileReading, so the reader must not
// outlive it.
RecordReader FileReading::Reader() const {
    RecordReader reader(Source);
    reader.ResolveGuid = [this](const YAML::Node& node) {
        // The text is taken straight from the source and not through RecordReader::Scalar, so a
        // key inside generated rows is not worked out as an expression.
        const std::string key = Source.Text(node);
        Refer(BlueprintKind::Character, key, node);
        return CharacterIdOf(key);
    };
    return reader;
}

// Works on the YAML and not on the finished record: the name of a field decides what its value
// refers to, at whatever depth it stands. A recognised field is not descended into. The same id
// named in two places gives two references, each with its own place, and a row template is scanned
// once, not once a row.
void FileReading::ScanReferences(const YAML::Node& node) const {
    if (node.IsSequence()) {
        for (const auto& element : node) {
            ScanReferences(element);
        }
        return;
    }
    if (!node.IsMap()) {
        return;
    }
    for (const auto& member : node) {
        // A key that is not a scalar counts as an empty name, which matches no branch but the
        // last, so its value is still walked.
        const std::string key = member.first.IsScalar() ? member.first.Scalar() : std::string();
        const YAML::Node& value = member.second;
        const auto named = [&](BlueprintKind kind) {
            // Text starting with '=' may be a row expression, so it is not noted as an id.
            if (value.IsScalar() && !value.Scalar().empty() && value.Scalar().front() != '=') {
                Refer(kind, value.Scalar(), value);
            }
        };
        // Matching the ending takes in prefixed names too, for example "cost_resource_id" as well
        // as "resource_id".
        if (key.ends_with("resource_id")) {
            named(BlueprintKind::Resource);
        } else if (key == "resource_ids" && value.IsMap()) {
            // Here the ids are the values of the map; its keys are not noted.
            for (const auto& entry : value) {
                if (entry.second.IsScalar()) {
                    Refer(BlueprintKind::Resource, entry.second.Scalar(), entry.second);
                }
            }
        } else if (key == "loot_table_id") {
            named(BlueprintKind::LootTable);
        } else if (key == "dungeon_played") {
            named(BlueprintKind::Dungeon);
        } else if (key == "entry_requirements_id") {
            named(BlueprintKind::EntryRequirements);
        } else {
            ScanReferences(value);
        }
    }
}

namespace DesignReaderDetail {

/// Reads a list section of records written in the records' own fields.
template <typename T>
void ReadRecords(const FileReading& file, const YAML::Node& list, std::vector<Placed<T>>& into) {
    file.EachItem(list, [&](const YAML::Node& item) {
        RecordReader reader = file.Reader();
        // These two are no fields of the record, so without this they would be refused as unknown.
        // Stamp reads them below.
        reader.ExtraKeys = {"created", "revised"};
        T record = reader.Read<T>(item);
        // Reading refuses unknown fields but does not notice absent ones, so the id has to be
        // asked for by itself.
        file.Source.Require(item, "id");
        file.Stamp(item, record);
        file.ScanReferences(item);
        // Added last, so that a fault in any step above leaves the record out.
        into.push_back({std::move(record), file.Source.PlaceOf(item)});
    });
}

using ConfigRead = std::function<boost::json::value(const RecordReader&, const YAML::Node&)>;

// Pairs the key of T with a function that reads the YAML as T and gives it back as JSON. Hiding T
// this way lets one map hold the readers of all the types, and DesignData::Config parses the same
// JSON back into T.
template <typename T>
std::pair<std::string, ConfigRead> ConfigOf() {
    return {std::string(T::ConfigKey), [](const RecordReader& reader, const YAML::Node& node) {
                return Commons::Json::ToValue(reader.Read<T>(node));
            }};
}

/// The balancing records the game reads, by their keys.
const std::map<std::string, ConfigRead>& ConfigReaders() {
    // Built on the first call and kept. A new configuration type needs an entry here, or its
    // record is refused as unknown.
    static const std::map<std::string, ConfigRead> readers = {
        ConfigOf<PlayerResourceConfig>(),   ConfigOf<LevelingConfig>(),         ConfigOf<StarRatingConfig>(),
        ConfigOf<AbilityUpgradeConfig>(),   ConfigOf<AscensionConfig>(),        ConfigOf<UnlockingConfig>(),
        ConfigOf<StatsCalculationConfig>(), ConfigOf<PowerCalculationConfig>(), ConfigOf<ShieldCalculationConfig>(),
        ConfigOf<PlayerTeamConfig>(),       ConfigOf<PlayerLevelingConfig>(),   ConfigOf<PurchaseConfig>(),
    };
    return readers;
}

void ReadConfigs(const FileReading& file, const YAML::Node& configs) {
    if (!configs.IsMap()) {
        file.Report.Add(file.Source.ErrorAt(configs, "expected a map of configuration records by key"));
        return;
    }
    for (const auto& member : configs) {
        // Caught for each record, so one faulty record does not stop those after it.
        try {
            const std::string key = file.Source.Text(member.first);
            auto reader = ConfigReaders().find(key);
            if (reader == ConfigReaders().end()) {
                throw file.Source.ErrorAt(member.first, "unknown configuration record '" + key + "'");
            }
            RecordReader records = file.Reader();
            records.ExtraKeys = {"created", "revised"};
            Commons::ConfigItem item;
            item.Id = key;
            item.Value = reader->second(records, member.second);
            file.Stamp(member.second, item);
            file.ScanReferences(member.second);
            // The place is that of the key, not of the body as with list records.
            file.Data.Configs.push_back({std::move(item), file.Source.PlaceOf(member.first)});
        } catch (const PackError& error) {
            file.Report.Add(error);
        }
    }
}

// A PackError thrown before the loop over the sections leaves the whole file out; one thrown
// inside it costs at most the section.
void ReadFile(const YamlSource& source, DesignData& data, PackReport& report) {
    const YAML::Node& root = source.Root();
    if (!root.IsMap()) {
        report.Add(source.ErrorAt(root, "expected a map of sections"));
        return;
    }
    // The branches below have no final else, so a section needs both its name here and a branch
    // there; with the name alone it would be passed over silently.
    source.CheckKeys(root, {"created", "revised", "hero", "enemies", "campaign", "resources", "loot_tables",
                            "merchants", "gachas", "entry_requirements", "configs"});
    RecordReader dates(source);
    FileReading file{source, data, report, dates.Date(source.Require(root, "created")), std::nullopt};
    if (YAML::Node revised = source.Optional(root, "revised"); revised.IsDefined()) {
        file.Revised = dates.Date(revised);
        // Equal dates pass.
        if (*file.Revised < file.Created) {
            throw source.ErrorAt(revised, "revised before it was created");
        }
    }
    // Sections are read in the order the file has them. The two dates come by here as well and
    // match no branch.
    for (const auto& member : root) {
        const std::string section = member.first.Scalar();
        const YAML::Node& body = member.second;
        try {
            if (section == "hero") {
                ReadHero(file, body);
            } else if (section == "enemies") {
                ReadEnemies(file, body);
            } else if (section == "campaign") {
                ReadCampaign(file, body);
            } else if (section == "loot_tables") {
                ReadLootTables(file, body);
            } else if (section == "resources") {
                ReadRecords(file, body, data.Resources);
            } else if (section == "merchants") {
                ReadRecords(file, body, data.Merchants);
            } else if (section == "gachas") {
                ReadRecords(file, body, data.Gachas);
            } else if (section == "entry_requirements") {
                ReadRecords(file, body, data.Requirements);
            } else if (section == "configs") {
                ReadConfigs(file, body);
            }
        } catch (const PackError& error) {
            report.Add(error);
        }
    }
}

}  // namespace DesignReaderDetail

// All sources append to the same data, in the order given. References are only collected here,
// since an id may be defined in a later source.
DesignData ReadDesign(const std::vector<YamlSource>& sources, PackReport& report) {
    DesignData data;
    for (const YamlSource& source : sources) {
        try {
            DesignReaderDetail::ReadFile(source, data, report);
        } catch (const PackError& error) {
            report.Add(error);
        }
    }
    return data;
}

// A file that fails to load is reported and left out, and the others are still read. Loading
// finishes before reading starts.
DesignData ReadDesign(const PackContext& context, PackReport& report) {
    std::vector<YamlSource> sources;
    for (const auto& file : context.FilesUnder("design", ".yaml")) {
        try {
            sources.push_back(YamlSource::Load(context.ContentRoot(), file));
        } catch (const PackError& error) {
            report.Add(error);
        }
    }
    return ReadDesign(sources, report);
}

}  // namespace Zentor::Tidereach::Pack
