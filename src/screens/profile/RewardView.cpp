/*
 * Shows one reward as an amount with either an icon or a name. Initialize must come before Set,
 * because it supplies both the resource service and the icon loader; Set then writes the picture
 * and the name's visibility on every call, so a view can be used again for another reward.
 */
#include "screens/profile/RewardView.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "services/resources/ResourceService.h"
#include "shell/formatting/ValuePresentation.h"

namespace Zentor::Tidereach::Game {

void RewardView::Describe(Engine::Fields<RewardView>& fields) {
    fields.Add("_image", &RewardView::_image)
        .Add("_amountText", &RewardView::_amountText)
        .Add("_nameText", &RewardView::_nameText);
}

void RewardView::Initialize() {
    _resourceService = &Commons::ServiceLocator<IResourceService>::Service();
    // Static, so that the pointer kept in the member stays valid after this call; all views
    // without a registered loader share it.
    static const GameResourcesIconLoader builtInIcons;
    _gameResourcesIconLoader = Commons::ServiceLocator<IGameResourcesIconLoader>::TryService();
    if (_gameResourcesIconLoader == nullptr) {
        _gameResourcesIconLoader = &builtInIcons;
    }
}

void RewardView::Set(const ResourceQuantity& quantity) {
    if (_resourceService == nullptr) {
        throw Commons::InvalidOperationException("A reward view is set before it has been initialised.");
    }
    auto model = _resourceService->CreateOrGet(quantity.ResourceId);
    if (_amountText) {
        _amountText->Text = ValuePresentationExtensions::ToPresentation(quantity.Quantity);
    }
    auto blueprint = model ? model->Blueprint() : nullptr;
    // No model, no blueprint and no picture at the path all end in a null icon, and the two blocks
    // below need to test only that.
    auto icon = blueprint ? GetIcon(blueprint->IconAssetPath) : nullptr;
    if (_image) {
        _image->Picture = icon;
        _image->SetEnabled(icon != nullptr);
    }
    if (_nameText) {
        _nameText->Text = blueprint ? blueprint->Name : quantity.ResourceId;
        // The opposite of the image's switch above: the name appears exactly when the icon is
        // null.
        _nameText->GetGameObject().SetActive(icon == nullptr);
    }
}

std::shared_ptr<Engine::Sprite> RewardView::GetIcon(const std::string& path) const {
    return _gameResourcesIconLoader->Load(path);
}

}  // namespace Zentor::Tidereach::Game
