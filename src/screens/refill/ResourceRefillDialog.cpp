/*
 * Runs one exchange from offer to close. The factory puts the global state's purchase model into
 * the dialog's state, InitializeInternal fills the labels and button from it, and ShowAvailability
 * sets the button and the notice from the model's SoldOut flag. A press goes through
 * PurchaseButton to OnPurchaseButtonClicked, which closes the dialog unless the exchange is used
 * up or the purchase throws.
 */
#include "screens/refill/ResourceRefillDialog.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "screens/merchant/MerchantDialog.h"
#include "screens/refill/PurchaseButton.h"
#include "screens/shop/PurchaseFailure.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiBaseExtensions.h"

#include <fmt/format.h>

#include <exception>

namespace Zentor::Tidereach::Game {

std::shared_ptr<ResourceRefillState> ResourceRefillStateFactory::CreateState() const {
    auto state = std::make_shared<ResourceRefillState>();
    // Only the pointer is copied, so the dialog and the global state share one model, and SoldOut
    // set by the dialog is seen through both.
    state->PurchaseModel = Commons::ServiceLocator<GlobalStateService>::Service().PurchaseModel;
    return state;
}

void ResourceRefillDialog::Describe(Engine::Fields<ResourceRefillDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_title", &ResourceRefillDialog::_title)
        .Add("_resourceImage", &ResourceRefillDialog::_resourceImage)
        .Add("_resourceAmountText", &ResourceRefillDialog::_resourceAmountText)
        .Add("_purchaseButton", &ResourceRefillDialog::_purchaseButton)
        .Add("_soldOutText", &ResourceRefillDialog::_soldOutText);
}

// The button is initialised before its price is set, and ShowAvailability runs last because it
// needs the button connected and the notice's format stored.
void ResourceRefillDialog::InitializeInternal(ResourceRefillState& state) {
    if (!state.PurchaseModel) {
        throw Commons::ArgumentNullException("purchaseModel");
    }
    auto& resources = Commons::ServiceLocator<IResourceService>::Service();
    _purchaseService = &Commons::ServiceLocator<PurchaseService>::Service();
    if (auto* button = _purchaseButton.Get()) {
        button->Initialize([this] { OnPurchaseButtonClicked(); });
        button->Set(state.PurchaseModel->Source);
    }
    if (auto* close = _closeButton.Get()) {
        RegisterCloseButton(*close);
    }
    const auto& target = state.PurchaseModel->Target;
    const auto& blueprint = resources.CreateOrGet(target.ResourceId)->RequireBlueprint();
    if (auto* title = _title.Get()) {
        try {
            // The layout's text is its own format and is replaced by the result: "Refill {0}" with
            // a resource named Energy becomes "Refill Energy". A malformed format stops the
            // initialisation.
            title->Text = fmt::format(fmt::runtime(title->Text), blueprint.Name);
        } catch (const fmt::format_error& error) {
            throw Commons::FormatException("The refill title '" + title->Text + "' is no format: " + error.what());
        }
    }
    if (auto* image = _resourceImage.Get()) {
        GameResourcesIconLoader icons;
        image->Picture = icons.Load(blueprint.IconAssetPath);
    }
    if (auto* amount = _resourceAmountText.Get()) {
        amount->Text = "+" + ValuePresentationExtensions::ToPresentation(target.Quantity);
    }
    if (auto* soldOut = _soldOutText.Get()) {
        // ShowAvailability overwrites this label, so its format is kept for later calls.
        _soldOutFormat = soldOut->Text;
    }
    ShowAvailability();
}

// A state without a model counts as not sold out, so callers needn't test for null first.
bool ResourceRefillDialog::IsSoldOut() const {
    const auto& model = TypedState().PurchaseModel;
    return model && model->SoldOut;
}

void ResourceRefillDialog::ShowAvailability() {
    const bool soldOut = IsSoldOut();
    if (auto* button = _purchaseButton.Get()) {
        button->SetAvailable(!soldOut);
    }
    auto* notice = _soldOutText.Get();
    if (notice == nullptr) {
        return;
    }
    notice->GetGameObject().SetActive(soldOut);
    if (soldOut) {
        // The wait is worked out when the notice is shown, from the time left until midnight.
        const auto wait = MerchantDialog::RemainingTimeText(PurchaseService::TimeUntilMidnight());
        try {
            notice->Text = fmt::format(fmt::runtime(_soldOutFormat), wait);
        } catch (const fmt::format_error&) {
            // A faulty format costs only the time: the notice appears with its raw text, whereas a
            // faulty title throws.
            notice->Text = _soldOutFormat;
        }
    }
}

void ResourceRefillDialog::OnPurchaseButtonClicked() {
    const auto& model = TypedState().PurchaseModel;
    if (!model || !_purchaseService) {
        return;
    }
    // Tested again on the press, so that a used-up exchange sends no request even if a click gets
    // this far.
    if (model->SoldOut) {
        UiBaseExtensions::ShowTextMessage(*this, std::string(SOLD_OUT_TOAST));
        return;
    }
    try {
        // The result isn't looked at: a call that returns leads to the close below, and only an
        // exception keeps the dialog open.
        _purchaseService->Purchase(*model);
    } catch (const Commons::ForbiddenException&) {
        // The backend counts the day's purchases too, and has the last word: the exchange is used up.
        Log::Instance().Warning("#ResourceRefill# The exchange refused another purchase today.");
        // Stored in the shared model before the display is refreshed, since ShowAvailability reads
        // the flag from there; the next press then stops at the check above.
        model->SoldOut = true;
        ShowAvailability();
        UiBaseExtensions::ShowTextMessage(*this, std::string(SOLD_OUT_TOAST));
        return;
    } catch (const std::exception&) {
        // Nothing was applied: the dialog stays, to try again or to close.
        PurchaseFailure::Report(*this, "#ResourceRefill#", "The exchange", PurchaseFailure::PURCHASE_FAILED,
                                std::current_exception());
        return;
    }
    OnCloseButtonClicked();
}

void ResourceRefillDialog::Terminate() {
    // The button's handler captures this dialog, so it is dropped before the base ends the dialog.
    if (auto* button = _purchaseButton.Get()) {
        button->Terminate();
    }
    UiBaseOf::Terminate();
}

}  // namespace Zentor::Tidereach::Game
