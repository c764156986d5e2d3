// The design data as read from content/design: every blueprint record, with the place each came from, and the
// references between them still to be checked.
#pragma once

#include "domain/campaigns/Campaign.h"
#include "domain/campaigns/Dungeon.h"
#include "domain/characters/Ability.h"
#include "domain/characters/Character.h"
#include "domain/gachas/Gacha.h"
#include "domain/loot/LootTable.h"
#include "domain/merchants/Merchant.h"
#include "domain/requirements/EntryRequirements.h"
#include "domain/resources/Resource.h"
#include "foundation/data/configuration/ConfigItem.h"
#include "pack/sources/PackError.h"

#include <map>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Pack {

template <typename T>
struct Placed {
    T Record;
    SourcePlace Place;
};

/// The kinds of blueprint a reference can name.
enum class BlueprintKind { Character, Ability, Resource, LootTable, Dungeon, Campaign, EntryRequirements };

/// One id that must name an existing blueprint of its kind.
struct Reference {
    BlueprintKind Kind = BlueprintKind::Resource;
    std::string Id;
    SourcePlace Place;
};

/// A hero's or enemy's key ("marrow") and the facts the checks need that the record does not keep.
struct CharacterSource {
    std::string Key;
    Commons::Guid Id;
    SourcePlace Place;
    std::vector<SourcePlace> AbilityPlaces;  // active abilities, in order
    SourcePlace LandingPlace;
};

struct DesignData {
    std::vector<Placed<Character>> Characters;
    std::vector<Placed<Ability>> Abilities;
    std::vector<Placed<Resource>> Resources;
    std::vector<Placed<LootTable>> LootTables;
    std::vector<Placed<Merchant>> Merchants;
    std::vector<Placed<Gacha>> Gachas;
    std::vector<Placed<Campaign>> Campaigns;
    std::vector<Placed<Dungeon>> Dungeons;
    std::vector<Placed<EntryRequirements>> Requirements;
    std::vector<Placed<Commons::ConfigItem>> Configs;

    std::vector<CharacterSource> CharacterSources;
    std::vector<Reference> References;

    /// The configuration record of that key, parsed; none when the design data lacks it.
    template <typename T>
    std::optional<T> Config() const;
};

/// The id a character key stands for; the same key always gives the same id.
Commons::Guid CharacterIdOf(const std::string& key);
/// The id of an ability, from its owner's key and its slot ("1" to "4", "landing").
Commons::Guid AbilityIdOf(const std::string& key);

}  // namespace Zentor::Tidereach::Pack

#include "foundation/json/Json.h"

namespace Zentor::Tidereach::Pack {

template <typename T>
std::optional<T> DesignData::Config() const {
    for (const auto& config : Configs) {
        if (config.Record.Id == T::ConfigKey) {
            return Commons::Json::FromValue<T>(config.Record.Value);
        }
    }
    return std::nullopt;
}

}  // namespace Zentor::Tidereach::Pack
