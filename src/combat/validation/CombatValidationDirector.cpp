/*
 * Follows the validation of a completed battle, with a spinner while a run is open and a question
 * when it has failed. The factory listens for CombatCompleted, makes a director from the battle's
 * actions and signature and publishes it. The director's constructor already starts the run;
 * ExecuteAsync only watches. Loop and popup meet in the validation's current task: Start replaces
 * it and End empties it, which ends the loop.
 */
#include "combat/validation/CombatValidationDirector.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "battle/engine/CombatControllers.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiService.h"

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

namespace Zentor::Tidereach::Game {

namespace CombatValidationDirectorDetail {

// Only the gateway is checked, because it is dereferenced here. The other services are passed on
// as they are, and CombatValidation's constructor refuses a missing global state.
CombatValidationFactory FromServiceLocator() {
    auto gateway = Commons::ServiceLocator<ApiGatewayClient>::SharedService();
    if (!gateway) {
        throw Commons::InvalidOperationException("The battle's validation needs the gateway client.");
    }
    return {gateway->CombatClient, Commons::ServiceLocator<DungeonService>::SharedService(),
            Commons::ServiceLocator<IResourceService>::SharedService(),
            Commons::ServiceLocator<GlobalStateService>::SharedService()};
}

}  // namespace CombatValidationDirectorDetail

CombatValidationDirector::CombatValidationDirector(CombatResult result,
                                                   std::shared_ptr<CombatValidation> combatValidation)
    : _combatValidation(std::move(combatValidation)) {
    if (!_combatValidation) {
        throw Commons::ArgumentNullException("combatValidation");
    }
    // Set before Start, because the run reads the result and fails without one.
    _combatValidation->SetResult(std::move(result));
    _combatValidation->Start();
}

void CombatValidationDirector::Retry() {
    _combatValidation->Start();
}

Commons::Task<> CombatValidationDirector::ExecuteAsync() {
    // A run that finishes within this delay never shows the spinner.
    co_await Commons::Delay(std::chrono::milliseconds(SpinnerDelayMilliseconds));
    // A failed run is followed by the question; "Reconnect" makes a new run, which is watched again, failed or not,
    // until one succeeds or the player declines (no run is left then).
    for (auto run = ValidationTask(); run.IsValid(); run = ValidationTask()) {
        co_await HandleValidationAsync(run);
        // Without this return the loop would get the same finished task again and never end.
        if (run.IsSucceeded()) {
            co_return;
        }
    }
}

Commons::Task<> CombatValidationDirector::HandleValidationAsync(Commons::Task<CombatRewards> run) {
    // Kept for later because co_await is not allowed inside a catch handler, and the popup has to
    // be awaited.
    std::exception_ptr failure;
    {
        // An answer that is already there needs no spinner.
        std::optional<UiBaseDisplay> spinner;
        // The spinner lives until the end of this block and so is gone before the popup opens.
        if (!run.IsCompleted()) {
            spinner.emplace(UiId::SpinnerOverlay);
        }
        try {
            co_await run;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        Log::Instance().Error(failure);
        co_await ShowServerErrorPopupAsync();
    }
}

Commons::Task<> CombatValidationDirector::ShowServerErrorPopupAsync() {
    // The buttons hold the validation itself, not the director, so they still work if the director
    // is gone by then.
    auto validation = _combatValidation;
    co_await RetryToConnectDialogHandler().ShowAsync([validation] { validation->Start(); },
                                                     [validation] { validation->End(); });
}

CombatValidationDirectorFactory::CombatValidationDirectorFactory(CombatManager& combatManager,
                                                                 std::string combatSignature)
    : CombatValidationDirectorFactory(combatManager, std::move(combatSignature),
                                      CombatValidationDirectorDetail::FromServiceLocator()) {}

// Subscribes last, when both factories the handler uses are in place. The handler holds a bare
// this, so the destructor and Terminate both unsubscribe.
CombatValidationDirectorFactory::CombatValidationDirectorFactory(CombatManager& combatManager,
                                                                 std::string combatSignature,
                                                                 CombatValidationFactory combatValidationFactory)
    : _combatValidationFactory(std::move(combatValidationFactory)), _combatResultFactory(std::move(combatSignature)) {
    _combatCompleted = combatManager.CombatCompleted.Subscribe(
        [this](CombatManager& /*manager*/, const CombatEventArgs& args) { Publish(Create(*args.Combat)); });
}

CombatValidationDirectorFactory::~CombatValidationDirectorFactory() {
    _combatCompleted.Unsubscribe();
}

// Making the director already sends the battle off, since its constructor starts the run; call
// this once for a completed battle.
std::unique_ptr<CombatValidationDirector> CombatValidationDirectorFactory::Create(CombatState& state) const {
    auto result = _combatResultFactory.Create(GetCombatActions(state));
    return std::make_unique<CombatValidationDirector>(std::move(result), _combatValidationFactory.Create());
}

void CombatValidationDirectorFactory::Terminate() {
    // Unsubscribed before the base class terminates, so that no completed battle is published
    // through a factory that has shut down.
    _combatCompleted.Unsubscribe();
    CombatDirectorFactoryBase::Terminate();
}

}  // namespace Zentor::Tidereach::Game
