/*
 * Checks a design that has already been read as a whole, looking for rules that span several
 * records, such as unknown ids, missing table rows or goods without a price. CheckDesign makes one
 * Checker and runs it; the groups of checks read the shared DesignData and add each fault, with
 * its place in the source, to the PackReport. A fault does not stop the run, so one pass can
 * report many. The ids are collected first because the reference check looks them up. Lookups that
 * find nothing return a null pointer or an empty optional, and the checks that depend on them are
 * then passed over.
 */
#include "pack/blueprints/DesignChecks.h"

#include "domain/combatants/PlayerCombatantFactory.h"
#include "domain/combatants/PlayerTeam.h"
#include "domain/combatants/StatsCalculator.h"
#include "domain/profiles/PlayerProfile.h"
#include "domain/progression/AbilityUpgradeHandler.h"
#include "domain/progression/AscensionHandler.h"
#include "domain/progression/ProgressionHandler.h"
#include "domain/resources/PlayerResource.h"
#include "foundation/text/StringExtensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace Zentor::Tidereach::Pack {

namespace DesignChecksDetail {

using Commons::Guid;

// Gives the words for the message about an unknown reference. The return after the switch serves a
// value that matches no case.
const char* KindName(BlueprintKind kind) {
    switch (kind) {
        case BlueprintKind::Character:
            return "hero or enemy";
        case BlueprintKind::Ability:
            return "ability";
        case BlueprintKind::Resource:
            return "resource";
        case BlueprintKind::LootTable:
            return "loot table";
        case BlueprintKind::Dungeon:
            return "dungeon";
        case BlueprintKind::Campaign:
            return "campaign";
        case BlueprintKind::EntryRequirements:
            return "entry requirements";
    }
    return "blueprint";
}

class Checker {
public:
    Checker(const DesignData& data, PackReport& report) : _data(data), _report(report) {}

    // Ids must come first, because Has reads the _ids it fills. The other groups do not depend on
    // each other's results, so their order only sets the order of the faults.
    void Run() {
        Ids();
        References();
        Characters();
        Campaigns();
        Shops();
        Resources();
        Configs();
    }

private:
    void Fault(const SourcePlace& place, const std::string& message) { _report.Add(place, message); }

    /// Records the ids of one kind; a second record with the same id is a fault at the second.
    template <typename T, typename IdOf>
    std::set<std::string> Unique(const std::vector<T>& items, const char* kind, IdOf idOf) {
        // emplace leaves an existing entry alone, so the place kept is that of the first record.
        // If an id occurs three times, the second and the third are each reported, and both
        // messages point to the first.
        std::map<std::string, SourcePlace> seen;
        for (const auto& item : items) {
            const std::string id = idOf(item);
            auto [found, added] = seen.emplace(id, item.Place);
            if (!added) {
                Fault(item.Place,
                      fmt::format("{} '{}' is defined twice; first at {}", kind, id, found->second.ToString()));
            }
        }
        std::set<std::string> ids;
        for (const auto& [id, place] : seen) {
            ids.insert(id);
        }
        return ids;
    }

    void Ids() {
        const auto record = [](const auto& item) { return item.Record.Id; };
        // Characters are compared by the key written in the file, not by the id derived from it,
        // so references to them are looked up by key as well.
        _ids[BlueprintKind::Character] =
            Unique(_data.CharacterSources, "hero or enemy", [](const CharacterSource& source) { return source.Key; });
        _ids[BlueprintKind::Resource] = Unique(_data.Resources, "resource", record);
        _ids[BlueprintKind::LootTable] = Unique(_data.LootTables, "loot table", record);
        _ids[BlueprintKind::Dungeon] = Unique(_data.Dungeons, "dungeon", record);
        _ids[BlueprintKind::Campaign] = Unique(_data.Campaigns, "campaign", record);
        _ids[BlueprintKind::EntryRequirements] = Unique(_data.Requirements, "entry requirements", record);
        // Here only the duplicates matter; the returned sets are dropped because no reference is
        // looked up among these records.
        Unique(_data.Merchants, "merchant", record);
        Unique(_data.Gachas, "gacha", record);
        Unique(_data.Configs, "configuration record", record);
    }

    // at throws for a kind that has no entry in _ids, where operator[] would add an empty one and
    // could not be used in a const method.
    bool Has(BlueprintKind kind, const std::string& id) const { return _ids.at(kind).contains(id); }

    void References() {
        for (const Reference& reference : _data.References) {
            if (!Has(reference.Kind, reference.Id)) {
                Fault(reference.Place, fmt::format("there is no {} '{}'", KindName(reference.Kind), reference.Id));
            }
        }
    }

    // A linear search that returns the first match. The pointer leads into _data, so it holds as
    // long as the design is neither changed nor destroyed.
    const Ability* AbilityOf(const Guid& id) const {
        for (const auto& ability : _data.Abilities) {
            if (ability.Record.Id == id) {
                return &ability.Record;
            }
        }
        return nullptr;
    }

    void Characters() {
        std::vector<std::pair<std::string, SourcePlace>> heroNames;
        // One index walks both lists: the record holds the rules' values, and the source at the
        // same index holds the places to report. The readers append to both together.
        for (std::size_t index = 0; index < _data.Characters.size(); ++index) {
            const Character& character = _data.Characters[index].Record;
            const CharacterSource& source = _data.CharacterSources[index];
            const bool hero = character.HeroAttributes.has_value();
            // Heroes need exactly four active abilities, enemies at least one. A hero with none
            // gets two faults, this one and the one for having no ability to use.
            if (hero && character.ActiveAbilityIds.size() != 4) {
                Fault(source.Place, fmt::format("hero '{}' has {} abilities; a hero has four", character.Name,
                                                character.ActiveAbilityIds.size()));
            }
            if (hero && character.LandingAbilityId.IsEmpty()) {
                Fault(source.Place, fmt::format("hero '{}' has no landing ability", character.Name));
            }
            if (character.ActiveAbilityIds.empty()) {
                Fault(source.Place, fmt::format("'{}' has no ability to use", character.Name));
                // Leaves before front() is called on an empty list. A hero skipped here does not
                // take part in the comparison of names either.
                continue;
            }
            const Ability* first = AbilityOf(character.ActiveAbilityIds.front());
            // A cooldown of 1 is accepted here although the landing ability below must have 0.
            if (first != nullptr && (first->InitialCooldown != 0 || first->Cooldown > 1)) {
                Fault(source.AbilityPlaces.front(),
                      fmt::format("the first ability of '{}' must always be ready: no initial cooldown and a "
                                  "cooldown of 0 or 1",
                                  character.Name));
            }
            // Enemies may go without a landing ability; no ability is then found and the check is
            // passed over.
            const Ability* landing = AbilityOf(character.LandingAbilityId);
            if (landing != nullptr && (landing->InitialCooldown != 0 || landing->Cooldown != 0)) {
                Fault(source.LandingPlace, fmt::format("the landing ability of '{}' runs at every wave and cannot "
                                                       "have a cooldown",
                                                       character.Name));
            }
            if (hero) {
                heroNames.emplace_back(character.Name, source.Place);
            }
        }
        // Compares each ordered pair, ignoring ASCII case. "Joanna" contains "Anna", so the fault
        // is at Joanna alone; two heroes of the same name contain each other and are both
        // reported.
        for (const auto& [name, place] : heroNames) {
            for (const auto& [other, otherPlace] : heroNames) {
                // The addresses tell an entry from itself; comparing the names instead would let
                // two heroes with equal names through.
                if (&name != &other &&
                    Commons::ToLowerAscii(name).find(Commons::ToLowerAscii(other)) != std::string::npos) {
                    Fault(place, fmt::format("the hero name '{}' contains the hero name '{}'", name, other));
                }
            }
        }
    }

    // As with AbilityOf, the first match counts and null means there is no such table. Callers
    // then skip their own check.
    const LootTable* TableOf(const std::string& id) const {
        for (const auto& table : _data.LootTables) {
            if (table.Record.Id == id) {
                return &table.Record;
            }
        }
        return nullptr;
    }

    // Searches groups within groups to any depth and stops at the first token. An empty list has
    // none, and a group's Items must be set because it is dereferenced.
    static bool DropsToken(const std::vector<LootTableItem>& items) {
        return std::ranges::any_of(items, [](const LootTableItem& item) {
            return item.IsGroup() ? DropsToken(*item.Items) : item.ResourceId.starts_with("token_");
        });
    }

    std::size_t HeroesTagged(const std::string& tag) const {
        std::size_t count = 0;
        for (const auto& character : _data.Characters) {
            const auto& tags = character.Record.Tags;
            // Enemies with the tag do not count, nor do characters without a tag list. A hero that
            // lists the tag twice still counts once.
            if (character.Record.HeroAttributes && tags &&
                std::ranges::any_of(*tags, [&](const std::string& own) { return Commons::IsSame(own, tag); })) {
                count += 1;
            }
        }
        return count;
    }

    void Campaigns() {
        for (const auto& placed : _data.Campaigns) {
            const Campaign& campaign = placed.Record;
            const bool event = campaign.Type == CampaignType::Event;
            // The number of chapters is fixed for campaigns that are not events; an event may have
            // any number.
            if (!event && campaign.Chapters.size() != ChapterTabs) {
                Fault(placed.Place, fmt::format("campaign '{}' has {} chapters; level select shows {}", campaign.Id,
                                                campaign.Chapters.size(), ChapterTabs));
            }
            for (const Chapter& chapter : campaign.Chapters) {
                const std::size_t levels = chapter.DungeonIds.size();
                // Two levels are enough for a chapter of an event but too few elsewhere, where the
                // minimum is three. The upper limit, LevelCards, is the same for both.
                if (levels == 0 || levels > LevelCards || (!event && levels < 3)) {
                    Fault(placed.Place, fmt::format("chapter '{}' has {} levels; a chapter has {} to {}", chapter.Id,
                                                    levels, event ? 1 : 3, LevelCards));
                }
            }
            if (event) {
                Event(placed);
            }
        }
    }

    void Event(const Placed<Campaign>& placed) {
        const Campaign& campaign = placed.Record;
        const auto& requirement = campaign.Requirement;
        // The start time is tested first, so the second branch can rely on the requirement being
        // there, and an event gets at most one of these two faults. Hours that are not set count
        // as 0, which means no window.
        if (!requirement || !requirement->DateTimeMustHavePassed) {
            Fault(placed.Place, fmt::format("event '{}' needs a requirement with a start time", campaign.Id));
        } else if (requirement->ActiveHours.value_or(0) > 0 && requirement->DungeonPlayed.empty()) {
            Fault(placed.Place, fmt::format("event '{}' would close for good with the calendar: a window of hours "
                                            "counts from a dungeon played",
                                            campaign.Id));
        }
        // The event's levels are found through the campaign id in each dungeon, not through the
        // chapters' lists of dungeons.
        for (const auto& dungeon : _data.Dungeons) {
            if (dungeon.Record.CampaignId != campaign.Id) {
                continue;
            }
            const auto& loot = dungeon.Record.Rewards->LootTable;
            const LootTable* table = loot ? TableOf(loot->LootTableId) : nullptr;
            // One token anywhere in the table is enough. A level with no loot table, or with a
            // table id that is not found, is passed over here.
            if (table != nullptr && !DropsToken(table->Items)) {
                Fault(dungeon.Place, fmt::format("event level '{}' has no hero token in its loot", dungeon.Record.Id));
            }
            EventTags(dungeon);
        }
    }

    void EventTags(const Placed<Dungeon>& dungeon) {
        const std::string& id = dungeon.Record.Requirements->EntryRequirementsId;
        // Several event levels may share the same entry requirements. insert reports false for an
        // id already seen, so a wrong tag is reported once and not again for each level, even
        // across events.
        if (!_eventRequirements.insert(id).second) {
            return;
        }
        for (const auto& requirements : _data.Requirements) {
            if (requirements.Record.Id != id) {
                continue;
            }
            const auto& record = requirements.Record;
            std::vector<std::string> tags;
            // The four lists are optional and are joined into one, held by pointer to avoid
            // copying them. The rule of one tag counts entries over all four: the same tag in two
            // lists makes two.
            for (const auto* list : {&record.AnyRequiredTagsForAllHeroes, &record.AnyRequiredTagsForAnyHero,
                                     &record.AllRequiredTagsForAllHeroes, &record.AllRequiredTagsForAnyHero}) {
                if (*list) {
                    tags.insert(tags.end(), (*list)->begin(), (*list)->end());
                }
            }
            if (tags.size() != 1) {
                Fault(requirements.Place, fmt::format("entry requirements '{}' of an event level name {} tags; "
                                                      "they name one",
                                                      id, tags.size()));
            }
            // Runs even when the number of tags is wrong, so each tag is still tested. A tag that
            // fits no hero would shut every team out, and one that fits more than four is too
            // broad for this rule.
            for (const std::string& tag : tags) {
                const std::size_t heroes = HeroesTagged(tag);
                if (heroes < 1 || heroes > 4) {
                    Fault(
                        requirements.Place,
                        fmt::format("the tag '{}' matches {} heroes; a required tag matches one to four", tag, heroes));
                }
            }
        }
    }

    void Shops() {
        const auto config = _data.Config<PlayerLevelingConfig>();
        // Takes the last row as the top level, so it relies on the rows being in ascending order.
        // Without the record or its rows the top level is 1, and merchants need only tier 1.
        const int32_t topLevel = config && !config->Levels.empty() ? config->Levels.back().Level : 1;
        for (const auto& placed : _data.Merchants) {
            const Merchant& merchant = placed.Record;
            if (!merchant.RefreshResourceId) {
                Fault(placed.Place, fmt::format("merchant '{}' needs a refresh_resource_id", merchant.Id));
            }
            // Whole-number division: a top level of 25 gives 25 / 10 + 1 = 3, so tiers 1 to 3 are
            // needed, and a top level of 30 already needs tier 4.
            for (int32_t tier = 1; tier <= (topLevel / 10) + 1; ++tier) {
                const auto count = std::ranges::count_if(
                    merchant.LootTables, [&](const MerchantLootTable& table) { return table.Tier == tier; });
                // Two tables of the same tier are as wrong as none, since the rule is exactly one.
                if (count != 1) {
                    Fault(placed.Place, fmt::format("merchant '{}' has {} tables of tier {}; player levels up to {} "
                                                    "need one for each ten levels",
                                                    merchant.Id, count, tier, topLevel));
                }
            }
            // Goods are checked against this merchant's own currency, so a table shared by two
            // merchants with different currencies needs exchange rates in both.
            for (const MerchantLootTable& entry : merchant.LootTables) {
                if (const LootTable* table = TableOf(entry.LootTableId)) {
                    PricedIn(table->Items, merchant.CurrencyResourceId, placed.Place);
                }
            }
        }
        bool softGacha = false;
        for (const auto& placed : _data.Gachas) {
            const Gacha& gacha = placed.Record;
            if (!gacha.Cost || gacha.Cost->Amount <= 0) {
                Fault(placed.Place, fmt::format("gacha '{}' needs a cost", gacha.Id));
                // A gacha without a valid cost is not examined further and cannot count as the one
                // that costs currency_soft.
                continue;
            }
            softGacha = softGacha || gacha.Cost->ResourceId == "currency_soft";
            const LootTable* table = TableOf(gacha.LootTableId);
            // Items must lie directly in the table: a group fails even if it holds nothing but
            // tokens. Each must also be drawn by weight, with a weight above 0.
            if (table != nullptr && !std::ranges::all_of(table->Items, [](const LootTableItem& item) {
                    return !item.IsGroup() && item.DropBehaviour == Behaviour::Weight &&
                           item.ResourceId.starts_with("token_") && item.DropValue > 0;
                })) {
                Fault(placed.Place, fmt::format("gacha '{}' rolls a flat table of weighted hero tokens", gacha.Id));
            }
        }
        // Needs the whole loop to have run. No single gacha is at fault, so the first one lends
        // its place; a design without gachas passes.
        if (!_data.Gachas.empty() && !softGacha) {
            Fault(_data.Gachas.front().Place, "one gacha costs currency_soft");
        }
    }

    // Descends into groups, as each resource inside may be put up for sale. The place stays that
    // of the merchant, because the fault concerns selling the item there.
    void PricedIn(const std::vector<LootTableItem>& items, const std::string& currency, const SourcePlace& place) {
        for (const LootTableItem& item : items) {
            if (item.IsGroup()) {
                PricedIn(*item.Items, currency, place);
                continue;
            }
            const Resource* resource = ResourceOf(item.ResourceId);
            // An unknown resource has no rates to look at, so it is skipped here.
            if (resource == nullptr) {
                continue;
            }
            const auto& rates = resource->ExchangeRates;
            // One rate in the right currency with a cost above 0 is enough. A resource with a rate
            // only in currency_hard fails at a merchant who takes currency_soft.
            if (!rates || std::ranges::none_of(*rates, [&](const ExchangeRate& rate) {
                    return rate.ResourceId == currency && rate.Cost > 0;
                })) {
                Fault(place, fmt::format("resource '{}' is sold for {} but has no exchange rate in it", item.ResourceId,
                                         currency));
            }
        }
    }

    const Resource* ResourceOf(const std::string& id) const {
        for (const auto& resource : _data.Resources) {
            if (resource.Record.Id == id) {
                return &resource.Record;
            }
        }
        return nullptr;
    }

    void Resources() {
        const auto config = _data.Config<PlayerResourceConfig>();
        for (const auto& placed : _data.Resources) {
            const Resource& resource = placed.Record;
            // A rate of 0 or less means that the resource does not recharge, and the rules below
            // do not apply to it.
            if (resource.RechargeRate <= 0) {
                continue;
            }
            // The starting balance must be above 0. A missing configuration record counts as no
            // balance, so each recharging resource is then reported.
            const bool starts = config && std::ranges::any_of(config->DefaultResources, [&](const PlayerResource& r) {
                                    return r.ResourceId == resource.Id && r.Amount > 0;
                                });
            if (resource.DefaultCap <= 0 || resource.RechargeAmount <= 0 || !starts) {
                Fault(placed.Place, fmt::format("resource '{}' recharges, so it needs a default_cap, a recharge_amount "
                                                "and a starting balance",
                                                resource.Id));
            }
        }
        for (const char* id : {"currency_soft", "currency_hard", "energy_campaign"}) {
            if (ResourceOf(id) == nullptr) {
                Fault({"design", 0}, fmt::format("the game looks up the resource '{}', which is not defined", id));
            }
        }
    }

    /// Fault unless every number from first to last occurs exactly once among keys.
    void Rows(const std::vector<int32_t>& keys, int32_t first, int32_t last, const std::string& what,
              const SourcePlace& place) {
        // With keys 2, 2 and 5 and a range of 2 to 4, this loop reports two rows for 2 and none
        // for 3 and 4; the loop below then reports 5 as outside. If first is greater than last, no
        // row is required and each key is outside.
        for (int32_t key = first; key <= last; ++key) {
            const auto count = std::ranges::count(keys, key);
            if (count != 1) {
                Fault(place, fmt::format("{} has {} rows for {}; it needs one", what, count, key));
            }
        }
        for (const int32_t key : keys) {
            if (key < first || key > last) {
                Fault(place, fmt::format("{} has a row for {}, outside {} to {}", what, key, first, last));
            }
        }
    }
    // Brings the keys of an optional map into the form that Rows takes. A map that is not set acts
    // like an empty one, so each number in the range is reported as missing.
    template <typename Map>
    void MapRows(const std::optional<Map>& map, int32_t first, int32_t last, const std::string& what,
                 const SourcePlace& place) {
        std::vector<int32_t> keys;
        if (map) {
            for (const auto& [key, value] : *map) {
                keys.push_back(key);
            }
        }
        Rows(keys, first, last, what, place);
    }

    const SourcePlace& ConfigPlace(std::string_view key) const {
        // The function returns a reference, so the answer for a record that is not found must
        // outlive the call; a static empty place does that.
        static const SourcePlace nowhere;
        for (const auto& config : _data.Configs) {
            if (config.Record.Id == key) {
                return config.Place;
            }
        }
        return nowhere;
    }

    // Reports a missing record once and returns the empty optional, so callers can fetch, report
    // and skip with a single if.
    template <typename T>
    std::optional<T> Need() {
        auto config = _data.Config<T>();
        if (!config) {
            Fault({"design", 0}, fmt::format("the configuration record '{}' is missing", T::ConfigKey));
        }
        return config;
    }

    void Configs() {
        StatsAndPower();
        Progression();
        Players();
    }

    void StatsAndPower() {
        if (auto stats = Need<StatsCalculationConfig>()) {
            const SourcePlace& at = ConfigPlace(StatsCalculationConfig::ConfigKey);
            MapRows(stats->HealthStarContributionFactor, 1, HighestStars, "health_star_contribution_factor", at);
            MapRows(stats->AttackStarContributionFactor, 1, HighestStars, "attack_star_contribution_factor", at);
            MapRows(stats->SpiritStarContributionFactor, 1, HighestStars, "spirit_star_contribution_factor", at);
        }
        if (auto power = Need<PowerCalculationConfig>()) {
            const SourcePlace& at = ConfigPlace(PowerCalculationConfig::ConfigKey);
            // The largest number of passives among all characters, heroes and enemies alike, sets
            // the end of the range. It starts at 0 because a character may have none: with at most
            // two passives, rows 0, 1 and 2 are needed. Adding a third passive to any character
            // therefore calls for a new row.
            std::size_t passives = 0;
            for (const auto& character : _data.Characters) {
                passives = std::max(passives, character.Record.PassiveAbilityIds.size());
            }
            MapRows(power->AbilityLevelContributionPoints, 1, HighestTier, "ability_level_contribution_points", at);
            MapRows(power->PassiveAbilityCountContributionPoints, 0, static_cast<int32_t>(passives),
                    "passive_ability_count_contribution_points", at);
            MapRows(power->AscensionTierContributionPoints, 1, HighestTier, "ascension_tier_contribution_points", at);
        }
        if (auto shield = Need<ShieldCalculationConfig>()) {
            // Shield amounts, like the points for ability levels and ascension, are needed for
            // each number from 1 to HighestTier.
            MapRows(shield->ShieldAmount, 1, HighestTier, "shield_amount",
                    ConfigPlace(ShieldCalculationConfig::ConfigKey));
        }
    }

    void Progression() {
        if (auto leveling = Need<LevelingConfig>()) {
            std::vector<int32_t> levels;
            for (const auto& row : leveling->LevelingRequirements) {
                levels.push_back(row.Level);
            }
            // The end of the range comes from the rows themselves, so this finds gaps and
            // duplicates: levels 2, 3 and 5 lack 4. The lower bound of 2 makes an empty list
            // report a missing row for 2, where max_element would have nothing to point at.
            const int32_t top = levels.empty() ? 2 : *std::ranges::max_element(levels);
            Rows(levels, 2, std::max(top, 2), "leveling_requirements", ConfigPlace(LevelingConfig::ConfigKey));
        }
        if (auto upgrades = Need<AbilityUpgradeConfig>()) {
            std::vector<int32_t> levels;
            for (const auto& row : upgrades->Requirements) {
                levels.push_back(row.Level);
            }
            // Rows name the level to be reached, so they begin at 2. Unlike the leveling rows,
            // their end is fixed at HighestTier.
            Rows(levels, 2, HighestTier, "ability upgrade requirements", ConfigPlace(AbilityUpgradeConfig::ConfigKey));
        }
        if (auto ascension = Need<AscensionConfig>()) {
            Ascension(*ascension);
        }
        // Both records are asked for before either is tested, so that both are reported if both
        // are missing.
        const auto unlocking = Need<UnlockingConfig>();
        const auto stars = Need<StarRatingConfig>();
        if (!unlocking || !stars) {
            return;
        }
        for (const HeroRarity rarity : {HeroRarity::Rare, HeroRarity::Epic, HeroRarity::Legendary}) {
            const std::string name = rarity == HeroRarity::Rare   ? "rare"
                                     : rarity == HeroRarity::Epic ? "epic"
                                                                  : "legendary";
            // The projection compares only the Rarity field, so the first threshold of that rarity
            // is used. Without it the starting stars are unknown, and the rarity's star rows
            // cannot be checked.
            const auto threshold = std::ranges::find(unlocking->Thresholds, rarity, &UnlockingThreshold::Rarity);
            if (threshold == unlocking->Thresholds.end()) {
                Fault(ConfigPlace(UnlockingConfig::ConfigKey), "unlocking thresholds lack a rarity " + name);
                continue;
            }
            const auto row = std::ranges::find(stars->StarRatingRequirements, rarity, &StarRatingRequirements::Rarity);
            if (row == stars->StarRatingRequirements.end()) {
                Fault(ConfigPlace(StarRatingConfig::ConfigKey), "star rating requirements lack a rarity " + name);
                continue;
            }
            std::vector<int32_t> counts;
            for (const auto& requirement : row->Requirements) {
                counts.push_back(requirement.Stars);
            }
            // A rarity that starts with 2 stars needs rows from 3 up to HighestStars. A row for
            // the starting rating, or for one below it, is reported as outside.
            Rows(counts, threshold->InitialStarRating + 1, HighestStars, "star rating requirements of rarity " + name,
                 ConfigPlace(StarRatingConfig::ConfigKey));
        }
    }

    void Ascension(const AscensionConfig& config) {
        const SourcePlace& at = ConfigPlace(AscensionConfig::ConfigKey);
        std::vector<int32_t> tiers;
        for (const auto& row : config.AscensionRequirements) {
            tiers.push_back(row.Tier);
            // Five entries without None cover the five colours, as the keys of a map are unique.
            // For races and roles the number alone is tested.
            const bool complete = row.Color.ResourceIds.size() == 5 &&
                                  !row.Color.ResourceIds.contains(CharacterColor::None) &&
                                  row.Racial.ResourceIds.size() == 3 && row.Role.ResourceIds.size() == 3 &&
                                  !row.Catalyst.ResourceId.empty();
            if (!complete) {
                Fault(at, fmt::format("ascension tier {} needs a resource for each of the five colours, the three "
                                      "races and the three roles, and a catalyst",
                                      row.Tier));
            }
        }
        // Tier 1 is where a hero begins and needs no row, so the range starts at 2.
        Rows(tiers, 2, HighestTier, "ascension_requirements", at);
    }

    void Players() {
        if (auto levels = Need<PlayerLevelingConfig>()) {
            std::vector<int32_t> numbers;
            // Starts below 0 so that the first level may require 0 experience.
            int64_t previous = -1;
            for (const auto& row : levels->Levels) {
                numbers.push_back(row.Level);
                // Experience must rise strictly in the order the rows are written: with 0, 100 and
                // 100, the third row is at fault. This also ties the file order to the level
                // order, on which the readings of the last row rest, here and in the merchant
                // check.
                if (row.XpRequired <= previous) {
                    Fault(ConfigPlace(PlayerLevelingConfig::ConfigKey),
                          fmt::format("player level {} needs more experience than the level before", row.Level));
                }
                // Moves on even after a fault, so the next row is compared with the faulty one and
                // not with the last good one.
                previous = row.XpRequired;
            }
            // The top is at least 2, so a table with only level 1 is reported as lacking a second
            // row.
            const int32_t top = numbers.empty() ? 2 : std::max(2, *std::ranges::max_element(numbers));
            Rows(numbers, 1, top, "player levels", ConfigPlace(PlayerLevelingConfig::ConfigKey));
            // Leveling up reads the row above the player's level: the top row is a level no one reaches.
            if (levels->Levels.empty() || levels->Levels.back().XpRequired < SpareLevelExperience) {
                Fault(ConfigPlace(PlayerLevelingConfig::ConfigKey),
                      fmt::format("the last player level needs at least {} renown, so that no one reaches it",
                                  SpareLevelExperience));
            }
        }
        if (auto team = Need<PlayerTeamConfig>()) {
            const std::size_t size = team->DefaultCharacterIds.size();
            // Only the size of the team is tested here, not whether its heroes exist.
            if (size < 1 || size > 4) {
                Fault(ConfigPlace(PlayerTeamConfig::ConfigKey), "a first team has one to four heroes");
            }
        }
        if (auto resources = Need<PlayerResourceConfig>()) {
            // Fixed to the same id that the gacha check and the list of required resources use.
            if (resources->SoftCurrencyResourceId != "currency_soft") {
                Fault(ConfigPlace(PlayerResourceConfig::ConfigKey), "the soft currency is 'currency_soft'");
            }
        }
        if (auto purchases = Need<PurchaseConfig>()) {
            // Purchase tables are optional; an unset list is treated as an empty one and passes.
            for (const auto& table : purchases->PurchaseTables.value_or(std::vector<PurchaseTable>{})) {
                if (!table.ResourceForSale || !table.CostResourceId || !table.Costs || table.Costs->empty()) {
                    Fault(ConfigPlace(PurchaseConfig::ConfigKey),
                          "a purchase table has a resource_for_sale, a cost_resource_id and costs");
                    // The resource for sale is dereferenced below, so an incomplete table must be
                    // left here.
                    continue;
                }
                const Resource* sold = ResourceOf(table.ResourceForSale->ResourceId);
                // Any exchange rate will do, whatever its currency, which is less strict than the
                // rule for merchants. A resource that is not found is skipped.
                if (sold != nullptr && (!sold->ExchangeRates || sold->ExchangeRates->empty())) {
                    Fault(ConfigPlace(PurchaseConfig::ConfigKey),
                          fmt::format("resource '{}' is sold, so it needs an exchange rate", sold->Id));
                }
            }
        }
    }

    // Both references are borrowed, so the design and the report must outlive the Checker. The
    // design is only read; results go to the report.
    const DesignData& _data;
    PackReport& _report;
    std::map<BlueprintKind, std::set<std::string>> _ids;
    // Entry requirements already checked for an event level. It belongs to the Checker so that it
    // spans all events of a run.
    std::set<std::string> _eventRequirements;
};

}  // namespace DesignChecksDetail

// Uses a temporary Checker for a single run, so no ids carry over from one design to the next. The
// caller learns the outcome from the report.
void CheckDesign(const DesignData& data, PackReport& report) {
    DesignChecksDetail::Checker(data, report).Run();
}

}  // namespace Zentor::Tidereach::Pack
