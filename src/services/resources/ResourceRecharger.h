// Advances the rechargeable balances on the client between backend answers, with the same rule the backend uses, so
// that counters on screen run without requests.
//
// Every 200 ms on the main thread it updates each registered resource that a view shows (it has an AmountChanged
// subscriber) and that is below its cap. A resource of which the player holds no record is left alone until one
// arrives; any other failure is logged and the loop goes on. The loop ends with the recharger.
#pragma once

#include "backend/gateway/PlayerClients.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"
#include "services/profiles/PlayerProfileModel.h"
#include "services/resources/ResourceModel.h"

#include <chrono>
#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

class ResourceRecharger {
public:
    static constexpr std::chrono::milliseconds UpdateInterval{200};

    /// Starts the loop at once; the first update comes one interval later. Without a balance updater (the offline
    /// back-end) balances never move, and only the caps follow the player's level.
    ResourceRecharger(std::shared_ptr<BalanceUpdaterClient> balanceUpdater,
                      std::shared_ptr<PlayerProfileModel> playerProfileModel);
    ~ResourceRecharger() { _lifetime.End(); }
    ResourceRecharger(const ResourceRecharger&) = delete;
    ResourceRecharger& operator=(const ResourceRecharger&) = delete;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

    /// Registers a rechargeable model once, after updating it; false for one that does not recharge or is known.
    bool TryRegister(const std::shared_ptr<ResourceModel>& model);
    /// One pass of the loop.
    void UpdateRechargeables();
    /// Amount, time until the next step, cap: in that order.
    void Update(ResourceModel& model);

    /// The base cap plus the player's level; 0 for a resource without a cap.
    static std::int64_t ComputeCap(const Resource& resource, std::int32_t playerLevel);
    /// Until the next step, plus a second, so that the counter reaches zero after the step has been credited.
    static Commons::TimeSpan ComputeTimeUntilRecharge(const PlayerResource& record, std::int64_t rechargeRate,
                                                      Commons::DateTime now);

private:
    Commons::Task<> UpdateLoop();
    /// Reports a failure instead of passing it on: one resource must not stop the others.
    void GuardedUpdate(ResourceModel& model);
    void UpdateCap(ResourceModel& model);
    void UpdateCaps();

    std::shared_ptr<BalanceUpdaterClient> _balanceUpdater;
    std::shared_ptr<PlayerProfileModel> _playerProfileModel;
    std::vector<std::shared_ptr<ResourceModel>> _models;
    Commons::Task<> _loop;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
