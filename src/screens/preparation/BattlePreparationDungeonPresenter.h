// The level half of battle preparation: its name, a banner in the boss's colour, the elemental advantage chart, the
// enemies of its waves with the boss named, and what it can give.
#pragma once

#include "domain/campaigns/Dungeon.h"
#include "domain/characters/Character.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/data/repositories/Repository.h"
#include "shell/colors/ColorSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

class CharacterModel;
class DungeonModel;
class ElementalAdvantageChartView;
class ExpandableResources;

class BattlePreparationDungeonColorView : public Engine::Component {
public:
    /// "_text", "_banner", "_format" ("{0}" the colour's name).
    static void Describe(Engine::Fields<BattlePreparationDungeonColorView>& fields);

    /// Loads the colour settings from the built-in resources.
    void Initialize();
    void Set(CharacterColor color);
    void SetText(const std::string& colorName, const Engine::Color& textColor);
    void SetBanner(const Engine::Color& color);

private:
    Engine::Handle<Engine::Label> _text;
    Engine::Handle<Engine::UiImage> _banner;
    std::string _format = "{0} Level";
    std::shared_ptr<ColorSettings> _colorSettings;
};

class BattlePreparationDungeonPresenter : public Engine::Component {
public:
    /// "_titleText", "_elementalAdvantageChart", "_colorView", "_enemiesText", "_bossText", "_rewards",
    /// "_bossFormat" ("{0}" the boss's name).
    static void Describe(Engine::Fields<BattlePreparationDungeonPresenter>& fields);

    void Initialize();
    void Set(const DungeonModel& dungeon);
    void SetTitle(const std::string& title);
    void SetDungeonColor(const DungeonModel& dungeon);
    CharacterColor GetBossColor(const DungeonModel& dungeon) const;
    void SetSelectedHero(const CharacterModel& hero);
    void ClearSelection();
    void Terminate();

    /// The wave fought last: the highest index, the later listed of equal ones; null without waves.
    static const Wave* FinalWave(const Tidereach::Dungeon& dungeon);
    /// The boss of the final wave: its first miniboss or raid boss, else its first enemy; null without enemies.
    const Enemy* GetBoss(const Tidereach::Dungeon& dungeon) const;
    /// "Gullwing ×2 · Saltcrab": every enemy of every wave in fighting order, counted.
    std::string EnemiesText(const Tidereach::Dungeon& dungeon) const;

private:
    Commons::ItemPtr<Character> EnemyBlueprint(const Enemy& enemy) const;

    Engine::Handle<Engine::Label> _titleText;
    Engine::Handle<ElementalAdvantageChartView> _elementalAdvantageChart;
    Engine::Handle<BattlePreparationDungeonColorView> _colorView;
    Engine::Handle<Engine::Label> _enemiesText;
    Engine::Handle<Engine::Label> _bossText;
    Engine::Handle<ExpandableResources> _rewards;
    std::string _bossFormat = "Boss: {0}";
};

}  // namespace Zentor::Tidereach::Game
