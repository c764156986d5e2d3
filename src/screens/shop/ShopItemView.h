// One offer of a merchant's stock in the merchant's grid: what is sold, how many, its price in the merchant's
// currency and how much of it the player owns. A bought offer keeps its place with the bought look and takes no taps.
// The views come from the hub's pool and go back to it; a view given back forgets who listened to its taps.
#pragma once

#include "domain/merchants/Merchant.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "shell/pools/SceneObjectPool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Engine {
struct Sprite;
}

namespace Zentor::Tidereach::Game {

class ShopItemView : public Engine::Component, public IPoolable {
public:
    static constexpr std::string_view QUANTITY_FORMAT = "x {0}";
    static constexpr std::string_view OWN_FORMAT = "You own: <color=#BAFFFD>{0}</color>";

    using ClickHandler = std::function<void(ShopItemView&, const PlayerMerchantItem&)>;

    /// "_name", "_icon", "_quantity", "_ownText", "_costValue", "_costIcon", "_priceObject", "_priceBackground",
    /// "_activeColor", "_purchasedColor", "_costColor", "_notEnoughResourceColor", "_rarity", "_activeObject",
    /// "_purchasedObject", "_button".
    static void Describe(Engine::Fields<ShopItemView>& fields);

    /// Heard with the view and its offer on a tap; cleared when the view goes back to its pool.
    ClickHandler OnClick;

    /// Shows the offer. The price is red-lettered when the wallet can't pay it; the amount owned shows only for an
    /// offer not yet bought, and only when one is given.
    void SetItem(const PlayerMerchantItem& playerMerchantItem, std::shared_ptr<Engine::Sprite> resourceIcon,
                 const std::string& name, std::int32_t quantity, std::int64_t cost,
                 std::shared_ptr<Engine::Sprite> costIcon, bool hasResources, std::optional<std::int64_t> ownValue);
    /// The bought look (and no taps), or the offer's own.
    void SetState(bool purchased);

    const PlayerMerchantItem& PlayerShopItem() const { return _playerShopItem; }
    bool IsPurchased() const { return _purchased; }

    void OnPulledFromPool() override {}
    void OnReturnedToPool() override;

    /// Tells OnClick, when anyone listens.
    void OnButtonClicked();

protected:
    void OnCreated() override;

private:
    Engine::Handle<Engine::Label> _name;
    Engine::Handle<Engine::UiImage> _icon;
    Engine::Handle<Engine::Label> _quantity;
    Engine::Handle<Engine::Label> _ownText;
    Engine::Handle<Engine::Label> _costValue;
    Engine::Handle<Engine::UiImage> _costIcon;
    Engine::Handle<Engine::GameObject> _priceObject;
    Engine::Handle<Engine::GameObject> _priceBackground;
    Engine::Color _activeColor{1.0f};
    Engine::Color _purchasedColor{0.45f, 0.45f, 0.45f, 1.0f};
    Engine::Color _costColor{1.0f};
    Engine::Color _notEnoughResourceColor{1.0f, 0.42f, 0.36f, 1.0f};
    Engine::Handle<Engine::UiImage> _rarity;
    Engine::Handle<Engine::GameObject> _activeObject;
    Engine::Handle<Engine::GameObject> _purchasedObject;
    Engine::Handle<Engine::Button> _button;

    PlayerMerchantItem _playerShopItem;
    std::optional<std::int64_t> _ownValue;
    bool _purchased = false;
};

}  // namespace Zentor::Tidereach::Game
