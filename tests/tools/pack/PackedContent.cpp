#include "tools/pack/PackedContent.h"

#include "foundation/json/Json.h"
#include "pack/blueprints/BlueprintPacker.h"
#include "pack/common/PackContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Zentor::Tidereach::Pack::Testing {

namespace PackedContentDetail {

template <typename T>
void ReadBack(const std::filesystem::path& folder, const std::string& name, std::vector<Placed<T>>& into) {
    std::ifstream file(folder / name);
    std::stringstream text;
    text << file.rdbuf();
    for (T& record : Commons::Json::Deserialize<std::vector<T>>(text.str())) {
        into.push_back({std::move(record), {}});
    }
}

DesignData Load() {
    PackReport report;
    PackContext context(ContentRoot(), PackedFolder(), report);
    PackBlueprints(context);
    std::ostringstream faults;
    report.Print(faults);
    EXPECT_TRUE(report.Clean()) << faults.str();
    const auto folder = PackedFolder() / "blueprints";
    DesignData data;
    ReadBack(folder, "Zentor.Tidereach.JsonCharacterRepository.json", data.Characters);
    ReadBack(folder, "Zentor.Tidereach.JsonAbilityRepository.json", data.Abilities);
    ReadBack(folder, "Zentor.Tidereach.JsonResourceRepository.json", data.Resources);
    ReadBack(folder, "Zentor.Tidereach.JsonLootTableRepository.json", data.LootTables);
    ReadBack(folder, "Zentor.Tidereach.JsonMerchantRepository.json", data.Merchants);
    ReadBack(folder, "Zentor.Tidereach.JsonGachaRepository.json", data.Gachas);
    ReadBack(folder, "Zentor.Tidereach.JsonCampaignRepository.json", data.Campaigns);
    ReadBack(folder, "Zentor.Tidereach.JsonDungeonRepository.json", data.Dungeons);
    ReadBack(folder, "Zentor.Tidereach.JsonEntryRequirementsRepository.json", data.Requirements);
    ReadBack(folder, "Zentor.Commons.JsonConfigRepository.json", data.Configs);
    return data;
}

}  // namespace PackedContentDetail

std::filesystem::path ContentRoot() {
    const char* source = std::getenv("TIDEREACH_SOURCE");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

std::vector<YamlSource> DesignSources() {
    PackReport report;
    PackContext context(ContentRoot(), PackedFolder(), report);
    std::vector<YamlSource> sources;
    for (const auto& file : context.FilesUnder("design", ".yaml")) {
        sources.push_back(YamlSource::Load(context.ContentRoot(), file));
    }
    return sources;
}

std::filesystem::path PackedFolder() {
    return std::filesystem::temp_directory_path() / ("tidereach-packed-" + std::to_string(::getpid()));
}

const DesignData& PackedDesign() {
    // The packed files go when the test program ends.
    struct Folder {
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(PackedFolder(), ignored);
        }
    };
    static const Folder folder;
    static const DesignData data = PackedContentDetail::Load();
    return data;
}

}  // namespace Zentor::Tidereach::Pack::Testing
