// A badge on the hub's Merchant button while the stall holds wares the player has not looked at yet: from the
// moment the stock that was last shown is due to be rolled anew (or when none was shown since the game started)
// until the stall is opened again. It follows the clock alone, without asking the backend; the restock time of the
// stock last shown is kept in the process's cache.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "foundation/time/DateTime.h"

#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

class FeatureGatedButton;

/// The stock a player last saw of each merchant, by the merchant's currency.
class MerchantStockSeen {
public:
    static constexpr const char* KEY_PREFIX = "MerchantStockSeen:";

    /// When the stock last shown for that currency is rolled anew; none when none was shown (or no cache runs).
    static std::optional<Commons::DateTime> RestockOfLastSeen(const std::string& currencyResourceId);
    /// The stock shown is rolled anew at restockAfter.
    static void MarkSeen(const std::string& currencyResourceId, Commons::DateTime restockAfter);
};

class MerchantRestockBadge : public Engine::Component {
public:
    /// "_badge", "_gatedButton" (the badge only shows while its gate is open), "_currencyResourceId" (the merchant
    /// whose stock it watches), "_checkInterval" (seconds).
    static void Describe(Engine::Fields<MerchantRestockBadge>& fields);

    /// Shows or hides the badge for now.
    void Refresh();
    bool IsShown() const;

protected:
    void OnEnabled() override;
    void Update() override;

private:
    Engine::Handle<Engine::GameObject> _badge;
    Engine::Handle<FeatureGatedButton> _gatedButton;
    std::string _currencyResourceId = "currency_soft";
    double _checkInterval = 1.0;
    double _sinceCheck = 0.0;
};

}  // namespace Zentor::Tidereach::Game
