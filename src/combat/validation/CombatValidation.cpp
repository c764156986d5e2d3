/*
 * Runs the steps that follow a battle: request, loot, finished dungeon. Start stores a fresh task
 * and posts a run to the main thread; the run goes through ValidateCombatAsync and settles that
 * task with the rewards or the exception. The mutex guards the result and the current task, while
 * the progress members are read and written by the runs without it. SetResult has to be called
 * before a run gets to the request.
 */
#include "combat/validation/CombatValidation.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/tasks/Scheduler.h"
#include "services/analytics/AnalyticsEventSource.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "shell/logging/Log.h"

#include <exception>
#include <utility>

namespace Zentor::Tidereach::Game {

/// One run on the main thread; it holds the validation, so that leaving the battle does not end it.
struct CombatValidationRun {
    static Commons::Task<> Run(std::shared_ptr<CombatValidation> validation,
                               Commons::TaskSource<CombatRewards> source) {
        try {
            source.TrySetResult(co_await validation->ValidateCombatAsync());
        } catch (...) {
            // The posted callback drops the task of Run itself, so a failure reaches those who
            // wait only through the source.
            source.TrySetException(std::current_exception());
        }
    }
};

namespace CombatValidationFile {
// One counter shared by Claim and Current, starting at 0; the first claim is therefore 1. It has
// no lock.
std::uint64_t& RewardsClaim() {
    static std::uint64_t claim = 0;
    return claim;
}
}  // namespace CombatValidationFile

std::uint64_t CombatRewardsClaim::Claim() {
    return ++CombatValidationFile::RewardsClaim();
}

std::uint64_t CombatRewardsClaim::Current() {
    return CombatValidationFile::RewardsClaim();
}

CombatResult CombatResultFactory::Create(std::vector<CombatAction> combatActions) const {
    CombatResult result;
    // The actions are moved in, while the signature is copied so that the factory can make further
    // results.
    result.Actions = std::move(combatActions);
    result.Signature = _combatSignature;
    return result;
}

CombatValidation::CombatValidation(std::shared_ptr<CombatClient> combatClient,
                                   std::shared_ptr<DungeonService> dungeonService,
                                   std::shared_ptr<IResourceService> resourceService,
                                   std::shared_ptr<GlobalStateService> globalState)
    : _combatClient(std::move(combatClient)),
      _dungeonService(std::move(dungeonService)),
      _resourceService(std::move(resourceService)),
      _globalState(std::move(globalState)) {
    // The client and the global state are required here. A missing wallet shows only when the loot
    // is applied, and a missing dungeon service just skips the marking.
    if (!_combatClient) {
        throw Commons::ArgumentNullException("combatClient");
    }
    if (!_globalState) {
        throw Commons::ArgumentNullException("globalState");
    }
    _dungeonId = _globalState->CurrentDungeonId;
    _rewardsClaim = CombatRewardsClaim::Current();
}

// Once an answer has been accepted, a new result is no longer sent.
void CombatValidation::SetResult(CombatResult result) {
    std::scoped_lock lock(_mutex);
    _result = std::move(result);
}

// The task is stored before the run is posted, so ValidationTask gives this run's task as soon as
// Start returns. Every call replaces the task, yet an earlier run still settles its own.
// shared_from_this needs an object owned by a shared_ptr, as the factory makes it.
void CombatValidation::Start() {
    Commons::TaskSource<CombatRewards> source;
    {
        std::scoped_lock lock(_mutex);
        _validationTask = source.GetTask();
    }
    // The first run is started on the worker that executed the battle's last action; the loot must not be applied
    // there, so every run begins on the main thread.
    Commons::FrameScheduler::Main().Post(
        [validation = shared_from_this(), source] { CombatValidationRun::Run(validation, source); });
}

// Stops nothing: a run already posted goes on, and whoever holds its task still gets the outcome.
void CombatValidation::End() {
    std::scoped_lock lock(_mutex);
    _validationTask = {};
}

Commons::Task<CombatRewards> CombatValidation::ValidationTask() const {
    std::scoped_lock lock(_mutex);
    return _validationTask;
}

Commons::Task<CombatRewards> CombatValidation::ValidateCombatAsync() {
    try {
        // A step is marked done only after it has returned without an exception. If
        // AddFinishedDungeon fails, the answer and the applied mark stay, and the next run goes
        // straight to the dungeon.
        if (!_accepted) {
            _accepted = co_await ValidateCombat();
        }
        if (!_applied) {
            UpdatedResources(*_accepted);
            _applied = true;
        }
        if (!_saved) {
            if (_dungeonService) {
                co_await _dungeonService->AddFinishedDungeon(_dungeonId);
            }
            _saved = true;
        }
        // Copied, not moved, because the accepted answer stays for later runs. An answer without
        // rewards gives an empty list.
        co_return _accepted->Rewards.value_or(CombatRewards{});
    } catch (...) {
        Log::Instance().Error(std::current_exception());
        throw;
    }
}

Commons::Task<LootResults> CombatValidation::ValidateCombat() {
    CombatResult result;
    {
        std::scoped_lock lock(_mutex);
        if (!_result) {
            throw Commons::InvalidOperationException("The battle's result has not been set.");
        }
        // Copied out so that the mutex is not held across the wait; it must be unlocked by the
        // thread that locked it.
        result = *_result;
    }
    // The worker gets its own client pointer and result, and so touches no member of the
    // validation.
    auto answer = co_await Commons::RunOnWorker(
        [client = _combatClient, result = std::move(result)] { return client->Resolve(result); });
    // Nothing has been accepted at this point, so the next run sends the result again.
    if (!answer) {
        throw Commons::ApplicationException("The backend accepted the battle without an answer.");
    }
    co_return std::move(*answer);
}

void CombatValidation::UpdatedResources(const LootResults& lootResults) {
    // Checked first, so that without a wallet the rewards stay untouched as well.
    if (!_resourceService) {
        throw Commons::InvalidOperationException("No wallet to apply the battle's loot to.");
    }
    if (lootResults.AffectedResources) {
        _resourceService->UpdateWithResults(*lootResults.AffectedResources, AnalyticsEventSource::LevelComplete);
    }
    // A validation made under claim 3 finds 4 here once another battle has claimed the rewards;
    // the wallet has been updated by then, but the rewards are left alone.
    if (_rewardsClaim == CombatRewardsClaim::Current()) {
        _globalState->CurrentDungeonRewards = lootResults.Rewards.value_or(CombatRewards{});
    }
}

CombatValidationFactory::CombatValidationFactory(std::shared_ptr<CombatClient> combatClient,
                                                 std::shared_ptr<DungeonService> dungeonService,
                                                 std::shared_ptr<IResourceService> resourceService,
                                                 std::shared_ptr<GlobalStateService> globalStateService)
    : _combatClient(std::move(combatClient)),
      _dungeonService(std::move(dungeonService)),
      _resourceService(std::move(resourceService)),
      _globalStateService(std::move(globalStateService)) {}

// The new validation reads the dungeon and the rewards claim from the global state during this
// call, so call it before another battle's set-up changes them.
std::shared_ptr<CombatValidation> CombatValidationFactory::Create() const {
    return std::make_shared<CombatValidation>(_combatClient, _dungeonService, _resourceService, _globalStateService);
}

}  // namespace Zentor::Tidereach::Game
