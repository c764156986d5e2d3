/*
 * Fills a component registry by pairing each screen class with a text name, so that a layout can
 * ask for a component by text alone. The work is one straight run of calls on the registry passed
 * in, with no branches and no state kept between calls. Two groups, the ability upgrade dialog and
 * the gacha screens, are added through functions of their own at the end, which receive the same
 * registry. The text is what stored content refers to, while the class in angle brackets is what
 * the compiler sees, and nothing here checks that the two agree.
 */
#include "screens/ScreensComponents.h"

#include "screens/abilities/AbilityUpgradeDialog.h"
#include "screens/carousel/CampaignPanelItemView.h"
#include "screens/carousel/CarouselPanelView.h"
#include "screens/carousel/EventPanelCarouselView.h"
#include "screens/events/EventCampaignSelectView.h"
#include "screens/events/EventLevelSelectionRequirementView.h"
#include "screens/events/EventLevelSelectionScreenView.h"
#include "screens/events/EventLevelView.h"
#include "screens/events/MainSceneBackgroundController.h"
#include "screens/events/ScrollViewElementContainerScaler.h"
#include "screens/gacha/GachaBannerScreen.h"
#include "screens/help/HelpDialog.h"
#include "screens/hero/HeroScreen.h"
#include "screens/hero/HeroScreenAbilitiesPresenter.h"
#include "screens/hero/HeroScreenInformationDialog.h"
#include "screens/hero/HeroScreenTags.h"
#include "screens/hero/HeroScreenUpgradePanels.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/herocollection/HeroCollectionScreen.h"
#include "screens/herocollection/HeroIconView.h"
#include "screens/levelselect/AutoCompleteToggle.h"
#include "screens/levelselect/ExpandableResources.h"
#include "screens/levelselect/LevelSelectItem.h"
#include "screens/levelselect/LevelSelectScreen.h"
#include "screens/main/MainScene.h"
#include "screens/main/MainSceneListItemPoolInitializer.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenCampaignsPresenter.h"
#include "screens/main/PlayerProfilePresenter.h"
#include "screens/main/XpBar.h"
#include "screens/merchant/MerchantDialog.h"
#include "screens/merchant/MerchantRestockBadge.h"
#include "screens/preparation/BattlePreparationDungeonPresenter.h"
#include "screens/preparation/BattlePreparationLandingAbilityView.h"
#include "screens/preparation/BattlePreparationReadyButton.h"
#include "screens/preparation/BattlePreparationScreen.h"
#include "screens/preparation/DungeonEntryRequirementsPresenter.h"
#include "screens/preparation/ElementalAdvantageChartView.h"
#include "screens/preparation/HeroTeamPresenter.h"
#include "screens/preparation/HeroTeamSlotView.h"
#include "screens/profile/PlayerLevelUpDialog.h"
#include "screens/profile/PlayerProfileDialog.h"
#include "screens/profile/RewardView.h"
#include "screens/refill/PurchaseButton.h"
#include "screens/refill/ResourceRefillDialog.h"
#include "screens/settings/SettingsDialog.h"
#include "screens/shop/PurchaseConfirmationDialog.h"
#include "screens/shop/ShopItemView.h"
#include "screens/shop/ShopScreen.h"
#include "screens/toolkit/DefaultProgressBar.h"
#include "screens/toolkit/FeatureGatedButton.h"
#include "screens/toolkit/StarsProgressBar.h"
#include "screens/toolkit/TweenElement.h"
#include "screens/toolkit/UiActiveHandler.h"
#include "screens/tutorial/IntroStory.h"

namespace Zentor::Tidereach::Game {

// Register is a template over the class, so every class named here has to come from one of the
// headers above, and a component that is missing from the list cannot be placed by name even
// though it compiles. No call uses the result of an earlier one. The function undoes nothing: if a
// call throws, the names added before it stay in the registry and the exception goes on to the
// caller.
void RegisterScreensComponents(Engine::ComponentTypes& types) {
    // The text and the class name are the same throughout this list, but only the text is tied to
    // content. Renaming a class therefore means changing the type in angle brackets and leaving
    // the string alone, unless the layouts that use it change as well.
    types.Register<OverlayUiActiveHandler>("OverlayUiActiveHandler");
    types.Register<TintingUiActiveHandler>("TintingUiActiveHandler");
    types.Register<DefaultProgressBar>("DefaultProgressBar");
    types.Register<FeatureGatedButton>("FeatureGatedButton");
    types.Register<StarsProgressBar>("StarsProgressBar");
    types.Register<TweenButton>("TweenButton");
    // No included header is called TweenLabel.h, so this class arrives through a header with
    // another name, as do several others in the list. Check for that before dropping an include
    // that seems to have no matching line here.
    types.Register<TweenLabel>("TweenLabel");
    types.Register<ScrollViewTweenController>("ScrollViewTweenController");
    types.Register<CarouselPanelView>("CarouselPanelView");
    types.Register<CarouselIndicatorView>("CarouselIndicatorView");
    types.Register<CampaignPanelItemView>("CampaignPanelItemView");
    types.Register<EventPanelCarouselView>("EventPanelCarouselView");
    types.Register<HelpDialog>("HelpDialog");
    types.Register<MainScene>("MainScene");
    types.Register<MainSceneListItemPoolInitializer>("MainSceneListItemPoolInitializer");
    types.Register<MainScreen>("MainScreen");
    types.Register<XpBar>("XpBar");
    types.Register<PlayerProfilePresenter>("PlayerProfilePresenter");
    types.Register<MainScreenCampaignView>("MainScreenCampaignView");
    types.Register<MainScreenCampaignsPresenter>("MainScreenCampaignsPresenter");
    types.Register<SettingsDialog>("SettingsDialog");
    // the player's profile and the level-up
    types.Register<PlayerProfileDialog>("PlayerProfileDialog");
    types.Register<PlayerLevelUpDialog>("PlayerLevelUpDialog");
    types.Register<RewardView>("RewardView");
    // level select and battle preparation
    types.Register<LevelSelectScreen>("LevelSelectScreen");
    types.Register<LevelSelectItem>("LevelSelectItem");
    types.Register<AutoCompleteToggle>("AutoCompleteToggle");
    types.Register<ExpandableResources>("ExpandableResources");
    types.Register<BattlePreparationScreen>("BattlePreparationScreen");
    types.Register<BattlePreparationReadyButton>("BattlePreparationReadyButton");
    types.Register<BattlePreparationLandingAbilityView>("BattlePreparationLandingAbilityView");
    types.Register<HeroTeamPresenter>("HeroTeamPresenter");
    types.Register<HeroTeamSlotView>("HeroTeamSlotView");
    types.Register<BattlePreparationDungeonPresenter>("BattlePreparationDungeonPresenter");
    types.Register<BattlePreparationDungeonColorView>("BattlePreparationDungeonColorView");
    types.Register<ElementalAdvantageChartView>("ElementalAdvantageChartView");
    types.Register<ElementalAdvantageItemView>("ElementalAdvantageItemView");
    types.Register<DungeonEntryRequirementsPresenter>("DungeonEntryRequirementsPresenter");
    // This name differs from the one above by only a few letters, and both are separate classes. A
    // mix-up of text and class would still compile and would give the layout the wrong component.
    types.Register<DungeonRequirementPresenter>("DungeonRequirementPresenter");
    // the hero collection
    types.Register<HeroCollectionScreen>("HeroCollectionScreen");
    types.Register<HeroCollectionList>("HeroCollectionList");
    types.Register<HeroCollectionListItem>("HeroCollectionListItem");
    types.Register<HeroIconView>("HeroIconView");
    // the hero screen, its panels and its information dialog
    types.Register<HeroScreen>("HeroScreen");
    types.Register<HeroScreenTagItem>("HeroScreenTagItem");
    types.Register<HeroScreenUpgrade>("HeroScreenUpgrade");
    types.Register<HeroScreenUpgradeBadge>("HeroScreenUpgradeBadge");
    types.Register<HeroScreenPromotePresenter>("HeroScreenPromotePresenter");
    types.Register<HeroScreenAscension>("HeroScreenAscension");
    types.Register<HeroScreenAbilitiesPresenter>("HeroScreenAbilitiesPresenter");
    types.Register<HeroScreenAbilitiesTypeSelectionView>("HeroScreenAbilitiesTypeSelectionView");
    types.Register<HeroScreenInformationDialog>("HeroScreenInformationDialog");
    types.Register<HeroScreenStatsPresenter>("HeroScreenStatsPresenter");
    types.Register<HeroScreenStatView>("HeroScreenStatView");
    // the merchant, the shop's offers and confirmation, and the wallet's refill
    types.Register<MerchantDialog>("MerchantDialog");
    types.Register<MerchantRestockBadge>("MerchantRestockBadge");
    types.Register<ShopItemView>("ShopItemView");
    types.Register<PurchaseConfirmationDialog>("PurchaseConfirmationDialog");
    types.Register<ShopScreen>("ShopScreen");
    types.Register<ShopTab>("ShopTab");
    types.Register<ResourceRefillDialog>("ResourceRefillDialog");
    // the event screens and the hub's scrolling backdrops
    types.Register<EventCampaignSelectView>("EventCampaignSelectView");
    types.Register<EventLevelSelectionScreenView>("EventLevelSelectionScreenView");
    types.Register<EventLevelView>("EventLevelView");
    types.Register<EventLevelSelectionRequirementView>("EventLevelSelectionRequirementView");
    types.Register<MainSceneBackgroundController>("MainSceneBackgroundController");
    types.Register<ScrollViewElementContainerScaler>("ScrollViewElementContainerScaler");
    // The header of this one lies under screens/refill, not with the event screens around it. The
    // groups only help the reader, so moving a line within the list does not change which class a
    // name stands for.
    types.Register<PurchaseButton>("PurchaseButton");
    // the tutorial's intro story
    types.Register<IntroStory>("IntroStory");
    // the ability upgrade dialog and the gacha screens
    RegisterAbilityUpgradeComponents(types);
    // New gacha components belong in this function, just as new parts of the ability upgrade
    // dialog belong in the one called before it. Since both run from here, a caller that has used
    // RegisterScreensComponents must not call either again on the same registry.
    RegisterGachaComponents(types);
}

}  // namespace Zentor::Tidereach::Game
