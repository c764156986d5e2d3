// The hero information dialog over the hero screen: the hero's name, its story and its stats as the battle would
// start them. Only an unlocked hero has stats to show; the hero screen offers the dialog for those alone.
#pragma once

#include "battle/state/CombatStateFactory.h"
#include "battle/state/CombatantState.h"
#include "domain/characters/Character.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/math/FixedPoint.h"
#include "services/characters/CharacterModel.h"
#include "shell/ui/UiBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

/// One stat of the dialog; which stat it shows is set in the layout.
class HeroScreenStatView : public Engine::Component {
public:
    /// "_stat", "_amountText".
    static void Describe(Engine::Fields<HeroScreenStatView>& fields);

    void Set(Commons::FixedPoint amount);
    void SetAmount(const std::string& text);
    /// The amount as the game writes numbers, with "%" after a critical chance.
    static std::string ConvertAmountToText(Tidereach::Stat stat, Commons::FixedPoint amount);

    Tidereach::Stat Stat() const { return _stat; }

private:
    Tidereach::Stat _stat = Tidereach::Stat::Health;
    Engine::Handle<Engine::Label> _amountText;
};

class HeroScreenStatsPresenter : public Engine::Component {
public:
    /// "_stats".
    static void Describe(Engine::Fields<HeroScreenStatsPresenter>& fields);

    void Set(const StatsState& stats);

private:
    std::vector<Engine::Handle<HeroScreenStatView>> _stats;
};

class HeroScreenInformationDialog final : public UiBase {
public:
    /// Those of every element ("_closeButton" closes the dialog) and "_heroNameText", "_descriptionText", "_stats".
    static void Describe(Engine::Fields<HeroScreenInformationDialog>& fields);

    /// Reads the design data the stats come from and wires the close button.
    void Initialize(std::shared_ptr<UiState> state) override;
    /// Name, story and stats of an unlocked hero. InvalidOperationException for a locked one.
    void Set(const CharacterModel& model);

private:
    void SetStats(const std::shared_ptr<const PlayerCombatant>& combatant);

    Engine::Handle<Engine::Label> _heroNameText;
    Engine::Handle<Engine::Label> _descriptionText;
    Engine::Handle<HeroScreenStatsPresenter> _stats;
    std::unique_ptr<CombatantStateFactory> _combatantStateFactory;
};

}  // namespace Zentor::Tidereach::Game
