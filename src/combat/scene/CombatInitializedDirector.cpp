/*
 * Brings the player's team into the scene once the engine has initialized its state. The factory
 * answers that event by publishing a director with the shared loader and the list of player
 * combatants, and the loading itself happens when the queue plays the director.
 */
#include "combat/scene/CombatInitializedDirector.h"

#include "foundation/errors/Exceptions.h"

#include <utility>

namespace Zentor::Tidereach::Game {

CombatInitializedDirector::CombatInitializedDirector(std::shared_ptr<CombatPresentationTeamsLoaderBase> teamsLoader,
                                                     std::vector<std::shared_ptr<CombatantState>> playerCombatants)
    : _combatPresentationTeamsLoader(std::move(teamsLoader)), _playerCombatants(std::move(playerCombatants)) {
    // Checked at construction, so ExecuteAsync can use the loader without a test.
    if (!_combatPresentationTeamsLoader) {
        throw Commons::ArgumentNullException("teamsLoader");
    }
}

Commons::Task<> CombatInitializedDirector::ExecuteAsync() {
    _combatPresentationTeamsLoader->LoadPlayers(_playerCombatants);
    return Commons::CompletedTask();
}

CombatInitializedDirectorFactory::CombatInitializedDirectorFactory(
    CombatManager& combatManager, std::shared_ptr<CombatPresentationTeamsLoaderBase> presentationTeamsLoader)
    : _presentationTeamsLoader(std::move(presentationTeamsLoader)) {
    _stateInitialized = combatManager.StateInitialized.Subscribe(
        [this](CombatManager& /*manager*/, const CombatEventArgs& args) { Publish(Create(*args.Combat)); });
}

CombatInitializedDirectorFactory::~CombatInitializedDirectorFactory() {
    _stateInitialized.Unsubscribe();
}

std::unique_ptr<CombatInitializedDirector> CombatInitializedDirectorFactory::Create(const CombatState& state) const {
    // The list is copied at the event, but its entries are shared: a later change to a combatant
    // is visible when the director plays, a later change to the list is not.
    return std::make_unique<CombatInitializedDirector>(_presentationTeamsLoader, state.Players->Combatants);
}

void CombatInitializedDirectorFactory::Terminate() {
    _stateInitialized.Unsubscribe();
    CombatDirectorFactoryBase::Terminate();
}

}  // namespace Zentor::Tidereach::Game
