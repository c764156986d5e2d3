// Reads the design sources into records. A file holds sections ("hero", "enemies", "campaign", "resources",
// "loot_tables", "merchants", "gachas", "entry_requirements", "configs") and the dates its records were made and last
// revised. A fault skips the item it is in and is reported; the rest of the file is still read.
#pragma once

#include "pack/blueprints/DesignData.h"
#include "pack/blueprints/RecordReader.h"
#include "pack/sources/PackContext.h"
#include "pack/sources/YamlSource.h"

#include <vector>

namespace Zentor::Tidereach::Pack {

/// Every YAML file under content/design, in name order.
DesignData ReadDesign(const PackContext& context, PackReport& report);
/// The same from sources already loaded (tests give small texts).
DesignData ReadDesign(const std::vector<YamlSource>& sources, PackReport& report);

/// What the readers of one file share.
struct FileReading {
    const YamlSource& Source;
    DesignData& Data;
    PackReport& Report;
    Commons::DateTime Created;
    std::optional<Commons::DateTime> Revised;

    /// The record's times: the file's, or the item's own "created" and "revised".
    template <typename T>
    void Stamp(const YAML::Node& item, T& record) const;
    /// Runs read for every element of a list section, reporting each fault and going on with the next.
    template <typename Read>
    void EachItem(const YAML::Node& list, Read read) const {
        if (!list.IsSequence()) {
            Report.Add(Source.ErrorAt(list, "expected a list"));
            return;
        }
        for (const auto& item : list) {
            try {
                read(item);
            } catch (const PackError& error) {
                Report.Add(error);
            }
        }
    }
    /// Notes every resource, loot table, dungeon and entry-requirements id named anywhere below node.
    void ScanReferences(const YAML::Node& node) const;
    void Refer(BlueprintKind kind, const std::string& id, const YAML::Node& node) const {
        Data.References.push_back({kind, id, Source.PlaceOf(node)});
    }
    /// A reader that takes Guid fields as character keys.
    RecordReader Reader() const;
};

void ReadHero(const FileReading& file, const YAML::Node& hero);
void ReadEnemies(const FileReading& file, const YAML::Node& enemies);
void ReadCampaign(const FileReading& file, const YAML::Node& campaign);
void ReadLootTables(const FileReading& file, const YAML::Node& tables);

template <typename T>
void FileReading::Stamp(const YAML::Node& item, T& record) const {
    RecordReader reader(Source);
    record.CreatedAt = Created;
    record.ModifiedAt = Revised;
    if (item.IsMap()) {
        if (YAML::Node created = Source.Optional(item, "created"); created.IsDefined()) {
            record.CreatedAt = reader.Date(created);
        }
        if (YAML::Node revised = Source.Optional(item, "revised"); revised.IsDefined()) {
            record.ModifiedAt = reader.Date(revised);
        }
    }
    if (record.ModifiedAt && *record.ModifiedAt < record.CreatedAt) {
        throw Source.ErrorAt(item, "revised before it was created");
    }
}

}  // namespace Zentor::Tidereach::Pack
