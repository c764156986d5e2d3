// The design data the gateway serves and the rules read: one packed file a kind, loaded once at start.
#pragma once

#include "domain/campaigns/JsonCampaignRepositories.h"
#include "domain/characters/JsonCharacterRepositories.h"
#include "domain/gachas/JsonGachaRepository.h"
#include "domain/loot/JsonLootTableRepository.h"
#include "domain/merchants/JsonMerchantRepository.h"
#include "domain/resources/JsonResourceRepository.h"
#include "foundation/data/configuration/ConfigHandler.h"
#include "foundation/data/configuration/JsonConfigRepository.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach::Gateway {

struct Blueprints {
    /// Reads the files the content packer writes into folder; a kind without a file is empty.
    explicit Blueprints(const std::string& folder);

    std::shared_ptr<Commons::JsonConfigRepository> Configs;
    std::shared_ptr<JsonAbilityRepository> Abilities;
    std::shared_ptr<JsonCampaignRepository> Campaigns;
    std::shared_ptr<JsonEntryRequirementsRepository> EntryRequirements;
    std::shared_ptr<JsonCharacterRepository> Characters;
    std::shared_ptr<JsonDungeonRepository> Dungeons;
    std::shared_ptr<JsonGachaRepository> Gachas;
    std::shared_ptr<JsonLootTableRepository> LootTables;
    std::shared_ptr<JsonResourceRepository> Resources;
    std::shared_ptr<JsonMerchantRepository> Merchants;
    Commons::ReadOnlyConfigHandler Config;
};

/// `<directory of the running program>/../content/blueprints`, where a build puts the packed content.
std::string DefaultBlueprintFolder();

}  // namespace Zentor::Tidereach::Gateway
