// The hero screen, played: from the hub's Heroes button to a hero, whose level, star rank and tier the player raises
// with the screen's own buttons, with the gateway's records and the wallet agreeing at every step and after a restart.
// A player who is short is told so and nothing is sent; a gateway that fails a step leaves the screen usable and the
// wallet as the gateway has it. The screen closed at once after opening is clean, and every panel is pictured.
#include "play/HubPlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "screens/hero/HeroScreen.h"
#include "screens/hero/HeroScreenAbilitiesPresenter.h"
#include "screens/hero/HeroScreenInformationDialog.h"
#include "screens/hero/HeroScreenUpgradePanels.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/herocollection/HeroCollectionScreen.h"
#include "screens/toolkit/StarsProgressBar.h"
#include "services/characters/CharacterService.h"
#include "services/resources/ResourceService.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/server/Gateway.h"
#include "standins/gateway/store/Database.h"
#include "standins/gateway/store/PlayerStores.h"

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using PlayEconomy = HubPlayFixture;

constexpr const char* HeroCampaign = "The Drowned Shore";
constexpr const char* HeroSoftCurrency = "currency_soft";
constexpr const char* HeroPotions = "potion_experience";

/// What the gateway has stored for the player: balances and heroes, read (and, while the game is stopped, written)
/// straight from its database.
class HeroGatewayRecords {
public:
    explicit HeroGatewayRecords(const std::filesystem::path& dataFolder)
        : _database((dataFolder / "gateway" / "gateway.sqlite").string()), _balances(_database), _heroes(_database) {
        auto statement = _database.Prepare("SELECT id FROM records WHERE kind = 'PlayerProfile'");
        if (statement.Step()) {
            _playerId = Commons::Guid::Parse(statement.Text(0));
        }
    }

    std::int64_t Balance(const std::string& resourceId) const {
        auto found = _balances.GetByCriteria(PlayerResourceCriteria{{_playerId}, resourceId});
        return found.empty() ? 0 : found.front()->Amount;
    }

    void SetBalance(const std::string& resourceId, std::int64_t amount) {
        ASSERT_FALSE(_playerId.IsEmpty()) << "the data folder holds no player";
        auto found = _balances.GetByCriteria(PlayerResourceCriteria{{_playerId}, resourceId});
        if (found.empty()) {
            PlayerResource record;
            record.PlayerId = _playerId;
            record.ResourceId = resourceId;
            record.Amount = amount;
            _balances.Create(record);
            return;
        }
        auto record = *found.front();
        record.Amount = amount;
        _balances.Update(record);
    }

    Commons::ItemPtr<PlayerCombatant> Hero(const Commons::Guid& combatantId) const { return _heroes.Get(combatantId); }

private:
    Gateway::Database _database;
    Gateway::BalanceStore _balances;
    Gateway::CombatantStore _heroes;
    Commons::Guid _playerId;
};

/// The gateway behind a relay that can be told to fail the requests whose path holds a text, with 503.
class HeroRelayedGateway {
public:
    explicit HeroRelayedGateway(const std::filesystem::path& folder) {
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
    ~HeroRelayedGateway() {
        _server.stop();
        _thread.join();
        _gateway->Stop();
    }
    HeroRelayedGateway(const HeroRelayedGateway&) = delete;
    HeroRelayedGateway& operator=(const HeroRelayedGateway&) = delete;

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

/// Stops the game when it goes, so that a relay declared before it outlives every request.
struct HeroGameStopper {
    std::function<void()> StopGame;
    ~HeroGameStopper() { StopGame(); }
};

std::int64_t HeroWallet(const std::string& resourceId) {
    return Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(resourceId)->Amount();
}

CharacterService& HeroCharacters() {
    return Commons::ServiceLocator<CharacterService>::Service();
}

/// The first unlocked hero of the collection, and one still locked.
CharacterModelPointer FirstHero(bool unlocked) {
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

template <class Element>
Element* OpenElement() {
    for (const auto& item : Commons::ServiceLocator<UiService>::Service().Stack().Items()) {
        if (auto* element = dynamic_cast<Element*>(item.Ui.Get())) {
            return element;
        }
    }
    return nullptr;
}

/// Everything the first ascension of the hero asks for, with room for one tier only.
struct HeroGifts {
    std::string Token;
    std::vector<std::pair<std::string, std::int64_t>> Ascension;
};

HeroGifts GiftsFor(const CharacterModel& hero) {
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

/// The steps the hero play-throughs share. The driver and the game are asked for anew each time: a restart makes
/// new ones.
class HeroPlay {
public:
    HeroPlay(std::function<Engine::PlayDriver&()> driver, std::function<GameHost&()> game)
        : _currentDriver(std::move(driver)), _currentGame(std::move(game)) {}

    void RunUntilHub(const std::function<bool()>& loadingShown) {
        auto& driver = _currentDriver();
        driver.RunUntil([&] { return driver.TryFind(HeroCampaign) != nullptr && !loadingShown(); }, 600.0, "the hub");
        driver.RunFor(2.0);
    }

    /// Hub > Heroes > the hero's tile, until its figure stands in the studio.
    HeroScreen& OpenHero(const CharacterModelPointer& hero) {
        auto& driver = _currentDriver();
        driver.Tap("Heroes");
        driver.Find("Power");
        driver.RunFor(1.0);
        auto* collection = OpenElement<HeroCollectionScreen>();
        EXPECT_NE(collection, nullptr);
        auto* item = collection->CollectionList()->ItemOf(hero);
        EXPECT_NE(item, nullptr);
        driver.TapAt(driver.ScreenPosition(item->GetGameObject()));
        driver.RunUntil([] { return OpenElement<HeroScreen>() != nullptr && OpenElement<HeroScreen>()->IsHeroShown(); },
                        120.0, "the hero screen with its figure");
        driver.RunFor(1.0);
        return *OpenElement<HeroScreen>();
    }

    void Save(const std::string& name) {
        auto& driver = _currentDriver();
        auto& game = _currentGame();
        auto folder = std::filesystem::current_path() / "test-output" / "play";
        std::filesystem::create_directories(folder);
        game.Ui().Target = std::make_shared<Engine::RenderTexture>(1280, 720);
        driver.Step();
        driver.SavePicture(folder / (name + "-1280x720.png"));
        game.Ui().Target = nullptr;
        driver.Step();
    }

private:
    std::function<Engine::PlayDriver&()> _currentDriver;
    std::function<GameHost&()> _currentGame;
};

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

constexpr const char* LevelButton = "Panels/Level/Upgrade";
constexpr const char* PromoteButton = "Panels/Stars/Promote";
constexpr const char* AscendButton = "Panels/Ascension/Active/Ascend";
constexpr const char* InfoButton = "Stage/Info";

/// The hero's level, stars and tier as the screen's panels write them.
struct HeroShown {
    std::string Level;
    std::string Tier;
    std::int32_t Stars;
};

HeroShown ShownOn(HeroScreen& screen) {
    return HeroShown{screen.UpgradePanel()->HeroLevel()->Text, screen.AscensionPanel()->AscensionTier()->Text,
                     screen.PromotePanel()->StarsBar()->Progress()};
}

TEST_F(PlayEconomy, HeroLevelsPromotesAndAscendsThroughTheScreensAndTheGatewayAgreesThroughoutAndAfterARestart) {
    Start();
    RunUntilStarted();
    AcceptTermsIfAsked();
    RunUntilFirstScene();
    HeroPlay play([this]() -> Engine::PlayDriver& { return Driver(); }, [this]() -> GameHost& { return Game(); });
    play.RunUntilHub([this] { return IsLoadingOverlayShown(); });
    auto hero = FirstHero(true);
    ASSERT_NE(hero, nullptr);
    const auto characterId = hero->Blueprint()->Id;
    const auto combatantId = hero->PlayerCombatant()->Id;
    const auto level = hero->PlayerCombatant()->Level;
    const auto stars = hero->PlayerCombatant()->Stars;
    const LevelRequirements price = HeroCharacters().LevelingUp().GetLevelUpRequirements(level + 1);
    const auto tokensNeeded = HeroCharacters().GetTokensNeededToProgress(*hero);
    const auto gifts = GiftsFor(*hero);
    Stop();

    // Exactly one level's price and one star's tokens, and what one tier asks for.
    {
        HeroGatewayRecords records(DataFolder());
        records.SetBalance(HeroSoftCurrency, price.SoftCurrency);
        records.SetBalance(HeroPotions, price.Potions);
        records.SetBalance(gifts.Token, tokensNeeded);
        for (const auto& [resourceId, amount] : gifts.Ascension) {
            records.SetBalance(resourceId, amount);
        }
    }
    Restart();
    play.RunUntilHub([this] { return IsLoadingOverlayShown(); });
    hero = HeroById(characterId);
    auto* screen = &play.OpenHero(hero);
    play.Save("hero-screen");
    EXPECT_EQ(ShownOn(*screen).Level, "Level " + std::to_string(level));
    EXPECT_EQ(ShownOn(*screen).Tier, "Tier 1");
    EXPECT_EQ(ShownOn(*screen).Stars, stars);
    EXPECT_TRUE(HeroBadgeShown(*screen, LevelButton)) << "the wallet pays for a level";
    EXPECT_TRUE(HeroBadgeShown(*screen, AscendButton)) << "and for a tier";
    EXPECT_TRUE(HeroButtonInteractable(*screen, PromoteButton)) << "and for a star";

    // A level: the price leaves the wallet, the badge goes, and the gateway holds the same.
    Driver().Tap("Level up");
    Driver().RunFor(1.0);
    HeroGatewayRecords records(DataFolder());
    EXPECT_EQ(hero->PlayerCombatant()->Level, level + 1);
    EXPECT_EQ(records.Hero(combatantId)->Level, level + 1);
    EXPECT_EQ(ShownOn(*screen).Level, "Level " + std::to_string(level + 1));
    EXPECT_EQ(HeroWallet(HeroSoftCurrency), 0);
    EXPECT_EQ(records.Balance(HeroSoftCurrency), 0);
    EXPECT_EQ(HeroWallet(HeroPotions), records.Balance(HeroPotions));
    EXPECT_FALSE(HeroBadgeShown(*screen, LevelButton)) << "nothing left to pay the next level with";
    play.Save("hero-screen-levelled");

    // Short of the next level: told so, nothing sent, nothing celebrated.
    Driver().Tap("Level up");
    EXPECT_NE(Driver().TryFind(UiBaseExtensions::NOT_ENOUGH_RESOURCES), nullptr);
    play.Save("hero-screen-short");
    Driver().RunFor(2.0);
    EXPECT_EQ(hero->PlayerCombatant()->Level, level + 1);
    EXPECT_EQ(records.Hero(combatantId)->Level, level + 1);

    // A star: the tokens go, and the button with them.
    Driver().Tap("Promote");
    Driver().RunFor(1.0);
    EXPECT_EQ(hero->PlayerCombatant()->Stars, stars + 1);
    EXPECT_EQ(records.Hero(combatantId)->Stars, stars + 1);
    EXPECT_EQ(ShownOn(*screen).Stars, stars + 1);
    EXPECT_EQ(HeroWallet(gifts.Token), records.Balance(gifts.Token));
    EXPECT_FALSE(HeroButtonInteractable(*screen, PromoteButton)) << "no tokens for the next star";
    play.Save("hero-screen-promoted");

    // A tier: the label follows the ascension's cue.
    Driver().Tap("Ascend");
    EXPECT_EQ(hero->PlayerCombatant()->AscensionTier, 2);
    EXPECT_EQ(records.Hero(combatantId)->AscensionTier, 2);
    Driver().RunFor(2.0);
    EXPECT_EQ(ShownOn(*screen).Tier, "Tier 2");
    for (const auto& [resourceId, amount] : gifts.Ascension) {
        EXPECT_EQ(HeroWallet(resourceId), records.Balance(resourceId)) << resourceId;
        EXPECT_EQ(HeroWallet(resourceId), 0) << resourceId;
    }
    EXPECT_FALSE(HeroBadgeShown(*screen, AscendButton));
    play.Save("hero-screen-ascended");

    // Short of the next tier: the toast, and the hero stays at tier 2.
    Driver().Tap("Ascend");
    EXPECT_NE(Driver().TryFind(UiBaseExtensions::NOT_ENOUGH_RESOURCES), nullptr);
    Driver().RunFor(2.0);
    EXPECT_EQ(records.Hero(combatantId)->AscensionTier, 2);

    // What the gateway stored is what the game reads on its next start.
    Stop();
    Restart();
    play.RunUntilHub([this] { return IsLoadingOverlayShown(); });
    hero = HeroById(characterId);
    EXPECT_EQ(hero->PlayerCombatant()->Level, level + 1);
    EXPECT_EQ(hero->PlayerCombatant()->Stars, stars + 1);
    EXPECT_EQ(hero->PlayerCombatant()->AscensionTier, 2);
    screen = &play.OpenHero(hero);
    EXPECT_EQ(ShownOn(*screen).Level, "Level " + std::to_string(level + 1));
    EXPECT_EQ(ShownOn(*screen).Tier, "Tier 2");
    EXPECT_EQ(ShownOn(*screen).Stars, stars + 1);
    EXPECT_EQ(HeroWallet(HeroSoftCurrency), 0);
}

TEST_F(PlayEconomy, HeroStepsThatTheGatewayFailsLeaveTheScreenUsableAndTheWalletTrue) {
    Start();
    RunUntilStarted();
    AcceptTermsIfAsked();
    RunUntilFirstScene();
    HeroPlay play([this]() -> Engine::PlayDriver& { return Driver(); }, [this]() -> GameHost& { return Game(); });
    play.RunUntilHub([this] { return IsLoadingOverlayShown(); });
    auto hero = FirstHero(true);
    ASSERT_NE(hero, nullptr);
    const auto characterId = hero->Blueprint()->Id;
    const auto level = hero->PlayerCombatant()->Level;
    const auto stars = hero->PlayerCombatant()->Stars;
    const auto tokensNeeded = HeroCharacters().GetTokensNeededToProgress(*hero);
    const auto gifts = GiftsFor(*hero);
    Stop();
    {
        HeroGatewayRecords records(DataFolder());
        records.SetBalance(HeroSoftCurrency, 100000);
        records.SetBalance(HeroPotions, 1000);
        records.SetBalance(gifts.Token, tokensNeeded);
        for (const auto& [resourceId, amount] : gifts.Ascension) {
            records.SetBalance(resourceId, amount);
        }
    }

    HeroRelayedGateway relay(DataFolder());
    HeroGameStopper stopper{[this] { Stop(); }};
    Restart({.Gateway = relay.Address()});
    play.RunUntilHub([this] { return IsLoadingOverlayShown(); });
    hero = HeroById(characterId);
    auto& screen = play.OpenHero(hero);
    HeroGatewayRecords records(DataFolder());
    ExpectLoggedError("503");
    ExpectLoggedError("Service Unavailable");
    ExpectLoggedError("#HeroScreen#");
    for (const char* step : {"levelup", "starup", "ascend"}) {
        relay.Refuse(step);
        const std::string name(step);
        const char* button = name == "levelup" ? "Level up" : name == "starup" ? "Promote" : "Ascend";
        const char* path = name == "levelup" ? LevelButton : name == "starup" ? PromoteButton : AscendButton;
        Driver().Tap(button);
        Driver().RunFor(2.0);
        EXPECT_EQ(hero->PlayerCombatant()->Level, level) << step;
        EXPECT_EQ(hero->PlayerCombatant()->Stars, stars) << step;
        EXPECT_EQ(hero->PlayerCombatant()->AscensionTier, 1) << step;
        EXPECT_EQ(HeroWallet(HeroSoftCurrency), records.Balance(HeroSoftCurrency)) << step;
        EXPECT_EQ(HeroWallet(gifts.Token), records.Balance(gifts.Token)) << step;
        EXPECT_EQ(ShownOn(screen).Tier, "Tier 1") << step;
        EXPECT_TRUE(HeroButtonInteractable(screen, path)) << "the step can be tried again after " << step;
    }
    play.Save("hero-screen-gateway-failed");

    // With the gateway back, the same buttons work.
    relay.Refuse({});
    Driver().Tap("Level up");
    Driver().Tap("Promote");
    Driver().Tap("Ascend");
    Driver().RunFor(2.0);
    EXPECT_EQ(hero->PlayerCombatant()->Level, level + 1);
    EXPECT_EQ(hero->PlayerCombatant()->Stars, stars + 1);
    EXPECT_EQ(ShownOn(screen).Tier, "Tier 2");
    EXPECT_EQ(HeroWallet(HeroSoftCurrency), records.Balance(HeroSoftCurrency));
}

TEST_F(PlayEconomy, HeroScreenShowsItsPanelsALockedHeroAndClosesCleanlyRightAfterOpening) {
    Start();
    RunUntilStarted();
    AcceptTermsIfAsked();
    RunUntilFirstScene();
    HeroPlay play([this]() -> Engine::PlayDriver& { return Driver(); }, [this]() -> GameHost& { return Game(); });
    play.RunUntilHub([this] { return IsLoadingOverlayShown(); });

    // Opened and at once closed: the studio goes back, the figure on its way is dropped.
    auto hero = FirstHero(true);
    ASSERT_NE(hero, nullptr);
    Driver().Tap("Heroes");
    Driver().Find("Power");
    Driver().RunFor(1.0);
    auto* item = OpenElement<HeroCollectionScreen>()->CollectionList()->ItemOf(hero);
    ASSERT_NE(item, nullptr);
    Driver().TapAt(Driver().ScreenPosition(item->GetGameObject()));
    ASSERT_NE(OpenElement<HeroScreen>(), nullptr);
    Driver().Tap("Back");
    Driver().RunFor(3.0);
    EXPECT_EQ(OpenElement<HeroScreen>(), nullptr);
    EXPECT_NE(OpenElement<HeroCollectionScreen>(), nullptr);
    Driver().Tap("Back");
    Driver().RunFor(1.0);

    // The panels, the information dialog and each kind of ability.
    auto& screen = play.OpenHero(hero);
    EXPECT_TRUE(screen.Tags().IsAnimating());
    EXPECT_EQ(HeroKindShown(screen), "Abilities");
    Driver().Tap("Info");
    Driver().Find(hero->Blueprint()->Name);
    Driver().RunFor(1.0);
    ASSERT_NE(OpenElement<HeroScreenInformationDialog>(), nullptr);
    play.Save("hero-info-dialog");
    Driver().Tap("Close");
    Driver().RunFor(2.0);
    EXPECT_EQ(OpenElement<HeroScreenInformationDialog>(), nullptr);
    Driver().Tap("Next");
    EXPECT_EQ(HeroKindShown(screen), "Passives");
    play.Save("hero-screen-passives");
    Driver().Tap("Next");
    EXPECT_EQ(HeroKindShown(screen), "Landing");
    play.Save("hero-screen-landing");
    Driver().Tap("Next");
    EXPECT_EQ(HeroKindShown(screen), "Abilities") << "next on the last kind wraps to the first";
    Driver().Tap("Previous");
    EXPECT_EQ(HeroKindShown(screen), "Landing") << "previous on the first wraps to the last";
    Driver().Tap("Home");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElement<HeroScreen>(), nullptr);

    // A locked hero: no power tag, no level panel, no info, and the ascension panel says why.
    auto locked = FirstHero(false);
    ASSERT_NE(locked, nullptr);
    auto& lockedScreen = play.OpenHero(locked);
    EXPECT_FALSE(lockedScreen.UpgradePanel()->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(HeroButtonInteractable(lockedScreen, InfoButton));
    EXPECT_FALSE(HeroButtonInteractable(lockedScreen, PromoteButton));
    EXPECT_FLOAT_EQ(HeroPart(lockedScreen, "Stage/Power").GetTransform().LocalScale.x, 0.0f)
        << "a locked hero has no power";
    EXPECT_GT(HeroPart(lockedScreen, "Stage/Race").GetTransform().LocalScale.x, 0.9f);
    EXPECT_TRUE(lockedScreen.AscensionPanel()->LockedContainer()->IsActiveSelf());
    EXPECT_EQ(ShownOn(lockedScreen).Tier, "Tier 1");
    EXPECT_EQ(ShownOn(lockedScreen).Stars, 0);
    play.Save("hero-screen-locked");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
