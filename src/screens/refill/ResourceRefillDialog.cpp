#include "screens/refill/ResourceRefillDialog.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "screens/refill/PurchaseButton.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "shell/extensions/ValuePresentation.h"

#include <fmt/format.h>

namespace Zentor::Tidereach::Game {

std::shared_ptr<ResourceRefillState> ResourceRefillStateFactory::CreateState() const {
    auto state = std::make_shared<ResourceRefillState>();
    state->PurchaseModel = Commons::ServiceLocator<GlobalStateService>::Service().PurchaseModel;
    return state;
}

void ResourceRefillDialog::Describe(Engine::Fields<ResourceRefillDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_title", &ResourceRefillDialog::_title)
        .Add("_resourceImage", &ResourceRefillDialog::_resourceImage)
        .Add("_resourceAmountText", &ResourceRefillDialog::_resourceAmountText)
        .Add("_purchaseButton", &ResourceRefillDialog::_purchaseButton);
}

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
}

void ResourceRefillDialog::OnPurchaseButtonClicked() {
    const auto& model = TypedState().PurchaseModel;
    if (!model || !_purchaseService) {
        return;
    }
    // A backend failure leaves from here, with the dialog still open to try again or close.
    _purchaseService->Purchase(*model);
    OnCloseButtonClicked();
}

void ResourceRefillDialog::Terminate() {
    if (auto* button = _purchaseButton.Get()) {
        button->Terminate();
    }
    UiBaseOf::Terminate();
}

}  // namespace Zentor::Tidereach::Game
