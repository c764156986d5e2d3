/*
 * Sells one pull of a gacha and stages its opening. Setup wires the buttons, starts loading the
 * machine in a routine of its own, and fills in price, amounts and drop chances. A purchase is
 * paid first; its reward goes into a hidden result view, and a second routine then plays the
 * transition and the machine's opening. Messages sent during the opening, the skip button or the
 * end of the opening reveal the result and the close button. Terminate stops both routines before
 * it gives the borrowed views back.
 */
#include "screens/gacha/GachaBannerScreen.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "presentation/characters/GachaView.h"
#include "presentation/cues/CueMessages.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "screens/gacha/GachaLockView.h"
#include "screens/gacha/GachaResultLootPresenter.h"
#include "screens/gacha/GachasMainScreen.h"
#include "services/analytics/AppEventFactories.h"
#include "services/loot/LootTableService.h"
#include "services/resources/ResourceService.h"
#include "shell/analytics/AnalyticsAdapter.h"
#include "shell/logging/Log.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiService.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <limits>

namespace Zentor::Tidereach::Game {

void GachaDropChanceView::Describe(Engine::Fields<GachaDropChanceView>& fields) {
    fields.Add("_iconImage", &GachaDropChanceView::_iconImage).Add("_text", &GachaDropChanceView::_text);
}

// A null icon is set as well, so a row without one doesn't keep the template's picture.
void GachaDropChanceView::Setup(std::shared_ptr<Engine::Sprite> icon, const std::string& text) {
    if (auto* image = _iconImage.Get()) {
        image->Picture = std::move(icon);
    }
    if (auto* label = _text.Get()) {
        label->Text = text;
    }
}

GachaBannerScreen::GachaBannerScreen() = default;
GachaBannerScreen::~GachaBannerScreen() = default;

void GachaBannerScreen::Describe(Engine::Fields<GachaBannerScreen>& fields) {
    DescribeBase(fields);
    fields.Add("_gachaName", &GachaBannerScreen::_gachaName)
        .Add("_buttonInfo", &GachaBannerScreen::_buttonInfo)
        .Add("_buttonBackInfo", &GachaBannerScreen::_buttonBackInfo)
        .Add("_backButton", &GachaBannerScreen::_backButton)
        .Add("_purchaseGacha", &GachaBannerScreen::_purchaseGacha)
        .Add("_closeGachaBannerScreenButton", &GachaBannerScreen::_closeGachaBannerScreenButton)
        .Add("_skipOpenGachaResultAnimationButton", &GachaBannerScreen::_skipOpenGachaResultAnimationButton)
        .Add("_gachaMainInfoPanel", &GachaBannerScreen::_gachaMainInfoPanel)
        .Add("_gachaExtraInfoPanel", &GachaBannerScreen::_gachaExtraInfoPanel)
        .Add("_possibleLootAmountText", &GachaBannerScreen::_possibleLootAmountText)
        .Add("_openLootCostText", &GachaBannerScreen::_openLootCostText)
        .Add("_purchasedGachaAnimation", &GachaBannerScreen::_purchasedGachaAnimation)
        .Add("_photoStudioGachaViewPresenter", &GachaBannerScreen::_photoStudioGachaViewPresenter)
        .Add("_gachaAssetId", &GachaBannerScreen::_gachaAssetId)
        .Add("_gachaDropChanceTemplate", &GachaBannerScreen::_gachaDropChanceTemplate)
        .Add("_gachaDropChanceParent", &GachaBannerScreen::_gachaDropChanceParent)
        .Add("_gachaLock", &GachaBannerScreen::_gachaLock);
}

// An item's chance is its share of the summed drop values: values of 1 and 3 give "25.0%" and
// "75.0%". Each share is rounded alone, so three equal items read 33.3% and add up to 99.9%. A sum
// of zero gives "0.0%" instead of a division by zero. Items naming the same resource aren't
// merged.
std::vector<std::pair<std::string, std::string>> GachaBannerScreen::CalculateDropChances(const LootTable& lootTable) {
    // Wider than the float maths needs, so that adding up large drop values doesn't overflow.
    std::int64_t sum = 0;
    for (const auto& item : lootTable.Items) {
        sum += item.DropValue;
    }
    std::vector<std::pair<std::string, std::string>> chances;
    for (const auto& item : lootTable.Items) {
        const float chance = sum > 0 ? static_cast<float>(item.DropValue) / static_cast<float>(sum) * 100.0f : 0.0f;
        chances.emplace_back(item.ResourceId, fmt::format("{:.1f}%", chance));
    }
    return chances;
}

// Spans the whole table: items giving 1 to 3 and 2 to 5 read "1-5", and a table where both ends
// are 5 reads "5".
std::string GachaBannerScreen::PossibleAmountText(const LootTable& lootTable) {
    if (lootTable.Items.empty()) {
        return {};
    }
    // Both start at the opposite extreme so that the first item replaces them; the check for an
    // empty table keeps these values off the screen.
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    std::int32_t highest = std::numeric_limits<std::int32_t>::min();
    for (const auto& item : lootTable.Items) {
        lowest = std::min(lowest, item.MinAmount);
        highest = std::max(highest, item.LargestAmount());
    }
    return lowest == highest ? std::to_string(lowest) : std::to_string(lowest) + "-" + std::to_string(highest);
}

void GachaBannerScreen::InitializeInternal(UiState& /*state*/) {
    InitializeScreen();
}

void GachaBannerScreen::InitializeScreen() {
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    _lootTableService = &Commons::ServiceLocator<LootTableService>::Service();
    _gachaService = &Commons::ServiceLocator<GachaService>::Service();
    _resourceService = &Commons::ServiceLocator<IResourceService>::Service();
    _messengerService = Commons::ServiceLocator<MessengerService>::TryService();

    if (auto* purchase = _purchaseGacha.Get()) {
        purchase->Clicked.Subscribe(*this, [this] { PurchaseGacha(); });
    }
    if (auto* info = _buttonInfo.Get()) {
        info->Clicked.Subscribe(*this, [this] { ShowInfoPanel(true); });
    }
    if (auto* backInfo = _buttonBackInfo.Get()) {
        backInfo->Clicked.Subscribe(*this, [this] { ShowInfoPanel(false); });
    }
    for (auto* button : {_closeGachaBannerScreenButton.Get(), _backButton.Get()}) {
        if (button != nullptr) {
            RegisterCloseButton(*button);
        }
    }
    if (auto* skip = _skipOpenGachaResultAnimationButton.Get()) {
        skip->Clicked.Subscribe(*this, [this] { SkipResultAnimation(); });
    }
    if (auto* home = _homeButton.Get()) {
        RegisterHomeButton(*home);
    }
    // Runs beside the rest of the setup. OpenGacha learns through _machineSettled when it has
    // ended.
    _studioRoutine = StartRoutine(StartPhotoStudio());
    if (_messengerService != nullptr) {
        _showResultToken = _messengerService->Subscribe<TriggerShowGachaResultMessage>(
            *this, [this](const TriggerShowGachaResultMessage&) { ShowGachaResult(); });
        _closeButtonToken = _messengerService->Subscribe<TriggerActiveGachaCloseButtonMessage>(
            *this, [this](const TriggerActiveGachaCloseButtonMessage&) { ActivateCloseButton(); });
    }

    // The price is demanded here because PurchaseGacha later reads it without a test of its own.
    _gachaModel = _gachaService->GetGachaByName(_gachaName);
    if (!_gachaModel || !_gachaModel->RequireBlueprint().Cost) {
        throw Commons::InvalidOperationException("No gacha named '" + _gachaName + "' with a price to show.");
    }
    const auto& gacha = _gachaModel->RequireBlueprint();
    _lootTable = _lootTableService->Get(gacha.LootTableId);
    // SetDropChances and the amount text both dereference the table, so an unknown one ends the
    // setup here.
    if (!_lootTable) {
        throw Commons::ItemNotFoundException("The gacha '" + _gachaName + "' rolls the unknown loot table '" +
                                             gacha.LootTableId + "'.");
    }
    if (auto* amount = _possibleLootAmountText.Get()) {
        amount->Text = PossibleAmountText(*_lootTable);
    }
    if (auto* cost = _openLootCostText.Get()) {
        cost->Text = std::to_string(gacha.Cost->Amount);
    }
    if (auto* lock = _gachaLock.Get()) {
        lock->Show(*_gachaService, *_gachaModel);
    }
    SetDropChances();
}

// Adds one row per table item, in table order. A layout without the template or its parent gets no
// rows.
void GachaBannerScreen::SetDropChances() {
    auto* parent = _gachaDropChanceParent.Get();
    if (!_gachaDropChanceTemplate || parent == nullptr) {
        return;
    }
    GameResourcesIconLoader icons;
    for (const auto& [resourceId, text] : CalculateDropChances(*_lootTable)) {
        auto& object = _gachaDropChanceTemplate->Instantiate(GetGameObject().GetWorld(), parent);
        object.GetTransform().LocalScale = glm::vec3(1.0f);
        auto* view = object.GetComponent<GachaDropChanceView>();
        if (view == nullptr) {
            // Removed before the throw, so that no unusable row stays under the parent.
            Engine::Destroy(object);
            throw Commons::InvalidOperationException("The drop chance template holds no GachaDropChanceView.");
        }
        auto resource = _resourceService->CreateOrGet(resourceId);
        // A resource without a blueprint has no icon path to load; its row shows the chance alone.
        view->Setup(resource->HasBlueprint() ? icons.Load(resource->Blueprint()->IconAssetPath) : nullptr, text);
        // Shown once it is filled, which also lets the template itself be inactive.
        object.SetActive(true);
        _dropChanceViews.emplace_back(view);
    }
}

// The two panels swap: showing one hides the other.
void GachaBannerScreen::ShowInfoPanel(bool extra) {
    if (auto* main = _gachaMainInfoPanel.Get()) {
        main->SetActive(!extra);
    }
    if (auto* panel = _gachaExtraInfoPanel.Get()) {
        panel->SetActive(extra);
    }
}

// Each way out, be it no presenter, a failed load or success, sets _machineSettled. OpenGacha
// waits for that flag without a time limit, so a new early return that forgot it would leave a
// paid pull hanging.
Commons::Task<> GachaBannerScreen::StartPhotoStudio() {
    auto* presenter = _photoStudioGachaViewPresenter.Get();
    if (presenter == nullptr || _gachaAssetId.empty()) {
        _machineSettled = true;
        co_return;
    }
    try {
        presenter->Initialize(PhotoStudioType::Gacha);
        co_await presenter->SetAsync(_gachaAssetId);
    } catch (const std::exception& error) {
        // Without its machine the screen still sells: the result shows without the opening.
        Log::Instance().Warning(std::string("#GachaBannerScreen# The gacha machine could not be shown: ") +
                                error.what());
    }
    _machineSettled = true;
    // Looked up again because the presenter may have been destroyed while the routine was
    // suspended.
    presenter = _photoStudioGachaViewPresenter.Get();
    if (auto* machine = presenter ? presenter->GachaView() : nullptr) {
        machine->PlayIdleGachaAnimation();
    }
}

void GachaBannerScreen::PurchaseGacha() {
    // Keeps a second tap from paying twice: the routine covers the time while the opening plays,
    // and the result view covers the time after it, since it is held until Terminate.
    if (!_gachaModel || _purchaseRoutine.IsRunning() || _gachaResultLootPresenter) {
        return;
    }
    // The gateway would refuse a closed gacha: the player is told what opens it instead.
    if (const auto closed = GachaLockView::ReasonClosed(*_gachaService, *_gachaModel); !closed.empty()) {
        if (auto* lock = _gachaLock.Get()) {
            // Drawn again because the gacha may have closed since the setup drew it.
            lock->Show(*_gachaService, *_gachaModel);
        }
        UiBaseExtensions::ShowTextMessage(*this, closed);
        return;
    }
    const auto& cost = *_gachaModel->RequireBlueprint().Cost;
    // Asked before the purchase, so that a short wallet gets its own message instead of a logged
    // failure.
    if (!_resourceService->CanWithdraw(cost.ResourceId, cost.Amount)) {
        UiBaseExtensions::ShowNotEnoughResouces(*this);
        return;
    }
    std::optional<GachaReward> reward;
    try {
        reward = _gachaService->PurchaseGacha(*_gachaModel);
    } catch (const std::exception&) {
        // Nothing was applied: the screen stays as it was, ready to try again or to be closed.
        Log::Instance().Error("#GachaBannerScreen# The gacha purchase failed.", std::current_exception());
        return;
    }
    // An empty reward is a failure reported without an exception. The purchase button stays in
    // place here too.
    if (!reward) {
        Log::Instance().Error(PURCHASE_FAILED);
        return;
    }
    auto* pools = Commons::ServiceLocator<SceneObjectPoolService>::TryService();
    auto* result = pools ? pools->GetObject<GachaResultLootPresenter>({}, &GetGameObject()) : nullptr;
    if (result != nullptr) {
        // Hidden until the opening's cue (or a skip) shows it.
        result->GetGameObject().SetActive(false);
        // Kept in a handle for ShowGachaResult, which turns the view on, and for Terminate, which
        // returns it to the pool.
        _gachaResultLootPresenter = result;
        result->Initialize(*reward);
    } else {
        Log::Instance().Warning("#GachaBannerScreen# No pool of gacha results: the pull is shown by the wallet only.");
    }
    if (auto* purchase = _purchaseGacha.Get()) {
        // Stays hidden from here on; this also rules out a second pull when no result view could
        // be had.
        purchase->GetGameObject().SetActive(false);
    }
    // Started last: without a machine the routine can go straight to ShowGachaResult, which needs
    // the result view in place.
    _purchaseRoutine = StartRoutine(PlayPurchase());
}

// The transition is optional. It needs a name, a timeline found under that name and a director; if
// one is missing, the opening starts at once.
Commons::Task<> GachaBannerScreen::PlayPurchase() {
    auto timeline = _purchasedGachaAnimation.empty()
                        ? nullptr
                        : Engine::AnimationLibrary::Shared().FindTimeline(_purchasedGachaAnimation);
    if (timeline && _transitionDirector) {
        co_await PlayTimeline(std::move(timeline), {});
    }
    co_await OpenGacha();
}

Commons::Task<> GachaBannerScreen::OpenGacha() {
    if (auto* skip = _skipOpenGachaResultAnimationButton.Get()) {
        // Must come before the waits: ActivateCloseButton takes an active skip button as the sign
        // that this pull hasn't been finished yet.
        skip->GetGameObject().SetActive(true);
    }
    // A pull may come before the machine has arrived: the opening waits for it.
    while (!_machineSettled) {
        co_await Engine::NextFrame();
    }
    // Read after the wait, since the machine may arrive only during it.
    auto* presenter = _photoStudioGachaViewPresenter.Get();
    auto* machine = presenter ? presenter->GachaView() : nullptr;
    auto* director = machine ? machine->GachaDirector() : nullptr;
    auto opening = machine ? machine->OpenGachaAnimation() : nullptr;
    if (director == nullptr || !opening) {
        // No opening to play, so no cues will come: the result and the close button show now.
        ShowGachaResult();
        ActivateCloseButton();
        co_return;
    }
    director->WrapMode = Engine::DirectorWrapMode::Hold;
    director->Play(opening);
    co_await Engine::Seconds(opening->Duration());
    // Covers an opening whose own message never asked for the close button. If that message did
    // come, the skip button is already off and this call does nothing.
    ActivateCloseButton();
}

// Reached from the message, the skip button or an opening that can't play. Dropping the
// subscription means a later message does nothing, and a repeated direct call just turns on a view
// that is already on.
void GachaBannerScreen::ShowGachaResult() {
    _showResultToken.Dispose();
    if (auto* result = _gachaResultLootPresenter.Get()) {
        result->GetGameObject().SetActive(true);
    }
}

// Acts once per pull. The first call turns the skip button off, and later calls stop at the check,
// so the pull is counted and logged a single time whether the message or the end of the opening
// comes first.
void GachaBannerScreen::ActivateCloseButton() {
    auto* skip = _skipOpenGachaResultAnimationButton.Get();
    if (skip == nullptr || !skip->GetGameObject().IsActiveSelf()) {
        return;
    }
    skip->GetGameObject().SetActive(false);
    if (auto* close = _closeGachaBannerScreenButton.Get()) {
        close->GetGameObject().SetActive(true);
        // Asks for the place after the last sibling, index 4 among four children, so that the
        // button comes last among them.
        close->GetGameObject().SetSiblingIndex(static_cast<int>(close->GetGameObject().Parent()->Children().size()));
    }
    ++_chestOpenedCount;
    // Analytics is optional; without it the pull is still counted.
    if (auto* analytics = Commons::ServiceLocator<IAnalyticsAdapter>::TryService(); analytics && _gachaModel) {
        analytics->LogEvent(
            ChestOpenedEventFactory::Create(_gachaModel->Blueprint().get(), AnalyticsEventSource::GachaShop));
    }
}

// Hides the machine and reveals the reward, but leaves the purchase routine running. The close
// button therefore still comes when OpenGacha has waited out the opening's length, if no message
// brings it sooner.
void GachaBannerScreen::SkipResultAnimation() {
    auto* presenter = _photoStudioGachaViewPresenter.Get();
    if (auto* machine = presenter ? presenter->GachaView() : nullptr) {
        machine->GetGameObject().SetActive(false);
    }
    ShowGachaResult();
}

void GachaBannerScreen::OnCloseScreen() {
    OnCloseButtonClicked();
}

void GachaBannerScreen::Terminate() {
    _terminated = true;
    // Both routines stop before the studio and the result view are handed back, so neither can
    // resume and use them afterwards.
    _studioRoutine.Stop();
    _purchaseRoutine.Stop();
    _showResultToken.Dispose();
    _closeButtonToken.Dispose();
    // The studio goes back to the service, which still lists it; the machine in it is destroyed there.
    if (auto* presenter = _photoStudioGachaViewPresenter.Get()) {
        presenter->Terminate();
    }
    if (auto* result = _gachaResultLootPresenter.Get()) {
        if (auto* pools = Commons::ServiceLocator<SceneObjectPoolService>::TryService()) {
            pools->ReturnObject(*result);
        }
        // Cleared even when the pool service is gone, so that a second Terminate can't return the
        // same view twice.
        _gachaResultLootPresenter = nullptr;
    }
    UiBaseOf::Terminate();
}

// Registers the components of the gacha screens together, each under its class name. The names are
// plain strings, so renaming a class doesn't change them.
void RegisterGachaComponents(Engine::ComponentTypes& types) {
    types.Register<GachasMainScreen>("GachasMainScreen");
    types.Register<GachaBannerScreen>("GachaBannerScreen");
    types.Register<GachaDropChanceView>("GachaDropChanceView");
    types.Register<GachaLockView>("GachaLockView");
    types.Register<GachaResultLootPresenter>("GachaResultLootPresenter");
}

}  // namespace Zentor::Tidereach::Game
