// One exchange of the wallet, offered where a counter's "+" was pressed: pay so much of one resource (pearls) for so
// much of another (energy). The price is the exchange's price of the day when the dialog opened. An exchange used up
// for today is still shown, with the time until it sells again, and sells nothing.
#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "services/purchasing/PurchaseService.h"
#include "shell/ui/UiBase.h"

#include <memory>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

class PurchaseButton;

struct ResourceRefillState : UiState {
    /// The exchange offered; null when there was none to offer.
    std::shared_ptr<PurchaseModel> PurchaseModel;
};

/// Starts the dialog on the exchange that the refill button left in the global state.
class ResourceRefillStateFactory final : public UiStateFactoryOf<ResourceRefillState> {
public:
    static constexpr std::string_view Name = "ResourceRefillStateFactory";

protected:
    std::shared_ptr<ResourceRefillState> CreateState() const override;
};

class ResourceRefillDialog : public UiBaseOf<ResourceRefillState> {
public:
    static constexpr std::string_view SOLD_OUT_TOAST = "No more refills today!";

    /// Those of every element and "_title" (its text holds {0} for the resource's name), "_resourceImage",
    /// "_resourceAmountText", "_purchaseButton", "_soldOutText" (shown for an exchange used up today; {0} is the
    /// time until it sells again).
    static void Describe(Engine::Fields<ResourceRefillDialog>& fields);

    /// Exchanges when the wallet can pay, then closes whether or not it could. An exchange used up today sends
    /// nothing and says so; a backend failure or refusal says so too, and leaves the dialog open.
    void OnPurchaseButtonClicked();
    bool IsSoldOut() const;
    void Terminate() override;

protected:
    /// ArgumentNullException "purchaseModel" for a state without an exchange.
    void InitializeInternal(ResourceRefillState& state) override;

private:
    /// Shows whether the exchange is used up: the notice, and a button that can't be pressed.
    void ShowAvailability();

    Engine::Handle<Engine::Label> _title;
    Engine::Handle<Engine::UiImage> _resourceImage;
    Engine::Handle<Engine::Label> _resourceAmountText;
    Engine::Handle<PurchaseButton> _purchaseButton;
    Engine::Handle<Engine::Label> _soldOutText;
    std::string _soldOutFormat;

    PurchaseService* _purchaseService = nullptr;
};

}  // namespace Zentor::Tidereach::Game
