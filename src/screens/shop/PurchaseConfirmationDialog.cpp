/*
 * Wires the dialog's buttons, fills its widgets and plays the timelines that resize it.
 * InitializeInternal hooks up the buttons and the resource strip and arms buying; SetInfo then
 * supplies the offer and the callback that OnBuy hands control to. When the strip opens or shuts
 * it calls OnExpand, which starts PlayResize as a routine on the director the dialog's own
 * transitions use. Terminate disarms buying and drops the callback.
 */
#include "screens/shop/PurchaseConfirmationDialog.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/routines/Routine.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/levelselect/ExpandableResources.h"
#include "screens/shop/ShopItemView.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiService.h"

#include <fmt/format.h>

#include <utility>

namespace Zentor::Tidereach::Game {

void PurchaseConfirmationDialog::Describe(Engine::Fields<PurchaseConfirmationDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_name", &PurchaseConfirmationDialog::_name)
        .Add("_icon", &PurchaseConfirmationDialog::_icon)
        .Add("_quantity", &PurchaseConfirmationDialog::_quantity)
        .Add("_youOwnText", &PurchaseConfirmationDialog::_youOwnText)
        .Add("_description", &PurchaseConfirmationDialog::_description)
        .Add("_costIcon", &PurchaseConfirmationDialog::_costIcon)
        .Add("_cost", &PurchaseConfirmationDialog::_cost)
        .Add("_buyButton", &PurchaseConfirmationDialog::_buyButton)
        .Add("_buyAvailableColor", &PurchaseConfirmationDialog::_buyAvailableColor)
        .Add("_notEnoughResourceColor", &PurchaseConfirmationDialog::_notEnoughResourceColor)
        .Add("_expandTimeline", &PurchaseConfirmationDialog::_expandTimeline)
        .Add("_shrinkTimeline", &PurchaseConfirmationDialog::_shrinkTimeline)
        .Add("_findItemsResources", &PurchaseConfirmationDialog::_findItemsResources);
}

// A handle the layout left empty is skipped, so a dialog without a close button or a strip still
// initializes. _uiService stays null until this has run, and OnClose then skips the closing.
void PurchaseConfirmationDialog::InitializeInternal(UiState& /*state*/) {
    if (auto* buy = _buyButton.Get()) {
        buy->Clicked.Subscribe(*this, [this] { OnBuy(); });
    }
    if (auto* close = _closeButton.Get()) {
        close->Clicked.Subscribe(*this, [this] { OnClose(); });
    }
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    if (auto* resources = _findItemsResources.Get()) {
        resources->Initialize([this](bool expand) { OnExpand(expand); });
    }
    // Only this line arms OnBuy again; SetInfo swaps the callback but leaves the flag alone.
    _enabledPurchaseButton = true;
}

void PurchaseConfirmationDialog::SetInfo(bool canWithdraw, std::shared_ptr<Engine::Sprite> icon,
                                         const std::string& name, const std::string& description, std::int32_t quantity,
                                         std::int64_t youOwnAmount, std::shared_ptr<Engine::Sprite> costIcon,
                                         std::int64_t costValue,
                                         const std::vector<Commons::ItemPtr<Resource>>& listNeededResources,
                                         std::function<void()> onBuyCallback) {
    if (auto* image = _icon.Get()) {
        image->Picture = std::move(icon);
    }
    if (auto* label = _name.Get()) {
        label->Text = name;
    }
    if (auto* label = _quantity.Get()) {
        label->Text = fmt::format(fmt::runtime(ShopItemView::QUANTITY_FORMAT), quantity);
    }
    if (auto* label = _description.Get()) {
        label->Text = description;
    }
    if (auto* label = _youOwnText.Get()) {
        label->Text = fmt::format(fmt::runtime(ShopItemView::OWN_FORMAT), youOwnAmount);
    }
    if (auto* image = _costIcon.Get()) {
        image->Picture = std::move(costIcon);
    }
    // canWithdraw decides two things here: the tint of the price and, further down, whether the
    // buy button reacts. With a cost of 250 and canWithdraw false the label reads "250" in
    // _notEnoughResourceColor.
    if (auto* label = _cost.Get()) {
        label->Text = std::to_string(costValue);
        label->Tint = canWithdraw ? _buyAvailableColor : _notEnoughResourceColor;
    }
    _onBuyCallback = std::move(onBuyCallback);
    if (auto* buy = _buyButton.Get()) {
        buy->Interactable = canWithdraw;
    }
    if (auto* resources = _findItemsResources.Get()) {
        resources->ResetResources();
        resources->SetResources(listNeededResources);
    }
}

void PurchaseConfirmationDialog::OnBuy() {
    if (!_enabledPurchaseButton) {
        return;
    }
    // Cleared before the callback runs, so a second click that arrives during the callback returns
    // at the check above.
    _enabledPurchaseButton = false;
    if (_onBuyCallback) {
        // Moved to a local first: if the callback leads to Terminate, clearing _onBuyCallback
        // there can't destroy the function that is still running. A moved-from std::function has
        // an unspecified value, hence the explicit nullptr.
        auto callback = std::move(_onBuyCallback);
        _onBuyCallback = nullptr;
        callback();
    }
}

void PurchaseConfirmationDialog::OnClose() {
    if (auto* resources = _findItemsResources.Get()) {
        resources->ResetResources();
    }
    if (_uiService) {
        _uiService->Close(this);
    }
}

void PurchaseConfirmationDialog::OnExpand(bool expand) {
    const auto& name = expand ? _expandTimeline : _shrinkTimeline;
    // An empty timeline name means the layout wants no resize and passes silently, while a name
    // that the library can't find is logged.
    if (name.empty() || !_transitionDirector) {
        return;
    }
    auto timeline = Engine::AnimationLibrary::Shared().FindTimeline(name);
    if (!timeline) {
        Log::Instance().Error("The purchase confirmation's timeline '" + name + "' is not in the animation library.");
        return;
    }
    // Stops a resize still waiting for the show to end. If the strip is opened and shut during the
    // show, only the shrink timeline gets played.
    _resizeRoutine.Stop();
    _resizeRoutine = StartRoutine(PlayResize(std::move(timeline)));
}

// The timeline is taken by value so that the coroutine holds its own reference across the frames
// it waits.
Commons::Task<> PurchaseConfirmationDialog::PlayResize(std::shared_ptr<const Engine::TimelineAsset> timeline) {
    // The dialog's show plays on the same director: the room is made once the dialog has come in, and a dialog on
    // its way out makes none.
    while (IsShowing()) {
        co_await Engine::NextFrame();
    }
    // Tested after the wait, because the dialog may have begun to hide or lost its director in the
    // meantime.
    if (IsHiding() || !_transitionDirector) {
        co_return;
    }
    _transitionDirector->Play(std::move(timeline));
}

void PurchaseConfirmationDialog::Terminate() {
    _enabledPurchaseButton = false;
    _onBuyCallback = nullptr;
    UiBaseOf::Terminate();
}

}  // namespace Zentor::Tidereach::Game
