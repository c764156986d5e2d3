// Heroes and enemies, with the abilities written inside them.
#include "pack/blueprints/AbilityScript.h"
#include "pack/blueprints/DesignReader.h"

#include <fmt/format.h>

namespace Zentor::Tidereach::Pack {

namespace CharacterReaderDetail {

/// An ability of the character `owner`, in slot `slot` ("1" to "4", "landing").
Commons::Guid ReadAbility(const FileReading& file, const YAML::Node& node, const std::string& owner,
                          const std::string& slot, AbilityType type, CharacterColor colour) {
    // Builds the ability in a local record, appends it to file.Data.Abilities and hands back only
    // its id, which the caller stores in the character. Any error leaves by exception before the
    // append, so a failed ability is not in the list.
    const YamlSource& source = file.Source;
    source.CheckKeys(node, {"name", "description", "cooldown", "initial_cooldown", "breaks_stealth", "behaviour",
                            "levels", "steps", "created", "revised"});
    RecordReader reader(source);
    Ability ability;
    // The id comes from owner and slot, not from the ability's name: the second active ability of
    // a character with key "mira" has the key "mira.2". Renaming the ability keeps its id, while
    // changing the order of the list gives the abilities other keys.
    const std::string key = owner + "." + slot;
    ability.Id = AbilityIdOf(key);
    ability.Name = reader.Scalar(source.Require(node, "name"));
    if (auto description = source.Optional(node, "description"); description.IsDefined()) {
        ability.Description = reader.Scalar(description);
    }
    if (auto cooldown = source.Optional(node, "cooldown"); cooldown.IsDefined()) {
        reader.ReadInto(cooldown, ability.Cooldown);
    }
    if (auto initial = source.Optional(node, "initial_cooldown"); initial.IsDefined()) {
        reader.ReadInto(initial, ability.InitialCooldown);
    }
    if (auto stealth = source.Optional(node, "breaks_stealth"); stealth.IsDefined()) {
        ability.ShouldBreakStealth = reader.Boolean(stealth);
    }
    if (auto levels = source.Optional(node, "levels"); levels.IsDefined()) {
        reader.ReadInto(levels, ability.LevelDescriptions);
    }
    // Checked after both optional reads, so one test covers them. A cooldown that the file leaves
    // out keeps the value a new Ability has.
    if (ability.Cooldown < 0 || ability.InitialCooldown < 0) {
        throw source.ErrorAt(node, "a cooldown cannot be negative");
    }
    ability.Type = type;
    const YAML::Node stepsNode = source.Require(node, "steps");
    std::vector<std::string> steps;
    reader.ReadInto(stepsNode, steps);
    ScriptGraph graph;
    // Expand knows step numbers but not places in the YAML file. Its StepError is therefore caught
    // here and thrown again with the place of the step and the name of the ability.
    try {
        graph = AbilityScript::Expand(steps, {key, type == AbilityType::Landing});
    } catch (const StepError& error) {
        // With three steps, an error at step 1 points at the second entry. A step number of 3 or
        // more has no entry, so the error points at the whole list.
        const YAML::Node at = error.Step < stepsNode.size() ? stepsNode[error.Step] : stepsNode;
        throw source.ErrorAt(at, fmt::format("ability '{}': {}", ability.Name, error.what()));
    }
    ability.Nodes = std::move(graph.Nodes);
    ability.Variables = std::move(graph.Variables);
    ability.MainAffectedStat = graph.MainStat;
    // An ability takes its character's colour only when its steps deal damage; the rest are None,
    // whatever the character's colour.
    ability.MainAffectedColor = graph.Damages ? colour : CharacterColor::None;
    ability.Behaviour = graph.HarmsEnemies ? AbilityBehaviour::Debuff : AbilityBehaviour::Buff;
    // The behaviour was first derived from the steps: Debuff if they harm enemies, else Buff. A
    // behaviour in the file overrides that, so this must stay after the derived value is set.
    if (auto behaviour = source.Optional(node, "behaviour"); behaviour.IsDefined()) {
        ability.Behaviour = reader.Enumerator<AbilityBehaviour>(behaviour);
    }
    file.Stamp(node, ability);
    file.Data.Abilities.push_back({std::move(ability), source.PlaceOf(node)});
    // The ability has been moved into the list by now, so the id is worked out again from the key
    // instead of being read from the moved record.
    return AbilityIdOf(key);
}

/// The fields heroes and enemies share; returns the character's key.
Character ReadCommon(const FileReading& file, const YAML::Node& node, CharacterSource& sourceInfo) {
    // Results leave by two ways: the Character is returned, while the key, the id and the places
    // in the file go into sourceInfo. The abilities are appended to file.Data on the way, before
    // the caller appends the character itself.
    const YamlSource& source = file.Source;
    RecordReader reader(source);
    Character character;
    sourceInfo.Key = reader.Scalar(source.Require(node, "key"));
    // The dot separates owner and slot in ability keys such as "mira.landing", so a dot inside the
    // key would blur where the owner ends.
    if (sourceInfo.Key.empty() || sourceInfo.Key.find_first_of(". ") != std::string::npos) {
        throw source.ErrorAt(node, "a key is one word without dots");
    }
    sourceInfo.Id = CharacterIdOf(sourceInfo.Key);
    sourceInfo.Place = source.PlaceOf(node);
    character.Id = sourceInfo.Id;
    character.Name = reader.Scalar(source.Require(node, "name"));
    if (auto description = source.Optional(node, "description"); description.IsDefined()) {
        character.Description = reader.Scalar(description);
    }
    // The key serves as the asset id unless the file gives another one.
    character.AssetId = sourceInfo.Key;
    if (auto asset = source.Optional(node, "asset_id"); asset.IsDefined()) {
        character.AssetId = reader.Scalar(asset);
    }
    character.BaseColor = reader.Enumerator<CharacterColor>(source.Require(node, "colour"));
    // None is a valid enumerator, so the reader accepts it; it must be refused here because
    // abilities inherit this colour.
    if (character.BaseColor == CharacterColor::None) {
        throw source.ErrorAt(source.Require(node, "colour"), "every character has one of the five colours");
    }
    character.Race = reader.Enumerator<CharacterRace>(source.Require(node, "race"));
    reader.ReadInto(source.Require(node, "stats"), character.BaseStats);
    if (auto tags = source.Optional(node, "tags"); tags.IsDefined()) {
        std::vector<std::string> list;
        reader.ReadInto(tags, list);
        character.Tags = list;
    }
    const YAML::Node abilities = source.Require(node, "abilities");
    if (!abilities.IsSequence()) {
        throw source.ErrorAt(abilities, "expected a list of abilities");
    }
    // Slots count from 1, so index 0 becomes slot "1". The colour must already be read, as each
    // ability receives it.
    for (std::size_t index = 0; index < abilities.size(); ++index) {
        character.ActiveAbilityIds.push_back(ReadAbility(file, abilities[index], sourceInfo.Key,
                                                         std::to_string(index + 1), AbilityType::Active,
                                                         character.BaseColor));
        // Kept in step with ActiveAbilityIds, entry for entry, so that the design checks can point
        // at the first ability when its cooldown is wrong.
        sourceInfo.AbilityPlaces.push_back(source.PlaceOf(abilities[index]));
    }
    // Passives get slots "passive1", "passive2" and so on, which keeps their keys apart from the
    // active slots "1" and "2".
    if (auto passives = source.Optional(node, "passives"); passives.IsDefined()) {
        for (std::size_t index = 0; index < passives.size(); ++index) {
            character.PassiveAbilityIds.push_back(ReadAbility(file, passives[index], sourceInfo.Key,
                                                              "passive" + std::to_string(index + 1),
                                                              AbilityType::Passive, character.BaseColor));
        }
    }
    if (auto landing = source.Optional(node, "landing"); landing.IsDefined()) {
        character.LandingAbilityId =
            ReadAbility(file, landing, sourceInfo.Key, "landing", AbilityType::Landing, character.BaseColor);
        sourceInfo.LandingPlace = source.PlaceOf(landing);
    }
    file.Stamp(node, character);
    return character;
}

}  // namespace CharacterReaderDetail

// Reads the shared part first, since the token below takes its id, name, icon path and times from
// the hero. Three lists grow by one entry each: resources, characters and character sources.
void ReadHero(const FileReading& file, const YAML::Node& hero) {
    const YamlSource& source = file.Source;
    source.CheckKeys(hero, {"key", "name", "description", "asset_id", "colour", "race", "rarity", "role", "tags",
                            "stats", "abilities", "passives", "landing", "token", "created", "revised"});
    CharacterSource info;
    Character character = CharacterReaderDetail::ReadCommon(file, hero, info);
    RecordReader reader(source);
    HeroAttributes attributes;
    attributes.Rarity = reader.Enumerator<HeroRarity>(source.Require(hero, "rarity"));
    attributes.Role = reader.Enumerator<HeroRole>(source.Require(hero, "role"));
    // A hero with key "mira" gets "token_mira". The design checks recognise hero tokens by this
    // prefix alone, so changing it here means changing it there.
    attributes.TokenResourceId = "token_" + info.Key;
    character.HeroAttributes = attributes;

    // The hero's token is made here, so that its id and name always follow the hero's.
    const YAML::Node token = source.Require(hero, "token");
    source.CheckKeys(token, {"description", "icon_asset_path", "exchange_rates"});
    Resource resource;
    resource.Id = attributes.TokenResourceId;
    resource.Name = character.Name + " Token";
    resource.IconAssetPath = "icons/token_" + info.Key;
    if (auto description = source.Optional(token, "description"); description.IsDefined()) {
        resource.Description = reader.Scalar(description);
    }
    if (auto icon = source.Optional(token, "icon_asset_path"); icon.IsDefined()) {
        resource.IconAssetPath = reader.Scalar(icon);
    }
    if (auto rates = source.Optional(token, "exchange_rates"); rates.IsDefined()) {
        std::vector<ExchangeRate> list;
        reader.ReadInto(rates, list);
        resource.ExchangeRates = list;
    }
    file.ScanReferences(token);
    // The token has no dates of its own in the file; it carries those of its hero.
    resource.CreatedAt = character.CreatedAt;
    resource.ModifiedAt = character.ModifiedAt;
    file.Data.Resources.push_back({std::move(resource), source.PlaceOf(token)});
    // Characters and CharacterSources are matched by index in the design checks, so both must be
    // appended together and in the same order. The place is copied out of info before the next
    // line moves info away.
    file.Data.Characters.push_back({std::move(character), info.Place});
    file.Data.CharacterSources.push_back(std::move(info));
}

// Enemies differ from heroes in what follows the shared part: a type and growth values in
// NpcAttributes, and no token. HeroAttributes stays unset, which is how the design checks tell the
// two apart.
void ReadEnemies(const FileReading& file, const YAML::Node& enemies) {
    const YamlSource& source = file.Source;
    file.EachItem(enemies, [&](const YAML::Node& enemy) {
        source.CheckKeys(enemy, {"key", "name", "description", "asset_id", "colour", "race", "type", "tags", "stats",
                                 "growth", "abilities", "passives", "landing", "created", "revised"});
        CharacterSource info;
        Character character = CharacterReaderDetail::ReadCommon(file, enemy, info);
        RecordReader reader(source);
        NpcAttributes attributes;
        attributes.Type = reader.Enumerator<NpcType>(source.Require(enemy, "type"));
        reader.ReadInto(source.Require(enemy, "growth"), attributes.StatsGrowth);
        character.NpcAttributes = attributes;
        // The same pairing as for heroes: one entry in each list for each enemy, with the place
        // copied before info is moved.
        file.Data.Characters.push_back({std::move(character), info.Place});
        file.Data.CharacterSources.push_back(std::move(info));
    });
}

}  // namespace Zentor::Tidereach::Pack
