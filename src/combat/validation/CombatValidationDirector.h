// Makes the battle's end wait for the backend: when the engine reports a won battle, the factory sends its result at
// once, and the director, played before the ended director, shows a spinner while the answer is still out and offers
// "Reconnect" when it failed. It ends only once the validation has succeeded or the player declined to reconnect.
#pragma once

#include "battle/engine/CombatManager.h"
#include "combat/directors/ICombatDirector.h"
#include "combat/validation/CombatValidation.h"
#include "foundation/events/Event.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class CombatValidationDirector final : public ICombatDirector {
public:
    /// Pause before the spinner may show, so that a quick answer shows nothing at all.
    static constexpr int SpinnerDelayMilliseconds = 1000;

    /// Starts the validation of result at once.
    CombatValidationDirector(CombatResult result, std::shared_ptr<CombatValidation> combatValidation);

    Commons::Task<> ExecuteAsync() override;
    void Terminate() override {}

    /// Another run of the same result (the dialog's "Reconnect").
    void Retry();
    Commons::Task<CombatRewards> ValidationTask() const { return _combatValidation->ValidationTask(); }

private:
    Commons::Task<> HandleValidationAsync(Commons::Task<CombatRewards> run);
    Commons::Task<> ShowServerErrorPopupAsync();

    std::shared_ptr<CombatValidation> _combatValidation;
};

/// Hears CombatCompleted (a won battle only; a defeat raises PlayerTeamDead instead) and makes the validation
/// director there, on the worker that executed the last action.
class CombatValidationDirectorFactory final : public CombatDirectorFactoryBase {
public:
    /// The services come from the service locator: the gateway's combat client, the wallet, the global state and
    /// the dungeons.
    CombatValidationDirectorFactory(CombatManager& combatManager, std::string combatSignature);
    /// The same over the given validation factory.
    CombatValidationDirectorFactory(CombatManager& combatManager, std::string combatSignature,
                                    CombatValidationFactory combatValidationFactory);
    ~CombatValidationDirectorFactory() override;

    std::unique_ptr<CombatValidationDirector> Create(CombatState& state) const;
    void Terminate() override;

private:
    CombatValidationFactory _combatValidationFactory;
    CombatResultFactory _combatResultFactory;
    Commons::Subscription _combatCompleted;
};

}  // namespace Zentor::Tidereach::Game
