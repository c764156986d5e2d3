// Shows a turn start: every bar brought to the engine's health, the effects' buffs and texts updated, the acting
// combatant's tick damage counted down with numbers (and its death, when a tick kills it); otherwise the turn-order
// strip moves, the ability row shows for a hero and hides for an enemy, and the turn markers follow. Heroes that are
// alive but still out of sight (no landing ability brought them in) arrive first. Every listener then hears that the
// combatants' state has changed.
#pragma once

#include "combat/directors/ICombatDirector.h"
#include "combat/turns/TurnStartCollector.h"
#include "combat/turns/TurnStartRecord.h"
#include "combat/ui/TurnOrderMovementController.h"
#include "foundation/lifetime/Lifetime.h"

#include <functional>
#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

class CombatPresentationContext;

/// What the turn start asks of the battle's markers; the combat scene fills it from its markers sub-director. An
/// empty entry does nothing.
struct TurnMarkers {
    std::function<void(CombatantState& current)> SetActiveCharacterMarker;
    std::function<void(CombatantState& current)> TurnStarted;
};

class TurnStartedDirector final : public ICombatDirector {
public:
    static constexpr double TICK_SECONDS = 0.35;

    TurnStartedDirector(TurnStartRecord record, std::vector<TurnOrderMovementCommand> turnOrderMovementCommands,
                        std::shared_ptr<CombatPresentationContext> presentationContext, TurnMarkers markers);

    Commons::Task<> ExecuteAsync() override;
    void Terminate() override {}

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    void UpdateBars() const;
    void ShowChangedEffects() const;
    void ShowDurations() const;
    void ApplyShields() const;
    Commons::Task<> ShowTicksAsync();
    void ShowTurn() const;

    TurnStartRecord _record;
    std::vector<TurnOrderMovementCommand> _turnOrderMovementCommands;
    std::shared_ptr<CombatPresentationContext> _presentationContext;
    TurnMarkers _markers;
    Commons::Lifetime _lifetime;
};

class TurnStartedDirectorFactory final : public CombatDirectorFactoryBase {
public:
    /// The movement controller is the combat scene's, made before the factories; it must outlive this factory.
    TurnStartedDirectorFactory(CombatManager& combatManager,
                               std::shared_ptr<CombatPresentationContext> presentationContext, TurnMarkers markers,
                               TurnOrderMovementController& turnOrderMovementController);
    ~TurnStartedDirectorFactory() override;

    /// The strip's commands are resolved only for a turn that will be shown, so the strip's bookkeeping never runs
    /// ahead of what it plays.
    std::unique_ptr<TurnStartedDirector> Create(const CombatState& state);
    void Terminate() override;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    std::shared_ptr<CombatPresentationContext> _presentationContext;
    TurnMarkers _markers;
    TurnOrderMovementController& _turnOrderMovementController;
    TurnStartCollector _collector;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
