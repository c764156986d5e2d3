// The first director of a battle: once the engine has built the battle's state, it puts the player's heroes on
// their stands, and hands them to the global state for the end screens.
#pragma once

#include "battle/engine/CombatManager.h"
#include "combat/directors/ICombatDirector.h"
#include "combat/waves/CombatPresentationTeamsLoader.h"
#include "foundation/events/Event.h"

#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

class CombatInitializedDirector final : public ICombatDirector {
public:
    /// Keeps its own copy of the list: the heroes are those of the battle as it was built.
    CombatInitializedDirector(std::shared_ptr<CombatPresentationTeamsLoaderBase> teamsLoader,
                              std::vector<std::shared_ptr<CombatantState>> playerCombatants);

    /// Makes the heroes' figures; done when they are made.
    Commons::Task<> ExecuteAsync() override;
    void Terminate() override {}

    const std::vector<std::shared_ptr<CombatantState>>& PlayerCombatants() const { return _playerCombatants; }

private:
    std::shared_ptr<CombatPresentationTeamsLoaderBase> _combatPresentationTeamsLoader;
    std::vector<std::shared_ptr<CombatantState>> _playerCombatants;
};

/// Hears StateInitialized, raised inside CombatManager::Initialize on the main thread.
class CombatInitializedDirectorFactory final : public CombatDirectorFactoryBase {
public:
    CombatInitializedDirectorFactory(CombatManager& combatManager,
                                     std::shared_ptr<CombatPresentationTeamsLoaderBase> presentationTeamsLoader);
    ~CombatInitializedDirectorFactory() override;

    std::unique_ptr<CombatInitializedDirector> Create(const CombatState& state) const;
    void Terminate() override;

private:
    std::shared_ptr<CombatPresentationTeamsLoaderBase> _presentationTeamsLoader;
    Commons::Subscription _stateInitialized;
};

}  // namespace Zentor::Tidereach::Game
