/*
 * Runs the merchant's stall: its offers, countdown, re-roll and purchases. A state factory names
 * the currency whose merchant opens, and SetShop loads that merchant and its stock. Two members
 * carry the state: _currentMerchant, the merchant's definition, and _currentPlayerMerchant, the
 * player's present stock. Purchases, re-rolls and an expired countdown all end in RefreshAll,
 * which fetches the stock again and refits the pooled offer views to it. A purchase goes from an
 * offer's click through a confirmation dialog, which is tied to the offer by id because the stock
 * may be replaced while it is open.
 */
#include "screens/merchant/MerchantDialog.h"

#include "engine/core/World.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/time/DateTimeProvider.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "screens/merchant/MerchantRestockBadge.h"
#include "screens/shop/PurchaseConfirmationDialog.h"
#include "screens/shop/PurchaseFailure.h"
#include "screens/shop/ShopItemView.h"
#include "services/analytics/AppEventFactories.h"
#include "services/merchants/MerchantService.h"
#include "services/resources/ResourceService.h"
#include "shell/analytics/AnalyticsAdapter.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/logging/Log.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace Zentor::Tidereach::Game {

namespace MerchantDialogFile {

/// The native code of the Backspace key, for keys fed in without the enumeration's name.
constexpr std::int32_t BackspaceNativeCode = 8;

/// A stock's lifetime in the countdown's words: "6 h", "45 min", "1 h 30 min".
std::string StockLifetimeText(std::int32_t seconds) {
    // Whole minutes only, the rest is dropped: 5400 seconds give "1 h 30 min", 21600 give "6 h"
    // and 2700 give "45 min". Anything under a minute reads "0 min".
    const std::int32_t hours = seconds / 3600;
    const std::int32_t minutes = (seconds % 3600) / 60;
    if (hours <= 0) {
        return std::to_string(minutes) + " min";
    }
    return minutes == 0 ? std::to_string(hours) + " h"
                        : std::to_string(hours) + " h " + std::to_string(minutes) + " min";
}

}  // namespace MerchantDialogFile

// Checks the blueprint when the factory is made, so that a wrong currency shows up before the
// dialog is opened. A missing or empty ResourceId throws in any case; whether a merchant is paid
// in it can be checked only when a service is passed and already has merchants.
std::shared_ptr<MerchantStateFactory> MerchantStateFactory::FromBlueprint(const UiBlueprint& blueprint,
                                                                          const MerchantService* merchants) {
    auto found = blueprint.DefaultState.find("ResourceId");
    if (found == blueprint.DefaultState.end() || found->second.empty()) {
        throw Commons::FormatException("The UI blueprint '" + blueprint.Name +
                                       "' names no DefaultState ResourceId: the currency of the merchant it opens on.");
    }
    if (merchants && merchants->HasMerchants() && !merchants->HasMerchantPaidIn(found->second)) {
        throw Commons::KeyNotFoundException("The UI blueprint '" + blueprint.Name +
                                            "' opens on the merchant paid in '" + found->second +
                                            "', and no merchant is paid in it.");
    }
    MerchantState state;
    state.ResourceId = found->second;
    return std::make_shared<MerchantStateFactory>(std::move(state));
}

// Each call makes a new state, so a dialog that changes its own leaves the default untouched.
std::shared_ptr<MerchantState> MerchantStateFactory::CreateState() const {
    auto state = std::make_shared<MerchantState>();
    state->ResourceId = _defaultState.ResourceId;
    return state;
}

void MerchantDialog::Describe(Engine::Fields<MerchantDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_name", &MerchantDialog::_name)
        .Add("_level", &MerchantDialog::_level)
        .Add("_moreInfoButton", &MerchantDialog::_moreInfoButton)
        .Add("_refreshTimer", &MerchantDialog::_refreshTimer)
        .Add("_refreshCost", &MerchantDialog::_refreshCost)
        .Add("_refreshIcon", &MerchantDialog::_refreshIcon)
        .Add("_refreshButton", &MerchantDialog::_refreshButton)
        .Add("_characterViewPresenter", &MerchantDialog::_characterViewPresenter)
        .Add("_scrollRect", &MerchantDialog::_scrollRect)
        .Add("_itemAnchor", &MerchantDialog::_itemAnchor)
        .Add("_gridLayout", &MerchantDialog::_gridLayout)
        .Add("_refreshTextColor", &MerchantDialog::_refreshTextColor)
        .Add("_notEnoughResourceColor", &MerchantDialog::_notEnoughResourceColor)
        .Add("_exitButton", &MerchantDialog::_exitButton)
        .Add("_refreshTimeThreshold", &MerchantDialog::_refreshTimeThreshold);
}

std::string MerchantDialog::RemainingTimeText(Commons::TimeSpan remaining) {
    // A moment already past counts as zero, so the text never shows a negative time. Seconds are
    // dropped: 90 minutes and 59 seconds give "1 h 30 min". Unlike the stock's lifetime, full
    // hours keep their minutes, as in "6 h 0 min".
    const std::int64_t totalMinutes = std::max<std::int64_t>(0, remaining.Ticks() / Commons::TimeSpan::TicksPerMinute);
    const std::int64_t hours = totalMinutes / 60;
    const std::int64_t minutes = totalMinutes % 60;
    if (hours <= 0) {
        return std::to_string(minutes) + " min";
    }
    return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
}

// The services are looked up first, because SetShop uses them at once. Those fetched with
// TryService may be absent: without the icon loader the pictures stay empty and without analytics
// no visit is logged, but without the pool service the first offer makes TakeView throw.
void MerchantDialog::InitializeInternal(MerchantState& state) {
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    _merchantService = &Commons::ServiceLocator<MerchantService>::Service();
    _resourceService = &Commons::ServiceLocator<IResourceService>::Service();
    _resourcesIconLoader = Commons::ServiceLocator<IGameResourcesIconLoader>::TryService();
    _sceneObjectPoolService = Commons::ServiceLocator<SceneObjectPoolService>::TryService();
    auto* analytics = Commons::ServiceLocator<IAnalyticsAdapter>::TryService();
    _listShopItems.clear();
    if (auto* presenter = _characterViewPresenter.Get()) {
        try {
            presenter->Initialize(PhotoStudioType::Merchant);
        } catch (const std::exception& error) {
            // The studio only decorates the stall: without it the stall still sells.
            Log::Instance().Warning(std::string("The merchant's studio cannot be set up: ") + error.what());
        }
    }
    if (auto* refresh = _refreshButton.Get()) {
        refresh->Clicked.Subscribe(*this, [this] { OnRefresh(); });
    }
    if (auto* exit = _exitButton.Get()) {
        exit->Clicked.Subscribe(*this, [this] { OnClose(); });
    }
    if (auto* moreInfo = _moreInfoButton.Get()) {
        moreInfo->Clicked.Subscribe(*this, [this] { OnMoreInfo(); });
    }
    _time = 0.0;
    if (!state.ResourceId.empty()) {
        SetShop(state.ResourceId);
    }
    if (analytics) {
        // Logged last, so a stall that failed to open with an exception does not count as visited.
        analytics->LogEvent(MerchantShopVisitedEventFactory::Create());
    }
}

// Both lookups come before either member is assigned, so an unknown currency or merchant throws
// and leaves the stall as it was. SetItems needs both members, and RefreshTimer has to follow it,
// because an expired stock leads to RefreshAll, which refits the views SetItems has made.
void MerchantDialog::SetShop(const std::string& resourceId) {
    auto stock = _merchantService->GetByResourceId(resourceId);
    if (!stock) {
        throw Commons::ItemNotFoundException("No merchant sells for '" + resourceId + "'.");
    }
    auto merchant = _merchantService->GetMerchant(stock->MerchantId);
    if (!merchant) {
        throw Commons::ItemNotFoundException("Cannot find item with id '" + stock->MerchantId + "'.");
    }
    _currentPlayerMerchant = std::move(*stock);
    _currentMerchant = std::move(merchant);
    SetShopInfo();
    SetItems();
    SetRefreshButton(true);
    LoadMerchantFigure();
    RefreshTimer();
    if (auto* scroll = _scrollRect.Get()) {
        scroll->SetHorizontalNormalizedPosition(0.0f);
    }
    // Marked after RefreshTimer, which may have replaced the stock, so the restock time recorded
    // is that of the stock on show.
    MerchantStockSeen::MarkSeen(_currentMerchant->CurrencyResourceId, _currentPlayerMerchant->RestockAfter);
}

void MerchantDialog::SetShopInfo() {
    if (auto* name = _name.Get(); name && _currentMerchant) {
        name->Text = _currentMerchant->Name;
    }
    if (auto* level = _level.Get(); level && _currentPlayerMerchant) {
        level->Text = std::string(LEVEL_PREFIX) + std::to_string(_currentPlayerMerchant->Level);
    }
}

std::string MerchantDialog::RefreshResourceId() const {
    if (!_currentMerchant) {
        return {};
    }
    // A merchant may ask another resource for a re-roll than for its wares; without one of its
    // own, the re-roll is paid in the merchant's currency.
    return _currentMerchant->RefreshResourceId.value_or(_currentMerchant->CurrencyResourceId);
}

std::int64_t MerchantDialog::PriceOf(const PlayerMerchantItem& item) const {
    // Dereferences the current merchant untested, so callers must have made sure that there is
    // one.
    return _merchantService->GetPrice(item, *_currentMerchant);
}

// Takes one view from the pool, hooks up its click and adds it to _listShopItems, which records
// what has to go back. The view still has no offer: the caller fills it. Without an anchor in the
// layout, the dialog's own object becomes the parent.
ShopItemView* MerchantDialog::TakeView() {
    if (!_sceneObjectPoolService) {
        throw Commons::InvalidOperationException("The merchant's offers need the pool service.");
    }
    auto* parent = _itemAnchor ? &_itemAnchor->GetGameObject() : &GetGameObject();
    auto* view = _sceneObjectPoolService->GetObject<ShopItemView>({}, parent);
    if (!view) {
        throw Commons::InvalidOperationException("No pool of offer views is registered.");
    }
    view->GetGameObject().SetActive(true);
    // The click goes through a handle, not through this, because a pooled view can outlive the
    // dialog; once the dialog is gone the click does nothing.
    Engine::Handle<MerchantDialog> self(*this);
    view->OnClick = [self](ShopItemView& clicked, const PlayerMerchantItem& item) {
        if (auto* dialog = self.Get()) {
            dialog->OnClickShopItem(clicked, item);
        }
    };
    _listShopItems.emplace_back(*view);
    return view;
}

// Writes everything a view shows, from the offer's icon, name and quantity to its price, whether
// the player can pay it and how much of the resource the player already has. It works for a new
// view and a reused one alike, and needs a current merchant.
void MerchantDialog::FillView(ShopItemView& view, const PlayerMerchantItem& item) {
    auto offered = _resourceService->CreateOrGet(item.ResourceQuantity.ResourceId);
    const auto& resource = offered->RequireBlueprint();
    auto currency = _resourceService->CreateOrGet(_currentMerchant->CurrencyResourceId);
    const std::int64_t price = PriceOf(item);
    auto icon = [this](const std::string& path) {
        return _resourcesIconLoader ? _resourcesIconLoader->Load(path) : nullptr;
    };
    const std::string currencyIcon = currency->HasBlueprint() ? currency->Blueprint()->IconAssetPath : std::string();
    view.SetItem(item, icon(resource.IconAssetPath), resource.Name, item.ResourceQuantity.Quantity, price,
                 icon(currencyIcon), currency->Amount() >= price, offered->Amount());
}

// Adds a view for each offer without looking at those already listed, so it expects an empty list;
// RefreshAll is the one that refits an existing list.
void MerchantDialog::SetItems() {
    for (const auto& item : _currentPlayerMerchant->Items) {
        FillView(*TakeView(), item);
    }
    ResizeAnchor();
}

void MerchantDialog::ResizeAnchor() {
    auto* anchor = _itemAnchor.Get();
    auto* grid = _gridLayout.Get();
    if (!anchor || !grid) {
        return;
    }
    // Adding one before halving rounds up, so an odd offer gets its own column: 5 offers make 3
    // columns, and with cells 200 wide and a spacing of 20 the anchor becomes 660 wide.
    const std::size_t columns = (_listShopItems.size() + 1) / 2;  // two rows
    anchor->SizeDelta.x = (grid->CellSize.x + grid->Spacing.x) * static_cast<float>(columns);
}

// The icon and the cost belong to the merchant, so they are written only when updateCost is set,
// as SetShop does. The tint depends on the player's balance and is worked out on each call.
void MerchantDialog::SetRefreshButton(bool updateCost) {
    if (!_currentMerchant) {
        return;
    }
    const std::string resourceId = RefreshResourceId();
    if (updateCost) {
        if (auto* icon = _refreshIcon.Get()) {
            auto model = _resourceService->CreateOrGet(resourceId);
            icon->Picture = _resourcesIconLoader && model->HasBlueprint()
                                ? _resourcesIconLoader->Load(model->Blueprint()->IconAssetPath)
                                : nullptr;
        }
        if (auto* cost = _refreshCost.Get()) {
            cost->Text = std::to_string(_currentMerchant->RefreshCost);
        }
    }
    if (auto* cost = _refreshCost.Get()) {
        const bool affordable = _resourceService->CanWithdraw(resourceId, _currentMerchant->RefreshCost);
        cost->Tint = affordable ? _refreshTextColor : _notEnoughResourceColor;
    }
}

void MerchantDialog::RefreshTimer() {
    if (!_currentPlayerMerchant) {
        return;
    }
    // An expired stock is replaced before the text is made, so the countdown below reads the new
    // restock time. Should the service still give an expired one, the text stays at "0 min" until
    // the next check.
    if (_currentPlayerMerchant->RestockAfter < Commons::DateTimeProvider::UtcNow()) {
        RefreshAll();
    }
    if (auto* timer = _refreshTimer.Get()) {
        timer->Text = RemainingTimeText(_currentPlayerMerchant->RestockAfter - Commons::DateTimeProvider::UtcNow());
    }
}

// Fetches the stock for the current currency and refits the list to it, reusing the views in
// place. With 8 views and 6 offers two views go back to the pool; with 4 views and 6 offers two
// more are taken. The stock held before is overwritten, so pointers and references into its items
// end here.
void MerchantDialog::RefreshAll() {
    if (!_currentMerchant) {
        return;
    }
    auto stock = _merchantService->GetByResourceId(_currentMerchant->CurrencyResourceId);
    if (!stock) {
        throw Commons::ItemNotFoundException("No merchant sells for '" + _currentMerchant->CurrencyResourceId + "'.");
    }
    _currentPlayerMerchant = std::move(*stock);
    MerchantStockSeen::MarkSeen(_currentMerchant->CurrencyResourceId, _currentPlayerMerchant->RestockAfter);
    // Destroyed views leave the list first: the loops below count its entries as usable views, and
    // the fill dereferences each one untested.
    std::erase_if(_listShopItems, [](const Engine::Handle<ShopItemView>& view) { return !view; });
    const auto& items = _currentPlayerMerchant->Items;
    while (_listShopItems.size() > items.size()) {
        if (auto* surplus = _listShopItems.back().Get()) {
            ReturnToPool(*surplus);
        }
        _listShopItems.pop_back();
    }
    while (_listShopItems.size() < items.size()) {
        TakeView();
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        FillView(*_listShopItems[index], items[index]);
    }
    ResizeAnchor();
    SetShopInfo();
    // The merchant is still the same, so only the tint needs work: a purchase or a re-roll may
    // have changed what the player can afford.
    SetRefreshButton(false);
    if (_confirmedOfferId && !ConfirmedOffer()) {
        // The offer being confirmed was sold or rolled away meanwhile: nothing is left to confirm.
        CloseConfirmation();
    }
}

// The views still alive, in list order. The pointers are for immediate use, since RefreshAll may
// return views to the pool.
std::vector<ShopItemView*> MerchantDialog::ShopItems() const {
    std::vector<ShopItemView*> views;
    for (const auto& view : _listShopItems) {
        if (auto* live = view.Get()) {
            views.push_back(live);
        }
    }
    return views;
}

std::vector<Commons::ItemPtr<Resource>> MerchantDialog::RelatedResources() const {
    std::vector<std::shared_ptr<ResourceModel>> models = {
        _resourceService->SoftCurrencyResource(),
        _resourceService->PlayerExperienceResource(),
        _resourceService->CreateOrGet("energy_campaign"),
        _resourceService->XpPotionResource(),
        _resourceService->CreateOrGet(ResourceModel::HardCurrencyId),
    };
    for (auto token : RELATED_TOKENS) {
        models.push_back(_resourceService->CreateOrGet(std::string(token)));
    }
    std::vector<Commons::ItemPtr<Resource>> resources;
    for (const auto& model : models) {
        // A resource that has no model or no blueprint is left out, so the result may be shorter
        // than the list above, in the same order.
        if (model && model->HasBlueprint()) {
            resources.push_back(model->Blueprint());
        }
    }
    return resources;
}

// Opens the confirmation for an offer that is not yet sold. It opens even when the player cannot
// pay: canWithdraw tells the dialog so, and the purchase itself is decided later in PurchaseItem.
void MerchantDialog::OnClickShopItem(ShopItemView& /*shopItemView*/, const PlayerMerchantItem& playerMerchantItem) {
    if (!_currentMerchant || playerMerchantItem.Consumed) {
        return;
    }
    // Closes a confirmation still open, so there is one at a time. It also clears the confirmed
    // id, so it must run before the new id is stored.
    CloseConfirmation();
    const std::int64_t price = PriceOf(playerMerchantItem);
    const bool canWithdraw = _resourceService->CanWithdraw(_currentMerchant->CurrencyResourceId, price);
    auto offered = _resourceService->CreateOrGet(playerMerchantItem.ResourceQuantity.ResourceId);
    const auto& resource = offered->RequireBlueprint();
    auto currency = _resourceService->CreateOrGet(_currentMerchant->CurrencyResourceId);
    auto icon = [this](const std::string& path) {
        return _resourcesIconLoader ? _resourcesIconLoader->Load(path) : nullptr;
    };
    auto& element = _uiService->Create(UiId::PurchaseConfirmationDialog, this);
    auto* confirmation = dynamic_cast<PurchaseConfirmationDialog*>(&element);
    if (!confirmation) {
        // The element has already been created, so it is closed before the throw and does not stay
        // behind in the UI.
        _uiService->Close(&element);
        throw Commons::InvalidCastException("The purchase confirmation's template holds another kind of dialog.");
    }
    // The id is kept rather than the offer, because a restock replaces the items while the dialog
    // is open; ConfirmedOffer looks it up afresh.
    _confirmedOfferId = playerMerchantItem.Id;
    _confirmationDialog = Engine::Handle<PurchaseConfirmationDialog>(*confirmation);
    Engine::Handle<MerchantDialog> self(*this);
    confirmation->SetInfo(canWithdraw, icon(resource.IconAssetPath), resource.Name, resource.Description,
                          playerMerchantItem.ResourceQuantity.Quantity, offered->Amount(),
                          icon(currency->HasBlueprint() ? currency->Blueprint()->IconAssetPath : std::string()), price,
                          RelatedResources(), [self] {
                              if (auto* dialog = self.Get()) {
                                  dialog->OnPurchaseItem();
                              }
                          });
    confirmation->Show();
}

// Finds the confirmed offer in the present stock, and gives null when there is none, when it has
// left the stock or when it is sold. The pointer leads into the stock's items and holds only until
// the stock is replaced.
const PlayerMerchantItem* MerchantDialog::ConfirmedOffer() const {
    if (!_confirmedOfferId || !_currentPlayerMerchant) {
        return nullptr;
    }
    for (const auto& item : _currentPlayerMerchant->Items) {
        if (item.Id == *_confirmedOfferId) {
            return item.Consumed ? nullptr : &item;
        }
    }
    return nullptr;
}

// The id and the handle are cleared before Close runs, so a call that comes back here during the
// closing finds nothing left to close. With no confirmation open it does nothing more.
void MerchantDialog::CloseConfirmation() {
    _confirmedOfferId.reset();
    auto confirmation = std::exchange(_confirmationDialog, {});
    if (auto* open = confirmation.Get(); open && !open->IsDestroyed()) {
        _uiService->Close(open);
    }
}

void MerchantDialog::OnPurchaseItem() {
    const PlayerMerchantItem* confirmed = ConfirmedOffer();
    // The offer is copied before anything else happens: closing the confirmation clears its id,
    // and the purchase replaces the stock the pointer leads into.
    std::optional<PlayerMerchantItem> offer;
    if (confirmed) {
        offer = *confirmed;
    }
    CloseConfirmation();
    // An offer that was sold or rolled away in the meantime closes the confirmation without a
    // purchase.
    if (offer) {
        PurchaseItem(*offer);
    }
}

// The service's answer has three outcomes: an exception is reported as a failed purchase, an empty
// result is shown as too few resources, and a result marks the offer as sold and refreshes the
// stall. In the first two the stock held here is left alone.
void MerchantDialog::PurchaseItem(const PlayerMerchantItem& playerMerchantItem) {
    std::optional<PlayerMerchantResult> result;
    try {
        result = _merchantService->Purchase(playerMerchantItem, *_currentMerchant);
    } catch (const std::exception&) {
        // Nothing was applied: the offer stays on sale and the stall usable.
        PurchaseFailure::Report(*this, "#MerchantDialog#", "The purchase", PurchaseFailure::PURCHASE_FAILED,
                                std::current_exception());
        return;
    }
    if (!result) {
        UiBaseExtensions::ShowNotEnoughResouces(*this);
        return;
    }
    if (auto* presenter = _characterViewPresenter.Get()) {
        if (auto* figure = presenter->CharacterView()) {
            figure->TriggerAnimation(ANIMATION_PAY_TRIGGER);
        }
    }
    // Views are matched by offer id, not by position, and are marked sold before RefreshAll fills
    // them again from the service's stock.
    for (auto* view : ShopItems()) {
        if (view->PlayerShopItem().Id == playerMerchantItem.Id) {
            view->SetState(true);
        }
    }
    _currentPlayerMerchant = std::move(result->Merchant);
    RefreshAll();
}

// Rolls new wares for the merchant's refresh cost. The balance is checked before the service is
// asked, so an empty result afterwards is reported as a failed refresh, where PurchaseItem takes
// one for a lack of resources.
void MerchantDialog::OnRefresh() {
    if (!_currentMerchant) {
        return;
    }
    if (!_resourceService->CanWithdraw(RefreshResourceId(), _currentMerchant->RefreshCost)) {
        UiBaseExtensions::ShowNotEnoughResouces(*this);
        return;
    }
    std::optional<PlayerMerchantResult> result;
    try {
        result = _merchantService->Refresh(_currentMerchant->Id);
    } catch (const std::exception&) {
        PurchaseFailure::Report(*this, "#MerchantDialog#", "The re-roll", PurchaseFailure::REFRESH_FAILED,
                                std::current_exception());
        return;
    }
    if (!result) {
        Log::Instance().Error(REFRESH_FAILED);
        UiBaseExtensions::ShowTextMessage(*this, std::string(PurchaseFailure::REFRESH_FAILED));
        return;
    }
    _currentPlayerMerchant = std::move(result->Merchant);
    RefreshAll();
}

std::string MerchantDialog::ResourceName(const std::string& resourceId) const {
    auto model = _resourceService->CreateOrGet(resourceId);
    // A resource without a blueprint has no name to show, so its id stands in.
    return model && model->HasBlueprint() ? model->Blueprint()->Name : resourceId;
}

// Builds the rules from the merchant's own numbers. A restock every 21600 seconds with 135 minutes
// left gives "New wares every 6 h, next in 2 h 15 min."; without a restock period the first part
// shrinks to "New wares next in 2 h 15 min." Empty when no stall is loaded.
std::string MerchantDialog::RulesText() const {
    if (!_currentMerchant || !_currentPlayerMerchant) {
        return {};
    }
    std::string text;
    if (_currentMerchant->RestockInSeconds > 0) {
        text += "New wares every " + MerchantDialogFile::StockLifetimeText(_currentMerchant->RestockInSeconds) + ", ";
    } else {
        text += "New wares ";
    }
    text += "next in " + RemainingTimeText(_currentPlayerMerchant->RestockAfter - Commons::DateTimeProvider::UtcNow()) +
            ".\n";
    text += "Refresh rolls them at once for " + std::to_string(_currentMerchant->RefreshCost) + " " +
            ResourceName(RefreshResourceId()) + ".\n";
    text += "Prices are in " + ResourceName(_currentMerchant->CurrencyResourceId) +
            ". What you buy greys out and reads \"Sold\".";
    return text;
}

void MerchantDialog::OnMoreInfo() {
    // The stall's own countdown first, so that both tell the same time.
    RefreshTimer();
    std::string text = RulesText();
    // No text means that no stall is loaded, so no dialog is opened.
    if (text.empty()) {
        return;
    }
    StartRoutine(ShowRulesAsync(std::move(text)));
}

// The text is taken by value, because the coroutine goes on after OnMoreInfo has returned, and a
// reference to the caller's string would then dangle.
Commons::Task<> MerchantDialog::ShowRulesAsync(std::string text) {
    // Ends with the stall: closing the stall while its rules are up closes them too.
    const std::string okId(RULES_OK_ID);
    GenericDialogAwaiter rules(text, okId, {GenericDialogButtonFactory::Create("OK", okId)});
    co_await rules.WaitForInputTask();
}

void MerchantDialog::LoadMerchantFigure() {
    auto* presenter = _characterViewPresenter.Get();
    // A figure needs a presenter with a working studio. Where setting that up has failed, the load
    // is not started.
    if (!presenter || !presenter->View() || !presenter->View()->PhotoStudio() || !_currentMerchant) {
        return;
    }
    StartRoutine(LoadMerchantFigureAsync(_currentMerchant->AssetsId));
}

// The asset id is a copy of its own, so it stays valid across the wait even if the current
// merchant changes. The presenter is fetched again from its handle, as the routine may not assume
// that it is still there.
Commons::Task<> MerchantDialog::LoadMerchantFigureAsync(std::string assetsId) {
    auto* presenter = _characterViewPresenter.Get();
    if (!presenter) {
        co_return;
    }
    try {
        co_await presenter->SetAsync(assetsId, CharacterColor::Red);
    } catch (const std::exception& error) {
        // The figure only decorates the stall: without it the stall still sells.
        Log::Instance().Warning("The merchant's figure '" + assetsId + "' cannot be shown: " + error.what());
    }
}

void MerchantDialog::Show(std::optional<UiTransitionMode> mode, Done onDone) {
    // The figure is shown along with the dialog only if it is there already; it loads in a routine
    // of its own and may arrive later.
    if (auto* presenter = _characterViewPresenter.Get(); presenter && presenter->CharacterView()) {
        presenter->Show(true);
    }
    UiBaseOf::Show(mode, std::move(onDone));
}

bool MerchantDialog::BackspacePressed() const {
    for (const auto& key : GetGameObject().GetWorld().Input().Keys) {
        const bool backspace =
            key.Code == Engine::Key::Backspace || key.NativeCode == MerchantDialogFile::BackspaceNativeCode;
        // Only the first press counts, not the repeats of a key held down, so holding Backspace
        // does not close one stall after another.
        if (backspace && key.Pressed && !key.Repeat) {
            return true;
        }
    }
    return false;
}

void MerchantDialog::Update() {
    if (BackspacePressed()) {
        // Nothing more is done in this frame once the dialog has been told to close.
        _uiService->Close(this);
        return;
    }
    if (!_currentPlayerMerchant) {
        return;
    }
    // Unscaled time keeps the countdown going when the game's time is slowed or paused. The text
    // is renewed only after more than _refreshTimeThreshold seconds, and so a restock is noticed
    // with at most about that delay.
    _time += GetGameObject().GetWorld().Time().UnscaledDeltaTime;
    if (_time > _refreshTimeThreshold) {
        _time = 0.0;
        RefreshTimer();
    }
}

// The studio is given up before the dialog closes; Terminate asks for it again, which
// TerminateStudio then ignores.
void MerchantDialog::OnClose() {
    TerminateStudio();
    _uiService->Close(this);
}

void MerchantDialog::TerminateStudio() {
    if (_studioTerminated) {
        return;
    }
    // Set before the presenter is called, so the studio is ended once, whichever way of closing
    // gets here first.
    _studioTerminated = true;
    if (auto* presenter = _characterViewPresenter.Get()) {
        presenter->Terminate();
    }
}

// Gives back the views still alive and forgets the rest. The list is cleared so that no view can
// be returned a second time.
void MerchantDialog::ReturnViews() {
    for (const auto& view : _listShopItems) {
        if (auto* live = view.Get()) {
            ReturnToPool(*live);
        }
    }
    _listShopItems.clear();
}

void MerchantDialog::Terminate() {
    // The confirmation goes first, since it belongs to an offer of this stall, and the base class
    // ends last, after the dialog has given back what it borrowed.
    CloseConfirmation();
    ReturnViews();
    // However the dialog closes (its cross, the back key, Backspace, a screen that clears the stack), its studio
    // goes back, and with it the studio's render texture.
    TerminateStudio();
    UiBaseOf::Terminate();
}

}  // namespace Zentor::Tidereach::Game
