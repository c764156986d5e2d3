// Plays every dungeon of the packed content with the battle simulation, the heroes at the levels a player would
// have there, and checks the difficulty curve: the first levels fall to a new crew on auto-play, the second chapter
// holds a level that needs upgrades, and the upgrades are paid for by what the earlier levels gave. Every battle's
// log is also replayed the way the gateway checks a result: a won battle must be accepted, any other refused.
#include "tools/pack/PackedContent.h"

#include "battle/ai/AiInputStrategy.h"
#include "battle/engine/CombatManager.h"
#include "battle/engine/CombatReplay.h"
#include "battle/state/CombatStateFactory.h"
#include "domain/combatants/PlayerCombatantFactory.h"
#include "domain/combatants/PlayerTeam.h"
#include "domain/combatants/StatsCalculator.h"
#include "domain/progression/ProgressionHandler.h"
#include "domain/requirements/EntryRequirementsExtensions.h"
#include "foundation/text/StringExtensions.h"
#include "pack/blueprints/DesignRepositories.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

using namespace Zentor::Tidereach;
using namespace Zentor::Tidereach::Pack;
using Zentor::Commons::Guid;

namespace {

/// A whole number from the environment, or `fallback`: a balancing run sets many more seeds than the suite plays.
int32_t FromEnvironment(const char* name, int32_t fallback) noexcept {
    const char* text = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread starts
    if (text == nullptr) {
        return fallback;
    }
    return std::clamp(static_cast<int32_t>(std::strtol(text, nullptr, 10)), 1, 1000000);
}

const int32_t Seeds = FromEnvironment("TIDEREACH_CURVE_SEEDS", 48);
// A battle that never ends goes on for good, so any cap well above the longest real battle (about 550 actions, a new
// crew losing slowly) tells the two apart.
const int32_t MaxActions = FromEnvironment("TIDEREACH_CURVE_MAX_ACTIONS", 1000);

struct Outcome {
    int32_t Wins = 0;
    int32_t Losses = 0;
    int32_t Stalemates = 0;
    int32_t Longest = 0;  // in actions
    double Rate() const { return static_cast<double>(Wins) / (Wins + Losses + Stalemates); }
};

/// Builds heroes as the rules do, and plays battles on the packed blueprints.
class Simulation {
public:
    Simulation() : _repositories(Testing::PackedDesign()), _config(_repositories.ConfigHandler()) {}

    const Character& CharacterOf(const Guid& id) const { return *_repositories.Characters->Get(id); }

    /// A hero of that character at that level, made and raised as the progression rules make and raise them.
    std::shared_ptr<const PlayerCombatant> Hero(const Guid& characterId, int32_t level) const {
        const Character& character = CharacterOf(characterId);
        PlayerCombatant hero = PlayerCombatantFactory(_config).Create(Zentor::Commons::AsGuid("player"), character);
        hero.Id = Zentor::Commons::AsGuid(fmt::format("hero:{}", characterId.ToString()));
        hero.Level = level;
        StatsCalculator(_config).Calculate(hero, character);
        return std::make_shared<const PlayerCombatant>(hero);
    }

    Outcome Play(const std::string& dungeonId, const Zentor::Commons::ItemList<PlayerCombatant>& team,
                 AiBehaviour temper) {
        Outcome outcome;
        _repositories.Teams->Combatants = team;
        for (int32_t seed = 1; seed <= Seeds; ++seed) {
            CombatManager manager(Factory());
            CombatContext context;
            context.DungeonId = dungeonId;
            context.PlayerTeamId = Zentor::Commons::AsGuid("team");
            context.Seed = seed * 7919;
            manager.Initialize(context);
            std::vector<CombatAction> log;
            const int32_t result = PlayOne(manager, temper, log);
            (result > 0 ? outcome.Wins : result < 0 ? outcome.Losses : outcome.Stalemates) += 1;
            outcome.Longest = std::max(outcome.Longest, static_cast<int32_t>(log.size()));
            EXPECT_EQ(GatewayAccepts(context, log), result > 0)
                << dungeonId << " seed " << context.Seed.value_or(0) << " under temper " << static_cast<int>(temper)
                << ": the gateway's replay disagrees with the battle as it was played";
        }
        return outcome;
    }

    const Zentor::Commons::ReadOnlyConfigHandler& Config() const { return _config; }

private:
    std::shared_ptr<CombatStateFactory> Factory() const {
        return std::make_shared<CombatStateFactory>(_repositories.Teams, _repositories.Dungeons,
                                                    _repositories.Characters, _repositories.Abilities);
    }

    /// What the gateway does with a result: the log played again on a fresh battle of the same seed and team.
    bool GatewayAccepts(const CombatContext& context, const std::vector<CombatAction>& log) const {
        CombatManager replay(Factory());
        replay.Initialize(context);
        try {
            CombatReplay::Run(replay, log);
            return true;
        } catch (const Zentor::Commons::ForbiddenException&) {
            return false;
        }
    }

    /// 1 for a win, -1 for a loss, 0 when the battle has not ended after MaxActions actions; every action taken goes
    /// into log.
    static int32_t PlayOne(CombatManager& manager, AiBehaviour temper, std::vector<CombatAction>& log) {
        CombatState& state = *manager.State();
        AiInputStrategy ai;
        for (int32_t action = 0; action < MaxActions; ++action) {
            if (!StartActionTurn(manager)) {
                break;
            }
            ai.Behaviour = IsPlayer(*state.CurrentTurnOrder->CurrentCombatant) ? temper : AiBehaviour::Normal;
            log.push_back(ai.Execute(state));
            manager.Execute(log.back());
        }
        if (state.Players->AllDead()) {
            return -1;
        }
        return state.Dungeon->IsCompleted() ? 1 : 0;
    }

    static bool StartActionTurn(CombatManager& manager) {
        CombatState& state = *manager.State();
        for (int32_t turn = 0; turn < 1000; ++turn) {
            if (state.Players->AllDead() || state.Dungeon->IsCompleted()) {
                return false;
            }
            manager.StartTurn();
            if (manager.Controller().TurnInProcess()) {
                return true;
            }
        }
        return false;
    }

    DesignRepositories _repositories;
    Zentor::Commons::ReadOnlyConfigHandler _config;
};

/// What a player has won so far, spent on hero levels as soon as it pays for one: the lowest hero first.
class Economy {
public:
    Economy(const Zentor::Commons::ReadOnlyConfigHandler& config, std::size_t heroes)
        : Levels(heroes, 1), _leveling(config.Get<LevelingConfig>()) {}

    /// The rewards a first win is sure to give: the fixed ones, and the loot entries that always drop, at their least.
    void Win(const Dungeon& dungeon, const DesignData& data) {
        Coins += dungeon.Rewards->SoftCurrencyAmount;
        for (const auto& table : data.LootTables) {
            if (table.Record.Id != dungeon.Rewards->LootTable->LootTableId) {
                continue;
            }
            for (const LootTableItem& item : table.Record.Items) {
                if (!item.IsGroup() && item.DropBehaviour == Behaviour::Chance && item.DropValue == 100 &&
                    item.ResourceId == "potion_experience") {
                    Potions += item.MinAmount * dungeon.Rewards->LootTable->LootMultiplier;
                }
            }
        }
        Spend();
    }

    std::vector<int32_t> Levels;
    int64_t Coins = 0;
    int64_t Potions = 0;

private:
    void Spend() {
        while (true) {
            auto lowest = std::ranges::min_element(Levels);
            const auto row = std::ranges::find(_leveling.LevelingRequirements, *lowest + 1, &LevelRequirements::Level);
            if (row == _leveling.LevelingRequirements.end() || row->SoftCurrency > Coins || row->Potions > Potions) {
                return;
            }
            Coins -= row->SoftCurrency;
            Potions -= row->Potions;
            *lowest += 1;
        }
    }

    LevelingConfig _leveling;
};

struct Row {
    std::string Dungeon;
    std::string Levels;
    Outcome Fresh;
    std::map<AiBehaviour, Outcome> Upgraded;
};

const char* TemperName(AiBehaviour temper) {
    return temper == AiBehaviour::Normal ? "normal" : temper == AiBehaviour::Aggressive ? "aggressive" : "defensive";
}

}  // namespace

TEST(ContentCurve, EveryDungeonIsWinnableAndTheCurveHolds) {
    const DesignData& data = Testing::PackedDesign();
    Simulation simulation;
    const auto team = simulation.Config().Get<PlayerTeamConfig>().DefaultCharacterIds;
    ASSERT_FALSE(team.empty());
    Economy economy(simulation.Config(), team.size());
    std::map<std::string, std::vector<int32_t>> levelsAfter;
    std::vector<Row> rows;
    const auto teamOf = [&](const Dungeon& dungeon, const std::vector<int32_t>& levels) {
        std::vector<Guid> characters = team;
        // An event admits only crews with one of its tagged heroes: the last seat goes to the first such hero.
        for (const auto& record : data.Requirements) {
            if (record.Record.Id == dungeon.Requirements->EntryRequirementsId) {
                const auto tags = EntryRequirementsExtensions::GetRequiredTags(record.Record);
                for (const auto& character : data.Characters) {
                    const auto& own = character.Record.Tags;
                    if (!tags.empty() && character.Record.HeroAttributes && own &&
                        std::ranges::find(*own, tags.front()) != own->end()) {
                        characters.back() = character.Record.Id;
                        break;
                    }
                }
                for (const int32_t level : levels) {
                    EXPECT_GE(level, record.Record.MinimumHeroLevel) << dungeon.Id << " shuts out its crew";
                }
            }
        }
        Zentor::Commons::ItemList<PlayerCombatant> heroes;
        for (std::size_t index = 0; index < characters.size(); ++index) {
            heroes.push_back(simulation.Hero(characters[index], levels[index]));
        }
        return heroes;
    };

    const auto dungeonOf = [&](const std::string& id) -> const Dungeon& {
        return std::ranges::find(data.Dungeons, id, [](const auto& placed) { return placed.Record.Id; })->Record;
    };
    // Regular campaigns in the order of their levels, then the events, which open after a regular level.
    std::vector<std::tuple<bool, int32_t, const Campaign*>> order;
    for (const auto& campaign : data.Campaigns) {
        const Campaign& record = campaign.Record;
        order.emplace_back(record.Type == CampaignType::Event,
                           dungeonOf(record.Chapters.front().DungeonIds.front()).BaseLevel, &record);
    }
    std::ranges::sort(order);
    std::vector<const Campaign*> campaigns;
    for (const auto& entry : order) {
        campaigns.push_back(std::get<2>(entry));
    }
    for (const Campaign* campaign : campaigns) {
        for (const Chapter& chapter : campaign->Chapters) {
            for (const std::string& id : chapter.DungeonIds) {
                const Dungeon& dungeon = dungeonOf(id);
                std::vector<int32_t> levels = economy.Levels;
                if (campaign->Type == CampaignType::Event) {
                    levels = levelsAfter.at(campaign->Requirement->DungeonPlayed);
                }
                Row row{id, fmt::format("{}", fmt::join(levels, "/")), {}, {}};
                if (chapter.Index < 2 && campaign == campaigns.front()) {
                    row.Fresh = simulation.Play(id, teamOf(dungeon, std::vector<int32_t>(levels.size(), 1)),
                                                AiBehaviour::Normal);
                }
                for (const AiBehaviour temper :
                     {AiBehaviour::Normal, AiBehaviour::Aggressive, AiBehaviour::Defensive}) {
                    row.Upgraded[temper] = simulation.Play(id, teamOf(dungeon, levels), temper);
                }
                rows.push_back(row);
                if (campaign->Type == CampaignType::Regular) {
                    economy.Win(dungeon, data);
                    levelsAfter[id] = economy.Levels;
                }
            }
        }
    }

    // Each rate, then the longest battle under that temper in actions.
    std::cout << fmt::format("{} seeds, at most {} actions a battle\n", Seeds, MaxActions);
    std::cout << fmt::format("{:<18} {:>10} {:>12} {:>12} {:>12} {:>12}\n", "dungeon", "levels", "new", "normal",
                             "aggro", "defend");
    for (const Row& row : rows) {
        const auto rate = [](const Outcome& outcome) {
            return outcome.Wins + outcome.Losses + outcome.Stalemates == 0
                       ? std::string("-")
                       : fmt::format("{:.2f} {:>4}", outcome.Rate(), outcome.Longest);
        };
        std::cout << fmt::format("{:<18} {:>10} {:>12} {:>12} {:>12} {:>12}\n", row.Dungeon, row.Levels,
                                 rate(row.Fresh), rate(row.Upgraded.at(AiBehaviour::Normal)),
                                 rate(row.Upgraded.at(AiBehaviour::Aggressive)),
                                 rate(row.Upgraded.at(AiBehaviour::Defensive)));
    }

    // A balancing run sets TIDEREACH_CURVE_SEEDS=500 and TIDEREACH_CURVE_MAX_ACTIONS=20000. The floors sit well
    // away from the rates such a run gives (normal at least 0.96, aggressive at least 0.14 everywhere, a new crew
    // 0.17 at shore_2_3), so that the suite's smaller sample cannot pass or fail by chance.
    bool needsUpgrades = false;
    for (const Row& row : rows) {
        EXPECT_EQ(row.Fresh.Stalemates, 0) << row.Dungeon << " never ends for a new crew";
        for (const auto& [temper, outcome] : row.Upgraded) {
            EXPECT_EQ(outcome.Stalemates, 0) << row.Dungeon << " under the " << TemperName(temper) << " temper";
            EXPECT_GT(outcome.Wins, 0) << row.Dungeon << " is never won under the " << TemperName(temper) << " temper";
        }
        EXPECT_GE(row.Upgraded.at(AiBehaviour::Normal).Rate(), 0.7) << row.Dungeon << " is too hard on auto-play";
        if (row.Dungeon.starts_with("shore_1_")) {
            EXPECT_GE(row.Fresh.Rate(), 0.8) << row.Dungeon << " should fall to a new crew on auto-play";
        }
        if (row.Dungeon.starts_with("shore_2_") && row.Fresh.Rate() <= 0.35 &&
            row.Upgraded.at(AiBehaviour::Normal).Rate() >= 0.8) {
            needsUpgrades = true;
        }
    }
    EXPECT_TRUE(needsUpgrades) << "no level of the second chapter asks for the upgrades the first ones paid for";
}
