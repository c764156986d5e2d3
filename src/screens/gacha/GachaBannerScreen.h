// A gacha's banner screen: its machine idling in a photo studio, the amounts a pull can give, the price, and on an
// information panel the chance of every reward. Buying plays the purchase timeline and then the machine's opening,
// whose cues show the result and then the close button; the skip button shows the result at once. One pull an
// opening: the purchase button stays hidden until the screen is closed.
//
// The machine may still be loading when the player buys: the opening then waits for it, and a machine that arrives
// after the screen has gone is destroyed by its presenter.
#pragma once

#include "domain/loot/LootTable.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/tasks/Task.h"
#include "screens/gacha/GachaLockView.h"
#include "services/gachas/GachaService.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiBase.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

class GachaResultLootPresenter;
class IResourceService;
class LootTableService;
class PhotoStudioGachaViewPresenter;
class UiService;

/// One reward of the information panel: its icon and its chance.
class GachaDropChanceView final : public Engine::Component {
public:
    /// "_iconImage", "_text".
    static void Describe(Engine::Fields<GachaDropChanceView>& fields);

    void Setup(std::shared_ptr<Engine::Sprite> icon, const std::string& text);

    Engine::Label* Text() const { return _text.Get(); }

private:
    Engine::Handle<Engine::UiImage> _iconImage;
    Engine::Handle<Engine::Label> _text;
};

class GachaBannerScreen final : public UiBaseOf<UiState> {
public:
    static constexpr std::string_view PURCHASE_FAILED = "PURCHASE FAILED!!";

    GachaBannerScreen();
    ~GachaBannerScreen() override;
    GachaBannerScreen(const GachaBannerScreen&) = delete;
    GachaBannerScreen& operator=(const GachaBannerScreen&) = delete;

    /// Those of every element and "_gachaName", "_buttonInfo", "_buttonBackInfo", "_backButton", "_purchaseGacha",
    /// "_closeGachaBannerScreenButton", "_skipOpenGachaResultAnimationButton", "_gachaMainInfoPanel",
    /// "_gachaExtraInfoPanel", "_possibleLootAmountText", "_openLootCostText", "_purchasedGachaAnimation" (a timeline
    /// by name), "_photoStudioGachaViewPresenter", "_gachaAssetId", "_gachaDropChanceTemplate",
    /// "_gachaDropChanceParent", "_gachaLock" (what keeps the gacha closed, over the purchase button).
    static void Describe(Engine::Fields<GachaBannerScreen>& fields);

    /// Each top-level item's resource id and its share of the summed drop values, as "70.0%", in table order. Every
    /// value counts as a weight; a table whose values sum to 0 or less gives "0.0%" for each.
    static std::vector<std::pair<std::string, std::string>> CalculateDropChances(const LootTable& lootTable);
    /// The smallest amount to the largest that a pull can give ("5-10", or "5" when they agree); empty for an empty
    /// table. Deliberately taken over every item, not the last one alone: a table whose items give different amounts
    /// shows the range a pull really has.
    static std::string PossibleAmountText(const LootTable& lootTable);

    /// Told why and nothing sent while the gacha is closed or the wallet short.
    void PurchaseGacha();
    void SkipResultAnimation();
    void ShowGachaResult();
    void ActivateCloseButton();
    void OnCloseScreen();
    void Terminate() override;

    const std::shared_ptr<GachaModel>& Model() const { return _gachaModel; }
    GachaResultLootPresenter* ResultPresenter() const { return _gachaResultLootPresenter.Get(); }
    PhotoStudioGachaViewPresenter* StudioPresenter() const { return _photoStudioGachaViewPresenter.Get(); }
    Engine::Button* PurchaseButton() const { return _purchaseGacha.Get(); }
    GachaLockView* Lock() const { return _gachaLock.Get(); }
    Engine::Button* CloseButton() const { return _closeGachaBannerScreenButton.Get(); }
    Engine::Button* SkipButton() const { return _skipOpenGachaResultAnimationButton.Get(); }
    Engine::Label* PossibleLootAmountText() const { return _possibleLootAmountText.Get(); }
    Engine::Label* OpenLootCostText() const { return _openLootCostText.Get(); }
    const std::vector<Engine::Handle<GachaDropChanceView>>& DropChanceViews() const { return _dropChanceViews; }
    /// Whether the machine has been put into the studio (or its load has ended in failure).
    bool IsMachineSettled() const { return _machineSettled; }
    /// How many times the chest-opened event has been logged on this screen.
    int ChestOpenedCount() const { return _chestOpenedCount; }

protected:
    void InitializeInternal(UiState& state) override;
    void InitializeScreen();

private:
    Commons::Task<> StartPhotoStudio();
    Commons::Task<> PlayPurchase();
    Commons::Task<> OpenGacha();
    void SetDropChances();
    void ShowInfoPanel(bool extra);

    std::string _gachaName;
    Engine::Handle<Engine::Button> _buttonInfo;
    Engine::Handle<Engine::Button> _buttonBackInfo;
    Engine::Handle<Engine::Button> _backButton;
    Engine::Handle<Engine::Button> _purchaseGacha;
    Engine::Handle<Engine::Button> _closeGachaBannerScreenButton;
    Engine::Handle<Engine::Button> _skipOpenGachaResultAnimationButton;
    Engine::Handle<Engine::GameObject> _gachaMainInfoPanel;
    Engine::Handle<Engine::GameObject> _gachaExtraInfoPanel;
    Engine::Handle<Engine::Label> _possibleLootAmountText;
    Engine::Handle<Engine::Label> _openLootCostText;
    std::string _purchasedGachaAnimation;
    Engine::Handle<PhotoStudioGachaViewPresenter> _photoStudioGachaViewPresenter;
    std::string _gachaAssetId;
    Engine::AssetRef<Engine::Template> _gachaDropChanceTemplate;
    Engine::Handle<Engine::GameObject> _gachaDropChanceParent;
    Engine::Handle<GachaLockView> _gachaLock;

    Engine::Handle<GachaResultLootPresenter> _gachaResultLootPresenter;
    std::vector<Engine::Handle<GachaDropChanceView>> _dropChanceViews;
    UiService* _uiService = nullptr;
    LootTableService* _lootTableService = nullptr;
    GachaService* _gachaService = nullptr;
    IResourceService* _resourceService = nullptr;
    MessengerService* _messengerService = nullptr;
    MessageSubscriptionToken _showResultToken;
    MessageSubscriptionToken _closeButtonToken;
    std::shared_ptr<GachaModel> _gachaModel;
    Commons::ItemPtr<LootTable> _lootTable;
    Engine::RoutineHandle _studioRoutine;
    Engine::RoutineHandle _purchaseRoutine;
    bool _machineSettled = false;
    bool _terminated = false;
    int _chestOpenedCount = 0;
};

/// The types of the gacha screens, under the names content uses.
void RegisterGachaComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
