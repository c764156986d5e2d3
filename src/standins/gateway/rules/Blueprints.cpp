/*
 * Opens the packed design data of one folder as a set of JSON repositories, and names the folder
 * used by default. The constructor runs the same helper for each repository, so they share one
 * folder and one rule for absent files. The config handler is then built over the config
 * repository.
 */
#include "standins/gateway/rules/Blueprints.h"

#include <filesystem>

#include "foundation/io/DirectoryAdapter.h"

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

// Members are built in the order the struct declares them, so Configs has to stay declared before
// Config, which is made from it.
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
    return (Commons::PackedContentFolder() / "blueprints").string();
}

}  // namespace Zentor::Tidereach::Gateway
