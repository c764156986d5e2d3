/*
 * Turns a dungeon's blueprint into the texts, colours and rewards of the preparation panel. Set
 * drives it: the final wave yields the boss, the boss yields the colour for banner and chart, and
 * the waves in fighting order yield the enemy list. Initialize has to run first, because the
 * colour view ignores every colour until its settings are loaded. Widgets are reached through
 * handles and skipped when absent, so a layout may leave some out. Selecting a hero touches the
 * chart alone.
 */
#include "screens/preparation/BattlePreparationDungeonPresenter.h"

#include "foundation/modules/ServiceLocator.h"
#include "screens/levelselect/ExpandableResources.h"
#include "screens/levelselect/LevelSelectScreen.h"
#include "screens/preparation/ElementalAdvantageChartView.h"
#include "services/characters/CharacterService.h"
#include "services/dungeons/DungeonModel.h"
#include "services/loot/LootTableService.h"
#include "services/resources/ResourceService.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

void BattlePreparationDungeonColorView::Describe(Engine::Fields<BattlePreparationDungeonColorView>& fields) {
    fields.Add("_text", &BattlePreparationDungeonColorView::_text)
        .Add("_banner", &BattlePreparationDungeonColorView::_banner)
        .Add("_format", &BattlePreparationDungeonColorView::_format);
}

void BattlePreparationDungeonColorView::Initialize() {
    _colorSettings = ColorSettingsLoader::Load();
}

void BattlePreparationDungeonColorView::Set(CharacterColor color) {
    // A colour without an entry, or a call before Initialize, leaves the previous text and banner
    // as they are.
    const auto* item = _colorSettings ? (*_colorSettings)[color] : nullptr;
    if (!item) {
        return;
    }
    SetText(item->ColorName, item->TextColor);
    SetBanner(item->GraphicsColor);
}

void BattlePreparationDungeonColorView::SetText(const std::string& colorName, const Engine::Color& textColor) {
    if (auto* label = _text.Get()) {
        // The format is a field, so fmt can't check it at compile time and throws here if it is
        // malformed. With the default, a colour named "Red" reads "Red Level".
        label->Text = fmt::format(fmt::runtime(_format), colorName);
        label->Tint = textColor;
    }
}

void BattlePreparationDungeonColorView::SetBanner(const Engine::Color& color) {
    if (auto* banner = _banner.Get()) {
        banner->Tint = color;
    }
}

void BattlePreparationDungeonPresenter::Describe(Engine::Fields<BattlePreparationDungeonPresenter>& fields) {
    fields.Add("_titleText", &BattlePreparationDungeonPresenter::_titleText)
        .Add("_elementalAdvantageChart", &BattlePreparationDungeonPresenter::_elementalAdvantageChart)
        .Add("_colorView", &BattlePreparationDungeonPresenter::_colorView)
        .Add("_enemiesText", &BattlePreparationDungeonPresenter::_enemiesText)
        .Add("_bossText", &BattlePreparationDungeonPresenter::_bossText)
        .Add("_rewards", &BattlePreparationDungeonPresenter::_rewards)
        .Add("_bossFormat", &BattlePreparationDungeonPresenter::_bossFormat);
}

void BattlePreparationDungeonPresenter::Initialize() {
    if (auto* chart = _elementalAdvantageChart.Get()) {
        chart->ClearSelection();
        chart->ShowBossIcon(false);
    }
    if (auto* colors = _colorView.Get()) {
        colors->Initialize();
    }
    if (auto* rewards = _rewards.Get()) {
        rewards->Initialize();
    }
}

void BattlePreparationDungeonPresenter::Set(const DungeonModel& dungeon) {
    const auto& blueprint = dungeon.RequireBlueprint();
    SetTitle(blueprint.Name);
    SetDungeonColor(dungeon);
    if (auto* enemies = _enemiesText.Get()) {
        enemies->Text = EnemiesText(blueprint);
    }
    if (auto* boss = _bossText.Get()) {
        const auto* enemy = GetBoss(blueprint);
        auto character = enemy ? EnemyBlueprint(*enemy) : nullptr;
        // A boss whose character can't be resolved empties the label, so neither a bare "Boss: "
        // nor the boss of the dungeon shown before remains.
        boss->Text = character ? fmt::format(fmt::runtime(_bossFormat), character->Name) : std::string();
    }
    if (auto* rewards = _rewards.Get()) {
        rewards->ResetResources();
        // Loot tables are optional here: without that service a null pointer is passed on, whereas
        // the resource service is required.
        rewards->SetResources(
            LevelSelectScreen::PossibleRewards(blueprint.Rewards, Commons::ServiceLocator<IResourceService>::Service(),
                                               Commons::ServiceLocator<LootTableService>::TryService()));
    }
}

void BattlePreparationDungeonPresenter::SetTitle(const std::string& title) {
    if (auto* label = _titleText.Get()) {
        label->Text = title;
    }
}

void BattlePreparationDungeonPresenter::SetDungeonColor(const DungeonModel& dungeon) {
    const auto color = GetBossColor(dungeon);
    if (auto* chart = _elementalAdvantageChart.Get()) {
        chart->SetBossIcon(color);
    }
    if (auto* colors = _colorView.Get()) {
        colors->Set(color);
    }
}

// The result points into dungeon.Waves, so it is valid only while that dungeon lives and its waves
// stay unchanged. With indices 1, 3, 3 the third wave is returned, since >= lets a later equal one
// replace the earlier.
const Wave* BattlePreparationDungeonPresenter::FinalWave(const Tidereach::Dungeon& dungeon) {
    const Wave* last = nullptr;
    for (const auto& wave : dungeon.Waves) {
        // Waves are fought by ascending index: the highest is fought last, the later listed of a tie.
        if (!last || wave.Index >= last->Index) {
            last = &wave;
        }
    }
    return last;
}

// Null when no character service runs, when it has no model for the id, or when the model has no
// blueprint. Callers don't tell these apart; each has a fallback of its own.
Commons::ItemPtr<Character> BattlePreparationDungeonPresenter::EnemyBlueprint(const Enemy& enemy) const {
    auto* characters = Commons::ServiceLocator<CharacterService>::TryService();
    auto model = characters ? characters->CreateOrGet(enemy.NpcId) : nullptr;
    return model ? model->Blueprint() : nullptr;
}

const Enemy* BattlePreparationDungeonPresenter::GetBoss(const Tidereach::Dungeon& dungeon) const {
    const auto* wave = FinalWave(dungeon);
    if (!wave || wave->Enemies.empty()) {
        return nullptr;
    }
    // The first match in listed order wins, so a miniboss listed ahead of a raid boss is chosen.
    // Enemies without a resolvable character are passed over here, yet the first one listed can
    // still be returned by the fallback at the end.
    for (const auto& enemy : wave->Enemies) {
        auto character = EnemyBlueprint(enemy);
        if (character && character->NpcAttributes &&
            (character->NpcAttributes->Type == NpcType::Miniboss ||
             character->NpcAttributes->Type == NpcType::RaidBoss)) {
            return &enemy;
        }
    }
    return &wave->Enemies.front();
}

CharacterColor BattlePreparationDungeonPresenter::GetBossColor(const DungeonModel& dungeon) const {
    const auto& blueprint = dungeon.Blueprint();
    const auto* boss = blueprint ? GetBoss(*blueprint) : nullptr;
    if (!boss) {
        return CharacterColor::None;
    }
    // A colour set on the enemy itself takes precedence over the base colour of its character.
    if (boss->Color) {
        return *boss->Color;
    }
    auto character = EnemyBlueprint(*boss);
    return character ? character->BaseColor : CharacterColor::None;
}

std::string BattlePreparationDungeonPresenter::EnemiesText(const Tidereach::Dungeon& dungeon) const {
    // In fighting order: by index, equal ones as listed.
    std::vector<std::pair<const Wave*, std::size_t>> waves;
    for (std::size_t position = 0; position < dungeon.Waves.size(); ++position) {
        waves.emplace_back(&dungeon.Waves[position], position);
    }
    // std::sort may reorder equal elements, so the listed position breaks ties. Waves listed with
    // indices 2, 1, 2 are visited as second, first, third.
    std::sort(waves.begin(), waves.end(), [](const auto& left, const auto& right) {
        return left.first->Index != right.first->Index ? left.first->Index < right.first->Index
                                                       : left.second < right.second;
    });
    std::vector<std::string> order;
    std::map<std::string, int> counts;
    for (const auto& [wave, position] : waves) {
        for (const auto& enemy : wave->Enemies) {
            auto character = EnemyBlueprint(enemy);
            // An unresolved enemy is listed by its id, so it still appears and is counted.
            std::string name = character ? character->Name : enemy.NpcId.ToString();
            // A new name starts at 0 in the map, and the post-increment tests the count before
            // raising it, so a name enters order once, at its first appearance. The map alone
            // would give alphabetical order. Counting goes by name: different characters that
            // share one are added together.
            if (counts[name]++ == 0) {
                order.push_back(name);
            }
        }
    }
    std::string text;
    for (const auto& name : order) {
        // Names A, B, A across the waves give A with ×2, the separator, then B without a count.
        text += (text.empty() ? "" : "  ·  ") + name;
        if (counts[name] > 1) {
            text += fmt::format(" ×{}", counts[name]);
        }
    }
    return text;
}

void BattlePreparationDungeonPresenter::SetSelectedHero(const CharacterModel& hero) {
    const auto& combatant = hero.PlayerCombatant();
    // A hero without a combatant leaves the chart's current selection unchanged.
    if (auto* chart = _elementalAdvantageChart.Get(); chart && combatant) {
        chart->SetSelected(combatant->Color);
    }
}

void BattlePreparationDungeonPresenter::ClearSelection() {
    if (auto* chart = _elementalAdvantageChart.Get()) {
        chart->ClearSelection();
    }
}

// Resets the reward list alone; the texts, banner and chart keep what they last showed.
void BattlePreparationDungeonPresenter::Terminate() {
    if (auto* rewards = _rewards.Get()) {
        rewards->ResetResources();
    }
}

}  // namespace Zentor::Tidereach::Game
