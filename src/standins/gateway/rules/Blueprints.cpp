#include "standins/gateway/rules/Blueprints.h"

#include <filesystem>

namespace Zentor::Tidereach::Gateway {

namespace BlueprintsDetail {
template <typename TRepository>
std::shared_ptr<TRepository> Open(const std::string& folder) {
    Commons::JsonRepositoryConfig config;
    config.RepositoryPath = folder;
    config.EmptyIfNotOnDisk = true;
    return std::make_shared<TRepository>(config);
}
}  // namespace BlueprintsDetail

Blueprints::Blueprints(const std::string& folder)
    : Configs(BlueprintsDetail::Open<Commons::JsonConfigRepository>(folder)),
      Abilities(BlueprintsDetail::Open<JsonAbilityRepository>(folder)),
      Campaigns(BlueprintsDetail::Open<JsonCampaignRepository>(folder)),
      EntryRequirements(BlueprintsDetail::Open<JsonEntryRequirementsRepository>(folder)),
      Characters(BlueprintsDetail::Open<JsonCharacterRepository>(folder)),
      Dungeons(BlueprintsDetail::Open<JsonDungeonRepository>(folder)),
      Gachas(BlueprintsDetail::Open<JsonGachaRepository>(folder)),
      LootTables(BlueprintsDetail::Open<JsonLootTableRepository>(folder)),
      Resources(BlueprintsDetail::Open<JsonResourceRepository>(folder)),
      Merchants(BlueprintsDetail::Open<JsonMerchantRepository>(folder)),
      Config(Configs) {}

std::string DefaultBlueprintFolder() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "content/blueprints";
    }
    return (program.parent_path() / ".." / "content" / "blueprints").lexically_normal().string();
}

}  // namespace Zentor::Tidereach::Gateway
