/*
 * Feeds design sources to the content checker and compares the faults it collects, text and line
 * number included, with the expected ones. Two helpers build the variants in memory, one adding a
 * file to the game's own sources and one replacing a piece of an existing file; both return the
 * faults as text, where an empty string means no fault. Two further tests read the shared packed
 * design and pin its files, counts and ability nodes. The revision test instead packs a copy on
 * disk several times, because it depends on what the previous pack left in the output folder.
 */
#include "tools/pack/PackedContent.h"

#include "foundation/data/configuration/JsonConfigRepository.h"
#include "foundation/data/json/RepositoryEnvironment.h"
#include "pack/blueprints/BlueprintPacker.h"
#include "pack/sources/PackContext.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

using namespace Zentor::Tidereach;
using namespace Zentor::Tidereach::Pack;

namespace {

/// The faults of the game's own sources with one more file added, one line each.
std::string FaultsWith(const std::string& extra) {
    // The list is local, so the added file affects this call alone and one case cannot leak into
    // the next.
    std::vector<YamlSource> sources = Testing::DesignSources();
    std::ostringstream faults;
    try {
        // The name is only a label for the fault messages, which is why the expected texts begin
        // with it. The file goes in last, so a duplicate id is reported here and the game's own
        // definition is named as the first.
        sources.push_back(YamlSource::FromText("design/extra.yaml", extra));
    } catch (const PackError& error) {
        // A text that cannot even be read yields this one message, without the newline that ends
        // each collected fault, and the design check does not run.
        return error.what();
    }
    PackReport report;
    // The returned design is dropped; what counts is what the check left in the report. The call
    // stands outside the try block, so an error thrown here, rather than collected, ends the test.
    CheckedDesign(sources, report);
    for (const PackError& fault : report.Faults()) {
        faults << fault.what() << '\n';
    }
    return faults.str();
}

/// The faults of the game's own sources with one text of one file replaced.
std::string FaultsWithEdit(const std::string& file, const std::string& from, const std::string& to) {
    std::vector<YamlSource> sources;
    for (const YamlSource& source : Testing::DesignSources()) {
        // The name must equal the source's own path exactly. If none matches, nothing is edited
        // and the faults are those of the untouched content.
        if (source.File() != file) {
            sources.push_back(source);
            continue;
        }
        std::stringstream text;
        text << std::ifstream(Testing::ContentRoot() / file).rdbuf();
        std::string edited = text.str();
        // Replaces the first occurrence only, so the given text has to be long enough to hit the
        // intended spot. If the file lacks it, the expectation prints the text and replace then
        // throws for the invalid position, so a stale case cannot pass as an edit.
        const auto at = edited.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        edited.replace(at, from.size(), to);
        // Keeps the real path, so faults point to the file as the content knows it. The edited
        // text must still be readable YAML, since nothing here catches a reading error.
        sources.push_back(YamlSource::FromText(file, edited));
    }
    PackReport report;
    CheckedDesign(sources, report);
    std::ostringstream faults;
    for (const PackError& fault : report.Faults()) {
        faults << fault.what() << '\n';
    }
    return faults.str();
}

/// An enemy with one ability made of the given steps.
std::string EnemyWith(const std::string& steps) {
    return "created: 2026-12-02\n"
           "enemies:\n"
           "  - key: wrack\n"
           "    name: Wrack\n"
           "    colour: green\n"
           "    race: mire\n"
           "    type: minion\n"
           "    stats: {health: 100, attack: 10, spirit: 5, shield: 0, critical: 0, speed: 5}\n"
           "    growth: {health: 10, attack: 1, spirit: 1, shield: 0, critical: 0, speed: 0}\n"
           "    abilities:\n"
           "      - name: Lash\n"
           "        steps:\n" +
           steps;
}

// These two overloads let one generic check print the id of any record, whether the id is a string
// or a Guid.
std::string Label(const std::string& id) {
    return id;
}
std::string Label(const Zentor::Commons::Guid& id) {
    return id.ToString();
}

// Each step gets its own percentage, so no two are alike: a count of 7 gives 1% to 7%. A count of
// 0 gives an empty text.
std::string ManyStrikes(int count) {
    std::string steps;
    for (int step = 0; step < count; ++step) {
        steps += "          - damage " + std::to_string(step + 1) + "% attack to selected enemy\n";
    }
    return steps;
}

}  // namespace

TEST(BlueprintPacker, PacksTheGameContentIntoOneFileARepository) {
    const DesignData& data = Testing::PackedDesign();
    EXPECT_EQ(Zentor::Commons::RepositoryEnvironment::FullTypeName(typeid(Zentor::Commons::JsonConfigRepository)),
              "Zentor.Commons.JsonConfigRepository");
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(Testing::PackedFolder() / "blueprints")) {
        written.insert(entry.path().filename().string());
    }
    std::set<std::string> expected;
    for (const BlueprintFile& file : BlueprintFiles(data)) {
        expected.insert(file.Name);
    }
    // Comparing whole sets catches both a file that was not written and one that should not be
    // there.
    EXPECT_EQ(written, expected);
    // The fixed count and the name below do not come from BlueprintFiles, so a repository missing
    // from both sets still fails.
    EXPECT_EQ(written.size(), 10U);
    EXPECT_TRUE(written.contains("Zentor.Tidereach.JsonCharacterRepository.json"));

    // Every blueprint syncs: it has a real creation time, and a revision never comes before it.
    const Zentor::Commons::DateTime firstDay(2026, 1, 1);
    // Generic because each list holds a different record type; it needs only Id, CreatedAt and an
    // optional ModifiedAt. A record without a revision passes, as does one revised at the moment
    // of its creation.
    const auto stamped = [&](const auto& records) {
        for (const auto& placed : records) {
            EXPECT_GE(placed.Record.CreatedAt, firstDay) << Label(placed.Record.Id);
            EXPECT_TRUE(!placed.Record.ModifiedAt || *placed.Record.ModifiedAt >= placed.Record.CreatedAt);
        }
    };
    stamped(data.Characters);
    stamped(data.Abilities);
    stamped(data.Resources);
    stamped(data.LootTables);
    stamped(data.Merchants);
    stamped(data.Gachas);
    stamped(data.Campaigns);
    stamped(data.Dungeons);
    stamped(data.Requirements);
    stamped(data.Configs);
    EXPECT_EQ(data.Configs.size(), 12U);
}

TEST(BlueprintPacker, TheStarterSetIsComplete) {
    const DesignData& data = Testing::PackedDesign();
    // Sets keep distinct values, so their sizes tell how many different colours, roles, races and
    // rarities the heroes cover. Enemies add nothing to them.
    std::set<CharacterColor> colours;
    std::set<HeroRole> roles;
    std::set<CharacterRace> races;
    std::set<HeroRarity> rarities;
    int heroes = 0;
    int bosses = 0;
    int enemies = 0;
    for (const auto& placed : data.Characters) {
        const Character& character = placed.Record;
        // The presence of hero attributes is what tells a hero from an enemy; a record without
        // them is expected to carry NPC attributes.
        if (character.HeroAttributes) {
            heroes += 1;
            colours.insert(character.BaseColor);
            races.insert(character.Race);
            roles.insert(character.HeroAttributes->Role);
            rarities.insert(character.HeroAttributes->Rarity);
        } else {
            enemies += 1;
            // Relies on the order of the NpcType values: Miniboss and whatever follows it count as
            // bosses. Bosses are counted among the enemies too, so the two expected below are part
            // of the six.
            bosses += character.NpcAttributes->Type >= NpcType::Miniboss ? 1 : 0;
        }
    }
    EXPECT_EQ(heroes, 8);
    EXPECT_EQ(enemies, 6);
    EXPECT_EQ(bosses, 2);
    EXPECT_EQ(colours.size(), 5U);
    EXPECT_EQ(races.size(), 3U);
    EXPECT_EQ(roles.size(), 3U);
    EXPECT_EQ(rarities.size(), 3U);

    int regular = 0;
    int events = 0;
    // The conditional selects the counter itself, so the increment lands in one of the two; any
    // type other than Event counts as regular.
    for (const auto& campaign : data.Campaigns) {
        (campaign.Record.Type == CampaignType::Event ? events : regular) += 1;
    }
    EXPECT_EQ(regular, 2);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(data.Merchants.size(), 1U);
    EXPECT_EQ(data.Gachas.size(), 2U);

    // Together the abilities use every kind of node the battle knows.
    std::set<std::string> controllers;
    for (const auto& ability : data.Abilities) {
        for (const AbilityNode& node : ability.Record.Nodes) {
            controllers.insert(node.Controller);
        }
    }
    const std::set<std::string> all = {"Targets",
                                       "TargetsFilter",
                                       "TargetExtreme",
                                       "CombineTargets",
                                       "CountTargets",
                                       "RandomTargets",
                                       "Damage",
                                       "DamageOverTime",
                                       "Heal",
                                       "HealOverTime",
                                       "ModifyStat",
                                       "ModifyAttackOverTime",
                                       "ModifyCriticalOverTime",
                                       "ModifyHealFactorOverTime",
                                       "ModifySpeedOverTime",
                                       "ModifySpiritOverTime",
                                       "ModifyExhaustionOverTime",
                                       "ModifyTargetConstraintOverTime",
                                       "CombatantStat",
                                       "ArithmeticOperation",
                                       "Condition",
                                       "Measures",
                                       "RandomValue",
                                       "AssignedVariable",
                                       "ExternalVariable",
                                       "CountStatusEffects",
                                       "TriggerAbility",
                                       "MuteAbilities",
                                       "RemoveActiveEffects"};
    // A set silently swallows a name listed twice, so the size confirms that the list holds 29
    // different ones.
    EXPECT_EQ(all.size(), 29U);
    // Equality works both ways: content that stops using a node fails, and so does content that
    // uses one not listed.
    EXPECT_EQ(controllers, all);
}

TEST(BlueprintPacker, RefusesBadSourcesNamingFileAndLine) {
    struct Case {
        const char* What;
        std::string Source;
        std::string Fault;
    };
    const Case cases[] = {
        {"an unknown field", "created: 2026-12-02\nresources:\n  - id: kelp\n    name: Kelp\n    colour: green\n",
         "design/extra.yaml:5: unknown field 'colour'\n"},
        {"a bad number", "created: 2026-12-02\nresources:\n  - id: kelp\n    name: Kelp\n    recharge_rate: 6m\n",
         "design/extra.yaml:5: '6m' is not a whole number\n"},
        {"a duplicate id", "created: 2026-12-02\nresources:\n  - id: currency_soft\n    name: Coins again\n",
         "design/extra.yaml:3: resource 'currency_soft' is defined twice; first at design/resources.yaml:4\n"},
        {"a dangling loot table",
         "created: 2026-12-02\ngachas:\n  - id: gacha_kelp\n    name: Kelp\n    loot_table_id: pull_kelp\n"
         "    cost: {resource_id: currency_soft, amount: 5}\n",
         "design/extra.yaml:5: there is no loot table 'pull_kelp'\n"},
        {"a dangling resource in a nested field",
         "created: 2026-12-02\ngachas:\n  - id: gacha_kelp\n    name: Kelp\n    loot_table_id: pull_driftcoin\n"
         "    cost: {resource_id: currency_kelp, amount: 5}\n",
         "design/extra.yaml:6: there is no resource 'currency_kelp'\n"},
        {"a dangling dungeon in a requirement",
         "created: 2026-12-02\nentry_requirements:\n  - id: req_kelp\n    dungeon_played: shore_9_9\n",
         "design/extra.yaml:4: there is no dungeon 'shore_9_9'\n"},
        {"an enemy that is not there",
         "created: 2026-12-02\ncampaign:\n  id: kelp\n  name: Kelp\n  type: event\n"
         "  requirement: {date_time_must_have_passed: 2026-12-01}\n"
         "  levels: {cost: {resource_id: energy_campaign, resource_amount: 1}, entry_requirements: req_lantern,\n"
         "           loot_table: loot_event_lantern, soft_per_level: 1, experience_per_level: 1}\n"
         "  chapters:\n    - theme: marsh\n      levels:\n"
         "        - {id: kelp_1, name: Kelp, level: 1, waves: [[gullwing, krakenling]]}\n",
         "design/extra.yaml:12: there is no hero or enemy 'krakenling'\n"},
        {"a step the language does not know", EnemyWith("          - bite selected enemy\n"),
         "design/extra.yaml:13: ability 'Lash': 'bite' is no step: damage, heal, raise, lower, add, stun, sleep, "
         "taunt, hide, mute, cleanse, dispel, rally\n"},
        {"a first ability that is not always ready",
         EnemyWith("          - damage 100% attack to selected enemy\n        cooldown: 2\n"),
         "design/extra.yaml:11: the first ability of 'Wrack' must always be ready: no initial cooldown and a "
         "cooldown of 0 or 1\n"},
        {"an ability whose graph fails in battle",
         EnemyWith("          - damage 10 to selected enemy\n"
                   "          - if lowest health of 0 random enemies < 50%, damage 10 to self\n"),
         "design/extra.yaml:11: ability 'Lash' cannot run: "},
        {"an ability too long for the battle's walk", EnemyWith(ManyStrikes(7)),
         "design/extra.yaml:11: ability 'Lash' cannot run: has 122 nodes; the battle walks at most 99\n"},
    };
    for (const Case& test : cases) {
        const std::string faults = FaultsWith(test.Source);
        // Only the beginning is compared, so further faults that follow from the first do not
        // matter, but the expected one must come first. An expected text ending in a newline pins
        // the whole line; the one ending in 'cannot run: ' leaves the reason open. Too few faults
        // give a shorter text and fail.
        EXPECT_EQ(faults.substr(0, test.Fault.size()), test.Fault) << test.What << ":\n" << faults;
    }
}

TEST(BlueprintPacker, AChangedRecordNeedsALaterRevision) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("tidereach-revisions-" + std::to_string(::getpid()));
    // Output left by an earlier run would count as the last pack and could turn the first pack
    // below into a change.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "content");
    std::filesystem::copy(Testing::ContentRoot() / "design", root / "content/design",
                          std::filesystem::copy_options::recursive);
    // Report and context are new for each call, so the text holds the faults of that pack alone.
    // The output folder stays the same, which gives the next pack something to compare with.
    const auto pack = [&] {
        PackReport report;
        PackContext context(root / "content", root / "out", report);
        PackBlueprints(context);
        std::ostringstream faults;
        report.Print(faults);
        return faults.str();
    };
    const auto rewrite = [&](const std::string& from, const std::string& to) {
        const auto path = root / "content/design/resources.yaml";
        std::stringstream text;
        // The temporary stream closes at the end of this statement, before the same file is opened
        // for writing below.
        text << std::ifstream(path).rdbuf();
        std::string source = text.str();
        source.replace(source.find(from), from.size(), to);
        // This temporary also closes at once, so the text is fully written before the next pack
        // reads it.
        std::ofstream(path) << source;
    };
    // The rest makes sense only after a pack without faults, since that is the state the later
    // edits are compared with; hence the assertion that stops the test.
    ASSERT_EQ(pack(), "");
    rewrite("name: Moonpearl", "name: Moon Pearl");
    EXPECT_EQ(pack(),
              "design/resources.yaml:9: this changed since the last pack: give it (or its file) a later "
              "'revised' date, or players who have it never get the change\n");
    // The new name stays and only the date is added, so the date alone makes the difference. It
    // goes on a line of its own, indented by four spaces like the record's other fields.
    rewrite("name: Moon Pearl", "name: Moon Pearl\n    revised: 2026-12-20");
    EXPECT_EQ(pack(), "");
    // Packing again without a change is no change.
    EXPECT_EQ(pack(), "");
    std::filesystem::remove_all(root);
}

TEST(BlueprintPacker, RefusesTablesWithGapsAndContentTheGameCannotUse) {
    struct Case {
        const char* File;
        const char* From;
        const char* To;
        std::string Fault;
    };
    // Each row edits the untouched content, so the edits do not add up. A fault may name another
    // file than the edited one: taking the starting balance of energy_campaign out of
    // settings.yaml is reported at the resource in resources.yaml. Replacements that cut the end
    // of a list put the closing brace back to keep the YAML readable.
    const Case cases[] = {
        {"design/settings.yaml", ", 6: 60}", "}",
         "design/settings.yaml:19: health_star_contribution_factor has 0 rows for 6; it needs one\n"},
        {"design/settings.yaml", ", yellow: shard_yellow}", "}",
         "design/settings.yaml:77: ascension tier 2 needs a resource for each of the five colours, the three races and "
         "the three roles, and a catalyst\n"},
        {"design/settings.yaml", "      - {resource_id: energy_campaign, amount: 30}\n", "",
         "design/resources.yaml:13: resource 'energy_campaign' recharges, so it needs a default_cap, a "
         "recharge_amount and a starting balance\n"},
        {"design/settings.yaml", "{level: 31, xp_required: 1000000000000, rewards: []}",
         "{level: 31, xp_required: 50000, rewards: []}",
         "design/settings.yaml:94: the last player level needs at least 1000000000000 renown, so that no one "
         "reaches it\n"},
        {"design/shops.yaml", "      - {tier: 4, loot_table_id: stock_tier4}\n", "",
         "design/shops.yaml:4: merchant 'merchant_tidemarket' has 0 tables of tier 4; player levels up to 31 need "
         "one for each ten levels\n"},
        {"design/loot.yaml", "{resource: token_marrow, weight: 25, amount: 5..10}",
         "{resource: currency_soft, weight: 25, amount: 5..10}",
         "design/shops.yaml:19: gacha 'gacha_driftcoin' rolls a flat table of weighted hero tokens\n"},
        {"design/campaigns/abyss_tide.yaml", "dungeon_played: shore_3_3, ", "",
         "design/campaigns/abyss_tide.yaml:5: event 'event_abyss' would close for good with the calendar: a window "
         "of hours counts from a dungeon played\n"},
        {"design/heroes/nacre.yaml", "name: Nacre", "name: Nacre Senna",
         "design/heroes/nacre.yaml:5: the hero name 'Nacre Senna' contains the hero name 'Senna'\n"},
        {"design/shops.yaml", "any_required_tags_for_any_hero: [deep]", "any_required_tags_for_any_hero: [abyss]",
         "design/shops.yaml:38: the tag 'abyss' matches 0 heroes; a required tag matches one to four\n"},
    };
    for (const Case& test : cases) {
        const std::string faults = FaultsWithEdit(test.File, test.From, test.To);
        // Compares the beginning only, as the test of the bad sources does, so an edit may cause
        // more faults after the expected one.
        EXPECT_EQ(faults.substr(0, test.Fault.size()), test.Fault) << test.File << " " << test.From << ":\n" << faults;
    }
}
