// The design-data repositories of the gateway, one a kind, and the set the gateway client holds.
#pragma once

#include "backend/blueprints/BlueprintRepositories.h"
#include "domain/campaigns/CampaignRepositories.h"
#include "domain/characters/CharacterRepositories.h"
#include "domain/gachas/Gacha.h"
#include "domain/loot/LootRepositories.h"
#include "domain/merchants/Merchant.h"
#include "domain/resources/ResourceRepositories.h"
#include "foundation/data/configuration/ConfigItem.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach {

template <typename T, typename TId>
using BlueprintRepositoryPointer = std::shared_ptr<Commons::IBlueprintClientRepository<T, TId>>;

using AbilityRepositoryPointer = BlueprintRepositoryPointer<Ability, Commons::Guid>;
using CampaignRepositoryPointer = BlueprintRepositoryPointer<Campaign, std::string>;
using EntryRequirementsRepositoryPointer = BlueprintRepositoryPointer<EntryRequirements, std::string>;
using CharacterRepositoryPointer = BlueprintRepositoryPointer<Character, Commons::Guid>;
using DungeonRepositoryPointer = BlueprintRepositoryPointer<Dungeon, std::string>;
using GachaRepositoryPointer = BlueprintRepositoryPointer<Gacha, std::string>;
using LootTableRepositoryPointer = BlueprintRepositoryPointer<LootTable, std::string>;
using ResourceRepositoryPointer = BlueprintRepositoryPointer<Resource, std::string>;
using MerchantRepositoryPointer = BlueprintRepositoryPointer<Merchant, std::string>;
using ConfigRepositoryPointer = BlueprintRepositoryPointer<Commons::ConfigItem, std::string>;

/// The resource names the backend serves the blueprints under.
struct BlueprintResources {
    static constexpr const char* Configs = "configs";
    static constexpr const char* Abilities = "abilities";
    static constexpr const char* Campaigns = "campaigns";
    static constexpr const char* EntryRequirements = "campaigns/requirements";
    static constexpr const char* Characters = "characters";
    static constexpr const char* Dungeons = "dungeons";
    static constexpr const char* Gachas = "gachas";
    static constexpr const char* LootTables = "loottables";
    static constexpr const char* Resources = "resources";
    static constexpr const char* Merchants = "merchants";
};

/// The characters with hero attributes, in stored order.
Commons::ItemList<Character> GetAllHeroes(
    const Commons::IBlueprintClientRepository<Character, Commons::Guid>& characters);
/// The characters with NPC attributes, in stored order.
Commons::ItemList<Character> GetAllNpcs(
    const Commons::IBlueprintClientRepository<Character, Commons::Guid>& characters);

/// The nine design-data repositories. Made empty for an offline back-end that fills them itself.
struct BlueprintClients {
    BlueprintClients() = default;
    /// Every repository synced from the backend, its file in repositoryPath.
    BlueprintClients(const HttpClientPointer& httpClient, const std::string& repositoryPath);

    AbilityRepositoryPointer AbilityRepository;
    CampaignRepositoryPointer CampaignRepository;
    EntryRequirementsRepositoryPointer EntryRequirementsRepository;
    CharacterRepositoryPointer CharacterRepository;
    DungeonRepositoryPointer DungeonRepository;
    GachaRepositoryPointer GachaRepository;
    LootTableRepositoryPointer LootTableRepository;
    ResourceRepositoryPointer ResourceRepository;
    MerchantRepositoryPointer MerchantRepository;
};

/// The synced repository of one resource.
template <typename T, typename TId>
BlueprintRepositoryPointer<T, TId> MakeBlueprintRepository(const char* resourceName,
                                                           const HttpClientPointer& httpClient,
                                                           const std::string& repositoryPath) {
    return std::make_shared<BlueprintClientRepository<T, TId>>(resourceName, httpClient, repositoryPath);
}

}  // namespace Zentor::Tidereach
