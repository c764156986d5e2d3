/*
 * Fills one offer's widgets and switches them between the offered and the bought look. SetItem
 * stores the offer and the amount owned, then leaves the look to SetState, which can also be
 * called alone later because it works from those stored values. Clicks arrive through the
 * subscription made in OnCreated and pass on to whichever OnClick is set at that moment.
 */
#include "screens/shop/ShopItemView.h"

#include <fmt/format.h>

#include <utility>

namespace Zentor::Tidereach::Game {

namespace ShopItemViewFile {

void SetObjectActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (auto* live = object.Get()) {
        live->SetActive(active);
    }
}

}  // namespace ShopItemViewFile

void ShopItemView::Describe(Engine::Fields<ShopItemView>& fields) {
    fields.Add("_name", &ShopItemView::_name)
        .Add("_icon", &ShopItemView::_icon)
        .Add("_quantity", &ShopItemView::_quantity)
        .Add("_ownText", &ShopItemView::_ownText)
        .Add("_costValue", &ShopItemView::_costValue)
        .Add("_costIcon", &ShopItemView::_costIcon)
        .Add("_priceObject", &ShopItemView::_priceObject)
        .Add("_priceBackground", &ShopItemView::_priceBackground)
        .Add("_activeColor", &ShopItemView::_activeColor)
        .Add("_purchasedColor", &ShopItemView::_purchasedColor)
        .Add("_costColor", &ShopItemView::_costColor)
        .Add("_notEnoughResourceColor", &ShopItemView::_notEnoughResourceColor)
        .Add("_rarity", &ShopItemView::_rarity)
        .Add("_activeObject", &ShopItemView::_activeObject)
        .Add("_purchasedObject", &ShopItemView::_purchasedObject)
        .Add("_button", &ShopItemView::_button);
}

// The subscription calls OnButtonClicked rather than OnClick itself, so it keeps working when the
// pool clears OnClick and a new listener is set.
void ShopItemView::OnCreated() {
    if (auto* button = _button.Get()) {
        button->Clicked.Subscribe(*this, [this] { OnButtonClicked(); });
    }
}

void ShopItemView::SetItem(const PlayerMerchantItem& playerMerchantItem, std::shared_ptr<Engine::Sprite> resourceIcon,
                           const std::string& name, std::int32_t quantity, std::int64_t cost,
                           std::shared_ptr<Engine::Sprite> costIcon, bool hasResources,
                           std::optional<std::int64_t> ownValue) {
    _playerShopItem = playerMerchantItem;
    if (auto* icon = _icon.Get()) {
        icon->Picture = std::move(resourceIcon);
    }
    if (auto* label = _name.Get()) {
        label->Text = name;
    }
    if (auto* label = _quantity.Get()) {
        // fmt::runtime puts off the check of the format string until the call; a quantity of 5
        // gives "x 5".
        label->Text = fmt::format(fmt::runtime(QUANTITY_FORMAT), quantity);
    }
    if (auto* icon = _costIcon.Get()) {
        icon->Picture = std::move(costIcon);
    }
    if (auto* label = _costValue.Get()) {
        label->Text = std::to_string(cost);
        label->Tint = hasResources ? _costColor : _notEnoughResourceColor;
    }
    // Must be stored before SetState, which reads it to decide on the owned text; the other way
    // round the label would show the previous offer's amount.
    _ownValue = ownValue;
    SetState(playerMerchantItem.Consumed);
}

// Sets both sides of each switch, so a reused view that last showed a bought offer gets its price,
// quantity and button back when purchased is false.
void ShopItemView::SetState(bool purchased) {
    _purchased = purchased;
    if (auto* icon = _icon.Get()) {
        icon->Tint = purchased ? _purchasedColor : _activeColor;
    }
    if (auto* label = _quantity.Get()) {
        label->GetGameObject().SetActive(!purchased);
    }
    ShopItemViewFile::SetObjectActive(_activeObject, !purchased);
    ShopItemViewFile::SetObjectActive(_priceObject, !purchased);
    ShopItemViewFile::SetObjectActive(_priceBackground, !purchased);
    ShopItemViewFile::SetObjectActive(_purchasedObject, purchased);
    if (auto* button = _button.Get()) {
        button->Interactable = !purchased;
    }
    if (auto* label = _ownText.Get()) {
        // An amount of 0 still shows, since only a missing value hides the label. The text is left
        // as it was while hidden.
        const bool showOwn = _ownValue.has_value() && !purchased;
        label->GetGameObject().SetActive(showOwn);
        if (showOwn) {
            label->Text = fmt::format(fmt::runtime(OWN_FORMAT), *_ownValue);
        }
    }
}

void ShopItemView::OnButtonClicked() {
    if (OnClick && !_purchased) {
        // A copy: the handler may give this view back to its pool, which clears OnClick.
        auto handler = OnClick;
        // The handler receives a reference, so it gets a copy of the offer too: a SetItem on this
        // view during the call would otherwise change the item under it.
        auto item = _playerShopItem;
        handler(*this, item);
    }
}

// Only the listener is dropped; the offer and the look stay until the next SetItem overwrites
// them.
void ShopItemView::OnReturnedToPool() {
    OnClick = nullptr;
}

}  // namespace Zentor::Tidereach::Game
