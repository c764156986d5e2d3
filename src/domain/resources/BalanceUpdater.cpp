#include "domain/resources/BalanceUpdater.h"

#include "foundation/time/DateTimeProvider.h"

#include <algorithm>
#include <limits>

namespace Zentor::Tidereach {

namespace BalanceUpdaterFile {

// The credit for many missed steps (a record that was never stamped counts from year 1) must not overflow: it
// saturates, and the cap, when there is one, then applies as usual.
std::int64_t CreditedAmount(std::int64_t amount, std::int64_t rechargeAmount, std::int64_t steps) {
    std::int64_t credit = 0;
    std::int64_t sum = 0;
    if (__builtin_mul_overflow(rechargeAmount, steps, &credit) || __builtin_add_overflow(amount, credit, &sum)) {
        // Steps are never negative, so the credit has the sign of the recharge amount.
        return rechargeAmount < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return sum;
}

}  // namespace BalanceUpdaterFile

PlayerResource& BalanceUpdater::Update(PlayerResource& playerResource) const {
    auto resource = Commons::GetNonNull<Resource, std::string>(_resources, playerResource.ResourceId);
    return Update(playerResource, *resource);
}

PlayerResource& BalanceUpdater::Update(PlayerResource& playerResource, const Resource& resource) const {
    if (resource.RechargeRate <= 0) {
        return playerResource;
    }
    const Commons::DateTime from = playerResource.LastRecharged();
    const std::int64_t cap = _capResolver.GetCap(resource, playerResource.PlayerId);
    const Commons::TimeSpan elapsed = Commons::DateTimeProvider::UtcNow() - from;
    if (cap > 0 && playerResource.Amount >= cap) {
        playerResource.LastRecharge.reset();
        return playerResource;
    }
    // Whole minutes, the fraction cut off; a clock set back gives no steps rather than negative ones.
    const std::int64_t wholeMinutes = std::max<std::int64_t>(elapsed.Ticks() / Commons::TimeSpan::TicksPerMinute, 0);
    const std::int64_t steps = wholeMinutes / resource.RechargeRate;
    playerResource.LastRecharge =
        from + Commons::TimeSpan::FromTicks(steps * resource.RechargeRate * Commons::TimeSpan::TicksPerMinute);
    const std::int64_t sum = BalanceUpdaterFile::CreditedAmount(playerResource.Amount, resource.RechargeAmount, steps);
    playerResource.Amount = (cap <= 0 || sum < cap) ? sum : cap;
    return playerResource;
}

}  // namespace Zentor::Tidereach
