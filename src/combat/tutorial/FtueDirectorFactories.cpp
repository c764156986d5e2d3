/*
 * Builds scripted directors out of authored blueprints and the inputs set on each factory. Every
 * Create first checks its required inputs and throws if one is missing, then fills the record or
 * services that the regular director takes and hands the director to the caller. Combatants are
 * found by character id and passed on as raw pointers, so the battle state that holds them must
 * outlive the directors. The ability director also needs an ability state, which is wrapped
 * together with it.
 */
#include "combat/tutorial/FtueDirectorFactories.h"

#include "battle/state/StateQueries.h"
#include "combat/presentation/CombatPresentationContext.h"
#include "combat/ui/CombatScreen.h"
#include "foundation/errors/Exceptions.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace FtueDirectorFactoriesFile {

[[noreturn]] void ThrowMissingParameter() {
    throw Commons::InvalidOperationException(FtueMissingDirectorParameter);
}

/// The ability director points at the ability state it plays; this one owns that state for as long as it plays.
class FtueAbilityDirector final : public ICombatDirector {
public:
    FtueAbilityDirector(std::unique_ptr<AbilityState> ability, std::unique_ptr<AbilityExecutionDirector> inner)
        : _ability(std::move(ability)), _inner(std::move(inner)) {}

    Commons::Task<> ExecuteAsync() override { return _inner->ExecuteAsync(); }
    void Terminate() override { _inner->Terminate(); }

private:
    // Declared before the inner director so that it is destroyed after it: members go in reverse
    // order, and the inner director's record holds a raw pointer to this state. Swapping the two
    // would leave that pointer dangling during destruction.
    std::unique_ptr<AbilityState> _ability;
    std::unique_ptr<AbilityExecutionDirector> _inner;
};

// Text that is no Guid throws FormatException from the parse; a valid Guid matching no combatant
// throws ItemNotFoundException. The last argument is the tail of that message, placed right after
// the Guid text, so it must begin with a space. Combatants without a character are skipped.
CombatantState* FindCharacter(const CombatantList& combatants, const std::string& characterText, const char* missing) {
    const Guid characterId = ParseFtueGuid(characterText);
    auto found = std::ranges::find_if(combatants, [&characterId](const CombatantState* combatant) {
        return combatant->Character && combatant->Character->Id == characterId;
    });
    if (found == combatants.end()) {
        throw Commons::ItemNotFoundException(std::string("Combatant with Guid ") + characterText + missing);
    }
    return *found;
}

}  // namespace FtueDirectorFactoriesFile

std::unique_ptr<ICombatDirector> FtueCombatInitializedDirectorFactory::Create() const {
    if (!PresentationTeamsLoader || PlayerCombatants.empty()) {
        FtueDirectorFactoriesFile::ThrowMissingParameter();
    }
    return std::make_unique<CombatInitializedDirector>(PresentationTeamsLoader, PlayerCombatants);
}

std::unique_ptr<ICombatDirector> FtueWaveStartedDirectorFactory::Create() const {
    auto* screen = PresentationContext ? PresentationContext->Screen() : nullptr;
    // The screen is looked up through the presentation context, so a missing context and a closed
    // screen both end up as null here and fail alike.
    if (!Scene.SetRoom || !TeamsLoader || screen == nullptr || screen->TurnOrder() == nullptr ||
        !Scene.HideAllMarkers) {
        FtueDirectorFactoriesFile::ThrowMissingParameter();
    }
    WaveStartRecord record;
    // Only the wave index is read from the blueprint, with 0 when there is none. The environment
    // id and the hiding of the heroes come from the factory's own fields, so the caller has to set
    // them even though the blueprint has similar ones.
    record.CurrentWaveIndex = Blueprint ? Blueprint->CurrentWaveIndex : 0;
    record.NumWaves = NumWaves;
    record.PlayerCombatants = PlayerCombatants;
    record.EnemyCombatants = EnemyCombatants;
    record.PreviousEnemyCombatants = PreviousEnemyCombatants;
    record.EnvironmentId = EnvironmentId;
    record.HideHeroes = HideHeroes;
    return std::make_unique<WaveStartedDirector>(std::move(record), Scene, TeamsLoader, PresentationContext);
}

CombatantState* FtueTurnStartedDirectorFactory::FindByCharacter(const Guid& characterId) const {
    for (const auto* list : {&PlayerCombatants, &EnemyCombatants}) {
        // A list not set yet is skipped, so this lookup also works before Create's inputs are
        // complete. Heroes come first and win if both lists hold the same character.
        if (!*list) {
            continue;
        }
        for (CombatantState* combatant : **list) {
            if (combatant->Character && combatant->Character->Id == characterId) {
                return combatant;
            }
        }
    }
    return nullptr;
}

std::unique_ptr<ICombatDirector> FtueTurnStartedDirectorFactory::Create() {
    if (!PlayerCombatants || !EnemyCombatants || !Markers || !Result || !PresentationContext ||
        PresentationContext->Screen() == nullptr || !StatusEffects || !Blueprint) {
        FtueDirectorFactoriesFile::ThrowMissingParameter();
    }
    if (_currentCombatant == nullptr || !_currentCombatant->Character) {
        // TryParse makes malformed text and an unknown id fail the same way, with the
        // ItemNotFoundException below, unlike ParseFtueGuid, which throws FormatException.
        auto id = Guid::TryParse(Blueprint->CurrentCharacterGuid);
        _currentCombatant = id ? FindByCharacter(*id) : nullptr;
        if (_currentCombatant == nullptr) {
            throw Commons::ItemNotFoundException("Combatant with guid " + Blueprint->CurrentCharacterGuid +
                                                 " not found!");
        }
    }
    std::vector<TurnOrderMovementCommand> commands;
    for (const FtueTurnStartedOrderList& entry : Blueprint->TurnOrderList) {
        auto id = Guid::TryParse(entry.CharacterGuid);
        // An entry whose id is malformed or unknown still becomes a command, with a null
        // combatant, so the strip gets as many commands as the script lists, in the same order.
        commands.push_back(
            {entry.MovementCommandType, id ? FindByCharacter(*id) : nullptr, entry.CurrentIndex, entry.NextIndex});
    }
    // No heroes or enemies for the director: the script sets and shows every bar itself.
    TurnStartRecord record;
    record.CurrentCombatant = _currentCombatant;
    record.Result = Result;
    record.IsWaveCompleted = IsWaveCompleted;
    record.StatusEffects = *StatusEffects;
    // On a completed wave the record is still built in full, but it says that the turn is not to
    // be shown.
    record.ShowsTurn = !IsWaveCompleted;
    record.IsCurrentCombatantAlive = IsAlive(*_currentCombatant);
    return std::make_unique<TurnStartedDirector>(std::move(record), std::move(commands), PresentationContext, *Markers);
}

FtueAbilityExecutionDirectorFactory::FtueAbilityExecutionDirectorFactory(
    std::shared_ptr<const FtueAbilityExecutionDirectorBlueprint> blueprint,
    std::function<std::shared_ptr<const Ability>(const Guid&)> abilities)
    : FtueDirectorFactoryBase(std::move(blueprint)), _abilities(std::move(abilities)) {}

// No blueprint, no lookup function, a malformed id and an id the lookup does not know all leave
// the pointer null and end in the same exception.
std::shared_ptr<const Ability> FtueAbilityExecutionDirectorFactory::GetAbility() const {
    std::shared_ptr<const Ability> ability;
    if (Blueprint && _abilities) {
        if (auto id = Guid::TryParse(Blueprint->AbilityGuid)) {
            ability = _abilities(*id);
        }
    }
    if (!ability) {
        throw Commons::ItemNotFoundException("Ability with Guid " + (Blueprint ? Blueprint->AbilityGuid : "") +
                                             " is not on the blueprints");
    }
    return ability;
}

std::unique_ptr<ICombatDirector> FtueAbilityExecutionDirectorFactory::Create() {
    if (!PresentationContext || !Result) {
        FtueDirectorFactoriesFile::ThrowMissingParameter();
    }
    // The director needs an ability state, not just the blueprint, so one is made for this play
    // alone. An unknown ability throws here, before the landing sub-director is moved out of the
    // factory.
    auto ability = std::make_unique<AbilityState>(GetAbility(), 1);
    AbilityExecutionRecord record;
    record.Ability = ability.get();
    record.Result = Result;
    record.WaveIndex = WaveIndex;
    // Moving the sub-director leaves the factory's own pointer null, so a second Create would
    // build a director without it.
    auto inner = std::make_unique<AbilityExecutionDirector>(std::move(record), std::move(LandingSubDirector),
                                                            PresentationContext, Locators);
    // Moving the unique_ptr does not move the state itself, so the raw pointer already stored in
    // the record stays valid inside the wrapper.
    return std::make_unique<FtueDirectorFactoriesFile::FtueAbilityDirector>(std::move(ability), std::move(inner));
}

std::unique_ptr<ICombatDirector> FtueCombatEndedDirectorFactory::Create() const {
    if (!_services.HideEnvironment || !Blueprint) {
        FtueDirectorFactoriesFile::ThrowMissingParameter();
    }
    // Without the reward screen, or without a global state, whatever rewards are stored there stay
    // untouched.
    if (Blueprint->ShowWinRewardScreen && _services.GlobalState) {
        std::vector<ResourceQuantity> rewards;
        for (const FtueCombatEndReward& reward : Blueprint->Rewards) {
            rewards.push_back(ResourceQuantity{reward.ResourceId, reward.Quantity});
        }
        // Replaces the stored rewards rather than adding to them: an empty authored list clears
        // them. This happens on creation, before the director plays.
        _services.GlobalState->CurrentDungeonRewards = std::move(rewards);
    }
    // The scripted battle is always won with every hero standing.
    return std::make_unique<CombatEndedDirector>(_services, 3);
}

CombatantState* FtueAbilityExecutionDirectorBlueprintExtension::GetCurrentCombatant(
    const FtueAbilityExecutionDirectorBlueprint& blueprint, const CombatantList& combatants) {
    return FtueDirectorFactoriesFile::FindCharacter(combatants, blueprint.CurrentCharacterGuid, " was not found");
}

CombatantState* FtueAbilityExecutionDirectorBlueprintExtension::GetSelectedCombatant(
    const FtueAbilityExecutionDirectorBlueprint& blueprint, const CombatantList& combatants) {
    return FtueDirectorFactoriesFile::FindCharacter(combatants, blueprint.SelectedCharacterGuid, " was not found");
}

// The result follows the order of the combatants, not of the script: targets B, A among combatants
// A, B, C give A, B. An id listed twice yields its combatant once, and an id that matches nobody
// is dropped without an error, while malformed text throws FormatException.
CombatantList FtueAbilityExecutionDirectorBlueprintExtension::GetTargetCombatants(
    const FtueAbilityExecutionDirectorBlueprint& blueprint, const CombatantList& combatants) {
    std::vector<Guid> ids;
    for (const std::string& text : blueprint.TargetCharacterGuid) {
        ids.push_back(ParseFtueGuid(text));
    }
    CombatantList targets;
    for (CombatantState* combatant : combatants) {
        if (combatant->Character && std::ranges::find(ids, combatant->Character->Id) != ids.end()) {
            targets.push_back(combatant);
        }
    }
    return targets;
}

}  // namespace Zentor::Tidereach::Game
