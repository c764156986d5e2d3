// A won battle counts only once the backend has replayed it: the whole action log goes to "combat/resolve" with the
// battle's signature, and only the answer carries the loot. The validation then applies the loot to the wallet, keeps
// the rewards for the victory screen and marks the dungeon finished.
//
// Each step is done once: a run after a failure (the player's "Reconnect") resends the result only when no answer
// was accepted yet, and otherwise goes on with the steps still open. Only the requests leave the main thread; the
// wallet, the rewards and the finished dungeon change there, wherever the run was started. The validation holds what
// it needs itself and finishes its run even when the battle is left meanwhile.
#pragma once

#include "backend/gateway/PlayerClients.h"
#include "battle/state/CombatAction.h"
#include "domain/loot/LootTable.h"
#include "foundation/tasks/Task.h"
#include "shell/dialogs/GenericDialog.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class DungeonService;
class IResourceService;
struct GlobalStateService;

using CombatRewards = std::vector<ResourceQuantity>;

/// Which battle the global state's rewards belong to. Each battle's set-up claims them as it clears them; a
/// validation still running for a battle that was left then pays the wallet and marks its dungeon, but leaves the
/// rewards of the battle that followed alone. Main thread.
class CombatRewardsClaim {
public:
    /// A new battle's claim; the earlier ones are void from now on.
    static std::uint64_t Claim();
    static std::uint64_t Current();
};

/// The record of a battle: its actions and the signature of the context it was started with.
class CombatResultFactory {
public:
    explicit CombatResultFactory(std::string combatSignature) : _combatSignature(std::move(combatSignature)) {}

    CombatResult Create(std::vector<CombatAction> combatActions) const;

private:
    std::string _combatSignature;
};

class CombatValidation : public std::enable_shared_from_this<CombatValidation> {
public:
    /// The dungeon marked finished is the global state's current one at this moment: the battle's own, as is the
    /// claim on the rewards. Without a dungeon service nothing is marked.
    CombatValidation(std::shared_ptr<CombatClient> combatClient, std::shared_ptr<DungeonService> dungeonService,
                     std::shared_ptr<IResourceService> resourceService,
                     std::shared_ptr<GlobalStateService> globalState);

    void SetResult(CombatResult result);
    /// Starts a run; from any thread. The run itself goes on the main thread's queue.
    void Start();
    /// Gives up: no task from now on.
    void End();
    /// The current run, giving the battle's rewards; an empty task before Start and after End.
    Commons::Task<CombatRewards> ValidationTask() const;

    /// Which steps are done, for whoever shows the outcome.
    bool IsAccepted() const { return _accepted.has_value(); }
    bool IsApplied() const { return _applied; }
    bool IsSaved() const { return _saved; }

private:
    friend struct CombatValidationRun;
    Commons::Task<CombatRewards> ValidateCombatAsync();
    Commons::Task<LootResults> ValidateCombat();
    void UpdatedResources(const LootResults& lootResults);

    std::shared_ptr<CombatClient> _combatClient;
    std::shared_ptr<DungeonService> _dungeonService;
    std::shared_ptr<IResourceService> _resourceService;
    std::shared_ptr<GlobalStateService> _globalState;
    std::string _dungeonId;
    std::uint64_t _rewardsClaim = 0;
    std::optional<CombatResult> _result;
    std::optional<LootResults> _accepted;
    bool _applied = false;
    bool _saved = false;
    mutable std::mutex _mutex;
    Commons::Task<CombatRewards> _validationTask;
};

/// Makes the validations of a battle over the services it was given.
class CombatValidationFactory {
public:
    CombatValidationFactory(std::shared_ptr<CombatClient> combatClient, std::shared_ptr<DungeonService> dungeonService,
                            std::shared_ptr<IResourceService> resourceService,
                            std::shared_ptr<GlobalStateService> globalStateService);

    std::shared_ptr<CombatValidation> Create() const;

private:
    std::shared_ptr<CombatClient> _combatClient;
    std::shared_ptr<DungeonService> _dungeonService;
    std::shared_ptr<IResourceService> _resourceService;
    std::shared_ptr<GlobalStateService> _globalStateService;
};

/// The question a failed validation asks: one button that retries.
class RetryToConnectDialogHandler final : public GenericDialogHandlerBase {
public:
    static constexpr const char* Text = "Connection to server lost";
    static constexpr const char* Button = "Reconnect";
    static constexpr const char* Value = "GenericDialog.Button.Reconnect";

    std::string DialogText() const override { return Text; }
    std::string ButtonText() const override { return Button; }
    std::string ButtonValue() const override { return Value; }
};

}  // namespace Zentor::Tidereach::Game
