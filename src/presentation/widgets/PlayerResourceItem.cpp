/*
 * The item shows one resource model and rewrites its label whenever that model's amount changes.
 * Both ways in, the automatic setup by id and a screen's direct call, end in SetResource, which
 * first checks the input and loads the icon, then writes the display, and last moves the
 * subscription to the new model.
 */
#include "presentation/widgets/PlayerResourceItem.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/text/StringExtensions.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "services/resources/ResourceService.h"
#include "shell/formatting/ValuePresentation.h"

namespace Zentor::Tidereach::Game {

void PlayerResourceItem::Describe(Engine::Fields<PlayerResourceItem>& fields) {
    fields.Add("_text", &PlayerResourceItem::_text)
        .Add("_icon", &PlayerResourceItem::_icon)
        .Add("_updateOnStart", &PlayerResourceItem::_updateOnStart)
        .Add("_resourceId", &PlayerResourceItem::_resourceId);
}

void PlayerResourceItem::Start() {
    if (_updateOnStart) {
        UpdateResource();
    }
}

void PlayerResourceItem::UpdateResource() {
    SetResource(Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(_resourceId));
}

void PlayerResourceItem::SetResource(std::shared_ptr<ResourceModel> resource) {
    if (!resource) {
        throw Commons::ArgumentNullException("resource", "Resource can not be null");
    }
    // The icon changes only with the resource shown, whatever id the layout started with.
    const bool newIcon = !_currentResource || _currentResource->Id() != resource->Id();
    // Loaded into a local first, so a missing path or a failed load throws before the label, image
    // or subscription is touched.
    std::shared_ptr<Engine::Sprite> icon;
    if (newIcon && _icon) {
        // A resource without a blueprint gives an empty path and so fails the check below.
        const std::string path = resource->HasBlueprint() ? resource->Blueprint()->IconAssetPath : std::string();
        Commons::VerifyNotNullOrEmpty(path, "iconAssetsPath");
        icon = Commons::ServiceLocator<IGameResourcesIconLoader>::Service().Load(path);
    }
    WriteAmount(resource->Amount());
    if (newIcon && _icon) {
        _icon->Picture = icon;
        // A null sprite hides the image.
        _icon->SetEnabled(icon != nullptr);
    }
    // The old model must stop writing here before the new one is followed. This also runs when the
    // id is unchanged, since the caller may pass another model object.
    _amountSubscription.Unsubscribe();
    _currentResource = std::move(resource);
    // Reads the member because resource was moved from on the line above.
    _amountSubscription = _currentResource->AmountChanged.Subscribe(
        *this, [this](const std::int64_t& /*previous*/, const std::int64_t& current) { WriteAmount(current); });
}

void PlayerResourceItem::WriteAmount(std::int64_t amount) {
    if (auto* label = _text.Get()) {
        label->Text = ValuePresentationExtensions::ToPresentation(amount);
    }
}

void PlayerResourceItem::OnDestroyed() {
    _amountSubscription.Unsubscribe();
}

}  // namespace Zentor::Tidereach::Game
