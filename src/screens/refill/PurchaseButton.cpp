/*
 * Keeps a buy button in step with the wallet. Initialize connects the click and Set connects the
 * price; after that a change of the amount or of the availability runs through UpdateState, which
 * alone decides whether the button can be pressed.
 */
#include "screens/refill/PurchaseButton.h"

#include "foundation/modules/ServiceLocator.h"
#include "presentation/widgets/ResourceView.h"
#include "screens/toolkit/UiActiveHandler.h"
#include "services/resources/ResourceService.h"

#include <utility>

namespace Zentor::Tidereach::Game {

void PurchaseButton::Describe(Engine::Fields<PurchaseButton>& fields) {
    fields.Add("_costView", &PurchaseButton::_costView)
        .Add("_button", &PurchaseButton::_button)
        .Add("_activeHandler", &PurchaseButton::_activeHandler);
}

void PurchaseButton::Initialize(std::function<void()> clickedHandle) {
    _clicked = std::move(clickedHandle);
    if (auto* cost = _costView.Get()) {
        cost->Initialize();
    }
    // Initialize may be called again: dropping the earlier subscription first keeps one press from
    // calling the handler twice.
    _clickSubscription.Unsubscribe();
    if (auto* button = _button.Get()) {
        _clickSubscription = button->Clicked.Subscribe(*this, [this] {
            if (_clicked) {
                auto clicked = _clicked;  // the handler may close the dialog, and with it this button
                clicked();
            }
        });
    }
}

void PurchaseButton::Set(const ResourceQuantity& resourceCost) {
    // The former resource is let go first, otherwise its changes would be compared with the new
    // price.
    _amountSubscription.Unsubscribe();
    _costResource = Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(resourceCost.ResourceId);
    _amountSubscription = _costResource->AmountChanged.Subscribe(
        *this, [this](std::int64_t /*previous*/, std::int64_t current) { UpdateState(current); });
    _resourceCost = resourceCost.Quantity;
    if (auto* cost = _costView.Get()) {
        cost->Set(_costResource, _resourceCost);
    }
    // The subscription reports changes only, so the state for the amount held now is worked out
    // here, once the price is stored.
    UpdateState(_costResource->Amount());
}

void PurchaseButton::SetAvailable(bool available) {
    _available = available;
    // Before Set there is no resource and the price is 0, so the flag alone decides.
    UpdateState(_costResource ? _costResource->Amount() : 0);
}

void PurchaseButton::UpdateState(std::int64_t amount) {
    // Holding exactly the price is enough: at a price of 50 an amount of 50 enables the button and
    // 49 doesn't.
    _canPurchase = _available && amount >= _resourceCost;
    if (auto* handler = _activeHandler.Get()) {
        handler->SetActive(_canPurchase);
    }
    if (auto* button = _button.Get()) {
        button->Interactable = _canPurchase;
    }
}

void PurchaseButton::Terminate() {
    // The click callback tests _clicked, so a press that still arrives after this does nothing.
    _clicked = nullptr;
    _amountSubscription.Unsubscribe();
    _costResource = nullptr;
}

}  // namespace Zentor::Tidereach::Game
