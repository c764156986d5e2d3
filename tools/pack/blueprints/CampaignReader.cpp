// Campaigns with their chapters, levels (dungeons) and waves, and loot tables.
#include "foundation/text/StringExtensions.h"
#include "pack/blueprints/DesignReader.h"

#include <fmt/format.h>

namespace Zentor::Tidereach::Pack {

namespace CampaignReaderDetail {

/// What every level of a campaign has unless it says otherwise.
struct LevelDefaults {
    // A level's own "cost" replaces only the amount; the resource paid stays this one.
    DungeonResourceCost Cost;
    std::string EntryRequirementsId;
    std::string LootTableId;
    // The one optional key of the block. It also applies to a level that names its own loot table.
    int32_t LootMultiplier = 1;
    // Multiplied by the level's BaseLevel in ReadLevel: 20 here gives a level 5 dungeon 100 soft
    // currency.
    int32_t SoftPerLevel = 0;
    int32_t ExperiencePerLevel = 0;
};

// Reads the campaign's "levels" block. The keys fetched with Require must be present even if each
// level overrides them, because ReadLevel starts from these values.
LevelDefaults ReadDefaults(const FileReading& file, const YAML::Node& node) {
    const YamlSource& source = file.Source;
    source.CheckKeys(node, {"cost", "entry_requirements", "loot_table", "loot_multiplier", "soft_per_level",
                            "experience_per_level"});
    RecordReader reader(source);
    LevelDefaults defaults;
    reader.ReadInto(source.Require(node, "cost"), defaults.Cost);
    // The cost is read as one record, so no id from it is at hand to pass to Refer; the node
    // itself is scanned for references instead.
    file.ScanReferences(source.Require(node, "cost"));
    defaults.EntryRequirementsId = reader.Scalar(source.Require(node, "entry_requirements"));
    file.Refer(BlueprintKind::EntryRequirements, defaults.EntryRequirementsId,
               source.Require(node, "entry_requirements"));
    defaults.LootTableId = reader.Scalar(source.Require(node, "loot_table"));
    file.Refer(BlueprintKind::LootTable, defaults.LootTableId, source.Require(node, "loot_table"));
    if (auto multiplier = source.Optional(node, "loot_multiplier"); multiplier.IsDefined()) {
        reader.ReadInto(multiplier, defaults.LootMultiplier);
    }
    reader.ReadInto(source.Require(node, "soft_per_level"), defaults.SoftPerLevel);
    reader.ReadInto(source.Require(node, "experience_per_level"), defaults.ExperiencePerLevel);
    return defaults;
}

/// "gullwing", "gullwing@3" (its level), "gullwing/red" (a colour of its own) or "gullwing@3/red".
Enemy ReadEnemy(const FileReading& file, const YAML::Node& node, int32_t level) {
    RecordReader reader(file.Source);
    const std::string text = reader.Scalar(node);
    Enemy enemy;
    enemy.NpcLevel = level;
    std::string key = text;
    // The colour is cut off first, since it comes last. "gullwing@3/red" gives the colour red and
    // leaves "gullwing@3", from which the next step takes level 3 and the key "gullwing".
    if (auto slash = key.find('/'); slash != std::string::npos) {
        try {
            enemy.Color = reader.Enumerator<CharacterColor>(YAML::Node(key.substr(slash + 1)));
        } catch (const PackError& error) {
            // The colour was read from a node made up from part of the text, which has no place in
            // the file. The fault is raised again at the real node so that the author is led to
            // the right line.
            throw file.Source.ErrorAt(node, error.Fault());
        }
        key = key.substr(0, slash);
    }
    if (auto at = key.find('@'); at != std::string::npos) {
        const std::string number = key.substr(at + 1);
        auto value = EvaluateRowExpression(number, 0);
        // The digit check keeps out expressions that the evaluator might accept, so that only a
        // plain number from 1 to 999 may follow the "@".
        if (!value || *value < 1 || *value > 999 || number.find_first_not_of("0123456789") != std::string::npos) {
            throw file.Source.ErrorAt(node, "'" + text + "' is not an enemy such as gullwing@3 or gullwing@3/red");
        }
        enemy.NpcLevel = static_cast<int32_t>(*value);
        key = key.substr(0, at);
    }
    // Refuses a colour spelled out as none, which the enumerator reading alone would let through.
    if (enemy.Color == CharacterColor::None) {
        throw file.Source.ErrorAt(node, "an enemy keeps one of the five colours");
    }
    // By now the key has lost its level and colour, so the reference and the id are made from the
    // bare character key.
    file.Refer(BlueprintKind::Character, key, node);
    enemy.NpcId = CharacterIdOf(key);
    return enemy;
}

// Builds one dungeon from its node, the campaign's defaults and the chapter's environment.
// `previous` is the id of the level that must be played first, empty when there is none. It adds
// the references it meets to `file` but leaves storing the dungeon to the caller, which may still
// change it, as the prologue does.
Dungeon ReadLevel(const FileReading& file, const YAML::Node& node, const Campaign& campaign,
                  const LevelDefaults& defaults, const std::string& environment, const std::string& previous) {
    const YamlSource& source = file.Source;
    source.CheckKeys(node, {"id", "name", "flavour", "level", "featured", "waves", "environment", "entry_requirements",
                            "loot_table", "minimum_player_level", "minimum_team_power", "cost", "created", "revised"});
    RecordReader reader = file.Reader();
    Dungeon dungeon;
    dungeon.Id = reader.Scalar(source.Require(node, "id"));
    dungeon.Name = reader.Scalar(source.Require(node, "name"));
    dungeon.CampaignId = campaign.Id;
    if (auto flavour = source.Optional(node, "flavour"); flavour.IsDefined()) {
        dungeon.Flavour = reader.Scalar(flavour);
    }
    // Must be read before the rewards and waves below: it scales the soft currency and experience
    // and is the level of enemies written without "@".
    reader.ReadInto(source.Require(node, "level"), dungeon.BaseLevel);
    if (dungeon.BaseLevel < 1) {
        throw source.ErrorAt(node, "a level is at least 1");
    }
    if (auto featured = source.Optional(node, "featured"); featured.IsDefined()) {
        // Read as a Guid and turned back into text, so a value that is no Guid is a fault here and
        // the stored form is uniform.
        dungeon.FeaturedCharacter = reader.Read<Commons::Guid>(featured).ToString();
    }
    DungeonRequirements requirements;
    // Chains the levels: this one asks for the one before it.
    requirements.DungeonPlayed = previous;
    requirements.EntryRequirementsId = defaults.EntryRequirementsId;
    if (auto entry = source.Optional(node, "entry_requirements"); entry.IsDefined()) {
        requirements.EntryRequirementsId = reader.Scalar(entry);
        file.Refer(BlueprintKind::EntryRequirements, requirements.EntryRequirementsId, entry);
    }
    if (auto level = source.Optional(node, "minimum_player_level"); level.IsDefined()) {
        reader.ReadInto(level, requirements.MinimumPlayerLevel);
    }
    if (auto power = source.Optional(node, "minimum_team_power"); power.IsDefined()) {
        requirements.MinimumTeamPower = reader.Number(power);
    }
    dungeon.Requirements = requirements;
    // Starts from a copy of the campaign's cost, so a level's own amount does not leak into the
    // levels after it.
    DungeonResourceCost cost = defaults.Cost;
    if (auto amount = source.Optional(node, "cost"); amount.IsDefined()) {
        reader.ReadInto(amount, cost.ResourceAmount);
    }
    dungeon.Cost = cost;
    DungeonRewards rewards;
    // With 20 soft currency and 15 experience per level, a dungeon of level 4 gives 80 and 60.
    rewards.SoftCurrencyAmount = defaults.SoftPerLevel * dungeon.BaseLevel;
    rewards.PlayerExperience = defaults.ExperiencePerLevel * dungeon.BaseLevel;
    // The multiplier comes from the campaign and stays when the level names another table just
    // below.
    DungeonLootTable loot{defaults.LootTableId, defaults.LootMultiplier};
    if (auto table = source.Optional(node, "loot_table"); table.IsDefined()) {
        loot.LootTableId = reader.Scalar(table);
        file.Refer(BlueprintKind::LootTable, loot.LootTableId, table);
    }
    rewards.LootTable = loot;
    dungeon.Rewards = rewards;
    // The level's own environment wins over the one passed in, and is then used for all of its
    // waves.
    std::string asset = environment;
    if (auto own = source.Optional(node, "environment"); own.IsDefined()) {
        asset = reader.Scalar(own);
    }
    const YAML::Node waves = source.Require(node, "waves");
    if (!waves.IsSequence() || waves.size() == 0) {
        throw source.ErrorAt(waves, "a level has a list of waves");
    }
    for (std::size_t index = 0; index < waves.size(); ++index) {
        Wave wave;
        // Derived from the dungeon's id and the wave's position, so packing again gives the same
        // id. Inserting a wave in the middle shifts the ids of those after it, and renaming the
        // dungeon changes them all.
        wave.Id = Commons::AsGuid(fmt::format("tidereach:wave:{}:{}", dungeon.Id, index));
        wave.Index = static_cast<int32_t>(index);
        wave.AssetId = asset;
        // The size is checked before any enemy is read, so an empty wave or one of six is reported
        // at the wave itself.
        if (!waves[index].IsSequence() || waves[index].size() == 0 || waves[index].size() > 5) {
            throw source.ErrorAt(waves[index], "a wave is a list of one to five enemies");
        }
        for (const auto& enemy : waves[index]) {
            wave.Enemies.push_back(ReadEnemy(file, enemy, dungeon.BaseLevel));
        }
        dungeon.Waves.push_back(std::move(wave));
    }
    file.Stamp(node, dungeon);
    return dungeon;
}

}  // namespace CampaignReaderDetail

// Reads a whole campaign: its own fields, then the level defaults, then the chapters in order, and
// last the prologue. Dungeons go into `file.Data.Dungeons` as records of their own, and a chapter
// holds just their ids.
void ReadCampaign(const FileReading& file, const YAML::Node& node) {
    using namespace CampaignReaderDetail;
    const YamlSource& source = file.Source;
    source.CheckKeys(node, {"id", "name", "description", "assets_id", "type", "requirement", "levels", "chapters",
                            "prologue", "created", "revised"});
    RecordReader reader = file.Reader();
    Campaign campaign;
    campaign.Id = reader.Scalar(source.Require(node, "id"));
    campaign.Name = reader.Scalar(source.Require(node, "name"));
    if (auto description = source.Optional(node, "description"); description.IsDefined()) {
        campaign.Description = reader.Scalar(description);
    }
    // The campaign's id doubles as its assets id unless the author gives another.
    campaign.AssetsId = campaign.Id;
    if (auto assets = source.Optional(node, "assets_id"); assets.IsDefined()) {
        campaign.AssetsId = reader.Scalar(assets);
    }
    campaign.Type = reader.Enumerator<CampaignType>(source.Require(node, "type"));
    if (auto requirement = source.Optional(node, "requirement"); requirement.IsDefined()) {
        campaign.Requirement = reader.Read<UnlockRequirement>(requirement);
        file.ScanReferences(requirement);
    }
    // Read before the chapters, since each ReadLevel call below takes these defaults.
    const LevelDefaults defaults = ReadDefaults(file, source.Require(node, "levels"));
    const YAML::Node chapters = source.Require(node, "chapters");
    if (!chapters.IsSequence()) {
        throw source.ErrorAt(chapters, "expected a list of chapters");
    }
    // Declared outside the chapter loop on purpose: the first level of a chapter asks for the last
    // level of the chapter before. The campaign's very first level gets an empty id.
    std::string previous;
    for (std::size_t index = 0; index < chapters.size(); ++index) {
        const YAML::Node& chapterNode = chapters[index];
        source.CheckKeys(chapterNode, {"theme", "environment", "levels"});
        Chapter chapter;
        // Numbered from 1 in the id but from 0 in Index: the third chapter of "tides" is
        // "tides_ch03" with Index 2. Inserting a chapter therefore renames those after it.
        chapter.Id = fmt::format("{}_ch{:02}", campaign.Id, index + 1);
        chapter.Index = static_cast<int32_t>(index);
        chapter.Theme = reader.Scalar(source.Require(chapterNode, "theme"));
        // The theme serves as the environment of the chapter's levels unless the chapter names
        // one, and a level may still override either.
        std::string environment = chapter.Theme;
        if (auto own = source.Optional(chapterNode, "environment"); own.IsDefined()) {
            environment = reader.Scalar(own);
        }
        file.EachItem(source.Require(chapterNode, "levels"), [&](const YAML::Node& level) {
            Dungeon dungeon = ReadLevel(file, level, campaign, defaults, environment, previous);
            // Set only once ReadLevel has returned, so a level that throws is never the one that
            // the next level asks for. The id has to be copied here and into the chapter before
            // the dungeon is moved away below.
            previous = dungeon.Id;
            chapter.DungeonIds.push_back(dungeon.Id);
            file.Data.Dungeons.push_back({std::move(dungeon), source.PlaceOf(level)});
        });
        campaign.Chapters.push_back(std::move(chapter));
    }
    if (auto prologue = source.Optional(node, "prologue"); prologue.IsDefined()) {
        // The tutorial's battle: a level outside the chapters that anyone may enter, for free, and that opens no
        // other level. The tutorial never sends it for validation, so its rewards are never given.
        Dungeon dungeon =
            ReadLevel(file, prologue, campaign, defaults, reader.Scalar(source.Require(prologue, "environment")), "");
        // Replaces everything ReadLevel gathered, so entry requirements or minimums from the
        // defaults or from the prologue's own node do not reach the record.
        dungeon.Requirements = DungeonRequirements{};
        // ReadLevel has always filled Cost, so it can be dereferenced here. The resource stays and
        // just the amount becomes zero.
        dungeon.Cost->ResourceAmount = 0;
        // The id goes neither into a chapter nor into `previous`, which keeps the prologue out of
        // the chain of levels.
        file.Data.Dungeons.push_back({std::move(dungeon), source.PlaceOf(prologue)});
    }
    file.Stamp(node, campaign);
    file.Data.Campaigns.push_back({std::move(campaign), source.PlaceOf(node)});
}

namespace CampaignReaderDetail {

/// An entry: a leaf that grants a resource, or a group of entries; "weight: 30" or "chance: 50".
LootTableItem ReadLootItem(const FileReading& file, const YAML::Node& node, const std::string& path) {
    const YamlSource& source = file.Source;
    source.CheckKeys(node, {"resource", "weight", "chance", "amount", "once", "pity", "pity_every", "items"});
    RecordReader reader(source);
    LootTableItem item;
    // `path` is the table's id followed by the positions down to this entry: the second child of
    // the first entry of "reef" is "reef.0.1". The id stays the same from pack to pack while the
    // entry keeps its position, and changes when entries are reordered.
    item.Id = Commons::AsGuid("tidereach:loot:" + path);
    const YAML::Node weight = source.Optional(node, "weight");
    const YAML::Node chance = source.Optional(node, "chance");
    // Equal means both or neither were given, and either case is a fault.
    if (weight.IsDefined() == chance.IsDefined()) {
        throw source.ErrorAt(node, "an entry has either a weight or a chance");
    }
    item.DropBehaviour = weight.IsDefined() ? Behaviour::Weight : Behaviour::Chance;
    reader.ReadInto(weight.IsDefined() ? weight : chance, item.DropValue);
    // A weight counts relative to others, so it has no upper limit here; a chance is a percentage
    // and ends at 100. Zero is accepted for both.
    if (item.DropValue < 0 || (chance.IsDefined() && item.DropValue > 100)) {
        throw source.ErrorAt(node, "a weight is at least 0 and a chance 0 to 100");
    }
    if (auto once = source.Optional(node, "once"); once.IsDefined()) {
        item.ClaimableOnlyOnce = reader.Boolean(once);
    }
    if (auto pity = source.Optional(node, "pity"); pity.IsDefined()) {
        reader.ReadInto(pity, item.PityValue);
    }
    if (auto every = source.Optional(node, "pity_every"); every.IsDefined()) {
        reader.ReadInto(every, item.CountCondition);
    }
    // A group calls this function again for its children, so groups may nest to any depth. It
    // returns before the resource and amount are read, which only a leaf must have.
    if (auto items = source.Optional(node, "items"); items.IsDefined()) {
        if (source.Optional(node, "resource").IsDefined() || !items.IsSequence() || items.size() == 0) {
            throw source.ErrorAt(node, "a group has a list of entries and no resource of its own");
        }
        std::vector<LootTableItem> children;
        for (std::size_t index = 0; index < items.size(); ++index) {
            // The position is appended to the path, so that children of different groups get
            // different ids.
            children.push_back(ReadLootItem(file, items[index], path + "." + std::to_string(index)));
        }
        item.Items = children;
        return item;
    }
    const YAML::Node resource = source.Require(node, "resource");
    item.ResourceId = reader.Scalar(resource);
    file.Refer(BlueprintKind::Resource, item.ResourceId, resource);
    // "2..5" gives 2 to 5; the record's upper bound is exclusive.
    const YAML::Node amount = source.Require(node, "amount");
    const std::string text = reader.Scalar(amount);
    // For "2..5" the dots are at 1, so low is "2" and high is "5", stored as 2 and 6. For "5"
    // there are no dots, the whole text is low and high equals it, stored as 5 and 6.
    const std::size_t dots = text.find("..");
    auto low = EvaluateRowExpression(text.substr(0, dots), 0);
    auto high = dots == std::string::npos ? low : EvaluateRowExpression(text.substr(dots + 2), 0);
    // Refuses amounts below 1, a range that runs backwards such as "5..2", and anything above
    // 100000, which also keeps the added 1 below well within 32 bits. The character check shuts
    // out expressions.
    if (!low || !high || *low < 1 || *high < *low || *high > 100000 ||
        text.find_first_not_of("0123456789.") != std::string::npos) {
        throw source.ErrorAt(amount, "'" + text + "' is not an amount such as 5 or 2..5");
    }
    item.MinAmount = static_cast<int32_t>(*low);
    item.MaxAmount = static_cast<int32_t>(*high) + 1;
    return item;
}

}  // namespace CampaignReaderDetail

// Reads a list of tables, handing each top-level entry to ReadLootItem, which takes care of the
// groups below it.
void ReadLootTables(const FileReading& file, const YAML::Node& tables) {
    const YamlSource& source = file.Source;
    file.EachItem(tables, [&](const YAML::Node& node) {
        source.CheckKeys(node, {"id", "name", "description", "items", "created", "revised"});
        RecordReader reader(source);
        LootTable table;
        table.Id = reader.Scalar(source.Require(node, "id"));
        table.Name = reader.Scalar(source.Require(node, "name"));
        if (auto description = source.Optional(node, "description"); description.IsDefined()) {
            table.Description = reader.Scalar(description);
        }
        const YAML::Node items = source.Require(node, "items");
        // An empty list is refused here, as it is for a group, so a table that is stored has at
        // least one entry.
        if (!items.IsSequence() || items.size() == 0) {
            throw source.ErrorAt(items, "a loot table has a list of entries");
        }
        for (std::size_t index = 0; index < items.size(); ++index) {
            // The table's id begins the path, so entries at the same position in two tables get
            // different ids. Renaming a table changes the ids of all its entries.
            table.Items.push_back(
                CampaignReaderDetail::ReadLootItem(file, items[index], table.Id + "." + std::to_string(index)));
        }
        file.Stamp(node, table);
        file.Data.LootTables.push_back({std::move(table), source.PlaceOf(node)});
    });
}

}  // namespace Zentor::Tidereach::Pack
