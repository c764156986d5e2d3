// The refill dialog's buy button: it shows the price and can be pressed only while the wallet holds it, following
// the wallet live (a recharge or a purchase elsewhere switches it on or off at once).
#pragma once

#include "domain/resources/Resource.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Zentor::Tidereach::Game {

class ResourceCostView;
class ResourceModel;
class UiActiveHandler;

class PurchaseButton : public Engine::Component {
public:
    /// "_costView", "_button", "_activeHandler".
    static void Describe(Engine::Fields<PurchaseButton>& fields);

    /// A press calls clickedHandle.
    void Initialize(std::function<void()> clickedHandle);
    /// Shows the price and follows the wallet's amount of its resource.
    void Set(const ResourceQuantity& resourceCost);
    /// An unavailable purchase can't be pressed whatever the wallet holds.
    void SetAvailable(bool available);
    /// Forgets the handler and stops following the wallet.
    void Terminate();

    bool CanPurchase() const { return _canPurchase; }

private:
    void UpdateState(std::int64_t amount);

    Engine::Handle<ResourceCostView> _costView;
    Engine::Handle<Engine::Button> _button;
    Engine::Handle<UiActiveHandler> _activeHandler;

    std::function<void()> _clicked;
    std::shared_ptr<ResourceModel> _costResource;
    std::int32_t _resourceCost = 0;
    bool _canPurchase = false;
    bool _available = true;
    Commons::Subscription _clickSubscription;
    Commons::Subscription _amountSubscription;
};

}  // namespace Zentor::Tidereach::Game
