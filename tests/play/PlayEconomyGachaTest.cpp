// The gacha and the ability upgrade, played: from the hub's Summon button through the hall to a shrine, whose offering
// pays the gateway and brings a hero's tokens; and from a hero's abilities on the hero screen to the upgrade dialog,
// which raises an ability one level. Wallet and hero agree with the gateway throughout and after a restart; a short
// wallet is told so and nothing is sent; a gateway that fails leaves each screen usable and the wallet true. Each
// screen closed right after opening is clean, and every screen is pictured.
#include "play/HubPlayFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/characters/GachaView.h"
#include "presentation/photostudio/PhotoStudio.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "presentation/widgets/ResourceView.h"
#include "screens/abilities/AbilityUpgradeDialog.h"
#include "screens/abilities/AbilityUpgradeViews.h"
#include "screens/gacha/GachaBannerScreen.h"
#include "screens/gacha/GachaLockView.h"
#include "screens/gacha/GachaResultLootPresenter.h"
#include "screens/gacha/GachasMainScreen.h"
#include "screens/hero/HeroScreen.h"
#include "screens/hero/HeroScreenAbilitiesPresenter.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/herocollection/HeroCollectionScreen.h"
#include "screens/shop/PurchaseFailure.h"
#include "services/characters/CharacterService.h"
#include "services/dungeons/DungeonService.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiService.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using PlayEconomy = HubPlayFixture;

// The resource ids the tests share. The same id goes to Balance for the game's own wallet and to
// StoredPlayer for the gateway's records, so a pair of checks on one id compares the two sides of
// one resource.
constexpr const char* GachaCoins = "currency_soft";
constexpr const char* GachaPearls = "currency_hard";
constexpr const char* GachaPotions = "potion_experience";
/// The level whose win opens the moon shrine.
constexpr const char* MoonShrineLevel = "shore_2_3";

// Asks the locator on every call instead of keeping a reference, because most tests stop the game
// and start it again, and nothing taken from the first run should be used in the second.
CharacterService& GachaCharacters() {
    return Commons::ServiceLocator<CharacterService>::Service();
}

// Takes heroes in the service's own order. With none unlocked it records a failure that does not
// end the test and returns null, so callers must follow it with a fatal null check before they
// read the hero.
CharacterModelPointer FirstUnlockedHero() {
    for (const auto& hero : GachaCharacters().GetHeroes()) {
        if (hero->IsUnlocked()) {
            return hero;
        }
    }
    ADD_FAILURE() << "no hero unlocked";
    return nullptr;
}

/// The first active ability the hero has opened, by its place in the blueprint's list.
Commons::Guid FirstOpenAbility(const CharacterModel& hero, std::size_t& position) {
    const auto& ids = hero.RequireBlueprint().ActiveAbilityIds;
    const auto& levels = hero.PlayerCombatant()->AbilityLevels;
    // Counts in the caller's variable, so the place survives the return. It is the place among all
    // the blueprint's ids, not among the opened ones: if only the second of three is open,
    // position is 1, which is also the index used into the hero screen's ability views. With none
    // open it ends equal to the list's size and must not be used as an index.
    for (position = 0; position < ids.size(); ++position) {
        // A hero may have no level map at all, so the map is tested before it is searched.
        if (levels && levels->contains(ids[position])) {
            return ids[position];
        }
    }
    ADD_FAILURE() << "the hero has opened no active ability";
    return {};
}

// Asks about the whole hierarchy, so a button that is itself active below a hidden parent counts
// as hidden. A null button counts as hidden too.
bool GachaButtonShown(Engine::Button* button) {
    return button != nullptr && button->GetGameObject().IsActiveInHierarchy();
}

// A path below the dialog's object, for GachaInteractable.
constexpr const char* UpgradeButton = "Panel/Upgrade";

// A missing object and an object without a Button both answer false. The tests that expect true on
// the same path show that the path is real, which gives the tests that expect false their meaning.
bool GachaInteractable(const UiBase& element, std::string_view path) {
    auto* part = element.GetGameObject().FindChild(path);
    auto* button = part != nullptr ? part->GetComponent<Engine::Button>() : nullptr;
    return button != nullptr && button->Interactable;
}

// Counts the cost entries in view rather than the size of the list, since the dialog may keep
// empty or inactive entries in it.
int ShownCostViews(const AbilityUpgradeDialog& dialog) {
    int shown = 0;
    for (const auto& view : dialog.ResourcesRequired()) {
        // The conditional takes the whole "and" as its test, so an entry adds 1 only when it
        // exists and is active, and the null check comes before the object is touched.
        shown += view && view->GetGameObject().IsActiveSelf() ? 1 : 0;
    }
    return shown;
}

// The 300 coins are exactly one offering at the driftcoin shrine. The first offering therefore
// leaves 0, which makes the second visit the short one without touching the wallet in between.
TEST_F(PlayEconomy, GachaPullThroughTheScreensPaysTheGatewayBringsTokensAndHoldsAfterARestart) {
    StartOnHubAs(SummoningLevel, {{GachaCoins, 300}});
    auto& hall = OpenGachaHall();
    EXPECT_NE(Driver().TryFind(MoonShrine), nullptr);
    // The hall's price labels. The 300 here and the 50 below are the amounts that other tests hand
    // the player to afford one offering at each shrine.
    EXPECT_EQ(hall.GetGameObject().FindChild("Shrines/Normal/Price/Amount")->GetComponent<Engine::Label>()->Text,
              "300");
    EXPECT_EQ(hall.GetGameObject().FindChild("Shrines/Fancy/Price/Amount")->GetComponent<Engine::Label>()->Text, "50");
    SavePicture("gacha-hall");

    // A pointer, because the variable is set again to a new screen when the shrine is entered a
    // second time below.
    auto* banner = &EnterShrine(DriftcoinShrine);
    EXPECT_EQ(banner->PossibleLootAmountText()->Text, "5-10") << "the smallest amount of any token to the largest";
    EXPECT_EQ(banner->OpenLootCostText()->Text, "300");
    ASSERT_NE(banner->StudioPresenter()->GachaView(), nullptr) << "the tome stands in the studio";
    SavePicture("gacha-shrine");
    Driver().Tap("Drop chances");
    Driver().RunFor(0.5);
    // Fatal, because the next check reads the first entry of the list.
    ASSERT_EQ(banner->DropChanceViews().size(), 6u);
    EXPECT_EQ(banner->DropChanceViews().front()->Text()->Text, "25.0%");
    SavePicture("gacha-drop-chances");
    Driver().Tap("Return");
    Driver().RunFor(0.5);

    // The offering: paid at once, the tome opens, its cues show the result and then Collect.
    Driver().Tap("Offer");
    StoredPlayer records(DataFolder());
    // Nothing is run between the tap and these checks, so both the game's wallet and the gateway's
    // record must have changed by the time the tap returns, well before the tome has opened.
    EXPECT_EQ(Balance(GachaCoins), 0);
    EXPECT_EQ(records.Balance(GachaCoins), 0);
    EXPECT_FALSE(GachaButtonShown(banner->PurchaseButton())) << "one offering an opening";
    auto* result = banner->ResultPresenter();
    // The result card already exists at this point but is inactive. The checks that follow wait
    // for it to be activated, not for it to be created.
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->GetGameObject().IsActiveSelf()) << "hidden until the tome has opened";
    // The opening is followed by its visible states in order, Skip, then the result, then Collect.
    // Each wait ends as soon as its state is reached and has a limit of its own, so the test does
    // not depend on the exact length of the animation.
    Driver().RunUntil([&] { return GachaButtonShown(banner->SkipButton()); }, 5.0, "Skip, once the offering is made");
    EXPECT_FALSE(result->GetGameObject().IsActiveSelf());
    Driver().RunUntil([&] { return result->GetGameObject().IsActiveSelf(); }, 10.0, "the result");
    EXPECT_FALSE(GachaButtonShown(banner->CloseButton())) << "Collect waits for the opening's second cue";
    Driver().RunUntil([&] { return GachaButtonShown(banner->CloseButton()); }, 10.0, "Collect");
    Driver().RunFor(0.5);
    EXPECT_FALSE(GachaButtonShown(banner->SkipButton()));
    EXPECT_EQ(banner->ChestOpenedCount(), 1);
    // The test does not fix which hero the offering brings, so it reads the name from the card and
    // finds that hero's token resource through the service.
    const auto hero = GachaCharacters().GetByHeroToken(result->CharacterName());
    ASSERT_NE(hero, nullptr) << result->CharacterName();
    const auto token = hero->RequireBlueprint().HeroAttributes->TokenResourceId;
    const auto tokens = Balance(token);
    // The balance may include tokens held before the offering, so only the lower end of the 5-10
    // range shown at the shrine can be required.
    EXPECT_GE(tokens, 5);
    EXPECT_EQ(records.Balance(token), tokens);
    EXPECT_EQ(result->RewardTokens()->Text.front(), '+');
    SavePicture("gacha-result");
    Driver().Tap("Collect");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElement<GachaBannerScreen>(), nullptr);
    EXPECT_NE(OpenElement<GachasMainScreen>(), nullptr);

    // Short of the price: told so, nothing sent, nothing opened.
    banner = &EnterShrine(DriftcoinShrine);
    Driver().Tap("Offer");
    EXPECT_NE(Driver().TryFind(UiBaseExtensions::NOT_ENOUGH_RESOURCES), nullptr);
    SavePicture("gacha-short");
    // Time is given for a late answer to arrive. If the refused offering had gone out after all, a
    // result card or the Skip button would show by now.
    Driver().RunFor(3.0);
    EXPECT_EQ(banner->ResultPresenter(), nullptr);
    EXPECT_FALSE(GachaButtonShown(banner->SkipButton()));
    EXPECT_TRUE(GachaButtonShown(banner->PurchaseButton()));
    EXPECT_EQ(records.Balance(token), tokens);

    // The restart discards what the running game held, so the balances checked next have to come
    // from what the gateway stored.
    Stop();
    RestartOnHub();
    EXPECT_EQ(Balance(GachaCoins), 0);
    EXPECT_EQ(Balance(token), tokens);
}

// Skip brings the result forward but not Collect: the close button still waits for the opening to
// run its course, though the tome is no longer seen.
TEST_F(PlayEconomy, GachaSkipShowsTheResultAtOnceAndCollectOnlyOnceTheOpeningHasRun) {
    StartOnHubAs(SummoningLevel, {{GachaCoins, 300}});
    auto& banner = OfferAtShrine(DriftcoinShrine);
    Driver().RunUntil([&] { return GachaButtonShown(banner.SkipButton()); }, 5.0, "Skip");
    Driver().Tap("Skip");
    ASSERT_NE(banner.ResultPresenter(), nullptr);
    EXPECT_TRUE(banner.ResultPresenter()->GetGameObject().IsActiveSelf()) << "the result at once";
    EXPECT_FALSE(GachaButtonShown(banner.CloseButton()));
    EXPECT_FALSE(banner.StudioPresenter()->GachaView()->GetGameObject().IsActiveSelf()) << "the tome is put away";
    SavePicture("gacha-skipped");
    Driver().RunUntil([&] { return GachaButtonShown(banner.CloseButton()); }, 10.0, "Collect after the opening");
    // Runs on past the moment Collect appeared, so that a second count of the same opening would
    // have had time to happen before the counter is read.
    Driver().RunFor(3.0);
    EXPECT_EQ(banner.ChestOpenedCount(), 1) << "logged once, whichever of the cue and the wait came first";
    EXPECT_TRUE(banner.ResultPresenter()->GetGameObject().IsActiveSelf());
}

// Runs the game three times: first to learn the hero, its ability and the prices, then with a
// wallet written to fit those prices, and last to read back what was stored. The records are
// written between runs, so the next start loads them.
TEST_F(PlayEconomy, GachaAbilityUpgradeFromTheHeroScreenPaysTheGatewayAndHoldsAfterARestart) {
    StartOnHub();
    auto hero = FirstUnlockedHero();
    ASSERT_NE(hero, nullptr);
    // Ids are kept rather than the model, because the hero has to be fetched again from the
    // service after each restart.
    const auto characterId = hero->Blueprint()->Id;
    const auto combatantId = hero->PlayerCombatant()->Id;
    std::size_t position = 0;
    const auto abilityId = FirstOpenAbility(*hero, position);
    // A level below 1 counts as 1. A stored level of 0 thus gives level 1, and the prices below
    // are then those for reaching levels 2 and 3.
    const auto level = std::max(hero->PlayerCombatant()->GetAbilityLevel(abilityId), 1);
    // The price is looked up by the level to be reached, not by the one the ability has now.
    const auto price = GachaCharacters().AbilityUpgrade().GetAbilityUpgradeRequirements(level + 1);
    const auto nextPrice = GachaCharacters().AbilityUpgrade().GetAbilityUpgradeRequirements(level + 2);
    Stop();

    // A tier that opens two more levels, the driftcoin of one and the other resources of both.
    {
        StoredPlayer player(DataFolder());
        // The tier limits the ability's level. From level 1 this sets tier 3, so neither the
        // upgrade to 2 nor the refused one to 3 is held back by the tier, and the refusal can only
        // come from the coins.
        player.SetTier(combatantId, level + 2);
        // Exactly one upgrade's coins, so the balance must be 0 after it and the second attempt
        // must fall short.
        player.SetBalance(GachaCoins, price.SoftCurrency);
        for (const auto& cost : price.Resources) {
            std::int64_t both = cost.Quantity;
            for (const auto& next : nextPrice.Resources) {
                // Adds what the following level asks of the same resource: 2 now and 3 next would
                // give a balance of 5. A resource that only the following level asks for is not
                // set here, and the later check before the second upgrade would stop the test if
                // it were lacking.
                both += next.ResourceId == cost.ResourceId ? next.Quantity : 0;
            }
            player.SetBalance(cost.ResourceId, both);
        }
    }
    RestartOnHub();
    hero = GachaCharacters().CreateOrGet(characterId);
    OpenHeroScreen(hero);
    auto* dialog = &OpenAbilityDialog(position);
    EXPECT_EQ(dialog->CurrentAbilityId(), abilityId);
    EXPECT_EQ(dialog->CurrentAbilityLevel(), level);
    // One view for each resource and one more for the coins, so a price with two resources shows
    // three.
    EXPECT_EQ(ShownCostViews(*dialog), static_cast<int>(price.Resources.size()) + 1) << "the coins come last";
    EXPECT_TRUE(GachaInteractable(*dialog, UpgradeButton));
    EXPECT_TRUE(dialog->GateView()->GetGameObject().IsActiveSelf());
    // The avatar is waited for only so that the picture is complete; the checks above do not need
    // it.
    Driver().RunUntil([&] { return dialog->IsHeroIconSettled(); }, 10.0, "the avatar");
    SavePicture("ability-upgrade-dialog");

    Driver().Tap("Upgrade");
    StoredPlayer records(DataFolder());
    // The new level is checked in three places: the game's model, the gateway's record and the
    // open dialog, which must refresh without being opened again.
    EXPECT_EQ(hero->PlayerCombatant()->GetAbilityLevel(abilityId), level + 1);
    EXPECT_EQ(records.Hero(combatantId)->GetAbilityLevel(abilityId), level + 1);
    EXPECT_EQ(dialog->CurrentAbilityLevel(), level + 1);
    EXPECT_EQ(Balance(GachaCoins), 0);
    EXPECT_EQ(records.Balance(GachaCoins), 0);
    // Compared with the records and not with 0, because the share for the following level is still
    // in the wallet.
    for (const auto& cost : price.Resources) {
        EXPECT_EQ(Balance(cost.ResourceId), records.Balance(cost.ResourceId)) << cost.ResourceId;
    }
    Driver().RunFor(2.0);
    SavePicture("ability-upgrade-upgraded");

    // Short of the next level's driftcoin only, at a level the tier allows: told so, and nothing is sent.
    for (const auto& cost : nextPrice.Resources) {
        // Together with the coin check below, this proves the setup before the tap: every other
        // resource suffices and only the coins are short. Otherwise the same message could appear
        // for another reason.
        ASSERT_GE(Balance(cost.ResourceId), cost.Quantity) << cost.ResourceId;
    }
    ASSERT_LT(Balance(GachaCoins), nextPrice.SoftCurrency);
    Driver().Tap("Upgrade");
    EXPECT_NE(Driver().TryFind(UiBaseExtensions::NOT_ENOUGH_RESOURCES), nullptr);
    SavePicture("ability-upgrade-short");
    Driver().RunFor(2.0);
    EXPECT_EQ(records.Hero(combatantId)->GetAbilityLevel(abilityId), level + 1);

    // The hero screen below shows the new level once the dialog closes.
    Driver().Tap("Close");
    Driver().RunFor(2.0);
    EXPECT_EQ(OpenElement<AbilityUpgradeDialog>(), nullptr);
    auto* screen = OpenElement<HeroScreen>();
    ASSERT_NE(screen, nullptr);
    const auto& views = screen->AbilitiesPresenter()->Containers().front()->AbilityViews();
    EXPECT_EQ(views.at(position)->ShownAbility()->Level, level + 1);

    Stop();
    RestartOnHub();
    hero = GachaCharacters().CreateOrGet(characterId);
    EXPECT_EQ(hero->PlayerCombatant()->GetAbilityLevel(abilityId), level + 1);
    OpenHeroScreen(hero);
    dialog = &OpenAbilityDialog(position);
    EXPECT_EQ(dialog->CurrentAbilityLevel(), level + 1);
    EXPECT_EQ(Balance(GachaCoins), 0);
}

// At the top the dialog must still open and fill its texts while it leaves out the price, the tier
// gate and the usable button.
TEST_F(PlayEconomy, GachaAbilityAtTheLastPricedLevelShowsNoPriceAndCannotBeUpgraded) {
    StartOnHub();
    auto hero = FirstUnlockedHero();
    ASSERT_NE(hero, nullptr);
    const auto characterId = hero->Blueprint()->Id;
    const auto combatantId = hero->PlayerCombatant()->Id;
    std::size_t position = 0;
    const auto abilityId = FirstOpenAbility(*hero, position);
    Stop();
    // The top tier, and the ability at the last level the price table covers.
    {
        // The ability's level has to be set along with the tier, so the hero's record is changed
        // through the gateway's own store. The game is stopped at this point and reads the result
        // at its next start.
        Gateway::Database database((DataFolder() / "gateway" / "gateway.sqlite").string());
        Gateway::CombatantStore heroes(database);
        // Read whole, changed in two fields and written back, so everything else stored about the
        // hero is kept. The record is expected to exist, since the id came from a hero the game
        // has just shown.
        auto stored = *heroes.Get(combatantId);
        stored.AscensionTier = AbilityUpgradeDialog::MAX_ASCENSION_TIER;
        (*stored.AbilityLevels)[abilityId] = AbilityUpgradeDialog::MAX_ASCENSION_TIER;
        heroes.Update(stored);
        // Plenty of coins, so that an empty wallet cannot be the reason the button is off, and the
        // unchanged 100000 at the end shows that nothing was paid.
        StoredPlayer(DataFolder()).SetBalance(GachaCoins, 100000);
    }
    RestartOnHub();
    hero = GachaCharacters().CreateOrGet(characterId);
    OpenHeroScreen(hero);
    auto& dialog = OpenAbilityDialog(position);
    EXPECT_EQ(dialog.CurrentAbilityLevel(), AbilityUpgradeDialog::MAX_ASCENSION_TIER);
    EXPECT_EQ(ShownCostViews(dialog), 0) << "no price past the table";
    EXPECT_FALSE(GachaInteractable(dialog, UpgradeButton));
    EXPECT_FALSE(dialog.GateView()->GetGameObject().IsActiveSelf()) << "no tier left to ask for";
    EXPECT_FALSE(dialog.AbilityName()->Text.empty()) << "the rest of the dialog is filled";
    EXPECT_FALSE(dialog.LevelDescriptions().back()->Description()->Text.empty());
    EXPECT_TRUE(dialog.LevelDescriptions().at(5)->ArrowUp()->IsActiveSelf()) << "the arrow at level 6";
    SavePicture("ability-upgrade-top");
    // The dialog's own answer, as if its greyed button were pressed all the same: nothing is sent.
    dialog.OnUpgradeCallback();
    Driver().RunFor(1.0);
    EXPECT_EQ(StoredPlayer(DataFolder()).Hero(combatantId)->GetAbilityLevel(abilityId),
              AbilityUpgradeDialog::MAX_ASCENSION_TIER);
    EXPECT_EQ(Balance(GachaCoins), 100000);
}

// The game talks to the gateway through a relay that can be told to fail one kind of request. Each
// step is tried twice, first failing and then with the relay restored, so the second try also
// proves that the screen was left in working order.
TEST_F(PlayEconomy, GachaAndAbilityStepsThatTheGatewayFailsLeaveTheScreensUsableAndTheWalletTrue) {
    StartOnHub();
    auto hero = FirstUnlockedHero();
    ASSERT_NE(hero, nullptr);
    const auto characterId = hero->Blueprint()->Id;
    const auto combatantId = hero->PlayerCombatant()->Id;
    std::size_t position = 0;
    const auto abilityId = FirstOpenAbility(*hero, position);
    const auto level = std::max(hero->PlayerCombatant()->GetAbilityLevel(abilityId), 1);
    Stop();
    {
        // A tier that opens exactly one more level.
        StoredPlayer player(DataFolder());
        player.SetLevel(SummoningLevel);
        // From level 1 this sets tier 2: the upgrade to 2 goes through, and the next one is
        // refused for the tier although the wallet is full.
        player.SetTier(combatantId, level + 1);
        player.SetBalance(GachaCoins, 100000);
        player.SetBalance(GachaPotions, 1000);
    }

    // The relay must be running before the game starts, because its address is given to the game
    // at the start.
    auto& relay = StartFailingGateway();
    RestartOnHub({.Gateway = relay.Address()});
    // Reads the stored data from the data folder and not through the relay, so it shows the
    // gateway's true state even while requests are failing.
    StoredPlayer records(DataFolder());
    ExpectLoggedError(FailingGateway::FailureMessage);
    hero = GachaCharacters().CreateOrGet(characterId);
    OpenHeroScreen(hero);
    auto* dialog = &OpenAbilityDialog(position);

    ExpectLoggedError("#AbilityUpgradeDialog#");
    relay.Fail("/upgrade");
    Driver().Tap("Upgrade");
    Driver().Find(PurchaseFailure::UPGRADE_FAILED);
    Driver().RunFor(1.0);
    EXPECT_EQ(hero->PlayerCombatant()->GetAbilityLevel(abilityId), level);
    EXPECT_EQ(dialog->CurrentAbilityLevel(), level);
    // The two sides are compared with each other, so the check holds whatever the price is; a
    // wallet charged for the failed upgrade would differ from the record.
    EXPECT_EQ(Balance(GachaCoins), records.Balance(GachaCoins));
    EXPECT_EQ(Balance(GachaPotions), records.Balance(GachaPotions));
    EXPECT_TRUE(GachaInteractable(*dialog, UpgradeButton)) << "the upgrade can be tried again";
    SavePicture("ability-upgrade-gateway-failed");
    // An empty value lifts the failure, and the same button is pressed again without reopening the
    // dialog.
    relay.Fail({});
    Driver().Tap("Upgrade");
    EXPECT_EQ(records.Hero(combatantId)->GetAbilityLevel(abilityId), level + 1);
    EXPECT_EQ(Balance(GachaCoins), records.Balance(GachaCoins));
    Driver().RunFor(2.0);
    // Now at the tier: the next level needs a higher tier first, whatever the wallet holds.
    Driver().Tap("Upgrade");
    EXPECT_NE(Driver().TryFind(AbilityUpgradeDialog::REQUIRES_HERO_ASCENSION), nullptr);
    Driver().RunFor(2.0);
    EXPECT_EQ(records.Hero(combatantId)->GetAbilityLevel(abilityId), level + 1);
    Driver().Tap("Close");
    Driver().Tap("Home");
    Driver().RunFor(1.0);

    ExpectLoggedError("#GachaBannerScreen#");
    OpenGachaHall();
    auto& banner = EnterShrine(DriftcoinShrine);
    // Read here because the upgrade above has already taken its price from the 100000. The
    // offering is then measured against this amount: unchanged after the failure, 300 less after
    // the retry.
    const auto coins = Balance(GachaCoins);
    relay.Fail("/purchase");
    Driver().Tap("Offer");
    Driver().RunFor(1.0);
    EXPECT_EQ(Balance(GachaCoins), coins);
    EXPECT_EQ(records.Balance(GachaCoins), coins);
    EXPECT_EQ(banner.ResultPresenter(), nullptr);
    EXPECT_TRUE(GachaButtonShown(banner.PurchaseButton())) << "the offering can be made again";
    EXPECT_FALSE(GachaButtonShown(banner.SkipButton()));
    SavePicture("gacha-gateway-failed");
    relay.Fail({});
    Driver().Tap("Offer");
    EXPECT_EQ(Balance(GachaCoins), coins - 300);
    EXPECT_EQ(records.Balance(GachaCoins), coins - 300);
    EXPECT_NE(banner.ResultPresenter(), nullptr);
}

// Leaves each screen at an awkward moment and then checks what remains: no screen left open, and
// as many studios in use as before.
TEST_F(PlayEconomy, GachaScreensAndTheAbilityDialogCloseCleanlyRightAfterOpening) {
    StartOnHub();
    auto hero = FirstUnlockedHero();
    ASSERT_NE(hero, nullptr);
    const auto characterId = hero->Blueprint()->Id;
    std::size_t position = 0;
    // Called only for the position; the ability's id is not needed here.
    FirstOpenAbility(*hero, position);
    Stop();
    StoredPlayer(DataFolder()).SetLevel(SummoningLevel);
    RestartOnHub();
    auto& studios = Commons::ServiceLocator<PhotoStudioService>::Service();
    // The count before any shrine is opened serves as the baseline, so the test does not assume
    // that no studio is in use on the hub.
    const auto studiosInUse = studios.InUseCount();

    // The hall, opened and closed in one frame.
    Driver().Tap("Summon");
    ASSERT_NE(OpenElement<GachasMainScreen>(), nullptr);
    // Nothing is run between opening and closing, so the hall has to cope with being closed before
    // it has had any time to settle.
    Driver().Tap("Back");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElement<GachasMainScreen>(), nullptr);

    // A shrine with its tome, left: the studio is given back, not destroyed.
    OpenGachaHall();
    auto& fancy = EnterShrine(MoonShrine);
    EXPECT_NE(fancy.StudioPresenter()->GachaView(), nullptr);
    SavePicture("gacha-shrine-moon");
    Driver().Tap("Back");
    Driver().RunFor(2.0);
    EXPECT_EQ(studios.InUseCount(), studiosInUse);
    for (auto* studio : studios.Slots()) {
        // A free slot is null; a slot that names a studio names a live one.
        EXPECT_TRUE(studio == nullptr || !studio->GetGameObject().IsDestroyed());
    }
    // A shrine left while its tome is still on its way: the studio goes back, the tome is dropped when it comes.
    Driver().Tap(DriftcoinShrine);
    ASSERT_NE(OpenElement<GachaBannerScreen>(), nullptr);
    Driver().Tap("Home");
    // Long enough for the late tome to arrive after its screen has gone, which is when a studio
    // could be left in use or destroyed.
    Driver().RunFor(3.0);
    EXPECT_EQ(OpenElement<GachaBannerScreen>(), nullptr);
    EXPECT_EQ(studios.InUseCount(), studiosInUse);
    for (auto* studio : studios.Slots()) {
        EXPECT_TRUE(studio == nullptr || !studio->GetGameObject().IsDestroyed());
    }

    // The ability dialog, opened and closed at once.
    hero = GachaCharacters().CreateOrGet(characterId);
    OpenHeroScreen(hero);
    const auto& views = OpenElement<HeroScreen>()->AbilitiesPresenter()->Containers().front()->AbilityViews();
    // The ability is tapped by its place on the screen and the dialog closed straight after,
    // without the helper the other tests use to open it.
    Driver().TapAt(Driver().ScreenPosition(views.at(position)->GetGameObject()));
    ASSERT_NE(OpenElement<AbilityUpgradeDialog>(), nullptr);
    Driver().Tap("Close");
    Driver().RunFor(2.0);
    EXPECT_EQ(OpenElement<AbilityUpgradeDialog>(), nullptr);
    EXPECT_NE(OpenElement<HeroScreen>(), nullptr);
}

// A load that is dropped must not block others: after it ends, the other shrine has to get its
// tome, and then the first shrine has to get its own on a new request.
TEST_F(PlayEconomy, GachaShrineLeftWhileItsTomeLoadsLetsTheOtherShrineLoadItsOwn) {
    StartOnHubAs(SummoningLevel, {});
    OpenGachaHall();
    // The driftcoin shrine, left in the frame it opened, while its tome is still on its way.
    auto& loader = Commons::ServiceLocator<AssetBundleService>::Service().Loader();
    Driver().Tap(DriftcoinShrine);
    ASSERT_NE(OpenElement<GachaBannerScreen>(), nullptr);
    Driver().Tap("Back");
    EXPECT_EQ(OpenElement<GachaBannerScreen>(), nullptr);
    // Nothing of the dropped load stays pending for the next one to wait on.
    Driver().RunUntil([&] { return !loader.IsBeingLoaded("id_driftcoin_gacha"); }, 60.0, "the dropped load to end");
    auto& moon = EnterShrine(MoonShrine);
    ASSERT_NE(moon.StudioPresenter()->GachaView(), nullptr) << "the moon's tome came";
    Driver().Tap("Back");
    Driver().RunFor(1.0);
    // And the one that was left comes when asked again.
    auto& driftcoin = EnterShrine(DriftcoinShrine);
    EXPECT_NE(driftcoin.StudioPresenter()->GachaView(), nullptr);
}

TEST_F(PlayEconomy, GachaMoonShrineShowsTheLevelThatOpensItAndRefusesAnOfferingUntilItIsWon) {
    // The 50 pearls are exactly the moon shrine's price, so a refusal can only come from the lock.
    // The same 50 pay for the offering after the win, which takes the balance to 0.
    StartOnHubAs(SummoningLevel, {{GachaPearls, 50}});
    const auto level = Commons::ServiceLocator<DungeonService>::Service().Get(MoonShrineLevel);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->Blueprint(), nullptr);
    // Built from the lock view's own format and the level's name in the blueprint, so the test
    // follows a change to either. The null checks above are fatal because the name is read here.
    const auto reason = fmt::format(fmt::runtime(GachaLockView::WIN_FIRST_FORMAT), level->Blueprint()->Name);

    auto& hall = OpenGachaHall();
    ASSERT_NE(hall.FancyLock(), nullptr);
    EXPECT_TRUE(hall.FancyLock()->IsLocked());
    EXPECT_EQ(hall.FancyLock()->Text()->Text, reason);
    EXPECT_FALSE(hall.NormalLock()->IsLocked()) << "the driftcoin shrine asks for nothing";
    SaveScreen("gacha-hall-moon-locked");

    auto& banner = EnterShrine(MoonShrine);
    // The shrine's screen has a lock of its own, checked separately from the hall's: a locked
    // shrine can still be entered, and it is the offering that is refused.
    ASSERT_NE(banner.Lock(), nullptr);
    EXPECT_TRUE(banner.Lock()->IsLocked());
    EXPECT_EQ(banner.Lock()->Text()->Text, reason);
    Driver().Tap("Offer");
    EXPECT_NE(Driver().TryFind(reason), nullptr) << "the refusal is told, not just logged";
    SaveScreen("gacha-moon-locked");
    Driver().RunFor(3.0);
    EXPECT_EQ(banner.ResultPresenter(), nullptr);
    EXPECT_TRUE(GachaButtonShown(banner.PurchaseButton()));
    EXPECT_EQ(Balance(GachaPearls), 50);
    EXPECT_EQ(StoredPlayer(DataFolder()).Balance(GachaPearls), 50) << "nothing was sent";

    // Once the level is won the lock is gone and the offering is made.
    Stop();
    // The win is written to the records while the game is stopped, so the level counts as won from
    // the next start without being played.
    StoredPlayer(DataFolder()).FinishDungeon(MoonShrineLevel);
    RestartOnHub();
    // New references, because the hall and the shrine taken before the restart belong to the run
    // that has ended.
    auto& open = OpenGachaHall();
    EXPECT_FALSE(open.FancyLock()->IsLocked());
    auto& opened = EnterShrine(MoonShrine);
    EXPECT_FALSE(opened.Lock()->IsLocked());
    Driver().Tap("Offer");
    EXPECT_EQ(Balance(GachaPearls), 0);
    EXPECT_EQ(StoredPlayer(DataFolder()).Balance(GachaPearls), 0);
    EXPECT_NE(opened.ResultPresenter(), nullptr);
}

TEST_F(PlayEconomy, GachaResultCardGivenATokenOfNoHeroShowsNothingOfTheLastPull) {
    StartOnHubAs(SummoningLevel, {{GachaCoins, 300}});
    auto& banner = OfferAtShrine(DriftcoinShrine);
    auto* result = banner.ResultPresenter();
    ASSERT_NE(result, nullptr);
    // The card must first hold a real result; otherwise finding it empty at the end would not show
    // that anything had been cleared.
    ASSERT_FALSE(result->CharacterName().empty());
    ASSERT_FALSE(result->RewardTokens()->Text.empty());

    // The pooled card set again with a token that names no hero: logged, and emptied.
    ExpectLoggedError("CHARACTER MODEL IS NULL");
    result->Initialize(GachaReward{3, "", "token of nobody"});
    EXPECT_TRUE(result->CharacterName().empty());
    EXPECT_TRUE(result->CharacterTokenName()->Text.empty());
    EXPECT_TRUE(result->RewardTokens()->Text.empty());
    // Lets the opening run on with the emptied card, so that a later step which still needed a
    // hero would show itself before the test ends.
    Driver().RunFor(1.0);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
