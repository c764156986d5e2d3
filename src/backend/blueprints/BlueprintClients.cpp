/*
 * Builds the set of synced design-data repositories and picks heroes and NPCs out of the
 * characters. It also holds the time format that the remote layer puts into its "createdAfter"
 * query, which is how a sync asks only for newer records.
 */
#include "backend/blueprints/BlueprintClients.h"

#include <fmt/format.h>

namespace Zentor::Tidereach {

// Fields are padded with zeros, so 5 March 2024, 7:08:09 gives "2024-03-05 07:08:09Z". The "Z" is
// plain text: no time zone is converted, and anything finer than a second is left out.
std::string BlueprintDetail::UniversalSortable(const Commons::DateTime& time) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}Z", time.Year(), time.Month(), time.Day(), time.Hour(),
                       time.Minute(), time.Second());
}

Commons::ItemList<Character> GetAllHeroes(
    const Commons::IBlueprintClientRepository<Character, Commons::Guid>& characters) {
    Commons::ItemList<Character> heroes;
    // On a synced repository the first GetAll may contact the backend, so this can fail as a
    // request does.
    for (const auto& character : characters.GetAll()) {
        if (character->HeroAttributes) {
            heroes.push_back(character);
        }
    }
    return heroes;
}

Commons::ItemList<Character> GetAllNpcs(
    const Commons::IBlueprintClientRepository<Character, Commons::Guid>& characters) {
    Commons::ItemList<Character> npcs;
    for (const auto& character : characters.GetAll()) {
        // Tested independently of the hero attributes: a character with both kinds appears in both
        // lists, one with neither in none.
        if (character->NpcAttributes) {
            npcs.push_back(character);
        }
    }
    return npcs;
}

// All repositories share one HTTP client and one folder, so their resource names must still differ
// once "/" has become "-": "campaigns/requirements" is kept as "campaigns-requirements", beside
// "campaigns". Nothing is synced here; that waits for the first read of each repository.
BlueprintClients::BlueprintClients(const HttpClientPointer& httpClient, const std::string& repositoryPath)
    : AbilityRepository(
          MakeBlueprintRepository<Ability, Commons::Guid>(BlueprintResources::Abilities, httpClient, repositoryPath)),
      CampaignRepository(
          MakeBlueprintRepository<Campaign, std::string>(BlueprintResources::Campaigns, httpClient, repositoryPath)),
      EntryRequirementsRepository(MakeBlueprintRepository<EntryRequirements, std::string>(
          BlueprintResources::EntryRequirements, httpClient, repositoryPath)),
      CharacterRepository(MakeBlueprintRepository<Character, Commons::Guid>(BlueprintResources::Characters, httpClient,
                                                                            repositoryPath)),
      DungeonRepository(
          MakeBlueprintRepository<Dungeon, std::string>(BlueprintResources::Dungeons, httpClient, repositoryPath)),
      GachaRepository(
          MakeBlueprintRepository<Gacha, std::string>(BlueprintResources::Gachas, httpClient, repositoryPath)),
      LootTableRepository(
          MakeBlueprintRepository<LootTable, std::string>(BlueprintResources::LootTables, httpClient, repositoryPath)),
      ResourceRepository(
          MakeBlueprintRepository<Resource, std::string>(BlueprintResources::Resources, httpClient, repositoryPath)),
      MerchantRepository(
          MakeBlueprintRepository<Merchant, std::string>(BlueprintResources::Merchants, httpClient, repositoryPath)) {}

}  // namespace Zentor::Tidereach
