/*
 * The controller binds its view to the wallet's model of one resource and wires the optional
 * refill button to a command. The command opens the target screen; for the refill dialog it first
 * looks up an exchange for the resource and leaves it in the global state, and it opens nothing if
 * none is found.
 */
#include "presentation/widgets/ResourceViewController.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/purchasing/PurchaseService.h"
#include "services/resources/ResourceService.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

void RefillButtonClickedCommand::Execute() const {
    // The exchange is stored before the dialog is created; other targets skip the lookup and open
    // directly.
    if (_targetUi == UiId::ResourceRefillDialog && !StorePurchaseModel()) {
        return;
    }
    Commons::ServiceLocator<UiService>::Service().CreateAndShow(_targetUi);
}

bool RefillButtonClickedCommand::PrepareTransition() const {
    // Stores the exchange without showing anything, and returns false for any target but the
    // refill dialog.
    return _targetUi == UiId::ResourceRefillDialog && StorePurchaseModel();
}

bool RefillButtonClickedCommand::StorePurchaseModel() const {
    auto& globalState = Commons::ServiceLocator<GlobalStateService>::Service();
    // Whatever an earlier refill left must not be offered for this resource.
    globalState.PurchaseModel = nullptr;
    auto& purchases = Commons::ServiceLocator<PurchaseService>::Service();
    std::shared_ptr<PurchaseModel> exchange;
    try {
        exchange = purchases.Get(std::nullopt, _resourceId);
    } catch (const Commons::ForbiddenException&) {
        // Used up for today: the refill still opens, to say so, and sells nothing.
        Log::Instance().Info("No more exchanges for " + _resourceId + " today.");
        // Get threw instead of returning a model, so the list is searched for the first sold-out
        // one that targets this resource.
        for (const auto& model : purchases.Models()) {
            if (model->SoldOut && model->Target.ResourceId == _resourceId) {
                exchange = model;
                break;
            }
        }
    }
    // Reached with null when the lookup gave nothing or no sold-out model matched; the stored
    // model then stays cleared.
    if (!exchange) {
        Log::Instance().Info("No exchange sells " + _resourceId + ".");
        return false;
    }
    globalState.PurchaseModel = std::move(exchange);
    return true;
}

void ResourceViewController::Describe(Engine::Fields<ResourceViewController>& fields) {
    DescribeBase(fields);
    fields.Add("_resource", &ResourceViewController::_resource)
        .Add("_optionalRefillButton", &ResourceViewController::_optionalRefillButton)
        .Add("_redirectionTargetUi", &ResourceViewController::_redirectionTargetUi);
}

void ResourceViewController::Start() {
    ViewControllerBase::Start();
    if (auto* view = _view.Get()) {
        view->Set(Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(_resource));
    }
    if (auto* button = _optionalRefillButton.Get()) {
        RefillButtonClickedCommand command(_resource, _redirectionTargetUi);
        // Captured by value, because the local command ends with Start while the button keeps the
        // handler.
        button->Clicked.Subscribe(*this, [command] { command.Execute(); });
    }
}

}  // namespace Zentor::Tidereach::Game
