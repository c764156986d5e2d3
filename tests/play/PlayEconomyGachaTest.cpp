// The gacha and the ability upgrade, played: from the hub's Summon button through the hall to a shrine, whose offering
// pays the gateway and brings a hero's tokens; and from a hero's abilities on the hero screen to the upgrade dialog,
// which raises an ability one level. Wallet and hero agree with the gateway throughout and after a restart; a short
// wallet is told so and nothing is sent; a gateway that fails leaves each screen usable and the wallet true. Each
// screen closed right after opening is clean, and every screen is pictured.
#include "play/HubPlayFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/GachaView.h"
#include "presentation/photostudio/PhotoStudio.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "presentation/widgets/ResourceView.h"
#include "screens/abilities/AbilityUpgradeDialog.h"
#include "screens/abilities/AbilityUpgradeViews.h"
#include "screens/gacha/GachaBannerScreen.h"
#include "screens/gacha/GachaResultLootPresenter.h"
#include "screens/gacha/GachasMainScreen.h"
#include "screens/hero/HeroScreen.h"
#include "screens/hero/HeroScreenAbilitiesPresenter.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/herocollection/HeroCollectionScreen.h"
#include "services/characters/CharacterService.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/server/Gateway.h"
#include "standins/gateway/store/Database.h"
#include "standins/gateway/store/PlayerStores.h"

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using PlayEconomy = HubPlayFixture;

constexpr const char* GachaCoins = "currency_soft";
constexpr const char* GachaPotions = "potion_experience";
constexpr const char* NormalShrine = "Shrine of Driftcoin";

/// The gateway's records of the player that these play-throughs change while the game is stopped: the profile's
/// level (the hall opens at level 3) and a hero's tier; and what it holds of a hero and a balance.
class GachaGatewayRecords {
public:
    explicit GachaGatewayRecords(const std::filesystem::path& dataFolder)
        : _database((dataFolder / "gateway" / "gateway.sqlite").string()),
          _profiles(_database),
          _heroes(_database),
          _balances(_database) {
        auto statement = _database.Prepare("SELECT id FROM records WHERE kind = 'PlayerProfile'");
        if (statement.Step()) {
            _playerId = Commons::Guid::Parse(statement.Text(0));
        }
    }

    void SetPlayerLevel(std::int32_t level) {
        auto profile = *_profiles.Get(_playerId);
        profile.Level = level;
        _profiles.Update(profile);
    }

    void SetTier(const Commons::Guid& combatantId, std::int32_t tier) {
        auto hero = *_heroes.Get(combatantId);
        hero.AscensionTier = tier;
        _heroes.Update(hero);
    }

    Commons::ItemPtr<PlayerCombatant> Hero(const Commons::Guid& combatantId) const { return _heroes.Get(combatantId); }

    std::int64_t Balance(const std::string& resourceId) const {
        auto found = _balances.GetByCriteria(PlayerResourceCriteria{{_playerId}, resourceId});
        return found.empty() ? 0 : found.front()->Amount;
    }

private:
    Gateway::Database _database;
    Gateway::ProfileStore _profiles;
    Gateway::CombatantStore _heroes;
    Gateway::BalanceStore _balances;
    Commons::Guid _playerId;
};

/// The hosted gateway behind a relay that answers 503 to the requests whose path holds a text.
class GachaRelayedGateway {
public:
    explicit GachaRelayedGateway(const std::filesystem::path& folder) {
        Gateway::GatewayOptions options;
        options.DataDirectory = (folder / "gateway").string();
        options.BlueprintDirectory = (GameHost::DefaultContentFolder() / "blueprints").string();
        _gateway = std::make_unique<Gateway::Gateway>(options);
        _gatewayPort = _gateway->Listen(0);
        auto relay = [this](const httplib::Request& request, httplib::Response& response) {
            Forward(request, response);
        };
        _server.Get(".*", relay);
        _server.Post(".*", relay);
        _server.Put(".*", relay);
        _server.Delete(".*", relay);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~GachaRelayedGateway() {
        _server.stop();
        _thread.join();
        _gateway->Stop();
    }
    GachaRelayedGateway(const GachaRelayedGateway&) = delete;
    GachaRelayedGateway& operator=(const GachaRelayedGateway&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    /// Empty lets everything through.
    void Refuse(std::string pathPart) {
        std::lock_guard lock(_mutex);
        _refused = std::move(pathPart);
    }

private:
    void Forward(const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(_mutex);
            if (!_refused.empty() && request.path.find(_refused) != std::string::npos) {
                response.status = 503;
                return;
            }
        }
        httplib::Client client("127.0.0.1", _gatewayPort);
        client.set_url_encode(false);
        httplib::Headers headers;
        if (request.has_header("Authorization")) {
            headers.emplace("Authorization", request.get_header_value("Authorization"));
        }
        const auto type = request.get_header_value("Content-Type");
        httplib::Result result = request.method == "GET"    ? client.Get(request.target, headers)
                                 : request.method == "POST" ? client.Post(request.target, headers, request.body, type)
                                 : request.method == "PUT"  ? client.Put(request.target, headers, request.body, type)
                                                           : client.Delete(request.target, headers, request.body, type);
        if (!result) {
            response.status = 503;
            return;
        }
        response.status = result->status;
        response.set_content(result->body, result->get_header_value("Content-Type"));
    }

    std::unique_ptr<Gateway::Gateway> _gateway;
    int _gatewayPort = 0;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::string _refused;
};

/// Stops the game before the relay declared ahead of it goes, so that no request outlives it.
struct GachaGameStopper {
    std::function<void()> StopGame;
    ~GachaGameStopper() { StopGame(); }
};

template <class Element>
Element* OpenGachaElement() {
    for (const auto& item : Commons::ServiceLocator<UiService>::Service().Stack().Items()) {
        if (auto* element = dynamic_cast<Element*>(item.Ui.Get())) {
            return element;
        }
    }
    return nullptr;
}

CharacterService& GachaCharacters() {
    return Commons::ServiceLocator<CharacterService>::Service();
}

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
    for (position = 0; position < ids.size(); ++position) {
        if (levels && levels->contains(ids[position])) {
            return ids[position];
        }
    }
    ADD_FAILURE() << "the hero has opened no active ability";
    return {};
}

bool GachaButtonShown(Engine::Button* button) {
    return button != nullptr && button->GetGameObject().IsActiveInHierarchy();
}

/// The steps the play-throughs share. The driver is asked for anew each time: a restart makes a new one.
class GachaPlay {
public:
    explicit GachaPlay(std::function<Engine::PlayDriver&()> driver) : _currentDriver(std::move(driver)) {}

    /// Hub > Summon: the hall with both shrines.
    GachasMainScreen& OpenHall() {
        auto& driver = _currentDriver();
        driver.Tap("Summon");
        driver.Find(NormalShrine);
        driver.RunFor(1.0);
        EXPECT_NE(OpenGachaElement<GachasMainScreen>(), nullptr);
        return *OpenGachaElement<GachasMainScreen>();
    }

    /// From the hall, the shrine, until its tome stands in the studio.
    GachaBannerScreen& EnterShrine(const char* shrine) {
        auto& driver = _currentDriver();
        driver.Tap(shrine);
        driver.RunUntil(
            [] {
                auto* banner = OpenGachaElement<GachaBannerScreen>();
                return banner != nullptr && banner->IsMachineSettled();
            },
            600.0, "the shrine with its tome");
        driver.RunFor(1.0);
        return *OpenGachaElement<GachaBannerScreen>();
    }

    /// Hub > Heroes > the hero, until its figure stands in the studio.
    HeroScreen& OpenHero(const CharacterModelPointer& hero) {
        auto& driver = _currentDriver();
        driver.Tap("Heroes");
        driver.Find("Power");
        driver.RunFor(1.0);
        auto* item = OpenGachaElement<HeroCollectionScreen>()->CollectionList()->ItemOf(hero);
        EXPECT_NE(item, nullptr);
        driver.TapAt(driver.ScreenPosition(item->GetGameObject()));
        driver.RunUntil(
            [] {
                auto* screen = OpenGachaElement<HeroScreen>();
                return screen != nullptr && screen->IsHeroShown();
            },
            600.0, "the hero screen with its figure");
        driver.RunFor(1.0);
        return *OpenGachaElement<HeroScreen>();
    }

    /// On the hero screen, a tap on the active ability at that place in the abilities panel.
    AbilityUpgradeDialog& OpenAbility(std::size_t position) {
        auto& driver = _currentDriver();
        auto* screen = OpenGachaElement<HeroScreen>();
        const auto& views = screen->AbilitiesPresenter()->Containers().front()->AbilityViews();
        driver.TapAt(driver.ScreenPosition(views.at(position)->GetGameObject()));
        driver.RunUntil([] { return OpenGachaElement<AbilityUpgradeDialog>() != nullptr; }, 10.0, "the dialog");
        driver.RunFor(1.0);
        return *OpenGachaElement<AbilityUpgradeDialog>();
    }

private:
    std::function<Engine::PlayDriver&()> _currentDriver;
};

constexpr const char* UpgradeButton = "Panel/Upgrade";

bool GachaInteractable(const UiBase& element, std::string_view path) {
    auto* part = element.GetGameObject().FindChild(path);
    auto* button = part != nullptr ? part->GetComponent<Engine::Button>() : nullptr;
    return button != nullptr && button->Interactable;
}

int ShownCostViews(const AbilityUpgradeDialog& dialog) {
    int shown = 0;
    for (const auto& view : dialog.ResourcesRequired()) {
        shown += view && view->GetGameObject().IsActiveSelf() ? 1 : 0;
    }
    return shown;
}

TEST_F(PlayEconomy, GachaPullThroughTheScreensPaysTheGatewayBringsTokensAndHoldsAfterARestart) {
    StartOnHub();
    Stop();
    {
        GachaGatewayRecords records(DataFolder());
        records.SetPlayerLevel(3);
        StoredPlayer(DataFolder()).SetBalance(GachaCoins, 300);
    }
    RestartOnHub();
    GachaPlay play([this]() -> Engine::PlayDriver& { return Driver(); });
    auto& hall = play.OpenHall();
    EXPECT_NE(Driver().TryFind("Shrine of the Moon"), nullptr);
    EXPECT_EQ(hall.GetGameObject().FindChild("Shrines/Normal/Price/Amount")->GetComponent<Engine::Label>()->Text,
              "300");
    EXPECT_EQ(hall.GetGameObject().FindChild("Shrines/Fancy/Price/Amount")->GetComponent<Engine::Label>()->Text, "50");
    SavePicture("gacha-hall");

    auto* banner = &play.EnterShrine(NormalShrine);
    EXPECT_EQ(banner->PossibleLootAmountText()->Text, "5-10") << "the smallest amount of any token to the largest";
    EXPECT_EQ(banner->OpenLootCostText()->Text, "300");
    ASSERT_NE(banner->StudioPresenter()->GachaView(), nullptr) << "the tome stands in the studio";
    SavePicture("gacha-shrine");
    Driver().Tap("Drop chances");
    Driver().RunFor(0.5);
    ASSERT_EQ(banner->DropChanceViews().size(), 6u);
    EXPECT_EQ(banner->DropChanceViews().front()->Text()->Text, "25.0%");
    SavePicture("gacha-drop-chances");
    Driver().Tap("Return");
    Driver().RunFor(0.5);

    // The offering: paid at once, the tome opens, its cues show the result and then Collect.
    Driver().Tap("Offer");
    GachaGatewayRecords records(DataFolder());
    EXPECT_EQ(Balance(GachaCoins), 0);
    EXPECT_EQ(records.Balance(GachaCoins), 0);
    EXPECT_FALSE(GachaButtonShown(banner->PurchaseButton())) << "one offering an opening";
    auto* result = banner->ResultPresenter();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->GetGameObject().IsActiveSelf()) << "hidden until the tome has opened";
    Driver().RunUntil([&] { return GachaButtonShown(banner->SkipButton()); }, 5.0, "Skip, once the offering is made");
    EXPECT_FALSE(result->GetGameObject().IsActiveSelf());
    Driver().RunUntil([&] { return result->GetGameObject().IsActiveSelf(); }, 10.0, "the result");
    EXPECT_FALSE(GachaButtonShown(banner->CloseButton())) << "Collect waits for the opening's second cue";
    Driver().RunUntil([&] { return GachaButtonShown(banner->CloseButton()); }, 10.0, "Collect");
    Driver().RunFor(0.5);
    EXPECT_FALSE(GachaButtonShown(banner->SkipButton()));
    EXPECT_EQ(banner->ChestOpenedCount(), 1);
    const auto hero = GachaCharacters().GetByHeroToken(result->CharacterName());
    ASSERT_NE(hero, nullptr) << result->CharacterName();
    const auto token = hero->RequireBlueprint().HeroAttributes->TokenResourceId;
    const auto tokens = Balance(token);
    EXPECT_GE(tokens, 5);
    EXPECT_EQ(records.Balance(token), tokens);
    EXPECT_EQ(result->RewardTokens()->Text.front(), '+');
    SavePicture("gacha-result");
    Driver().Tap("Collect");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenGachaElement<GachaBannerScreen>(), nullptr);
    EXPECT_NE(OpenGachaElement<GachasMainScreen>(), nullptr);

    // Short of the price: told so, nothing sent, nothing opened.
    banner = &play.EnterShrine(NormalShrine);
    Driver().Tap("Offer");
    EXPECT_NE(Driver().TryFind(UiBaseExtensions::NOT_ENOUGH_RESOURCES), nullptr);
    SavePicture("gacha-short");
    Driver().RunFor(3.0);
    EXPECT_EQ(banner->ResultPresenter(), nullptr);
    EXPECT_FALSE(GachaButtonShown(banner->SkipButton()));
    EXPECT_TRUE(GachaButtonShown(banner->PurchaseButton()));
    EXPECT_EQ(records.Balance(token), tokens);

    Stop();
    RestartOnHub();
    EXPECT_EQ(Balance(GachaCoins), 0);
    EXPECT_EQ(Balance(token), tokens);
}

TEST_F(PlayEconomy, GachaSkipShowsTheResultAtOnceAndCollectOnlyOnceTheOpeningHasRun) {
    StartOnHub();
    Stop();
    {
        GachaGatewayRecords records(DataFolder());
        records.SetPlayerLevel(3);
        StoredPlayer(DataFolder()).SetBalance(GachaCoins, 300);
    }
    RestartOnHub();
    GachaPlay play([this]() -> Engine::PlayDriver& { return Driver(); });
    play.OpenHall();
    auto& banner = play.EnterShrine(NormalShrine);
    Driver().Tap("Offer");
    Driver().RunUntil([&] { return GachaButtonShown(banner.SkipButton()); }, 5.0, "Skip");
    Driver().Tap("Skip");
    ASSERT_NE(banner.ResultPresenter(), nullptr);
    EXPECT_TRUE(banner.ResultPresenter()->GetGameObject().IsActiveSelf()) << "the result at once";
    EXPECT_FALSE(GachaButtonShown(banner.CloseButton()));
    EXPECT_FALSE(banner.StudioPresenter()->GachaView()->GetGameObject().IsActiveSelf()) << "the tome is put away";
    SavePicture("gacha-skipped");
    Driver().RunUntil([&] { return GachaButtonShown(banner.CloseButton()); }, 10.0, "Collect after the opening");
    Driver().RunFor(3.0);
    EXPECT_EQ(banner.ChestOpenedCount(), 1) << "logged once, whichever of the cue and the wait came first";
    EXPECT_TRUE(banner.ResultPresenter()->GetGameObject().IsActiveSelf());
}

TEST_F(PlayEconomy, GachaAbilityUpgradeFromTheHeroScreenPaysTheGatewayAndHoldsAfterARestart) {
    StartOnHub();
    auto hero = FirstUnlockedHero();
    ASSERT_NE(hero, nullptr);
    const auto characterId = hero->Blueprint()->Id;
    const auto combatantId = hero->PlayerCombatant()->Id;
    std::size_t position = 0;
    const auto abilityId = FirstOpenAbility(*hero, position);
    const auto level = std::max(hero->PlayerCombatant()->GetAbilityLevel(abilityId), 1);
    const auto price = GachaCharacters().AbilityUpgrade().GetAbilityUpgradeRequirements(level + 1);
    const auto nextPrice = GachaCharacters().AbilityUpgrade().GetAbilityUpgradeRequirements(level + 2);
    Stop();

    // A tier that opens two more levels, the driftcoin of one and the other resources of both.
    {
        GachaGatewayRecords records(DataFolder());
        records.SetTier(combatantId, level + 2);
        StoredPlayer player(DataFolder());
        player.SetBalance(GachaCoins, price.SoftCurrency);
        for (const auto& cost : price.Resources) {
            std::int64_t both = cost.Quantity;
            for (const auto& next : nextPrice.Resources) {
                both += next.ResourceId == cost.ResourceId ? next.Quantity : 0;
            }
            player.SetBalance(cost.ResourceId, both);
        }
    }
    RestartOnHub();
    GachaPlay play([this]() -> Engine::PlayDriver& { return Driver(); });
    hero = GachaCharacters().CreateOrGet(characterId);
    play.OpenHero(hero);
    auto* dialog = &play.OpenAbility(position);
    EXPECT_EQ(dialog->CurrentAbilityId(), abilityId);
    EXPECT_EQ(dialog->CurrentAbilityLevel(), level);
    EXPECT_EQ(ShownCostViews(*dialog), static_cast<int>(price.Resources.size()) + 1) << "the coins come last";
    EXPECT_TRUE(GachaInteractable(*dialog, UpgradeButton));
    EXPECT_TRUE(dialog->GateView()->GetGameObject().IsActiveSelf());
    Driver().RunUntil([&] { return dialog->IsHeroIconSettled(); }, 10.0, "the avatar");
    SavePicture("ability-upgrade-dialog");

    Driver().Tap("Upgrade");
    GachaGatewayRecords records(DataFolder());
    EXPECT_EQ(hero->PlayerCombatant()->GetAbilityLevel(abilityId), level + 1);
    EXPECT_EQ(records.Hero(combatantId)->GetAbilityLevel(abilityId), level + 1);
    EXPECT_EQ(dialog->CurrentAbilityLevel(), level + 1);
    EXPECT_EQ(Balance(GachaCoins), 0);
    EXPECT_EQ(records.Balance(GachaCoins), 0);
    for (const auto& cost : price.Resources) {
        EXPECT_EQ(Balance(cost.ResourceId), records.Balance(cost.ResourceId)) << cost.ResourceId;
    }
    Driver().RunFor(2.0);
    SavePicture("ability-upgrade-upgraded");

    // Short of the next level's driftcoin only, at a level the tier allows: told so, and nothing is sent.
    for (const auto& cost : nextPrice.Resources) {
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
    EXPECT_EQ(OpenGachaElement<AbilityUpgradeDialog>(), nullptr);
    auto* screen = OpenGachaElement<HeroScreen>();
    ASSERT_NE(screen, nullptr);
    const auto& views = screen->AbilitiesPresenter()->Containers().front()->AbilityViews();
    EXPECT_EQ(views.at(position)->ShownAbility()->Level, level + 1);

    Stop();
    RestartOnHub();
    hero = GachaCharacters().CreateOrGet(characterId);
    EXPECT_EQ(hero->PlayerCombatant()->GetAbilityLevel(abilityId), level + 1);
    play.OpenHero(hero);
    dialog = &play.OpenAbility(position);
    EXPECT_EQ(dialog->CurrentAbilityLevel(), level + 1);
    EXPECT_EQ(Balance(GachaCoins), 0);
}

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
        Gateway::Database database((DataFolder() / "gateway" / "gateway.sqlite").string());
        Gateway::CombatantStore heroes(database);
        auto stored = *heroes.Get(combatantId);
        stored.AscensionTier = AbilityUpgradeDialog::MAX_ASCENSION_TIER;
        (*stored.AbilityLevels)[abilityId] = AbilityUpgradeDialog::MAX_ASCENSION_TIER;
        heroes.Update(stored);
        StoredPlayer(DataFolder()).SetBalance(GachaCoins, 100000);
    }
    RestartOnHub();
    GachaPlay play([this]() -> Engine::PlayDriver& { return Driver(); });
    hero = GachaCharacters().CreateOrGet(characterId);
    play.OpenHero(hero);
    auto& dialog = play.OpenAbility(position);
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
    EXPECT_EQ(GachaGatewayRecords(DataFolder()).Hero(combatantId)->GetAbilityLevel(abilityId),
              AbilityUpgradeDialog::MAX_ASCENSION_TIER);
    EXPECT_EQ(Balance(GachaCoins), 100000);
}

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
        GachaGatewayRecords records(DataFolder());
        records.SetPlayerLevel(3);
        records.SetTier(combatantId, level + 1);
        StoredPlayer player(DataFolder());
        player.SetBalance(GachaCoins, 100000);
        player.SetBalance(GachaPotions, 1000);
    }

    GachaRelayedGateway relay(DataFolder());
    GachaGameStopper stopper{[this] { Stop(); }};
    RestartOnHub({.Gateway = relay.Address()});
    GachaPlay play([this]() -> Engine::PlayDriver& { return Driver(); });
    GachaGatewayRecords records(DataFolder());
    ExpectLoggedError("503");
    ExpectLoggedError("Service Unavailable");
    hero = GachaCharacters().CreateOrGet(characterId);
    play.OpenHero(hero);
    auto* dialog = &play.OpenAbility(position);

    ExpectLoggedError("#AbilityUpgradeDialog#");
    relay.Refuse("/upgrade");
    Driver().Tap("Upgrade");
    Driver().RunFor(1.0);
    EXPECT_EQ(hero->PlayerCombatant()->GetAbilityLevel(abilityId), level);
    EXPECT_EQ(dialog->CurrentAbilityLevel(), level);
    EXPECT_EQ(Balance(GachaCoins), records.Balance(GachaCoins));
    EXPECT_EQ(Balance(GachaPotions), records.Balance(GachaPotions));
    EXPECT_TRUE(GachaInteractable(*dialog, UpgradeButton)) << "the upgrade can be tried again";
    SavePicture("ability-upgrade-gateway-failed");
    relay.Refuse({});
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
    play.OpenHall();
    auto& banner = play.EnterShrine(NormalShrine);
    const auto coins = Balance(GachaCoins);
    relay.Refuse("/purchase");
    Driver().Tap("Offer");
    Driver().RunFor(1.0);
    EXPECT_EQ(Balance(GachaCoins), coins);
    EXPECT_EQ(records.Balance(GachaCoins), coins);
    EXPECT_EQ(banner.ResultPresenter(), nullptr);
    EXPECT_TRUE(GachaButtonShown(banner.PurchaseButton())) << "the offering can be made again";
    EXPECT_FALSE(GachaButtonShown(banner.SkipButton()));
    SavePicture("gacha-gateway-failed");
    relay.Refuse({});
    Driver().Tap("Offer");
    EXPECT_EQ(Balance(GachaCoins), coins - 300);
    EXPECT_EQ(records.Balance(GachaCoins), coins - 300);
    EXPECT_NE(banner.ResultPresenter(), nullptr);
}

TEST_F(PlayEconomy, GachaScreensAndTheAbilityDialogCloseCleanlyRightAfterOpening) {
    StartOnHub();
    auto hero = FirstUnlockedHero();
    ASSERT_NE(hero, nullptr);
    const auto characterId = hero->Blueprint()->Id;
    std::size_t position = 0;
    FirstOpenAbility(*hero, position);
    Stop();
    GachaGatewayRecords(DataFolder()).SetPlayerLevel(3);
    RestartOnHub();
    GachaPlay play([this]() -> Engine::PlayDriver& { return Driver(); });
    auto& studios = Commons::ServiceLocator<PhotoStudioService>::Service();
    const auto studiosInUse = studios.InUseCount();

    // The hall, opened and closed in one frame.
    Driver().Tap("Summon");
    ASSERT_NE(OpenGachaElement<GachasMainScreen>(), nullptr);
    Driver().Tap("Back");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenGachaElement<GachasMainScreen>(), nullptr);

    // A shrine with its tome, left: the studio is given back, not destroyed.
    play.OpenHall();
    auto& fancy = play.EnterShrine("Shrine of the Moon");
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
    Driver().Tap(NormalShrine);
    ASSERT_NE(OpenGachaElement<GachaBannerScreen>(), nullptr);
    Driver().Tap("Home");
    Driver().RunFor(3.0);
    EXPECT_EQ(OpenGachaElement<GachaBannerScreen>(), nullptr);
    EXPECT_EQ(studios.InUseCount(), studiosInUse);
    for (auto* studio : studios.Slots()) {
        EXPECT_TRUE(studio == nullptr || !studio->GetGameObject().IsDestroyed());
    }

    // The ability dialog, opened and closed at once.
    hero = GachaCharacters().CreateOrGet(characterId);
    play.OpenHero(hero);
    const auto& views = OpenGachaElement<HeroScreen>()->AbilitiesPresenter()->Containers().front()->AbilityViews();
    Driver().TapAt(Driver().ScreenPosition(views.at(position)->GetGameObject()));
    ASSERT_NE(OpenGachaElement<AbilityUpgradeDialog>(), nullptr);
    Driver().Tap("Close");
    Driver().RunFor(2.0);
    EXPECT_EQ(OpenGachaElement<AbilityUpgradeDialog>(), nullptr);
    EXPECT_NE(OpenGachaElement<HeroScreen>(), nullptr);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
