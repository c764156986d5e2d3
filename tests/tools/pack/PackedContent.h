// The game's own design data, packed once a test run and read back from the blueprint files as the gateway reads
// them.
#pragma once

#include "pack/blueprints/DesignData.h"
#include "pack/sources/YamlSource.h"

#include <filesystem>
#include <vector>

namespace Zentor::Tidereach::Pack::Testing {

/// content/ of the source tree.
std::filesystem::path ContentRoot();
/// Every design source of the game, loaded.
std::vector<YamlSource> DesignSources();
/// The blueprints packed from content/, read back from their files (places are empty).
const DesignData& PackedDesign();
/// Where PackedDesign's files were written.
std::filesystem::path PackedFolder();

}  // namespace Zentor::Tidereach::Pack::Testing
