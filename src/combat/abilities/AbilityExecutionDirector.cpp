/*
 * Plays back what an ability did to the combatants, in step with the attacker's animation. The
 * factory starts a result collector when an ability begins and, once it has executed, captures the
 * result in a record and publishes a director for it. The director listens for damage cues while
 * the animation runs; each cue selects changes from the shared AbilityResult, shows them and
 * consumes them. Whatever remains afterwards is what no cue claimed, and it is applied last.
 * Landing abilities add a sub-director, whose hero arrival must finish before the playback can
 * end.
 */
#include "combat/abilities/AbilityExecutionDirector.h"

#include "battle/engine/CombatManager.h"
#include "combat/abilities/DamageStep.h"
#include "combat/abilities/ShownStatusEffects.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/presentation/CombatPresentationContext.h"
#include "combat/ui/CombatOverlays.h"
#include "combat/ui/CombatScreen.h"
#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/cues/CueMessages.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiService.h"

#include <algorithm>
#include <chrono>

namespace Zentor::Tidereach::Game {

namespace AbilityExecutionDirectorDetail {

constexpr std::string_view HeroesArrival = "HeroesArrival";

/// A wait of seconds of game time, measured on the real clock: the game's time scale shortens it.
Commons::Task<> ScaledRealTimeDelay(double seconds) {
    const auto* world = Engine::World::TryCurrent();
    const double scale = world != nullptr ? world->Time().TimeScale : 1.0;
    // The 2.25 seconds of a hero arrival become 1.5 at a time scale of 1.5 and 4.5 at 0.5. At zero
    // the division is left out, so a stopped game waits the unscaled time instead of forever. The
    // scale is read once, so a change during the wait has no effect.
    if (scale > 0) {
        seconds /= scale;
    }
    return Commons::Delay(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
}

// Gives the ability's position in the character's list, not its id: the third entry gives 2. An
// ability that is not listed gives -1, which PlayAnimationAsync passes on to the figure unchanged.
int32_t ActiveAbilityIndex(const CombatantState& attacker, const AbilityState& ability) {
    const auto& ids = attacker.Character->ActiveAbilityIds;
    auto found = std::ranges::find(ids, ability.Ability->Id);
    return found == ids.end() ? -1 : static_cast<int32_t>(found - ids.begin());
}

}  // namespace AbilityExecutionDirectorDetail

CharacterPresentation* FigureOf(const CombatantState* combatant) {
    return combatant != nullptr ? combatant->Metadata.Get<CharacterPresentation>() : nullptr;
}

void PlayArrivalOfHiddenHeroes(const CombatantList& players) {
    for (CombatantState* hero : GetAlivePlayerHeroes(players)) {
        auto* figure = FigureOf(hero);
        // Heroes already in sight are passed over, so calling this again does not replay their
        // arrival.
        if (figure != nullptr && !figure->IsVisible()) {
            figure->PlayArrival();
        }
    }
}

LandingAbilitySubDirector::LandingAbilitySubDirector(LandingRecord record) : _record(std::move(record)) {
    Commons::ServiceLocator<MessengerService>::Service().Subscribe<TriggerAnimationMessage>(
        *this, [this](const TriggerAnimationMessage& message) {
            if (message.TriggerName == AbilityExecutionDirectorDetail::HeroesArrival) {
                // The returned task is not awaited here. Whoever needs the end of the arrival
                // waits on HeroArrivalTask.
                PlayHeroArrivalAsync();
            }
        });
}

LandingAbilitySubDirector::~LandingAbilitySubDirector() {
    Terminate();
}

void LandingAbilitySubDirector::Execute() {
    ShowLandingAbilityBanner();
    for (CombatantState* enemy : _record.EnemyCombatants) {
        if (auto* figure = FigureOf(enemy)) {
            figure->ShowHealthBar();
        }
    }
}

void LandingAbilitySubDirector::ShowLandingAbilityBanner() {
    const CombatantState* leader = _record.Combatant;
    auto* uiService = Commons::ServiceLocator<UiService>::TryService();
    // Without a leader or a UI service only the banner is dropped; Execute still goes on to show
    // the enemies' health bars.
    if (leader == nullptr || uiService == nullptr) {
        return;
    }
    auto portrait = LandingAbilityTextureLoader().LoadPortraitTexture(leader->Character->AssetId);
    auto& element = uiService->Create(UiId::LandingSkillOverlay);
    // An overlay of another type is still shown below, only without portrait, name and colour.
    if (auto* banner = dynamic_cast<LandingAbilityOverlay*>(&element)) {
        const std::string name = leader->LandingAbility ? leader->LandingAbility->Ability->Name : std::string();
        banner->Set(std::move(portrait), name, leader->Combatant->Color);
    }
    element.Show(UiTransitionMode::Skip);
}

void LandingAbilitySubDirector::ValidateHeroArrivalTrigger() {
    // If the timeline never sent its cue, nothing else would complete _heroArrival, and
    // PlayAnimationAsync would wait on it without end.
    if (!_heroArrivalTriggered) {
        PlayHeroArrivalAsync();
    }
}

Commons::Task<> LandingAbilitySubDirector::PlayHeroArrivalAsync() {
    // Set before the wait, so that a check made while the heroes are still arriving does not start
    // a second arrival.
    _heroArrivalTriggered = true;
    PlayArrivalOfHiddenHeroes(_record.PlayerCombatants);
    co_await AbilityExecutionDirectorDetail::ScaledRealTimeDelay(HERO_ARRIVAL_SECONDS);
    // The cue handler does not look at the flag, so a repeated cue can bring a second run here;
    // the Try form lets the first one settle the task.
    _heroArrival.TrySetResult();
}

AbilityExecutionDirector::AbilityExecutionDirector(AbilityExecutionRecord record,
                                                   std::unique_ptr<LandingAbilitySubDirector> landing,
                                                   std::shared_ptr<CombatPresentationContext> presentationContext,
                                                   LandingLocators locators)
    : _record(std::move(record)),
      _landingAbilitySubDirector(std::move(landing)),
      _presentationContext(std::move(presentationContext)),
      _locators(std::move(locators)) {}

AbilityExecutionDirector::~AbilityExecutionDirector() {
    Terminate();
}

Commons::Task<> AbilityExecutionDirector::ExecuteAsync() {
    AbilityResult& result = *_record.Result;
    // Leaves before anything is subscribed or shown. A landing ability without any effect
    // therefore plays no banner and brings in no heroes.
    if (!result.AbilityDidAnything()) {
        co_return;
    }
    if (_presentationContext) {
        if (auto* screen = _presentationContext->Screen()) {
            screen->HideCombatantInfo();
        }
    }
    result.AffectedCombatants();  // the cues' positions, as the ability begins
    auto& hub = Commons::ServiceLocator<MessengerService>::Service();
    // Both subscriptions must be in place before the animation starts. A cue sent earlier would be
    // missed, and its change would wait for SyncAbilityResult.
    hub.Subscribe<TriggerDamageOnTargetMessage>(_cueListening,
                                                [this](const TriggerDamageOnTargetMessage& m) { OnDamage(m); });
    hub.Subscribe<TriggerMultipleDamageOnTargetMessage>(
        _cueListening, [this](const TriggerMultipleDamageOnTargetMessage& m) { OnMultipleDamage(m); });
    CharacterPresentation* attacker = FigureOf(result.Attacker);
    if (attacker == nullptr) {
        throw Commons::InvalidOperationException("The attacker of an ability has no figure.");
    }
    // The figure shares the same result object as this director, so it also sees changes disappear
    // as cues consume them.
    attacker->SetAbilityResult(_record.Result);
    co_await PlayAnimationAsync(*attacker);
    // Has to follow the animation: run earlier, it would take changes whose cues are still to
    // come, and the blows would land too soon.
    SyncAbilityResult();
    // Cues carry a target index but nothing that names the ability, so a director that kept
    // listening would answer the next ability's cues with its own result.
    _cueListening.End();
}

// Returns once the ability's animation is over, and for a landing also the heroes' arrival. Each
// branch that waits on animationDone must make sure complete is called, by the figure or directly,
// or the battle stops here.
Commons::Task<> AbilityExecutionDirector::PlayAnimationAsync(CharacterPresentation& attacker) {
    Commons::TaskSource<> animationDone;
    // The callback keeps its own copy of the source, so the figure may hold it longer than this
    // coroutine's local lives.
    auto complete = [animationDone]() mutable { animationDone.TrySetResult(); };
    switch (_record.Ability->Ability->Type) {
        case AbilityType::Active:
            if (attacker.View() != nullptr) {
                attacker.PlayAbility(
                    AbilityExecutionDirectorDetail::ActiveAbilityIndex(*_record.Result->Attacker, *_record.Ability),
                    complete);
            } else {
                complete();  // a figure gone meanwhile plays nothing, and the battle goes on
            }
            // Buffs of an active ability appear as its animation starts, not when it ends.
            ApplyStatusEffects();
            co_await animationDone.GetTask();
            break;
        case AbilityType::Landing:
            if (_landingAbilitySubDirector) {
                _landingAbilitySubDirector->Execute();
            }
            if (_locators.Start && _locators.End && attacker.View() != nullptr) {
                // The first argument is false for the opening wave, index 0, and true from index 1
                // on.
                attacker.PlayLandingAbility(_record.WaveIndex != 0, *_locators.Start, *_locators.End, complete);
            } else {
                complete();
            }
            co_await animationDone.GetTask();
            if (_landingAbilitySubDirector) {
                // The order matters: this guarantees that an arrival has begun, and only then can
                // the wait below be sure to end.
                _landingAbilitySubDirector->ValidateHeroArrivalTrigger();
                co_await _landingAbilitySubDirector->HeroArrivalTask();
            }
            // Shown only after the arrival, so that heroes who were out of sight have been brought
            // in before their buffs appear.
            ApplyStatusEffects();
            break;
        case AbilityType::Passive:
            ApplyStatusEffects();  // nothing plays, and nothing is awaited
            break;
    }
}

void AbilityExecutionDirector::ApplyStatusEffects() {
    for (const CachedStatusEffect& effect : _record.Result->StatusEffectsModified) {
        auto* figure = FigureOf(effect.Target);
        // A target without a figure is skipped before ShownStatusEffects is touched, so that
        // record lists only what was really put on a figure.
        if (figure == nullptr) {
            continue;
        }
        ShownStatusEffects& shown = ShownStatusEffects::Of(*effect.Target);
        if (effect.IsRemoved) {
            figure->RemoveBuff(effect.AssetsId);
            shown.Removed(effect.AssetsId);
        } else {
            figure->ShowBuff(effect.AssetsId, effect.RemainingTurns());
            shown.Shown(effect.AssetsId);
        }
        // Runs for removed effects as well as added ones.
        figure->ShowAbilityText(effect.AssetsId, std::string());
    }
}

void AbilityExecutionDirector::OnDamage(const TriggerDamageOnTargetMessage& message) {
    ApplyHealthModifications(SelectHealthChanges(*_record.Result, message.TargetIndex));
    ApplyShield(SelectShieldChanges(*_record.Result, message.TargetIndex));
}

// Splits one change over several blows. The health changes stay in the result until the last blow,
// so each cue of a series of three selects the same ones and DamageStep works out that blow's
// share. If the last cue never comes, they are left for SyncAbilityResult, which applies them as a
// single blow.
void AbilityExecutionDirector::OnMultipleDamage(const TriggerMultipleDamageOnTargetMessage& message) {
    const HealthChanges changes = SelectHealthChanges(*_record.Result, message.TargetIndex);
    for (const auto& change : changes) {
        if (auto* figure = FigureOf(change->Target)) {
            const DamageStep step = DamageStep::Multiple(*change, message.NumberOfTimes, message.CurrentNumber);
            figure->TakeDamage(static_cast<double>(step.Amount), step.TargetIsAlive, step.EffectController);
            figure->SetHealth(step.Health, true);
        }
    }
    if (IsLastOfSeries(message.NumberOfTimes, message.CurrentNumber)) {
        _record.Result->ConsumeHealthModifications(changes);
    }
    // Shields are not split: the first blow shows and consumes the change, and later blows find
    // none left.
    ApplyShield(SelectShieldChanges(*_record.Result, message.TargetIndex));
}

void AbilityExecutionDirector::ApplyHealthModifications(const HealthChanges& changes) {
    for (const auto& change : changes) {
        if (auto* figure = FigureOf(change->Target)) {
            const DamageStep step = DamageStep::Single(*change);
            figure->TakeDamage(static_cast<double>(step.Amount), step.TargetIsAlive, step.EffectController);
            figure->SetHealth(step.Health, true);
        }
    }
    // Consumes changes whose target has no figure too; otherwise they would turn up again in
    // SyncAbilityResult as missed.
    _record.Result->ConsumeHealthModifications(changes);
}

void AbilityExecutionDirector::ApplyShield(const ShieldChanges& changes) {
    for (const auto& change : changes) {
        if (auto* figure = FigureOf(change->Target)) {
            // Sets the bar to an absolute value instead of adding a difference, so of two changes
            // to one target the later in the list decides what is shown.
            figure->SetShield(change->CurrentValue.ToDouble());
        }
    }
    _record.Result->ConsumeShieldModifications(changes);
}

void AbilityExecutionDirector::SyncAbilityResult() {
    // Whatever the timeline's cues left is applied here, so that the bars end right, and named, so that a timeline
    // that misses a change (one beside the ability's targets needs a cue for every target, index -1) is found.
    if (!_record.Result->HealthModifications.empty()) {
        Log::Instance().Warning("Sync issue: health not updated properly");
        ApplyHealthModifications(_record.Result->HealthModifications);
    }
    if (!_record.Result->ShieldModifications.empty()) {
        Log::Instance().Warning("Sync issue: shield not updated properly");
        ApplyShield(_record.Result->ShieldModifications);
    }
}

// Stops the listening for cues here and in the landing sub-director. It does not touch an
// animation that is already playing. The destructor calls it again, so it must bear running twice.
void AbilityExecutionDirector::Terminate() {
    if (_landingAbilitySubDirector) {
        _landingAbilitySubDirector->Terminate();
    }
    _cueListening.End();
}

AbilityExecutionDirectorFactory::AbilityExecutionDirectorFactory(
    CombatManager& combatManager, std::shared_ptr<CombatPresentationContext> presentationContext,
    LandingLocators locators)
    : _combatManager(combatManager),
      _presentationContext(std::move(presentationContext)),
      _locators(std::move(locators)) {
    combatManager.AbilityExecuting.Subscribe(*this, [this](CombatManager& manager, const CombatEventArgs&) {
        // The new collector is built before the assignment destroys the old one. Ending the old
        // one first keeps the two from working at the same time.
        TryTerminateResultFactory();
        _abilityResultFactory = std::make_unique<AbilityResultFactory>(manager);
    });
    combatManager.AbilityExecuted.Subscribe(*this, [this](CombatManager&, const CombatEventArgs& args) {
        // When this is false no record is captured, and the collected result stays unused until
        // the next ability replaces its collector.
        if (HasDirectorCreated()) {
            Publish(Create(*args.Combat));
        }
    });
}

AbilityExecutionDirectorFactory::~AbilityExecutionDirectorFactory() {
    // Ended first, so that no further event can create a collector after the current one has been
    // terminated.
    _lifetime.End();
    TryTerminateResultFactory();
}

std::unique_ptr<AbilityExecutionDirector> AbilityExecutionDirectorFactory::Create(const CombatState& state) const {
    // Guards the order of events: AbilityExecuting must have come at least once before an
    // AbilityExecuted can be turned into a director.
    if (!_abilityResultFactory) {
        throw Commons::InvalidOperationException("An ability was reported executed before it began.");
    }
    AbilityExecutionRecord record = AbilityExecutionRecord::Capture(state, *_abilityResultFactory);
    std::unique_ptr<LandingAbilitySubDirector> landing;
    if (record.Landing) {
        // Takes a copy, and must do so before record is moved into the director below. The
        // sub-director listens for its cue from this moment, ahead of the director's ExecuteAsync.
        landing = std::make_unique<LandingAbilitySubDirector>(*record.Landing);
    }
    return std::make_unique<AbilityExecutionDirector>(std::move(record), std::move(landing), _presentationContext,
                                                      _locators);
}

void AbilityExecutionDirectorFactory::Terminate() {
    _lifetime.End();
    TryTerminateResultFactory();
    CombatDirectorFactoryBase::Terminate();
}

void AbilityExecutionDirectorFactory::TryTerminateResultFactory() {
    if (_abilityResultFactory) {
        // The pointer is kept, so Terminate followed by the destructor reaches the same collector
        // twice, and its Terminate has to allow that.
        _abilityResultFactory->Terminate();
    }
}

}  // namespace Zentor::Tidereach::Game
