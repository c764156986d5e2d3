/*
 * Turns the engine's TurnStarted event into a director that plays it on the figures, the strip and
 * the markers. The factory does its part inside the event: it captures the record and, for a turn
 * that will be shown, resolves the strip's moves. ExecuteAsync later plays that record in a fixed
 * order, from bars and effects through shields and ticks to the turn itself. The looks put on a
 * figure are also noted in ShownStatusEffects, which lets a later turn start find the ones to take
 * off. The record points at live combatants, so the battle state must outlast the playback.
 */
#include "combat/turns/TurnStartedDirector.h"

#include "battle/state/StateQueries.h"
#include "combat/abilities/AbilityExecutionDirector.h"
#include "combat/abilities/ShownStatusEffects.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/presentation/CombatPresentationContext.h"
#include "combat/ui/CombatMessages.h"
#include "combat/ui/CombatScreen.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/messaging/MessengerService.h"

#include <chrono>

namespace Zentor::Tidereach::Game {

namespace TurnStartedDirectorDetail {

// Figure and bookkeeping change together; a look taken off the figure alone would still be noted
// as shown and turn up as stale later.
void RemoveLook(CombatantState& combatant, CharacterPresentation& figure, const std::string& assetsId) {
    figure.RemoveBuff(assetsId);
    ShownStatusEffects::Of(combatant).Removed(assetsId);
}

}  // namespace TurnStartedDirectorDetail

TurnStartedDirector::TurnStartedDirector(TurnStartRecord record,
                                         std::vector<TurnOrderMovementCommand> turnOrderMovementCommands,
                                         std::shared_ptr<CombatPresentationContext> presentationContext,
                                         TurnMarkers markers)
    : _record(std::move(record)),
      _turnOrderMovementCommands(std::move(turnOrderMovementCommands)),
      _presentationContext(std::move(presentationContext)),
      _markers(std::move(markers)) {}

// The coroutine reads this object's members after each wait, so the director must stay alive until
// the task has finished.
Commons::Task<> TurnStartedDirector::ExecuteAsync() {
    CombatantState& current = *_record.CurrentCombatant;
    PlayArrivalOfHiddenHeroes(_record.PlayerCombatants);  // their bars come up with everyone's below
    UpdateBars();
    if (_markers.SetActiveCharacterMarker) {
        _markers.SetActiveCharacterMarker(current);
    }
    ShowChangedEffects();
    ShowDurations();
    ApplyShields();
    // Awaited before the turn is shown, so the strip, the ability row and the turn-started marker
    // call come only after the last tick and a possible death.
    co_await ShowTicksAsync();
    if (_record.ShowsTurn) {
        ShowTurn();
    }
    // Sent even when the turn is not shown, because ticks may have changed health or killed the
    // combatant in that case too.
    Commons::ServiceLocator<MessengerService>::Service().Publish(CombatantStateUpdateMessage());
}

void TurnStartedDirector::UpdateBars() const {
    for (const CombatantList* team : {&_record.PlayerCombatants, &_record.EnemyCombatants}) {
        for (CombatantState* combatant : *team) {
            auto* figure = FigureOf(combatant);
            // Health is read from the live combatant, not from the record. The dead are skipped,
            // so the bar of a combatant killed by its ticks is left for ShowTicksAsync to bring
            // down.
            if (figure != nullptr && IsAlive(*combatant)) {
                figure->SetHealth(Health(*combatant).ToDouble(), true);
                figure->ShowHealthBar();
            }
        }
    }
}

// Covers the changed effects of any combatant, not just the acting one, hence the figure lookup
// for each target. Targets without a visible figure are passed over.
void TurnStartedDirector::ShowChangedEffects() const {
    for (const CachedStatusEffect& effect : _record.Result->StatusEffectsModified) {
        auto* figure = FigureOf(effect.Target);
        if (figure == nullptr || !figure->IsVisible()) {
            continue;
        }
        if (effect.IsOver()) {
            TurnStartedDirectorDetail::RemoveLook(*effect.Target, *figure, effect.AssetsId);
        } else {
            figure->ShowAbilityText(effect.AssetsId, std::string());
        }
    }
}

// Uses the snapshot's effects, so the turn counts shown are those at the turn start even if the
// engine has moved on since.
void TurnStartedDirector::ShowDurations() const {
    CombatantState& current = *_record.CurrentCombatant;
    auto* figure = FigureOf(&current);
    if (figure == nullptr) {
        return;
    }
    // An effect re-applied under another id leaves the old id's look, which no effect names any more; it goes
    // first, so that the current effect's look (the same exhaustion, say) is put back after it.
    for (const std::string& stale : ShownStatusEffects::Of(current).NamedByNone(_record.StatusEffects)) {
        TurnStartedDirectorDetail::RemoveLook(current, *figure, stale);
    }
    for (const CachedStatusEffect& effect : _record.StatusEffects) {
        if (effect.IsOver()) {
            TurnStartedDirectorDetail::RemoveLook(current, *figure, effect.AssetsId);
        } else {
            figure->ShowBuff(effect.AssetsId, effect.RemainingTurns());
            // Noted so that NamedByNone can report this look at a later turn start, once no effect
            // carries its id.
            ShownStatusEffects::Of(current).Shown(effect.AssetsId);
        }
    }
}

void TurnStartedDirector::ApplyShields() const {
    for (const auto& change : _record.Result->ShieldModifications) {
        if (auto* figure = FigureOf(change->Target)) {
            // Sets the resulting value instead of adding a difference: changes to 40 and then 25
            // on one target leave 25.
            figure->SetShield(change->CurrentValue.ToDouble());
        }
    }
}

Commons::Task<> TurnStartedDirector::ShowTicksAsync() {
    CombatantState* current = _record.CurrentCombatant;
    for (const auto& tick : _record.Result->HealthModifications) {
        // The result may also hold health changes of others; they get no number here and cost no
        // waiting time.
        if (tick->Target != current) {
            continue;
        }
        if (auto* figure = FigureOf(current)) {
            figure->ShowAbilityText(ValuePresentationExtensions::ToPresentation(tick->AmountModified),
                                    tick->EffectController);
            figure->SetHealth(tick->CurrentValue.ToDouble(), true);
        }
        // Waits even when there is no figure, so the length depends on the tick count alone: three
        // ticks take about 1050 ms.
        co_await Commons::Delay(std::chrono::milliseconds(350));
    }
    // Stands outside the loop, so the death follows the last number and plays even if no tick was
    // recorded.
    if (!_record.IsCurrentCombatantAlive) {
        if (auto* figure = FigureOf(current)) {
            figure->PlayDeathAnimation();
        }
    }
}

// Context, screen and strip may each be missing; the marker call at the end does not depend on
// them.
void TurnStartedDirector::ShowTurn() const {
    CombatantState& current = *_record.CurrentCombatant;
    if (auto* screen = _presentationContext ? _presentationContext->Screen() : nullptr) {
        if (auto* strip = screen->TurnOrder()) {
            strip->Refresh(_turnOrderMovementCommands);
        }
        if (IsPlayer(current)) {
            screen->SetCombatantInfo(current);
        } else {
            screen->HideCombatantInfo();
        }
    }
    if (_markers.TurnStarted) {
        _markers.TurnStarted(current);
    }
}

TurnStartedDirectorFactory::TurnStartedDirectorFactory(CombatManager& combatManager,
                                                       std::shared_ptr<CombatPresentationContext> presentationContext,
                                                       TurnMarkers markers,
                                                       TurnOrderMovementController& turnOrderMovementController)
    : _presentationContext(std::move(presentationContext)),
      _markers(std::move(markers)),
      _turnOrderMovementController(turnOrderMovementController),
      _collector(combatManager) {
    combatManager.TurnStarted.Subscribe(*this, [this](CombatManager&, const CombatEventArgs& args) {
        // When this says no, Create is not called, so the strip's bookkeeping does not advance for
        // a turn start that nobody plays.
        if (HasDirectorCreated()) {
            Publish(Create(*args.Combat));
        }
    });
}

TurnStartedDirectorFactory::~TurnStartedDirectorFactory() {
    _lifetime.End();
}

// The record comes first because its ShowsTurn decides whether ResolveChanges may run. If a tick
// kills the acting combatant, the commands stay empty and ExecuteAsync skips ShowTurn, so
// controller and strip both stand still.
std::unique_ptr<TurnStartedDirector> TurnStartedDirectorFactory::Create(const CombatState& state) {
    TurnStartRecord record = TurnStartRecord::Capture(state, _collector);
    std::vector<TurnOrderMovementCommand> commands;
    if (record.ShowsTurn) {
        commands = _turnOrderMovementController.ResolveChanges(*state.CurrentTurnOrder);
    }
    return std::make_unique<TurnStartedDirector>(std::move(record), std::move(commands), _presentationContext,
                                                 _markers);
}

// The lifetime ends first, so that no turn start creates a director while the collector is being
// stopped.
void TurnStartedDirectorFactory::Terminate() {
    _lifetime.End();
    _collector.Terminate();
    CombatDirectorFactoryBase::Terminate();
}

}  // namespace Zentor::Tidereach::Game
