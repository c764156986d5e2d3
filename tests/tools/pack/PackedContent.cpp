/*
 * Packs the real content folder into a temporary folder of this process and reads the result back
 * through the domain's JSON repositories, so tests judge what the packed files hold and not what
 * the packer had in memory. PackedDesign starts that work on its first call and hands out the same
 * DesignData afterwards. ContentRoot and PackedFolder fix the two ends of the path, and
 * DesignSources loads the YAML side without packing anything.
 */
#include "tools/pack/PackedContent.h"

#include "domain/campaigns/JsonCampaignRepositories.h"
#include "domain/characters/JsonCharacterRepositories.h"
#include "domain/gachas/JsonGachaRepository.h"
#include "domain/loot/JsonLootTableRepository.h"
#include "domain/merchants/JsonMerchantRepository.h"
#include "domain/resources/JsonResourceRepository.h"
#include "foundation/data/configuration/JsonConfigRepository.h"
#include "pack/blueprints/BlueprintPacker.h"
#include "pack/sources/PackContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Zentor::Tidereach::Pack::Testing {

namespace PackedContentDetail {

/// Every record of the repository, read by the domain's own repository class from the packed folder.
template <typename TRepository, typename T>
void ReadBack(const std::filesystem::path& folder, std::vector<Placed<T>>& into) {
    Commons::JsonRepositoryConfig config;
    config.RepositoryPath = folder.string();
    TRepository repository(config);
    for (const auto& record : repository.GetByCriteria(Commons::BlueprintCriteria{})) {
        // Copied out of the repository, which is gone when this function returns.
        into.push_back({*record, {}});
    }
}

DesignData Load() {
    PackReport report;
    PackContext context(ContentRoot(), PackedFolder(), report);
    PackBlueprints(context);
    std::ostringstream faults;
    report.Print(faults);
    // A fault fails the running test but does not stop the load, and the printed report goes with
    // it, so one run shows what the packer collected.
    EXPECT_TRUE(report.Clean()) << faults.str();
    const auto folder = PackedFolder() / "blueprints";
    DesignData data;
    ReadBack<JsonCharacterRepository>(folder, data.Characters);
    ReadBack<JsonAbilityRepository>(folder, data.Abilities);
    ReadBack<JsonResourceRepository>(folder, data.Resources);
    ReadBack<JsonLootTableRepository>(folder, data.LootTables);
    ReadBack<JsonMerchantRepository>(folder, data.Merchants);
    ReadBack<JsonGachaRepository>(folder, data.Gachas);
    ReadBack<JsonCampaignRepository>(folder, data.Campaigns);
    ReadBack<JsonDungeonRepository>(folder, data.Dungeons);
    ReadBack<JsonEntryRequirementsRepository>(folder, data.Requirements);
    ReadBack<Commons::JsonConfigRepository>(folder, data.Configs);
    return data;
}

}  // namespace PackedContentDetail

std::filesystem::path ContentRoot() {
    // With the variable set to /src this gives /src/content; without it, content under the working
    // directory.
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
    // The process id stays the same through a run, so repeated calls name the same folder, while
    // test programs running side by side keep apart.
    return std::filesystem::temp_directory_path() / ("tidereach-packed-" + std::to_string(::getpid()));
}

const DesignData& PackedDesign() {
    // The packed files go when the test program ends.
    struct Folder {
        ~Folder() {
            // With an error_code, file system errors are reported instead of thrown; an exception
            // leaving a destructor would end the program.
            std::error_code ignored;
            std::filesystem::remove_all(PackedFolder(), ignored);
        }
    };
    // Built before data, so the cleaner is already in place while Load writes its files.
    static const Folder folder;
    static const DesignData data = PackedContentDetail::Load();
    return data;
}

}  // namespace Zentor::Tidereach::Pack::Testing
