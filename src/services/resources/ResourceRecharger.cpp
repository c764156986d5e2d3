/*
 * Moves rechargeable balances forward by a timed loop and keeps their caps tied to the player's
 * level. Registration updates a model once and adds it to the list; each pass then updates those
 * that are shown and below their cap. Level changes take a separate path that refreshes the cap of
 * every registered model.
 */
#include "services/resources/ResourceRecharger.h"

#include "foundation/errors/ErrorReporter.h"
#include "foundation/time/DateTimeProvider.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

ResourceRecharger::ResourceRecharger(std::shared_ptr<BalanceUpdaterClient> balanceUpdater,
                                     std::shared_ptr<PlayerProfileModel> playerProfileModel)
    : _balanceUpdater(std::move(balanceUpdater)), _playerProfileModel(std::move(playerProfileModel)) {
    if (!_playerProfileModel) {
        throw Commons::ArgumentNullException("playerProfileModel");
    }
    _playerProfileModel->PlayerProfileChanged.Subscribe(
        *this, [this](const std::optional<PlayerProfile>& previous, const std::optional<PlayerProfile>& current) {
            // Caps depend on the profile only through the level, so other changes are ignored. The
            // first profile to arrive counts as a change.
            if (current && (!previous || previous->Level != current->Level)) {
                UpdateCaps();
            }
        });
    _loop = UpdateLoop();
}

bool ResourceRecharger::TryRegister(const std::shared_ptr<ResourceModel>& model) {
    if (!model || !model->IsRechargeable() || std::ranges::find(_models, model) != _models.end()) {
        return false;
    }
    // This first update bypasses the loop's filter and sets the cap if a profile is loaded. With
    // the default cap of 0, an amount of 0 would count as full and the loop would skip the model.
    GuardedUpdate(*model);
    _models.push_back(model);
    return true;
}

Commons::Task<> ResourceRecharger::UpdateLoop() {
    while (true) {
        co_await Commons::Delay(UpdateInterval);
        UpdateRechargeables();
    }
}

void ResourceRecharger::UpdateRechargeables() {
    // By index: an update's handlers may register further models.
    for (std::size_t index = 0; index < _models.size(); ++index) {
        // The copied pointer keeps the model valid if a handler registers another one and the
        // vector reallocates.
        auto model = _models[index];
        if (!model->ShouldBeUpdated() || model->Amount() >= model->Cap()) {
            continue;
        }
        GuardedUpdate(*model);
    }
}

void ResourceRecharger::GuardedUpdate(ResourceModel& model) {
    try {
        Update(model);
    } catch (...) {
        Commons::ReportError(std::current_exception(), "Recharging '" + model.Id() + "'");
    }
}

void ResourceRecharger::Update(ResourceModel& model) {
    const auto& profile = _playerProfileModel->GetPlayerProfile();
    const auto& record = model.GetPlayerResource();
    if (profile && record && _balanceUpdater) {
        // The updater works on a copy, so the model changes only through SetPlayerResource, which
        // raises the events with the old and new record.
        auto recharged = *record;
        _balanceUpdater->Update(recharged, *profile);
        model.SetPlayerResource(std::move(recharged));
    }
    // Checked anew after the recharge, which may have filled the resource; a full or unwatched one
    // shows no countdown.
    if (model.ShouldBeUpdated() && model.Amount() < model.Cap() && model.GetPlayerResource() && _balanceUpdater) {
        model.SetTimeUntilRecharge(ComputeTimeUntilRecharge(*model.GetPlayerResource(), model.Blueprint()->RechargeRate,
                                                            Commons::DateTimeProvider::UtcNow()));
    } else {
        model.SetTimeUntilRecharge(std::nullopt);
    }
    // Runs last, so a cap changed here affects the countdown only from the next update.
    UpdateCap(model);
}

void ResourceRecharger::UpdateCap(ResourceModel& model) {
    const auto& profile = _playerProfileModel->GetPlayerProfile();
    if (profile && model.HasBlueprint()) {
        model.SetCap(ComputeCap(*model.Blueprint(), profile->Level));
    }
}

// Takes in full and unwatched models too: when the cap rises from 27 to 28, an amount of 27 is
// below it again and the loop resumes.
void ResourceRecharger::UpdateCaps() {
    for (std::size_t index = 0; index < _models.size(); ++index) {
        auto model = _models[index];
        UpdateCap(*model);
    }
}

std::int64_t ResourceRecharger::ComputeCap(const Resource& resource, std::int32_t playerLevel) {
    // Without this check the player's level alone would become a cap. With a base cap of 20, level
    // 7 gives 27.
    if (resource.DefaultCap <= 0) {
        return 0;
    }
    return resource.DefaultCap + playerLevel;
}

Commons::TimeSpan ResourceRecharger::ComputeTimeUntilRecharge(const PlayerResource& record, std::int64_t rechargeRate,
                                                              Commons::DateTime now) {
    auto last = record.LastRecharged();
    auto next = last;
    if (rechargeRate > 0) {
        auto elapsedMinutes = (now - last).Ticks() / Commons::TimeSpan::TicksPerMinute;
        // Whole steps passed, plus one for the step under way. With a rate of 5 minutes and 12.5
        // minutes elapsed, 12 / 5 + 1 = 3 steps, so the next falls at minute 15 and the result is
        // 2:31 with the extra second. If now lies before the last recharge, the clamp gives one
        // step.
        auto steps = std::max<std::int64_t>(elapsedMinutes / rechargeRate, 0) + 1;
        next = last + Commons::TimeSpan::FromTicks(steps * rechargeRate * Commons::TimeSpan::TicksPerMinute);
    }
    return (next - now) + Commons::TimeSpan::FromSeconds(1);
}

}  // namespace Zentor::Tidereach::Game
