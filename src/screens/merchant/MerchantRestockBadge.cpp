/*
 * Compares the restock time a merchant's stock had when last shown with the UTC clock, and shows
 * or hides the badge accordingly. MarkSeen writes that time to the cache under the merchant's
 * currency, and Refresh reads it back through RestockOfLastSeen. No event drives the badge: it is
 * refreshed once on enabling and then polled from Update, so a newly seen stock or an unlocked
 * gate shows at the next check.
 */
#include "screens/merchant/MerchantRestockBadge.h"

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "foundation/caching/ICache.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/time/DateTimeProvider.h"
#include "screens/toolkit/FeatureGatedButton.h"
#include "services/featuregates/FeatureGateService.h"

namespace Zentor::Tidereach::Game {

std::optional<Commons::DateTime> MerchantStockSeen::RestockOfLastSeen(const std::string& currencyResourceId) {
    auto* cache = Commons::ServiceLocator<Commons::ICache>::TryService();
    if (cache == nullptr) {
        return std::nullopt;
    }
    return cache->Get<std::optional<Commons::DateTime>>(KEY_PREFIX + currencyResourceId);
}

void MerchantStockSeen::MarkSeen(const std::string& currencyResourceId, Commons::DateTime restockAfter) {
    if (auto* cache = Commons::ServiceLocator<Commons::ICache>::TryService()) {
        cache->Set(KEY_PREFIX + currencyResourceId, restockAfter);
    }
}

void MerchantRestockBadge::Describe(Engine::Fields<MerchantRestockBadge>& fields) {
    fields.Add("_badge", &MerchantRestockBadge::_badge)
        .Add("_gatedButton", &MerchantRestockBadge::_gatedButton)
        .Add("_currencyResourceId", &MerchantRestockBadge::_currencyResourceId)
        .Add("_checkInterval", &MerchantRestockBadge::_checkInterval);
}

void MerchantRestockBadge::OnEnabled() {
    _sinceCheck = 0.0;
    Refresh();
}

void MerchantRestockBadge::Update() {
    // Unscaled time keeps the checks running while game time is slowed or paused.
    _sinceCheck += GetGameObject().GetWorld().Time().UnscaledDeltaTime;
    if (_sinceCheck < _checkInterval) {
        return;
    }
    _sinceCheck = 0.0;
    Refresh();
}

void MerchantRestockBadge::Refresh() {
    auto* badge = _badge.Get();
    if (badge == nullptr) {
        return;
    }
    const auto* gated = _gatedButton.Get();
    const auto* gate = gated != nullptr ? gated->FeatureGate().get() : nullptr;
    // Without a gated button the badge counts as open, but a button that has no gate counts as
    // closed.
    const bool open = gated == nullptr || (gate != nullptr && gate->State() == FeatureGateState::Unlocked);
    const auto seen = MerchantStockSeen::RestockOfLastSeen(_currencyResourceId);
    // Strictly later: at the exact restock instant the stock still counts as seen.
    const bool newWares = !seen || Commons::DateTimeProvider::UtcNow() > *seen;
    badge->SetActive(open && newWares);
}

bool MerchantRestockBadge::IsShown() const {
    const auto* badge = _badge.Get();
    return badge != nullptr && badge->IsActiveSelf();
}

}  // namespace Zentor::Tidereach::Game
