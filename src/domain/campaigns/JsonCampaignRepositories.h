// Campaign, dungeon and entry requirement blueprints kept in files, as the content packer writes them.
#pragma once

#include "domain/campaigns/CampaignRepositories.h"
#include "foundation/data/blueprints/JsonBlueprintRepositoryBase.h"

namespace Zentor::Tidereach {

class JsonCampaignRepository final : public Commons::JsonStringIdBlueprintRepositoryBase<Campaign> {
public:
    using JsonBlueprintRepositoryBase::JsonBlueprintRepositoryBase;
};

class JsonDungeonRepository final : public Commons::JsonStringIdBlueprintRepositoryBase<Dungeon> {
public:
    using JsonBlueprintRepositoryBase::JsonBlueprintRepositoryBase;
};

class JsonEntryRequirementsRepository final : public Commons::JsonStringIdBlueprintRepositoryBase<EntryRequirements> {
public:
    using JsonBlueprintRepositoryBase::JsonBlueprintRepositoryBase;
};

}  // namespace Zentor::Tidereach
