// A wallet counter that sets itself up: it binds its view to one resource of the wallet when it starts, and its
// optional "+" button opens the screen where more of it is bought.
#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "presentation/widgets/ResourceView.h"
#include "presentation/widgets/ViewBase.h"
#include "shell/ui/UiTypes.h"

#include <string>

namespace Zentor::Tidereach::Game {

/// What the refill button does: opens targetUi through the UI service. For the refill dialog it first hands the
/// dialog the exchange that sells the resource, through the global state.
class RefillButtonClickedCommand {
public:
    RefillButtonClickedCommand(std::string resourceId, UiId targetUi)
        : _resourceId(std::move(resourceId)), _targetUi(targetUi) {}

    /// Opens the target with no parent. The refill dialog is not opened when no exchange sells the resource
    /// today: it would have nothing to offer.
    void Execute() const;
    /// Only the hand-over of the exchange, for the refill dialog; true when there is one to offer.
    bool PrepareTransition() const;

    const std::string& ResourceId() const { return _resourceId; }

private:
    /// Stores the exchange whose target is the resource, or clears what an earlier refill stored.
    bool StorePurchaseModel() const;

    std::string _resourceId;
    UiId _targetUi;
};

class ResourceViewController : public ViewControllerBase<ResourceView> {
public:
    /// "_view", "_resource" (the resource id), "_optionalRefillButton", "_redirectionTargetUi" (MerchantDialog
    /// unless set).
    static void Describe(Engine::Fields<ResourceViewController>& fields);

protected:
    /// Sets the view up and binds it to the wallet's model of the resource; wires the refill button.
    void Start() override;

private:
    std::string _resource;
    Engine::Handle<Engine::Button> _optionalRefillButton;
    UiId _redirectionTargetUi = UiId::MerchantDialog;
};

}  // namespace Zentor::Tidereach::Game
