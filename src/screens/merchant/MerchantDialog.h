// The merchant's stall: the merchant's name and level, the merchant standing in a photo studio, a two-row grid of
// today's offers that scrolls sideways, the time until the stock is rolled anew and a paid early re-roll. A tap on an
// offer asks for confirmation first; the stock shown is always the backend's last answer.
#pragma once

#include "domain/merchants/Merchant.h"
#include "domain/resources/Resource.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiImage.h"
#include "foundation/data/repositories/Repository.h"
#include "foundation/identity/Guid.h"
#include "foundation/time/DateTime.h"
#include "shell/ui/UiBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

class IGameResourcesIconLoader;
class IResourceService;
class MerchantService;
class PhotoStudioCharacterViewPresenter;
class PurchaseConfirmationDialog;
class SceneObjectPoolService;
class ShopItemView;
class UiService;

/// Which merchant the dialog opens on: the one that sells for this currency.
struct MerchantState : UiState {
    std::string ResourceId;
};

/// Every merchant dialog opens on the merchant of the default state's currency.
class MerchantStateFactory final : public UiStateFactoryOf<MerchantState> {
public:
    static constexpr std::string_view Name = "MerchantStateFactory";

    explicit MerchantStateFactory(MerchantState defaultState) : _defaultState(std::move(defaultState)) {}

    /// The factory of the dialog's blueprint, whose DefaultState names the currency ("ResourceId") of the merchant
    /// the dialog opens on. FormatException when it names none; KeyNotFoundException when the merchant service
    /// knows merchants and none of them is paid in it.
    static std::shared_ptr<MerchantStateFactory> FromBlueprint(const UiBlueprint& blueprint,
                                                               const MerchantService* merchants);

protected:
    std::shared_ptr<MerchantState> CreateState() const override;

private:
    MerchantState _defaultState;
};

class MerchantDialog : public UiBaseOf<MerchantState> {
public:
    static constexpr std::string_view ANIMATION_PAY_TRIGGER = "PayTrigger";
    static constexpr std::string_view LEVEL_PREFIX = "Lv.";
    static constexpr const char* REFRESH_FAILED = "Error while try";
    /// The id of the rules' only answer.
    static constexpr std::string_view RULES_OK_ID = "MerchantDialog.Button.RulesOk";

    /// Those of every element and "_name", "_level", "_moreInfoButton", "_refreshTimer", "_refreshCost",
    /// "_refreshIcon", "_refreshButton", "_characterViewPresenter", "_scrollRect", "_itemAnchor", "_gridLayout",
    /// "_refreshTextColor", "_notEnoughResourceColor", "_exitButton", "_refreshTimeThreshold".
    static void Describe(Engine::Fields<MerchantDialog>& fields);

    /// "45 min" while less than an hour remains, else the whole hours and the minutes: "25 h 10 min". A time
    /// already past reads "0 min".
    static std::string RemainingTimeText(Commons::TimeSpan remaining);
    /// The hero tokens among the resources that a confirmation lists, whatever the offer.
    static constexpr std::string_view RELATED_TOKENS[] = {"token_marrow", "token_quillon", "token_senna"};

    /// Reads the stock of the merchant paid in resourceId from the backend and shows it.
    void SetShop(const std::string& resourceId);
    void SetShopInfo();
    void SetItems();
    /// Reads the stock again and shows it in place: one view per offer, the grid as wide as they need.
    void RefreshAll();
    /// Updates the countdown, reading the restocked offers first once the restock is due.
    void RefreshTimer();

    /// Asks to confirm the offer the view shows.
    void OnClickShopItem(ShopItemView& shopItemView, const PlayerMerchantItem& playerMerchantItem);
    /// The confirmation's buy: buys the offer that was confirmed, if the stock still holds it unbought.
    void OnPurchaseItem();
    /// The paid re-roll.
    void OnRefresh();
    /// The more-info button: the stall's rules on a one-answer generic dialog, until answered or the stall closes.
    void OnMoreInfo();
    /// The stall's rules as they stand now: when the stock rolls anew and how long until then, what the early
    /// re-roll costs and in what, and how a bought offer looks. Empty before a merchant is shown.
    std::string RulesText() const;
    /// The exit button: gives the studio back and closes.
    void OnClose();

    void Show(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {}) override;
    void Terminate() override;

    const std::optional<PlayerMerchant>& CurrentPlayerMerchant() const { return _currentPlayerMerchant; }
    const Commons::ItemPtr<Merchant>& CurrentMerchant() const { return _currentMerchant; }
    std::vector<ShopItemView*> ShopItems() const;
    /// The resource a re-roll is paid in: the merchant's own currency unless the merchant names another.
    std::string RefreshResourceId() const;

protected:
    void InitializeInternal(MerchantState& state) override;
    void Update() override;

private:
    std::int64_t PriceOf(const PlayerMerchantItem& item) const;
    ShopItemView* TakeView();
    void FillView(ShopItemView& view, const PlayerMerchantItem& item);
    void ResizeAnchor();
    void SetRefreshButton(bool updateCost);
    void ReturnViews();
    void CloseConfirmation();
    /// The confirmed offer as the stock holds it now; none once it is gone or bought.
    const PlayerMerchantItem* ConfirmedOffer() const;
    void PurchaseItem(const PlayerMerchantItem& playerMerchantItem);
    /// What a confirmation lists as found elsewhere, the same for every offer; those the design data lacks are left
    /// out.
    std::vector<Commons::ItemPtr<Resource>> RelatedResources() const;
    Commons::Task<> ShowRulesAsync(std::string text);
    std::string ResourceName(const std::string& resourceId) const;
    void LoadMerchantFigure();
    Commons::Task<> LoadMerchantFigureAsync(std::string assetsId);
    void TerminateStudio();
    bool BackspacePressed() const;

    Engine::Handle<Engine::Label> _name;
    Engine::Handle<Engine::Label> _level;
    Engine::Handle<Engine::Button> _moreInfoButton;
    Engine::Handle<Engine::Label> _refreshTimer;
    Engine::Handle<Engine::Label> _refreshCost;
    Engine::Handle<Engine::UiImage> _refreshIcon;
    Engine::Handle<Engine::Button> _refreshButton;
    Engine::Handle<PhotoStudioCharacterViewPresenter> _characterViewPresenter;
    Engine::Handle<Engine::ScrollView> _scrollRect;
    Engine::Handle<Engine::RectTransform> _itemAnchor;
    Engine::Handle<Engine::GridLayout> _gridLayout;
    Engine::Color _refreshTextColor{1.0f};
    Engine::Color _notEnoughResourceColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Handle<Engine::Button> _exitButton;

    MerchantService* _merchantService = nullptr;
    SceneObjectPoolService* _sceneObjectPoolService = nullptr;
    IResourceService* _resourceService = nullptr;
    const IGameResourcesIconLoader* _resourcesIconLoader = nullptr;
    UiService* _uiService = nullptr;

    std::vector<Engine::Handle<ShopItemView>> _listShopItems;
    Commons::ItemPtr<Merchant> _currentMerchant;
    std::optional<PlayerMerchant> _currentPlayerMerchant;
    /// The offer whose confirmation is open, by id: a restock meanwhile must not make Buy pay for another.
    std::optional<Commons::Guid> _confirmedOfferId;
    Engine::Handle<PurchaseConfirmationDialog> _confirmationDialog;
    double _time = 0.0;
    double _refreshTimeThreshold = 30.0;
    bool _studioTerminated = false;
};

}  // namespace Zentor::Tidereach::Game
