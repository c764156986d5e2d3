// The scripted battle's director factories: each builds the director a regular battle would get from the battle
// engine, from its blueprint and the inputs the tutorial scene gives it. A factory is made for one step, given its
// inputs, asked once for its director and dropped; it never publishes, the scene queues the director itself.
//
// Create fails with InvalidOperationException "Parameter not setted on director for Ftue!" while an input it needs is
// missing.
#pragma once

#include "combat/abilities/AbilityExecutionDirector.h"
#include "combat/directors/ICombatDirector.h"
#include "combat/scene/CombatEndedDirector.h"
#include "combat/scene/CombatInitializedDirector.h"
#include "combat/turns/TurnStartedDirector.h"
#include "combat/tutorial/FtueBattleState.h"
#include "combat/tutorial/FtueDirectorBlueprints.h"
#include "combat/waves/WaveStartedDirector.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class CombatPresentationContext;

inline constexpr const char* FtueMissingDirectorParameter = "Parameter not setted on director for Ftue!";

template <typename T>
class FtueDirectorFactoryBase : public CombatDirectorFactoryBase {
public:
    explicit FtueDirectorFactoryBase(std::shared_ptr<const T> blueprint) : Blueprint(std::move(blueprint)) {}

    const std::shared_ptr<const T> Blueprint;
};

class FtueCombatInitializedDirectorFactory final
    : public FtueDirectorFactoryBase<FtueCombatInitializedDirectorBlueprint> {
public:
    using FtueDirectorFactoryBase::FtueDirectorFactoryBase;

    std::shared_ptr<CombatPresentationTeamsLoaderBase> PresentationTeamsLoader;
    CombatantStates PlayerCombatants;

    std::unique_ptr<ICombatDirector> Create() const;
};

class FtueWaveStartedDirectorFactory final : public FtueDirectorFactoryBase<FtueWaveStartedDirectorBlueprint> {
public:
    using FtueDirectorFactoryBase::FtueDirectorFactoryBase;

    std::int32_t NumWaves = 0;
    CombatantList PlayerCombatants;
    CombatantList EnemyCombatants;
    CombatantList PreviousEnemyCombatants;
    /// The room change, the heroes' run-out and the markers; SetRoom and HideAllMarkers are required.
    WaveScene Scene;
    std::shared_ptr<CombatPresentationTeamsLoaderBase> TeamsLoader;
    /// Its combat screen must be open, with its turn-order strip.
    std::shared_ptr<CombatPresentationContext> PresentationContext;
    std::string EnvironmentId;
    bool HideHeroes = false;

    std::unique_ptr<ICombatDirector> Create() const;
};

class FtueTurnStartedDirectorFactory final : public FtueDirectorFactoryBase<FtueTurnStartedDirectorBlueprint> {
public:
    using FtueDirectorFactoryBase::FtueDirectorFactoryBase;

    std::optional<CombatantList> PlayerCombatants;
    std::optional<CombatantList> EnemyCombatants;
    std::optional<TurnMarkers> Markers;
    std::shared_ptr<AbilityResult> Result;
    /// Its combat screen must be open.
    std::shared_ptr<CombatPresentationContext> PresentationContext;
    bool IsWaveCompleted = false;
    std::optional<std::vector<CachedStatusEffect>> StatusEffects;

    /// The acting combatant is looked up once and kept for later calls.
    std::unique_ptr<ICombatDirector> Create();
    /// The first combatant, heroes before enemies, whose character id is that Guid; null when none is.
    CombatantState* FindByCharacter(const Guid& characterId) const;

private:
    CombatantState* _currentCombatant = nullptr;
};

class FtueAbilityExecutionDirectorFactory final
    : public FtueDirectorFactoryBase<FtueAbilityExecutionDirectorBlueprint> {
public:
    /// abilities: the ability blueprint of an id, or null.
    FtueAbilityExecutionDirectorFactory(std::shared_ptr<const FtueAbilityExecutionDirectorBlueprint> blueprint,
                                        std::function<std::shared_ptr<const Ability>(const Guid&)> abilities);

    std::int32_t WaveIndex = 0;
    /// Only for a landing ability.
    std::unique_ptr<LandingAbilitySubDirector> LandingSubDirector;
    std::shared_ptr<CombatPresentationContext> PresentationContext;
    std::shared_ptr<AbilityResult> Result;
    LandingLocators Locators;

    /// ItemNotFoundException "Ability with Guid ... is not on the blueprints" for an unknown ability.
    std::shared_ptr<const Ability> GetAbility() const;
    /// Takes the landing sub-director along.
    std::unique_ptr<ICombatDirector> Create();

private:
    std::function<std::shared_ptr<const Ability>(const Guid&)> _abilities;
};

class FtueCombatEndedDirectorFactory final : public FtueDirectorFactoryBase<FtueCombatEndedDirectorBlueprint> {
public:
    /// The services' HideEnvironment stands for the environment presentation and is required.
    FtueCombatEndedDirectorFactory(std::shared_ptr<const FtueCombatEndedDirectorBlueprint> blueprint,
                                   CombatEndServices services)
        : FtueDirectorFactoryBase(std::move(blueprint)), _services(std::move(services)) {}

    /// With ShowWinRewardScreen, the global state's rewards become the blueprint's, to be shown. Always three stars.
    std::unique_ptr<ICombatDirector> Create() const;

private:
    CombatEndServices _services;
};

/// Lookups of an ability blueprint's combatants among all of the battle's (heroes, then enemies), by character id.
struct FtueAbilityExecutionDirectorBlueprintExtension {
    /// ItemNotFoundException when none is.
    static CombatantState* GetCurrentCombatant(const FtueAbilityExecutionDirectorBlueprint& blueprint,
                                               const CombatantList& combatants);
    static CombatantState* GetSelectedCombatant(const FtueAbilityExecutionDirectorBlueprint& blueprint,
                                                const CombatantList& combatants);
    /// Every combatant, in the given order, whose character is one of the targets; may be empty.
    static CombatantList GetTargetCombatants(const FtueAbilityExecutionDirectorBlueprint& blueprint,
                                             const CombatantList& combatants);
};

}  // namespace Zentor::Tidereach::Game
