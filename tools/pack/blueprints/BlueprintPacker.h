// The design data: heroes, enemies, abilities, dungeons, shops and settings, packed into the gateway's blueprints.
#pragma once

#include "pack/blueprints/DesignData.h"
#include "pack/sources/PackContext.h"
#include "pack/sources/YamlSource.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Pack {

/// Reads content/design and writes one blueprint file a repository into <output>/blueprints. Faults go to the
/// context's report, and then nothing is written. A record that differs from the one packed there before must carry
/// a later revision.
void PackBlueprints(PackContext& context);

/// Reads the sources and runs every check on them: the record-level faults first, then the rules across records,
/// then the abilities in battle. Faults go to the report.
DesignData CheckedDesign(const std::vector<YamlSource>& sources, PackReport& report);

/// One repository's file: its name (the repository class's full name), its JSON array, and where each record of
/// the array came from.
struct BlueprintFile {
    std::string Name;
    std::string Json;
    std::vector<SourcePlace> Places;
};
std::vector<BlueprintFile> BlueprintFiles(const DesignData& data);

}  // namespace Zentor::Tidereach::Pack
