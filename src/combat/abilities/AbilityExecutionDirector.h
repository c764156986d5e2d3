// Replays one executed ability: the attacker's timeline plays, and its damage cues decide when each blow lands on
// the targets' bars. Status effects show as buffs and texts. A landing ability (the wave leader's, opening each wave)
// also shows its banner, brings up the enemies' bars and brings the heroes into the room. What no cue applied is
// applied at the end, with a warning, so that the bars never stay wrong.
#pragma once

#include "combat/abilities/AbilityExecutionRecord.h"
#include "combat/directors/ICombatDirector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"

#include <memory>
#include <optional>

namespace Zentor::Tidereach::Game {

class CharacterPresentation;
class CombatPresentationContext;
class MessengerService;
class TriggerDamageOnTargetMessage;
class TriggerMultipleDamageOnTargetMessage;

/// Where landing abilities start and end: the first start and end locators of the battle's rig, which the combat
/// scene takes from its environment. Either may be empty; the landing then plays no run-in.
struct LandingLocators {
    Engine::Handle<Engine::GameObject> Start;
    Engine::Handle<Engine::GameObject> End;
};

/// The landing ability's banner and the heroes' arrival. It listens for the timeline's "HeroesArrival" cue from its
/// construction, on the engine's thread, until Terminate.
class LandingAbilitySubDirector {
public:
    static constexpr double HERO_ARRIVAL_SECONDS = 2.25;

    explicit LandingAbilitySubDirector(LandingRecord record);
    LandingAbilitySubDirector(const LandingAbilitySubDirector&) = delete;
    LandingAbilitySubDirector& operator=(const LandingAbilitySubDirector&) = delete;
    ~LandingAbilitySubDirector();

    /// The banner, then the enemies' bars; ends at once.
    void Execute();
    /// Starts the arrival unless the cue has started it already.
    void ValidateHeroArrivalTrigger();
    /// Ends HERO_ARRIVAL_SECONDS (divided by the game's time scale) after the heroes began to arrive.
    Commons::Task<> HeroArrivalTask() const { return _heroArrival.GetTask(); }
    void Terminate() { _lifetime.End(); }

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    void ShowLandingAbilityBanner();
    Commons::Task<> PlayHeroArrivalAsync();

    LandingRecord _record;
    Commons::TaskSource<> _heroArrival;
    bool _heroArrivalTriggered = false;
    Commons::Lifetime _lifetime;
};

class AbilityExecutionDirector final : public ICombatDirector {
public:
    AbilityExecutionDirector(AbilityExecutionRecord record, std::unique_ptr<LandingAbilitySubDirector> landing,
                             std::shared_ptr<CombatPresentationContext> presentationContext, LandingLocators locators);
    ~AbilityExecutionDirector() override;

    Commons::Task<> ExecuteAsync() override;
    void Terminate() override;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    Commons::Task<> PlayAnimationAsync(CharacterPresentation& attacker);
    void ApplyStatusEffects();
    void OnDamage(const TriggerDamageOnTargetMessage& message);
    void OnMultipleDamage(const TriggerMultipleDamageOnTargetMessage& message);
    void ApplyHealthModifications(const HealthChanges& changes);
    void ApplyShield(const ShieldChanges& changes);
    void SyncAbilityResult();

    AbilityExecutionRecord _record;
    std::unique_ptr<LandingAbilitySubDirector> _landingAbilitySubDirector;
    std::shared_ptr<CombatPresentationContext> _presentationContext;
    LandingLocators _locators;
    Commons::Lifetime _cueListening;
    Commons::Lifetime _lifetime;
};

/// Turns every executed ability into a director: a new result collector starts at each ability's beginning, and the
/// director takes what it collected when the ability has been executed.
class AbilityExecutionDirectorFactory final : public CombatDirectorFactoryBase {
public:
    AbilityExecutionDirectorFactory(CombatManager& combatManager,
                                    std::shared_ptr<CombatPresentationContext> presentationContext,
                                    LandingLocators locators = {});
    ~AbilityExecutionDirectorFactory() override;

    std::unique_ptr<AbilityExecutionDirector> Create(const CombatState& state) const;
    void Terminate() override;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    void TryTerminateResultFactory();

    [[maybe_unused]] CombatManager& _combatManager;
    std::shared_ptr<CombatPresentationContext> _presentationContext;
    LandingLocators _locators;
    std::unique_ptr<AbilityResultFactory> _abilityResultFactory;
    Commons::Lifetime _lifetime;
};

/// The combatant's figure, or null when it has none (any more).
CharacterPresentation* FigureOf(const CombatantState* combatant);

/// Brings into the room, in team order, every living hero whose figure is still out of sight: the landing's arrival,
/// and the turn start's for heroes that no landing brought in.
void PlayArrivalOfHiddenHeroes(const CombatantList& players);

}  // namespace Zentor::Tidereach::Game
