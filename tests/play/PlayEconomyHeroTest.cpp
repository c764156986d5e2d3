// The hero screen, played: from the hub's Heroes button to a hero, whose level, star rank and tier the player raises
// with the screen's own buttons, with the gateway's records and the wallet agreeing at every step and after a restart.
// A player who is short is told so and nothing is sent; a gateway that fails a step leaves the screen usable and the
// wallet as the gateway has it. The screen closed at once after opening is clean, and every panel is pictured.
#include "play/HubPlayFixture.h"

#include "engine/animation/PlayableDirector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "presentation/timelines/TimelineChooser.h"
#include "screens/hero/HeroScreen.h"
#include "screens/hero/HeroScreenAbilitiesPresenter.h"
#include "screens/hero/HeroScreenInformationDialog.h"
#include "screens/hero/HeroScreenUpgradePanels.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/herocollection/HeroCollectionScreen.h"
#include "screens/shop/PurchaseFailure.h"
#include "screens/toolkit/StarsProgressBar.h"
#include "services/characters/CharacterService.h"
#include "shell/ui/UiBaseExtensions.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using PlayEconomy = HubPlayFixture;

constexpr const char* HeroSoftCurrency = "currency_soft";
constexpr const char* HeroPotions = "potion_experience";

CharacterService& HeroCharacters() {
    return Commons::ServiceLocator<CharacterService>::Service();
}

/// The first unlocked hero of the collection, and one still locked.
CharacterModelPointer HeroFirst(bool unlocked) {
    for (const auto& hero : HeroCharacters().GetHeroes()) {
        if (hero->IsUnlocked() == unlocked) {
            return hero;
        }
    }
    ADD_FAILURE() << "no hero " << (unlocked ? "unlocked" : "locked");
    return nullptr;
}

CharacterModelPointer HeroById(const Commons::Guid& characterId) {
    return HeroCharacters().CreateOrGet(characterId);
}

/// Everything the first ascension of the hero asks for, with room for one tier only.
struct HeroGifts {
    std::string Token;
    std::vector<std::pair<std::string, std::int64_t>> Ascension;
};

HeroGifts HeroGiftsFor(const CharacterModel& hero) {
    HeroGifts gifts;
    const auto& blueprint = hero.RequireBlueprint();
    gifts.Token = blueprint.HeroAttributes->TokenResourceId;
    const auto& next = HeroCharacters().Ascension().GetNextAscensionRequirements(hero.PlayerCombatant()->AscensionTier);
    gifts.Ascension = {{next.Color.ResourceIds.at(hero.PlayerCombatant()->Color), next.Color.Amount},
                       {next.Racial.ResourceIds.at(blueprint.Race), next.Racial.Amount},
                       {next.Role.ResourceIds.at(blueprint.HeroAttributes->Role), next.Role.Amount},
                       {next.Catalyst.ResourceId, next.Catalyst.Amount}};
    return gifts;
}

/// Hub > Heroes > the hero's tile, until its figure stands in the studio.
/// The object at a path below the screen.
Engine::GameObject& HeroPart(const HeroScreen& screen, std::string_view path) {
    auto* part = screen.GetGameObject().FindChild(path);
    if (part == nullptr) {
        throw Commons::ItemNotFoundException("The hero screen has no " + std::string(path) + ".");
    }
    return *part;
}

bool HeroButtonInteractable(const HeroScreen& screen, std::string_view path) {
    auto* button = HeroPart(screen, path).GetComponent<Engine::Button>();
    return button != nullptr && button->Interactable;
}

/// Whether the button looks usable: not greyed out by its active handler.
bool HeroButtonLooksActive(const HeroScreen& screen, std::string_view path) {
    auto* image = HeroPart(screen, path).GetComponent<Engine::UiImage>();
    return image != nullptr && image->Tint == Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

bool HeroBadgeShown(const HeroScreen& screen, std::string_view buttonPath) {
    return HeroPart(screen, std::string(buttonPath) + "/Badge").IsActiveSelf();
}

std::string HeroKindShown(const HeroScreen& screen) {
    return screen.AbilitiesPresenter()
        ->TypeSelection()
        ->Categories()
        .at(static_cast<std::size_t>(screen.AbilitiesPresenter()->TypeSelection()->CurrentSelection()))
        .Title;
}

constexpr const char* HeroLevelButton = "Panels/Level/Upgrade";
constexpr const char* HeroPromoteButton = "Panels/Stars/Promote";
constexpr const char* HeroAscendButton = "Panels/Ascension/Active/Ascend";
constexpr const char* HeroInfoButton = "Stage/Info";

/// The hero's level, stars and tier as the screen's panels write them.
struct HeroShown {
    std::string Level;
    std::string Tier;
    std::int32_t Stars;
};

HeroShown HeroShownOn(HeroScreen& screen) {
    return HeroShown{screen.UpgradePanel()->HeroLevel()->Text, screen.AscensionPanel()->AscensionTier()->Text,
                     screen.PromotePanel()->StarsBar()->Progress()};
}

TEST_F(PlayEconomy, HeroLevelsPromotesAndAscendsThroughTheScreensAndTheGatewayAgreesThroughoutAndAfterARestart) {
    StartOnHub();
    auto hero = HeroFirst(true);
    ASSERT_NE(hero, nullptr);
    const auto characterId = hero->Blueprint()->Id;
    const auto combatantId = hero->PlayerCombatant()->Id;
    const auto level = hero->PlayerCombatant()->Level;
    const auto stars = hero->PlayerCombatant()->Stars;
    const LevelRequirements price = HeroCharacters().LevelingUp().GetLevelUpRequirements(level + 1);
    const auto tokensNeeded = HeroCharacters().GetTokensNeededToProgress(*hero);
    const auto gifts = HeroGiftsFor(*hero);
    Stop();

    // Exactly one level's price and one star's tokens, and what one tier asks for.
    {
        StoredPlayer records(DataFolder());
        records.SetBalance(HeroSoftCurrency, price.SoftCurrency);
        records.SetBalance(HeroPotions, price.Potions);
        records.SetBalance(gifts.Token, tokensNeeded);
        for (const auto& [resourceId, amount] : gifts.Ascension) {
            records.SetBalance(resourceId, amount);
        }
    }
    RestartOnHub();
    hero = HeroById(characterId);
    auto* screen = &OpenHeroScreen(hero);
    SaveScreen("hero-screen");
    EXPECT_EQ(HeroShownOn(*screen).Level, "Level " + std::to_string(level));
    EXPECT_EQ(HeroShownOn(*screen).Tier, "Tier 1");
    EXPECT_EQ(HeroShownOn(*screen).Stars, stars);
    EXPECT_TRUE(HeroBadgeShown(*screen, HeroLevelButton)) << "the wallet pays for a level";
    EXPECT_TRUE(HeroBadgeShown(*screen, HeroAscendButton)) << "and for a tier";
    EXPECT_TRUE(HeroButtonInteractable(*screen, HeroPromoteButton)) << "and for a star";
    EXPECT_TRUE(HeroButtonLooksActive(*screen, HeroLevelButton));
    EXPECT_TRUE(HeroButtonLooksActive(*screen, HeroAscendButton));

    // A level: the price leaves the wallet, the badge goes, and the gateway holds the same.
    Driver().Tap("Level up");
    Driver().RunFor(1.0);
    StoredPlayer records(DataFolder());
    EXPECT_EQ(hero->PlayerCombatant()->Level, level + 1);
    EXPECT_EQ(records.Hero(combatantId)->Level, level + 1);
    EXPECT_EQ(HeroShownOn(*screen).Level, "Level " + std::to_string(level + 1));
    EXPECT_EQ(Balance(HeroSoftCurrency), 0);
    EXPECT_EQ(records.Balance(HeroSoftCurrency), 0);
    EXPECT_EQ(Balance(HeroPotions), records.Balance(HeroPotions));
    EXPECT_FALSE(HeroBadgeShown(*screen, HeroLevelButton)) << "nothing left to pay the next level with";
    EXPECT_FALSE(HeroButtonLooksActive(*screen, HeroLevelButton)) << "greyed out while the costs are short";
    SaveScreen("hero-screen-levelled");

    // Short of the next level: told so, nothing sent, nothing celebrated.
    Driver().Tap("Level up");
    EXPECT_NE(Driver().TryFind(UiBaseExtensions::NOT_ENOUGH_RESOURCES), nullptr);
    SaveScreen("hero-screen-short");
    Driver().RunFor(2.0);
    EXPECT_EQ(hero->PlayerCombatant()->Level, level + 1);
    EXPECT_EQ(records.Hero(combatantId)->Level, level + 1);

    // A star: the tokens go, and the button with them.
    Driver().Tap("Promote");
    Driver().RunFor(1.0);
    EXPECT_EQ(hero->PlayerCombatant()->Stars, stars + 1);
    EXPECT_EQ(records.Hero(combatantId)->Stars, stars + 1);
    EXPECT_EQ(HeroShownOn(*screen).Stars, stars + 1);
    EXPECT_EQ(Balance(gifts.Token), records.Balance(gifts.Token));
    EXPECT_FALSE(HeroButtonInteractable(*screen, HeroPromoteButton)) << "no tokens for the next star";
    SaveScreen("hero-screen-promoted");
    // The hero cheers once for its star and comes to rest: the battle's victory cheer, which loops, is not it.
    {
        auto* figure = screen->CharacterViewPresenter()->CharacterView();
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->Components().TimelineChooser->Director().IsPlaying()) << "the cheer has begun";
        Driver().RunFor(3.0);
        EXPECT_FALSE(figure->Components().TimelineChooser->Director().IsPlaying()) << "still cheering after 4 s";
    }

    // A tier: the label follows the ascension's cue.
    Driver().Tap("Ascend");
    EXPECT_EQ(hero->PlayerCombatant()->AscensionTier, 2);
    EXPECT_EQ(records.Hero(combatantId)->AscensionTier, 2);
    Driver().RunFor(2.0);
    EXPECT_EQ(HeroShownOn(*screen).Tier, "Tier 2");
    for (const auto& [resourceId, amount] : gifts.Ascension) {
        EXPECT_EQ(Balance(resourceId), records.Balance(resourceId)) << resourceId;
        EXPECT_EQ(Balance(resourceId), 0) << resourceId;
    }
    EXPECT_FALSE(HeroBadgeShown(*screen, HeroAscendButton));
    EXPECT_FALSE(HeroButtonLooksActive(*screen, HeroAscendButton)) << "greyed out while the costs are red";
    SaveScreen("hero-screen-ascended");

    // Short of the next tier: the toast, and the hero stays at tier 2.
    Driver().Tap("Ascend");
    EXPECT_NE(Driver().TryFind(UiBaseExtensions::NOT_ENOUGH_RESOURCES), nullptr);
    Driver().RunFor(2.0);
    EXPECT_EQ(records.Hero(combatantId)->AscensionTier, 2);

    // What the gateway stored is what the game reads on its next start.
    Stop();
    RestartOnHub();
    hero = HeroById(characterId);
    EXPECT_EQ(hero->PlayerCombatant()->Level, level + 1);
    EXPECT_EQ(hero->PlayerCombatant()->Stars, stars + 1);
    EXPECT_EQ(hero->PlayerCombatant()->AscensionTier, 2);
    screen = &OpenHeroScreen(hero);
    EXPECT_EQ(HeroShownOn(*screen).Level, "Level " + std::to_string(level + 1));
    EXPECT_EQ(HeroShownOn(*screen).Tier, "Tier 2");
    EXPECT_EQ(HeroShownOn(*screen).Stars, stars + 1);
    EXPECT_EQ(Balance(HeroSoftCurrency), 0);
}

TEST_F(PlayEconomy, HeroAscendedWhileItsScreenStillFadesInEndsFullyShown) {
    StartOnHub();
    auto hero = HeroFirst(true);
    ASSERT_NE(hero, nullptr);
    const auto characterId = hero->Blueprint()->Id;
    const auto gifts = HeroGiftsFor(*hero);
    Stop();
    {
        StoredPlayer records(DataFolder());
        for (const auto& [resourceId, amount] : gifts.Ascension) {
            records.SetBalance(resourceId, amount);
        }
    }
    RestartOnHub();
    hero = HeroById(characterId);
    TapHeroInTheCollection(hero);
    Driver().RunFor(0.05);
    auto* screen = OpenElement<HeroScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsShowing()) << "still fading in";
    Driver().TapAt(Driver().ScreenPosition(HeroPart(*screen, HeroAscendButton)));
    EXPECT_EQ(hero->PlayerCombatant()->AscensionTier, 2);
    Driver().RunFor(4.0);
    auto* group = screen->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f) << "the ascension took the fade's director over without ending the fade";
    EXPECT_EQ(HeroShownOn(*screen).Tier, "Tier 2");
}

TEST_F(PlayEconomy, HeroStepsThatTheGatewayFailsLeaveTheScreenUsableAndTheWalletTrue) {
    StartOnHub();
    auto hero = HeroFirst(true);
    ASSERT_NE(hero, nullptr);
    const auto characterId = hero->Blueprint()->Id;
    const auto level = hero->PlayerCombatant()->Level;
    const auto stars = hero->PlayerCombatant()->Stars;
    const auto tokensNeeded = HeroCharacters().GetTokensNeededToProgress(*hero);
    const auto gifts = HeroGiftsFor(*hero);
    Stop();
    {
        StoredPlayer records(DataFolder());
        records.SetBalance(HeroSoftCurrency, 100000);
        records.SetBalance(HeroPotions, 1000);
        records.SetBalance(gifts.Token, tokensNeeded);
        for (const auto& [resourceId, amount] : gifts.Ascension) {
            records.SetBalance(resourceId, amount);
        }
    }

    auto& relay = StartFailingGateway();
    RestartOnHub({.Gateway = relay.Address()});
    hero = HeroById(characterId);
    auto& screen = OpenHeroScreen(hero);
    StoredPlayer records(DataFolder());
    ExpectLoggedError(FailingGateway::FailureMessage);
    ExpectLoggedError("#HeroScreen#");
    for (const char* step : {"levelup", "starup", "ascend"}) {
        relay.Fail(step);
        const std::string name(step);
        const char* button = name == "levelup" ? "Level up" : name == "starup" ? "Promote" : "Ascend";
        const char* path = name == "levelup"  ? HeroLevelButton
                           : name == "starup" ? HeroPromoteButton
                                              : HeroAscendButton;
        Driver().Tap(button);
        Driver().Find(std::string(PurchaseFailure::UPGRADE_FAILED));
        Driver().RunFor(2.5);
        EXPECT_EQ(hero->PlayerCombatant()->Level, level) << step;
        EXPECT_EQ(hero->PlayerCombatant()->Stars, stars) << step;
        EXPECT_EQ(hero->PlayerCombatant()->AscensionTier, 1) << step;
        EXPECT_EQ(Balance(HeroSoftCurrency), records.Balance(HeroSoftCurrency)) << step;
        EXPECT_EQ(Balance(gifts.Token), records.Balance(gifts.Token)) << step;
        EXPECT_EQ(HeroShownOn(screen).Tier, "Tier 1") << step;
        EXPECT_TRUE(HeroButtonInteractable(screen, path)) << "the step can be tried again after " << step;
    }
    SaveScreen("hero-screen-gateway-failed");

    // With the gateway back, the same buttons work.
    relay.Fail({});
    Driver().Tap("Level up");
    Driver().Tap("Promote");
    Driver().Tap("Ascend");
    Driver().RunFor(2.0);
    EXPECT_EQ(hero->PlayerCombatant()->Level, level + 1);
    EXPECT_EQ(hero->PlayerCombatant()->Stars, stars + 1);
    EXPECT_EQ(HeroShownOn(screen).Tier, "Tier 2");
    EXPECT_EQ(Balance(HeroSoftCurrency), records.Balance(HeroSoftCurrency));
}

TEST_F(PlayEconomy, HeroScreenShowsItsPanelsALockedHeroAndClosesCleanlyRightAfterOpening) {
    StartOnHub();

    // Opened and at once closed: the studio goes back, the figure on its way is dropped.
    auto hero = HeroFirst(true);
    ASSERT_NE(hero, nullptr);
    TapHeroInTheCollection(hero);
    ASSERT_NE(OpenElement<HeroScreen>(), nullptr);
    Driver().Tap("Back");
    Driver().RunFor(3.0);
    EXPECT_EQ(OpenElement<HeroScreen>(), nullptr);
    EXPECT_NE(OpenElement<HeroCollectionScreen>(), nullptr);
    Driver().Tap("Back");
    Driver().RunFor(1.0);

    // The panels, the information dialog and each kind of ability.
    auto& screen = OpenHeroScreen(hero);
    EXPECT_TRUE(screen.Tags().IsAnimating());
    EXPECT_EQ(HeroKindShown(screen), "Abilities");
    Driver().Tap("Info");
    Driver().Find(hero->Blueprint()->Name);
    Driver().RunFor(1.0);
    ASSERT_NE(OpenElement<HeroScreenInformationDialog>(), nullptr);
    SaveScreen("hero-info-dialog");
    Driver().Tap("Close");
    Driver().RunFor(2.0);
    EXPECT_EQ(OpenElement<HeroScreenInformationDialog>(), nullptr);
    Driver().Tap("Next");
    EXPECT_EQ(HeroKindShown(screen), "Passives");
    SaveScreen("hero-screen-passives");
    Driver().Tap("Next");
    EXPECT_EQ(HeroKindShown(screen), "Landing");
    SaveScreen("hero-screen-landing");
    Driver().Tap("Next");
    EXPECT_EQ(HeroKindShown(screen), "Abilities") << "next on the last kind wraps to the first";
    Driver().Tap("Previous");
    EXPECT_EQ(HeroKindShown(screen), "Landing") << "previous on the first wraps to the last";
    Driver().Tap("Home");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElement<HeroScreen>(), nullptr);

    // A locked hero: no power tag, no level panel, no info, and the ascension panel says why.
    auto locked = HeroFirst(false);
    ASSERT_NE(locked, nullptr);
    auto& lockedScreen = OpenHeroScreen(locked);
    EXPECT_FALSE(lockedScreen.UpgradePanel()->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(HeroButtonInteractable(lockedScreen, HeroInfoButton));
    EXPECT_FALSE(HeroButtonInteractable(lockedScreen, HeroPromoteButton));
    EXPECT_FLOAT_EQ(HeroPart(lockedScreen, "Stage/Power").GetTransform().LocalScale.x, 0.0f)
        << "a locked hero has no power";
    EXPECT_GT(HeroPart(lockedScreen, "Stage/Race").GetTransform().LocalScale.x, 0.9f);
    EXPECT_TRUE(lockedScreen.AscensionPanel()->LockedContainer()->IsActiveSelf());
    EXPECT_EQ(HeroShownOn(lockedScreen).Tier, "Tier 1");
    EXPECT_EQ(HeroShownOn(lockedScreen).Stars, 0);
    SaveScreen("hero-screen-locked");
}

TEST_F(PlayEconomy, HeroWhoseFigureCannotBeLoadedStillGetsItsTagsAndUsablePanels) {
    StartOnHub();
    auto hero = HeroFirst(true);
    ASSERT_NE(hero, nullptr);
    const auto tokensNeeded = HeroCharacters().GetTokensNeededToProgress(*hero);
    const auto token = HeroGiftsFor(*hero).Token;
    Stop();
    {
        StoredPlayer records(DataFolder());
        records.SetBalance(HeroSoftCurrency, 100000);
        records.SetBalance(HeroPotions, 1000);
        records.SetBalance(token, tokensNeeded);
    }
    RestartOnHub();
    hero = HeroById(hero->Blueprint()->Id);
    const auto level = hero->PlayerCombatant()->Level;
    const auto stars = hero->PlayerCombatant()->Stars;
    // The figure's bundle goes missing from the device.
    auto& bundles = Commons::ServiceLocator<AssetBundleService>::Service();
    const auto bundle = CharacterViewLoader().ValidateAssetBundleId(hero->RequireBlueprint().AssetId);
    const auto path = bundles.GetBundlePath(bundle);
    ASSERT_TRUE(path.has_value()) << bundle;
    // Only the test's own copy of the bundle may go: the built content is everyone's.
    ASSERT_TRUE(path->starts_with(DataFolder().string())) << *path;
    bundles.UnloadBundle(bundle);
    std::filesystem::rename(*path, *path + ".gone");
    ExpectLoggedError("#HeroScreen# The hero's figure could not be loaded.");

    auto& screen = OpenHeroScreen(hero);
    EXPECT_EQ(screen.CharacterViewPresenter()->CharacterView(), nullptr);
    // The tags stand where a figure of the usual width would put them, on the side they were placed on.
    const float expected = HeroScreenTags::CalculateTargetX(HeroScreen::DEFAULT_VIEW_RADIUS);
    EXPECT_NEAR(std::abs(HeroPart(screen, "Stage/Race").GetComponent<HeroScreenTagItem>()->Origin.x), expected, 0.01f);
    EXPECT_TRUE(screen.Tags().IsAnimating());
    SaveScreen("hero-screen-no-figure");

    Driver().Tap("Level up");
    Driver().RunFor(1.0);
    EXPECT_EQ(hero->PlayerCombatant()->Level, level + 1) << "the panels work without the figure";
    EXPECT_EQ(HeroShownOn(screen).Level, "Level " + std::to_string(level + 1));
    // A star: the ring opens, and with no figure to end its motion it closes on its own.
    Driver().Tap("Promote");
    EXPECT_EQ(hero->PlayerCombatant()->Stars, stars + 1);
    ASSERT_NE(screen.UpgradeEffect(), nullptr);
    EXPECT_TRUE(screen.UpgradeEffect()->IsStarUpOpen());
    Driver().RunFor(3.0);
    EXPECT_FALSE(screen.UpgradeEffect()->IsStarUpOpen()) << "the ring closed without a figure";
    std::filesystem::rename(*path + ".gone", *path);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
