// Battles as a player fights them: from the hub through level select and preparation into the battle, by taps or on
// auto-play, to a victory the gateway accepts (or a defeat that sends nothing) and back to the hub, where wins enough
// bring the level-up; what shows over a battle as it goes (the room counter, the landing banner, the spinner while
// the result is checked); quitting in the middle; the gateway going down just when the battle is won; every dungeon
// of the game played through on auto.
#include "play/BattlePlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "backend/gateway/ApiGatewayClient.h"
#include "battle/state/CombatState.h"
#include "battle/state/StateQueries.h"
#include "combat/endscreens/EndScreens.h"
#include "combat/environments/EnvironmentSettings.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/scene/CombatEndedDirector.h"
#include "combat/scene/CombatScene.h"
#include "combat/ui/CharacterBar.h"
#include "combat/ui/CombatOverlays.h"
#include "combat/ui/CombatScreen.h"
#include "combat/ui/DetailsDialog.h"
#include "combat/ui/Tooltips.h"
#include "combat/validation/CombatValidation.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/identity/GuidAdapter.h"
#include "foundation/json/Json.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/clocks/ClockRegistry.h"
#include "screens/levelselect/LevelSelectItem.h"
#include "screens/levelselect/LevelSelectScreen.h"
#include "screens/profile/PlayerLevelUpDialog.h"
#include "services/characters/CharacterService.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/resources/ResourceService.h"
#include "services/teams/TeamService.h"
#include "shell/analytics/AnalyticsSinks.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/quality/QualitySettingsService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiMessages.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/server/Gateway.h"
#include "standins/gateway/store/Database.h"
#include "standins/gateway/store/PlayerStores.h"

#include <httplib.h>
#include <boost/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <glm/trigonometric.hpp>

// Everything of this file is in a namespace of its own: the play-throughs are compiled together.
namespace Zentor::Tidereach::Game::Testing::PlayBattleFile {
namespace {

constexpr const char* SoftCurrency = "currency_soft";
constexpr const char* Experience = "player_experience";
constexpr const char* Energy = "energy_campaign";
/// A seed under which the campaign's last level beats a new player's team in a minute and a half of play.
constexpr std::int64_t DefeatSeed = 7;
constexpr std::int32_t LeaderFallsSeed = 11;
/// The campaign's last level, and the name its card shows.
constexpr const char* DefeatLevel = "shore_6_3";
constexpr const char* DefeatLevelName = "The Matron's Court";

/// Whether a voice of the sound event is sounding now.
bool SoundHeard(const std::string& eventName) {
    auto* audio = AudioWrapper::Instance();
    if (audio == nullptr) {
        return false;
    }
    const auto voices = audio->Sound().Voices();
    return std::ranges::any_of(voices, [&eventName](const Engine::VoiceInfo& voice) {
        return voice.EventName == eventName && !voice.Stopping;
    });
}

const DungeonFinished* Finished(const std::string& dungeonId) {
    auto model = Commons::ServiceLocator<DungeonService>::Service().CreateOrGet(dungeonId);
    return model ? model->DungeonFinished().get() : nullptr;
}

std::int64_t QuantityOf(const std::vector<ResourceQuantity>& rewards, const std::string& resourceId) {
    std::int64_t quantity = 0;
    for (const auto& reward : rewards) {
        quantity += reward.ResourceId == resourceId ? reward.Quantity : 0;
    }
    return quantity;
}

/// Every figure's bar shows what the battle's state holds.
void ExpectBarsMatchTheState(const CombatState& state) {
    auto check = [](const std::vector<std::shared_ptr<CombatantState>>& combatants) {
        for (const auto& combatant : combatants) {
            auto* figure = combatant->Metadata.Get<CharacterPresentation>();
            auto* bar = figure ? figure->HealthBar() : nullptr;
            if (!bar) {
                continue;
            }
            const double health = std::max(0.0, combatant->CurrentStats->Get(Stat::Health).ToDouble());
            EXPECT_NEAR(bar->CurrentHealth(), health, 1.0) << combatant->Character->Name;
        }
    };
    check(state.Players->Combatants);
    if (state.Dungeon->CurrentWave) {
        check(state.Dungeon->CurrentWave->Npcs->Combatants);
    }
}

/// Where a figure's chest is on the screen, as the battle camera sees it.
std::optional<glm::vec2> ScreenPositionOf(Engine::World& world, const CombatantState& combatant) {
    auto* figure = combatant.Metadata.Get<CharacterPresentation>();
    auto* view = figure ? figure->View() : nullptr;
    auto* settings = world.FindObjectOfType<DungeonSettings>();
    if (!view || !settings || !settings->CombatCamera) {
        return std::nullopt;
    }
    const glm::vec3 chest = view->GetTransform().Position() + glm::vec3(0.0f, 1.4f, 0.0f);
    const glm::vec3 screen = settings->CombatCamera->Current().WorldToScreenPoint(chest, {1280, 720});
    return glm::vec2(screen);
}

/// What a battle met on the way, looked at whenever a turn starts.
struct BattleEvents {
    bool Taunt = false;
    bool Stealth = false;
    bool Stun = false;
    bool Revive = false;

    void Watch(CombatManager& manager) {
        _deadBefore.clear();
        _turnStarted = manager.TurnStarted.Subscribe(
            [this](CombatManager& /*manager*/, const CombatEventArgs& args) { OnTurn(*args.Combat); });
    }
    void Unwatch() { _turnStarted.Unsubscribe(); }

private:
    void OnTurn(const CombatState& state) {
        auto look = [this](const std::vector<std::shared_ptr<CombatantState>>& combatants) {
            for (const auto& combatant : combatants) {
                Taunt = Taunt || (IsAlive(*combatant) && IsTaunted(*combatant));
                Stealth = Stealth || (IsAlive(*combatant) && IsStealthed(*combatant));
                Stun = Stun || (IsAlive(*combatant) && IsStunned(*combatant));
                if (IsDead(*combatant)) {
                    _deadBefore.insert(combatant.get());
                } else if (_deadBefore.erase(combatant.get()) > 0) {
                    Revive = true;
                }
            }
        };
        look(state.Players->Combatants);
        if (state.Dungeon->CurrentWave) {
            look(state.Dungeon->CurrentWave->Npcs->Combatants);
        }
    }

    std::set<const CombatantState*> _deadBefore;
    Commons::Subscription _turnStarted;
};

/// What the room counter and the landing banner show over a battle, written down each time one of them comes up,
/// with the wave and the number of actions taken by then. Looked at between the battle's actions.
class OverlayWatch {
public:
    struct Sighting {
        std::string Text;  // "Room 2 /3", or the banner's ability name
        int Wave = 0;
        std::size_t ActionsBefore = 0;
    };

    void Look() {
        auto& ui = Commons::ServiceLocator<UiService>::Service();
        auto* room = dynamic_cast<RoomIndicator*>(ui.GetById("RoomIndicator"));
        if (room != _room && room != nullptr && room->CurrentRoomText() && room->MaxRoomText()) {
            Note("Room " + room->CurrentRoomText()->Text + " " + room->MaxRoomText()->Text);
        }
        _room = room;
        auto* banner = dynamic_cast<LandingAbilityOverlay*>(ui.GetById("LandingSkillOverlay"));
        if (banner != _banner && banner != nullptr && banner->SkillName()) {
            Note(banner->SkillName()->Text);
            BannerPortraits.push_back(banner->Portrait() ? banner->Portrait()->Picture : nullptr);
        }
        _banner = banner;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& sighting : Seen) {
            texts.push_back(sighting.Text);
        }
        return texts;
    }

    std::vector<Sighting> Seen;
    std::vector<std::shared_ptr<Engine::Sprite>> BannerPortraits;

private:
    void Note(std::string text) {
        auto& state = *Battle()->State();
        Seen.push_back({std::move(text), state.Dungeon->CurrentWaveIndex, GetCombatActions(state).size()});
    }

    UiBase* _room = nullptr;
    UiBase* _banner = nullptr;
};

class PlayBattle : public BattlePlayFixture {
protected:
    /// The victory screen, once its entrance has played, shows the stars and the rewards the gateway gave, over a
    /// battle whose own screen has gone.
    void ExpectTheVictoryScreenShows(int stars, const std::vector<ResourceQuantity>& rewards) {
        RunUntilContinueOpens();
        auto* screen = Game().World().FindObjectOfType<VictoryScreen>();
        ASSERT_NE(screen, nullptr);
        int lit = 0;
        for (const auto& star : screen->Stars()) {
            lit += star && star->IsLit() ? 1 : 0;
        }
        EXPECT_EQ(lit, stars);
        ASSERT_EQ(screen->RewardsShown(), static_cast<int>(rewards.size())) << "every reward has its card";
        for (int index = 0; index < screen->RewardsShown(); ++index) {
            auto* card = screen->Rewards()[static_cast<std::size_t>(index)].Get();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->Text()->Text, "+" + std::to_string(rewards[static_cast<std::size_t>(index)].Quantity));
        }
        auto* combatScreen = Battle()->Screen();
        ASSERT_NE(combatScreen, nullptr);
        EXPECT_FALSE(combatScreen->GetGameObject().IsActiveInHierarchy())
            << "the strip, the bars and the controls are put away under the end screen";
        EXPECT_EQ(Driver().TryFind("Ability1"), nullptr);
        auto* scene = Battle()->GetGameObject().GetScene();
        EXPECT_EQ(&Game().World().Scenes().ActiveScene(), scene) << "the battle's scene is the active one";
        auto* backdrop = screen->GetGameObject().FindChild("Backdrop");
        ASSERT_NE(backdrop, nullptr);
        EXPECT_TRUE(backdrop->IsActiveInHierarchy()) << "the rooms are put away: the coast is painted behind";
    }

    /// Wins the first level by taps or on auto and checks that the gateway's answer is what the victory screen,
    /// the wallet, the level's stars and the next level show, then and after a restart.
    void WinTheFirstLevelAndCheckWhatStays(bool onAuto, const std::string& picture) {
        StartOnHub();
        const auto softBefore = Balance(SoftCurrency);
        ASSERT_EQ(Finished(FirstLevel), nullptr);
        EnterFirstLevel();
        if (onAuto) {
            PlayOnAutoAtTopSpeed();
            RunUntilBattleOver(600.0);
        } else {
            EXPECT_EQ(Global().AutoCombatModel->InputMode(), PlayerInputMode::Manual) << "a first battle is by hand";
            Driver().RunUntil([this] { return Driver().TryFind("Ability1") != nullptr; }, 120.0, "a hero's turn");
            SavePicture("battle-first-turn");
            PlayByTaps();
        }
        ASSERT_EQ(Battle()->LoggedOutcome(), LevelStateEventOutCome::Win);
        ExpectBarsMatchTheState(*Battle()->State());
        ASSERT_TRUE(Global().CurrentDungeonRewards.has_value()) << "the gateway accepted the battle";
        const auto rewards = *Global().CurrentDungeonRewards;
        const int stars = CombatEndedDirectorFactory::DetermineCombatRating(*Battle()->State()).value_or(0);
        const auto* finished = Finished(FirstLevel);
        ASSERT_NE(finished, nullptr);
        EXPECT_EQ(finished->Rating, stars);
        const auto paid = Balance(SoftCurrency) - softBefore;
        EXPECT_GT(paid, 0);
        EXPECT_EQ(paid, QuantityOf(rewards, SoftCurrency)) << "the wallet holds the level's coins, once";
        ExpectTheVictoryScreenShows(stars, rewards);
        SavePicture(picture);
        LeaveBattle();
        EXPECT_EQ(Balance(SoftCurrency), softBefore + paid);

        // All of it is the gateway's, not the running game's.
        RestartOnHub();
        EXPECT_EQ(Balance(SoftCurrency), softBefore + paid);
        ASSERT_NE(Finished(FirstLevel), nullptr);
        EXPECT_EQ(Finished(FirstLevel)->Rating, stars);
        OpenFirstLevelCard();
        Driver().Find("Reedwater Crossing");
        const auto texts = Driver().VisibleTexts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Win the level before"), 1)
            << "of the chapter's three levels, only the third is still locked";
    }
};

/// The development gateway behind a relay of the test's own, which can refuse the start or the result of a battle,
/// hold the result back, or lose the gateway's answer to it, as a connection that drops would.
class RelayedGateway {
public:
    enum class Resolve : std::uint8_t { Pass, Refuse, LoseAnswer, Hold };

    explicit RelayedGateway(const std::filesystem::path& folder, const std::filesystem::path& blueprints,
                            std::optional<std::int32_t> battleSeed = std::nullopt) {
        Gateway::GatewayOptions options;
        options.DataDirectory = (folder / "gateway").string();
        options.BlueprintDirectory = blueprints.string();
        options.BattleSeed = battleSeed;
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
    ~RelayedGateway() {
        ResolveMode = Resolve::Pass;
        _server.stop();
        _thread.join();
        _gateway->Stop();
    }
    RelayedGateway(const RelayedGateway&) = delete;
    RelayedGateway& operator=(const RelayedGateway&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    std::atomic<Resolve> ResolveMode{Resolve::Pass};
    std::atomic<bool> RefuseStart{false};
    /// When set, the seed every started battle is given in place of the gateway's own, so that the battle the game
    /// plays is the same one every run. The gateway replays a result with its own seed: only for a battle that sends
    /// none.
    std::atomic<std::int64_t> StartSeed{NoStartSeed};
    static constexpr std::int64_t NoStartSeed = -1;
    /// Results the gateway itself received.
    std::atomic<int> ResolvesReceived{0};
    /// Results the game sent.
    std::atomic<int> ResolvesAsked{0};
    /// A held result waiting at the relay.
    std::atomic<bool> ResolveHeld{false};

private:
    void Forward(const httplib::Request& request, httplib::Response& response) {
        const bool resolve = request.path.find("combat/resolve") != std::string::npos;
        if (request.path.find("combat/start") != std::string::npos && RefuseStart) {
            response.status = 503;
            return;
        }
        if (resolve) {
            ++ResolvesAsked;
            // A held result goes on once the test lets it (or the relay stops).
            while (ResolveMode == Resolve::Hold && _server.is_running()) {
                ResolveHeld = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ResolveHeld = false;
            if (ResolveMode == Resolve::Refuse) {
                response.status = 503;
                return;
            }
            ++ResolvesReceived;
        }
        const auto mode = ResolveMode.load();
        httplib::Client client("127.0.0.1", _gatewayPort);
        // The target goes on exactly as it came, still encoded.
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
        if (!result || (resolve && mode == Resolve::LoseAnswer)) {
            response.status = 503;
            return;
        }
        response.status = result->status;
        const auto seed = StartSeed.load();
        if (request.path.find("combat/start") != std::string::npos && seed != NoStartSeed && result->status == 200) {
            auto context = boost::json::parse(result->body);
            context.as_object()["Seed"] = seed;
            response.set_content(boost::json::serialize(context), result->get_header_value("Content-Type"));
            return;
        }
        response.set_content(result->body, result->get_header_value("Content-Type"));
    }

    std::unique_ptr<Gateway::Gateway> _gateway;
    int _gatewayPort = 0;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

/// A play-through against a relayed gateway, which outlives the game.
class PlayBattleRelayed : public PlayBattle {
protected:
    void StartRelayed() {
        Relay = std::make_unique<RelayedGateway>(DataFolder(), GameHost::DefaultContentFolder() / "blueprints");
        StartOnHub({.Gateway = Relay->Address()});
    }
    void TearDown() override {
        Stop();
        Relay.reset();
        PlayBattle::TearDown();
    }
    std::unique_ptr<RelayedGateway> Relay;
};

/// A copy of the packed design data, changed by the test, for a gateway of the test's own to serve.
class ArrangedBlueprints {
public:
    explicit ArrangedBlueprints(const std::filesystem::path& folder) : _folder(folder) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder.parent_path());
        std::filesystem::copy(GameHost::DefaultContentFolder() / "blueprints", _folder);
    }

    const std::filesystem::path& Folder() const { return _folder; }

    /// Changes the records of one repository file ("Dungeon", "Ability", "Character", ...).
    void Edit(const std::string& repository, const std::function<void(boost::json::array&)>& edit) {
        const auto file = FileOf(repository);
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        auto records = boost::json::parse(text.str());
        edit(records.as_array());
        in.close();
        std::ofstream(file) << boost::json::serialize(records);
    }

    static boost::json::object& Named(boost::json::array& records, const std::string& key, const std::string& value) {
        for (auto& record : records) {
            if (record.at(key).as_string() == value) {
                return record.as_object();
            }
        }
        throw Commons::KeyNotFoundException("No record with " + key + " '" + value + "'.");
    }

private:
    std::filesystem::path FileOf(const std::string& repository) const {
        const auto tidereach = _folder / ("Zentor.Tidereach.Json" + repository + "Repository.json");
        return std::filesystem::exists(tidereach) ? tidereach
                                                  : _folder / ("Zentor.Commons.Json" + repository + "Repository.json");
    }

    std::filesystem::path _folder;
};

/// An ability graph that brings one fallen ally back with 100 health: the heal that may reach the dead.
boost::json::array ReviveGraph() {
    std::vector<std::string> ids;
    for (int node = 0; node < 7; ++node) {
        ids.push_back(Commons::GuidAdapter::NewGuid().ToString());
    }
    auto constant = [&ids](int node, const char* value) {
        return boost::json::object{{"Id", ids[node]},
                                   {"OutputNodes", boost::json::array{ids[node + 1]}},
                                   {"InputNodes", boost::json::array{}},
                                   {"AssignedValue", boost::json::object{{"Value", value}}},
                                   {"Controller", "AssignedVariable"}};
    };
    boost::json::array nodes{constant(0, "RandomDeadAlly"), constant(1, "100"), constant(2, "Health"),
                             constant(3, "Relative"), constant(4, "true")};
    nodes.push_back(boost::json::object{{"Id", ids[5]},
                                        {"OutputNodes", boost::json::array{ids[6]}},
                                        {"InputNodes", boost::json::array{ids[0]}},
                                        {"Controller", "Targets"}});
    nodes.push_back(boost::json::object{{"Id", ids[6]},
                                        {"OutputNodes", boost::json::array{}},
                                        {"InputNodes", boost::json::array{ids[5], ids[1], ids[2], ids[3], ids[4]}},
                                        {"Controller", "ModifyStat"}});
    return nodes;
}

TEST_F(PlayBattle, ABattleWonByTapsIsAcceptedAndItsStarsRewardsWalletAndNextLevelStayAfterARestart) {
    WinTheFirstLevelAndCheckWhatStays(false, "battle-won-by-taps");
}

TEST_F(PlayBattle, ABattleOnAutoAtTopSpeedIsAcceptedTooAndItsEndPlaysAtNormalSpeed) {
    StartOnHub();
    EnterFirstLevel();
    PlayOnAutoAtTopSpeed();
    ASSERT_NE(ClockRegistry::TryGetCombatClock(), nullptr);
    EXPECT_NEAR(ClockRegistry::TryGetCombatClock()->Scale, 1.8, 1e-6) << "\"4X\" runs the battle's clock at 1.8";
    RunUntilBattleOver(600.0);
    EXPECT_NEAR(ClockRegistry::TryGetCombatClock()->Scale, 1.0, 1e-6) << "the end plays at normal speed";
    EXPECT_EQ(Global().CombatSpeedModel->Speed(), CombatSpeed::FOUR_TIMES) << "the player's choice stays";
    Stop();

    // The same checks as for a battle won by taps, from a fresh player on, on auto from the start.
    std::error_code ignored;
    std::filesystem::remove_all(DataFolder(), ignored);
    WinTheFirstLevelAndCheckWhatStays(true, "battle-won-on-auto");
}

TEST_F(PlayBattleRelayed, ADefeatSendsNothingAndLeavesTheWalletAndTheLevelAsTheyWere) {
    Relay = std::make_unique<RelayedGateway>(DataFolder(), GameHost::DefaultContentFolder() / "blueprints");
    // One battle every run: the gateway's seeds make some defeats last six times as long as others.
    Relay->StartSeed = DefeatSeed;
    StartOnHub({.Gateway = Relay->Address()});
    Stop();
    StoredPlayer(DataFolder()).FinishDungeon("shore_6_2");
    RestartOnHub({.Gateway = Relay->Address()});
    const auto softBefore = Balance(SoftCurrency);
    const auto energyBefore = Balance(Energy);
    // The campaign's last level, far beyond a new player's team, chosen from its card.
    EnterLevel("Chapter 6", DefeatLevelName);
    ASSERT_EQ(Global().CurrentDungeonId, DefeatLevel);
    OverlayWatch overlays;
    PlayOnAutoAtTopSpeed();
    RunBattleUntil(
        [&overlays] {
            overlays.Look();
            return BattleOver();
        },
        900.0, "the end of the battle");
    ASSERT_TRUE(Battle()->State()->Players->AllDead()) << "the new team was expected to lose";
    // Each room the team reached was counted out of the level's three.
    std::vector<std::string> rooms;
    for (const auto& text : overlays.Texts()) {
        if (text.starts_with("Room")) {
            rooms.push_back(text);
        }
    }
    std::vector<std::string> roomsReached;
    for (int wave = 0; wave <= Battle()->State()->Dungeon->CurrentWaveIndex; ++wave) {
        roomsReached.push_back("Room " + std::to_string(wave + 1) + " /3");
    }
    EXPECT_EQ(rooms, roomsReached);
    EXPECT_EQ(Battle()->LoggedOutcome(), LevelStateEventOutCome::Lose);

    // The defeat screen comes up with its texts, and Continue stays shut while its entrance plays.
    Driver().RunUntil([this] { return Game().World().FindObjectOfType<DefeatScreen>() != nullptr; }, 10.0,
                      "the defeat screen");
    auto* defeat = Game().World().FindObjectOfType<DefeatScreen>();
    ASSERT_NE(defeat, nullptr);
    EXPECT_EQ(Game().World().FindObjectOfType<VictoryScreen>(), nullptr);
    ASSERT_NE(defeat->ContinueButton(), nullptr);
    EXPECT_FALSE(defeat->ContinueButton()->Interactable) << "not while the swords fall";
    EXPECT_TRUE(SoundHeard("UI_LoseScreen"));
    const auto shownAt = Commons::Clock::Current().UtcTicks();
    Driver().RunFor(0.5);
    Driver().Tap("Continue");  // an impatient tap is lost
    Driver().RunFor(0.5);
    ASSERT_NE(Battle(), nullptr) << "still on the defeat screen";
    EXPECT_NE(Game().World().FindObjectOfType<DefeatScreen>(), nullptr);
    RunUntilContinueOpens();
    const double entrance = static_cast<double>(Commons::Clock::Current().UtcTicks() - shownAt) /
                            static_cast<double>(Commons::Clock::TicksPerSecond);
    EXPECT_NEAR(entrance, 2.0, 0.25) << "the entrance lasts two seconds";
    for (const char* text : {"Defeat", "Your team has fallen. Raise your heroes and try again.", "Continue"}) {
        EXPECT_NE(Driver().TryFind(text), nullptr) << text;
    }
    auto* swords = defeat->GetGameObject().FindChild("Container/SwordsAnchor/Swords");
    ASSERT_NE(swords, nullptr);
    EXPECT_NE(Driver().TryFind("Swords"), nullptr) << "the crossed swords have landed on the band";
    EXPECT_EQ(Driver().TryFind("Ability1"), nullptr) << "the battle's controls are put away";
    auto* backdrop = defeat->GetGameObject().FindChild("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->IsActiveInHierarchy()) << "the foes left standing are hidden behind the painted coast";
    SaveScreen("battle-defeat", {{1280, 720}, {2560, 1080}});
    EXPECT_EQ(Relay->ResolvesAsked.load(), 0) << "no \"combat/resolve\" for a defeat";
    EXPECT_FALSE(Global().CurrentDungeonRewards.has_value());
    EXPECT_EQ(Finished(DefeatLevel), nullptr);
    EXPECT_EQ(Balance(SoftCurrency), softBefore);
    EXPECT_GE(Balance(Energy), energyBefore) << "a lost battle costs no energy (its recharge may add some)";

    // Continue leads back to the hub, where the level is still to be won.
    LeaveBattle();
    EXPECT_EQ(Relay->ResolvesAsked.load(), 0);
    OpenFirstLevelCard();
    Driver().Tap("Chapter 6");
    Driver().Find(DefeatLevelName);
    Driver().RunFor(1.0);
    auto* card = CardOf(Driver().Find(DefeatLevelName));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CurrentState(), LevelSelectItemState::Active) << "a lost level stays open and unwon";
}

TEST_F(PlayBattleRelayed, WithTheGatewayDownAtTheEndReconnectPaysOnceAndDecliningStillReachesTheHub) {
    StartRelayed();
    auto& gateway = *Relay;

    // The gateway takes the result, but its answer never arrives: "Reconnect" must not pay a second time.
    const auto softBefore = Balance(SoftCurrency);
    gateway.ResolveMode = RelayedGateway::Resolve::Hold;
    ExpectLoggedError("503");
    ExpectLoggedError("Service Unavailable");
    EnterFirstLevel();
    PlayOnAutoAtTopSpeed();
    // While the result waits at the relay, the spinner turns over the battle: a clockwise turn every 3 s.
    auto spinner = [] { return Commons::ServiceLocator<UiService>::Service().GetById("SpinnerOverlay"); };
    RunBattleUntil([&spinner] { return spinner() != nullptr; }, 600.0, "the spinner");
    Driver().RunFor(0.5);  // its show has played
    // The result reaches the relay in real time.
    auto held = [&gateway] { return gateway.ResolveHeld.load(); };
    EXPECT_TRUE(WaitInRealTime(held, std::chrono::minutes(1))) << "the result on its way";
    auto* wheel = Driver().TryFind("Spinner");
    ASSERT_NE(wheel, nullptr) << "the wheel is in sight";
    auto turn = [wheel] {
        const auto& rotation = wheel->GetTransform().LocalRotation;
        return glm::degrees(2.0f * std::atan2(rotation.z, rotation.w));
    };
    const float turnedBefore = turn();
    Driver().RunFor(0.75);
    EXPECT_NEAR(std::remainder(turn() - turnedBefore, 360.0f), -90.0f, 10.0f) << "a quarter turn in 0.75 s";
    EXPECT_FALSE(BattleOver());
    EXPECT_EQ(Game().World().FindObjectOfType<VictoryScreen>(), nullptr) << "the victory waits for the answer";
    // It takes every tap: the battle's controls under it can't be pressed.
    EXPECT_FALSE(Driver().Reaches(Driver().Find("Back")));
    Driver().Tap("Auto");
    EXPECT_EQ(Global().AutoCombatModel->InputMode(), PlayerInputMode::Auto);
    SavePicture("battle-result-on-its-way");
    // The answer is lost on the way back: the spinner gives way to the question.
    gateway.ResolveMode = RelayedGateway::Resolve::LoseAnswer;
    Driver().RunUntil([this] { return Driver().TryFind(RetryToConnectDialogHandler::Text) != nullptr; }, 600.0,
                      "the reconnect question");
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_FALSE(BattleOver()) << "the victory waits for the answer";
    SavePicture("battle-reconnect");
    // "Reconnect" sends the result again, and the spinner turns again while it is on its way.
    gateway.ResolveMode = RelayedGateway::Resolve::Hold;
    Driver().Tap(RetryToConnectDialogHandler::Button);
    Driver().RunUntil([&spinner] { return spinner() != nullptr; }, 60.0, "the spinner again");
    EXPECT_TRUE(WaitInRealTime(held, std::chrono::minutes(1))) << "the result on its way again";
    EXPECT_FALSE(BattleOver());
    gateway.ResolveMode = RelayedGateway::Resolve::Pass;
    RunUntilBattleOver(60.0);
    EXPECT_EQ(spinner(), nullptr);
    ASSERT_TRUE(Global().CurrentDungeonRewards.has_value());
    EXPECT_EQ(gateway.ResolvesReceived.load(), 2) << "the same result, sent again";
    const auto reward = QuantityOf(*Global().CurrentDungeonRewards, SoftCurrency);
    EXPECT_GT(reward, 0);
    EXPECT_EQ(Balance(SoftCurrency) - softBefore, reward) << "paid exactly once";
    LeaveBattle();
    EXPECT_EQ(Balance(SoftCurrency) - softBefore, reward);

    // Now the gateway refuses the result until the player gives up: no rewards, no finished level, still the hub.
    Stop();
    StoredPlayer(DataFolder()).SetBalance(SoftCurrency, 0);
    RestartOnHub({.Gateway = gateway.Address()});
    gateway.ResolveMode = RelayedGateway::Resolve::Refuse;
    const int resolvesBefore = gateway.ResolvesAsked.load();
    EnterDungeon(FirstLevel);
    PlayOnAutoAtTopSpeed();
    Driver().RunUntil([this] { return Driver().TryFind(RetryToConnectDialogHandler::Text) != nullptr; }, 600.0,
                      "the reconnect question");
    Driver().PressBack();
    RunUntilBattleOver(60.0);
    EXPECT_EQ(gateway.ResolvesAsked.load(), resolvesBefore + 1) << "declining sends nothing more";
    EXPECT_FALSE(Global().CurrentDungeonRewards.has_value());
    EXPECT_EQ(Balance(SoftCurrency), 0);
    LeaveBattle();
}

TEST_F(PlayBattleRelayed, LeavingAWonBattleWhileItIsValidatedLogsTheWinAndStillPaysIt) {
    StartRelayed();
    auto& gateway = *Relay;
    const auto softBefore = Balance(SoftCurrency);
    gateway.ResolveMode = RelayedGateway::Resolve::Hold;
    EnterFirstLevel();
    PlayOnAutoAtTopSpeed();
    // The result reaches the relay in real time: each frame from the last enemy's fall on gives it a while to, so
    // that the end of the battle has played as far, and the quit question comes as early, on a loaded machine as on
    // a quick one (later, the validation's spinner would stand over the question).
    RunBattleUntil([] { return Battle()->State()->Dungeon->IsCompleted(); }, 600.0, "the last enemy's fall");
    auto held = [&gateway] { return gateway.ResolveHeld.load(); };
    for (int frame = 0; frame < 300 && !WaitInRealTime(held, std::chrono::milliseconds(200)); ++frame) {
        Driver().Step();
    }
    ASSERT_TRUE(held()) << "the battle's result at the relay";
    Driver().RunUntil([] { return !Battle()->ActionGate().IsExecuting(); }, 10.0, "the last action's return");
    const auto actions = GetCombatActions(*Battle()->State()).size();
    AnswerTheQuitQuestionWithYes();
    EXPECT_EQ(Battle()->LoggedOutcome(), LevelStateEventOutCome::Win) << "a won battle that is paid is no forfeit";
    gateway.ResolveMode = RelayedGateway::Resolve::Pass;
    RunUntilHub();
    Driver().RunUntil([] { return Finished(FirstLevel) != nullptr; }, 60.0, "the level marked won");
    EXPECT_GT(Balance(SoftCurrency), softBefore) << "the win is paid";
    EXPECT_EQ(gateway.ResolvesAsked.load(), 1);
    EXPECT_EQ(Driver().TryFind("Continue"), nullptr) << "no end screen came up over the way back";

    // Leaving a battle that is still undecided is a forfeit, and nothing is sent or played after the "Yes".
    EnterDungeon(FirstLevel);
    PlayOnAutoAtTopSpeed();
    auto idle = [] { return !Battle()->ActionGate().IsExecuting(); };
    Driver().RunUntil([&idle] { return idle() && GetCombatActions(*Battle()->State()).size() >= 2; }, 120.0,
                      "two actions");
    AnswerTheQuitQuestionWithYes();
    EXPECT_EQ(Battle()->LoggedOutcome(), LevelStateEventOutCome::Forfeit);
    Driver().RunUntil(idle, 10.0, "the action under way");
    const auto taken = GetCombatActions(*Battle()->State()).size();
    Driver().RunFor(0.2);
    if (Battle()) {
        EXPECT_EQ(GetCombatActions(*Battle()->State()).size(), taken) << "auto-play stops at the \"Yes\"";
    }
    RunUntilHub();
    EXPECT_EQ(gateway.ResolvesAsked.load(), 1);
    EXPECT_GT(actions, 0U);
}

TEST_F(PlayBattleRelayed, AStartThatFailsAndIsGivenUpGoesBackToTheHubWithTheNormalUploadProfile) {
    StartRelayed();
    auto& quality = Commons::ServiceLocator<QualitySettingsService>::Service();
    ASSERT_EQ(quality.AsyncUploadTimeSlice(), QualitySettingsService::MIN_TIME_SLICE);
    Relay->RefuseStart = true;
    ExpectLoggedError("503");
    ExpectLoggedError("Service Unavailable");
    OpenFirstLevelCard();
    Driver().Tap("Play");
    Driver().Find("Ready");
    Driver().RunFor(1.0);
    Driver().Tap("Ready");
    Driver().RunUntil([this] { return Driver().TryFind(RetryToConnectDialogHandler::Text) != nullptr; }, 120.0,
                      "the reconnect question");
    EXPECT_EQ(quality.AsyncUploadTimeSlice(), QualitySettingsService::MAX_TIME_SLICE) << "the battle is loading";
    Driver().PressBack();
    RunUntilHub();
    EXPECT_EQ(quality.AsyncUploadTimeSlice(), QualitySettingsService::MIN_TIME_SLICE);
    EXPECT_EQ(quality.AsyncUploadBufferSize(), QualitySettingsService::MIN_UPLOAD_BUFFER_SIZE);

    // With the gateway back the next start goes through, and the profile is off once the battle is wired.
    Relay->RefuseStart = false;
    EnterFirstLevel();
    EXPECT_EQ(quality.AsyncUploadTimeSlice(), QualitySettingsService::MIN_TIME_SLICE);
    Quit();
}

// The level after a won one has no stars yet: each time level select opens, its card shows the lock going, and
// the level after it keeps its lock.
TEST_F(PlayBattle, ALevelNotYetWonLosesItsLockAsLevelSelectOpens) {
    StartWithTheFirstLevelWon();
    Driver().Tap(FirstCampaign);
    auto* card = Driver().Find("Reedwater Crossing").GetComponentInParent<LevelSelectItem>();
    ASSERT_NE(card, nullptr);
    auto* director = card->GetGameObject().GetComponent<Engine::PlayableDirector>();
    ASSERT_NE(director, nullptr);
    Driver().RunUntil([&] { return director->IsPlaying(); }, 5.0, "the lock of the second level going");
    Driver().RunFor(0.45);
    SavePicture("level-select-unlocking");
    Driver().RunUntil([&] { return !card->IsUnlockPlaying(); }, 5.0, "the end of the unlock");
    EXPECT_FALSE(card->GetGameObject().FindChild("Lock")->IsActiveSelf());
    EXPECT_TRUE(card->IsPlayable());
    auto* next = Driver().Find("The Drowned Chapel").GetComponentInParent<LevelSelectItem>();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->GetGameObject().FindChild("Lock")->IsActiveSelf()) << "the third level asks for the second";
}

TEST_F(PlayBattle, WinsThatCarryThePlayerPastALevelShowTheLevelUpDialogOnTheWayBackToTheHub) {
    StartOnHub();
    auto requiredFor = [](std::int32_t level) {
        return Commons::ServiceLocator<IPlayerProfileService>::Service().GetLeveling()->GetXpRequired(level);
    };
    const auto renownForLevelTwo = requiredFor(2);
    const auto rewards =
        Commons::ServiceLocator<IPlayerProfileService>::Service().GetLeveling()->Config().GetLevel(2).Rewards;
    ASSERT_FALSE(rewards.empty());
    Stop();
    // Short of the second level by more than one win brings and less than two do.
    StoredPlayer(DataFolder()).SetBalance(Experience, renownForLevelTwo - 30);
    RestartOnHub();
    auto level = [] {
        return Commons::ServiceLocator<IPlayerProfileService>::Service().Model()->GetPlayerProfile()->Level;
    };
    auto winOnAuto = [this] {
        PlayOnAutoAtTopSpeed();
        RunUntilBattleOver(600.0);
        ASSERT_EQ(Battle()->LoggedOutcome(), LevelStateEventOutCome::Win);
        Driver().RunUntil([] { return Global().CurrentDungeonRewards.has_value(); }, 60.0, "the gateway's answer");
    };

    EnterFirstLevel();
    winOnAuto();
    ASSERT_LT(Balance(Experience), renownForLevelTwo) << "one win stays short of the level";
    LeaveBattle();
    Driver().RunFor(2.0);
    EXPECT_EQ(Driver().TryFind("Level up!"), nullptr);
    EXPECT_EQ(level(), 1);

    EnterLevel("Chapter 1", "Reedwater Crossing");
    winOnAuto();
    ASSERT_GE(Balance(Experience), renownForLevelTwo) << "the second win reaches it";
    EXPECT_EQ(level(), 1) << "the level is gained on the hub, not in the battle";
    Balances before;
    for (const auto& reward : rewards) {
        before[reward.ResourceId] = Balance(reward.ResourceId);
    }
    auto energy = Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(Energy);
    const auto capBefore = energy->Cap();
    LeaveBattle();
    Driver().RunUntil([this] { return Driver().TryFind("Level up!") != nullptr; }, 60.0, "the level-up dialog");
    EXPECT_EQ(level(), 2);
    auto* dialog = OpenElement<PlayerLevelUpDialog>();
    ASSERT_NE(dialog, nullptr);
    Driver().RunFor(1.0);  // the dialog's show has played
    EXPECT_EQ(Driver().ReadLabel("NewLevel"), "2");
    EXPECT_NE(Driver().TryFind(PlayerLevelUpDialog::EnergyText), nullptr);
    EXPECT_EQ(energy->Cap(), capBefore + 1) << "the energy line's promise";
    ASSERT_EQ(dialog->RewardViews().size(), rewards.size()) << "a view for each of the level's rewards";
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        auto* view = dialog->RewardViews()[index].Get();
        ASSERT_NE(view, nullptr);
        auto* amount = view->GetGameObject().FindChild("Amount");
        auto* icon = view->GetGameObject().FindChild("Icon");
        ASSERT_TRUE(amount != nullptr && icon != nullptr);
        EXPECT_EQ(Driver().ReadLabel(*amount), ValuePresentationExtensions::ToPresentation(rewards[index].Quantity));
        EXPECT_TRUE(Driver().Reaches(*amount)) << rewards[index].ResourceId << " is in sight";
        EXPECT_NE(icon->GetComponent<Engine::UiImage>()->Picture, nullptr) << rewards[index].ResourceId;
    }
    // What the dialog shows has been paid: the recharge may add a little energy meanwhile, never take any.
    for (const auto& reward : rewards) {
        if (reward.ResourceId == Energy) {
            EXPECT_GE(Balance(reward.ResourceId), before[reward.ResourceId] + reward.Quantity);
        } else {
            EXPECT_EQ(Balance(reward.ResourceId), before[reward.ResourceId] + reward.Quantity) << reward.ResourceId;
        }
    }
    SaveScreen("level-up-by-play", {{1280, 720}, {2560, 1080}});

    Driver().Tap("Continue");
    Driver().RunFor(0.5);
    EXPECT_EQ(Driver().TryFind("Level up!"), nullptr);
    EXPECT_EQ(OpenElement<PlayerLevelUpDialog>(), nullptr);
    EXPECT_NE(Driver().TryFind(FirstCampaign), nullptr) << "back on the hub";
    EXPECT_NE(Driver().TryFind("Lv. 2"), nullptr) << "the hub's header has the new level";
    // and its renown bar, once it has slid, the share of the next level's total.
    Driver().RunFor(2.0);  // the bar's slide has played
    auto* bar = Driver().TryFind("Experience");
    auto* fill = bar != nullptr ? bar->FindChild("Fill") : nullptr;
    ASSERT_NE(fill, nullptr);
    const float width = bar->GetComponent<Engine::RectTransform>()->SizeDelta.x;
    const float shown = 1.0f + fill->GetComponent<Engine::RectTransform>()->OffsetMax().x / width;
    EXPECT_NEAR(shown, static_cast<float>(Balance(Experience)) / static_cast<float>(requiredFor(3)), 0.01f);

    // The dialog told analytics of the new level, once.
    int reported = 0;
    std::ifstream social(DataFolder() / "social" / LocalSocialSdkAdapter::FileName);
    for (std::string line; std::getline(social, line);) {
        const auto event = Commons::Json::Parse(line).as_object();
        const auto* name = event.if_contains("Event");
        if (name != nullptr && name->as_string() == "player_state_changed") {
            const auto& parameters = event.at("Parameters").as_object();
            EXPECT_EQ(Commons::Json::Write(parameters.at("id")), "2");
            EXPECT_EQ(parameters.at("details").as_string(), "PlayerLevelUp");
            ++reported;
        }
    }
    EXPECT_EQ(reported, 1);
}

TEST_F(PlayBattle, AThreeStarLevelIsCollectedByQuickLootFromItsCard) {
    StartWithTheFirstLevelWon();
    const auto softBefore = Balance(SoftCurrency);
    OpenFirstLevelCard();
    auto* card = CardOf(Driver().Find(FirstLevelName));
    ASSERT_NE(card, nullptr);
    auto* toggle = card->GetGameObject().FindChild("Foot/Auto");
    auto* play = card->GetGameObject().FindChild("Foot/Play/Label");
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(Driver().ReadLabel(*play), "Collect") << "a level won with three stars offers its loot at once";
    // The switch turns the card back to a battle and again to the loot.
    Driver().TapAt(Driver().ScreenPosition(*toggle));
    Driver().RunFor(0.5);
    EXPECT_EQ(Driver().ReadLabel(*play), "Play");
    Driver().TapAt(Driver().ScreenPosition(*toggle));
    Driver().RunFor(0.5);
    ASSERT_EQ(Driver().ReadLabel(*play), "Collect");
    Driver().TapAt(Driver().ScreenPosition(*play));
    Driver().Find(LevelSelectScreen::QuickLootButtonText);
    EXPECT_EQ(Battle(), nullptr) << "no battle is fought";
    EXPECT_GT(Balance(SoftCurrency), softBefore) << "the level's loot is in the wallet";
    Driver().Tap(LevelSelectScreen::QuickLootButtonText);
    Driver().RunFor(1.0);
    EXPECT_EQ(Driver().TryFind(LevelSelectScreen::QuickLootButtonText), nullptr);
    EXPECT_EQ(Finished(FirstLevel)->Rating, DungeonFinished::MaxRating) << "quick loot keeps the three stars";
}

TEST_F(PlayBattle, HoldingAnAbilityShowsItsTooltipAndHoldingAFigureShowsItsDetails) {
    StartOnHub();
    EnterFirstLevel();
    Driver().RunUntil([this] { return Driver().TryFind("Ability1") != nullptr; }, 120.0, "the first hero's turn");
    Driver().RunFor(1.0);
    const glm::vec2 ability = Driver().ScreenPosition(Driver().Find("Ability1"));
    Driver().QueuePointer({Engine::PointerPhase::Down, 0, 1, ability});
    Driver().RunFor(0.8);
    auto* tooltip = Game().World().FindObjectOfType<AbilityTooltipPresenter>(true);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->IsShown()) << "held past the hover delay";
    Driver().QueuePointer({Engine::PointerPhase::Up, 0, 1, ability});
    Driver().RunFor(0.5);
    EXPECT_FALSE(tooltip->IsShown()) << "gone on release";
    EXPECT_TRUE(GetCombatActions(*Battle()->State()).empty()) << "a hold is no tap";

    const auto& enemy = *Battle()->State()->Dungeon->CurrentWave->Npcs->Combatants.front();
    const auto position = ScreenPositionOf(Game().World(), enemy);
    ASSERT_TRUE(position.has_value());
    Driver().Drag(*position, *position, 1.0);
    Driver().RunFor(1.0);
    auto* details = Game().World().FindObjectOfType<DetailsDialog>();
    ASSERT_NE(details, nullptr) << "holding a figure opens its details";
    EXPECT_EQ(details->Combatant(), &enemy);
    SavePicture("battle-details");
    Driver().PressBack();
    Driver().RunFor(1.0);
    EXPECT_EQ(Game().World().FindObjectOfType<DetailsDialog>(), nullptr);
    EXPECT_TRUE(BattleRuns());
    Quit();
}

TEST_F(PlayBattleRelayed, AWinOfSevenRewardsShowsACardForEachOfThem) {
    // The first level's table drops everything it holds, two drops more and no pick from a group: with the level's
    // own coins and its first clear's pearls, seven rewards, the most a level of the game grants.
    ArrangedBlueprints arranged(DataFolder() / "arranged" / "blueprints");
    arranged.Edit("LootTable", [](boost::json::array& tables) {
        auto& items = ArrangedBlueprints::Named(tables, "Id", "loot_shore").at("Items").as_array();
        boost::json::array certain;
        for (auto& item : items) {
            auto& drop = item.as_object();
            if (drop.at("DropBehaviour").as_string() == "Chance") {
                drop["DropValue"] = 100;
                certain.push_back(drop);
            }
        }
        for (const char* resource : {"shard_red", "token_marrow"}) {
            auto extra = certain.front().as_object();
            extra["Id"] = Commons::GuidAdapter::NewGuid().ToString();
            extra["ResourceId"] = resource;
            extra["MinAmount"] = 2;
            extra["MaxAmount"] = 3;
            certain.push_back(extra);
        }
        items = certain;
    });
    Relay = std::make_unique<RelayedGateway>(DataFolder(), arranged.Folder());
    StartOnHub({.Gateway = Relay->Address()});
    EnterFirstLevel();
    PlayOnAutoAtTopSpeed();
    RunUntilBattleOver(600.0);
    ASSERT_EQ(Battle()->LoggedOutcome(), LevelStateEventOutCome::Win);
    Driver().RunUntil([] { return Global().CurrentDungeonRewards.has_value(); }, 60.0, "the gateway's answer");
    const auto rewards = *Global().CurrentDungeonRewards;
    EXPECT_EQ(rewards.size(), 7U);
    const int stars = CombatEndedDirectorFactory::DetermineCombatRating(*Battle()->State()).value_or(0);
    ExpectTheVictoryScreenShows(stars, rewards);
    SavePicture("battle-victory-seven-rewards");
    LeaveBattle();
}

TEST_F(PlayBattleRelayed, AFallenHeroBroughtBackStandsAgainWithItsBar) {
    // The starting heroes' first abilities bring a fallen ally back, and the first level's gulls hit hard.
    ArrangedBlueprints arranged(DataFolder() / "arranged" / "blueprints");
    std::vector<std::string> firstAbilities;
    arranged.Edit("Character", [&firstAbilities](boost::json::array& characters) {
        for (const char* name : {"Marrow", "Quillon", "Senna"}) {
            auto& hero = ArrangedBlueprints::Named(characters, "Name", name);
            firstAbilities.emplace_back(hero.at("ActiveAbilityIds").as_array().at(0).as_string());
        }
    });
    arranged.Edit("Ability", [&firstAbilities](boost::json::array& abilities) {
        for (const auto& id : firstAbilities) {
            auto& ability = ArrangedBlueprints::Named(abilities, "Id", id);
            ability["Nodes"] = ReviveGraph();
            ability["Variables"] = boost::json::array{};
            ability["Behaviour"] = "Buff";
            ability["Cooldown"] = 0;
            ability["InitialCooldown"] = 0;
        }
    });
    arranged.Edit("Dungeon", [](boost::json::array& dungeons) {
        auto& level = ArrangedBlueprints::Named(dungeons, "Id", FirstLevel);
        for (auto& enemy : level.at("Waves").as_array().at(0).at("Enemies").as_array()) {
            enemy.as_object()["NpcLevel"] = 12;
        }
    });
    Relay = std::make_unique<RelayedGateway>(DataFolder(), arranged.Folder());
    StartOnHub({.Gateway = Relay->Address()});
    EnterDungeon(FirstLevel);
    Global().AutoCombatModel->SetInputMode(PlayerInputMode::Manual);
    BattleEvents seen;
    seen.Watch(*Battle()->Manager());
    for (int turn = 0; turn < 60 && !seen.Revive && !BattleOver(); ++turn) {
        Driver().RunUntil([this] { return BattleOver() || Driver().TryFind("Ability1") != nullptr; }, 300.0,
                          "a hero's turn");
        if (!BattleOver()) {
            Driver().Tap("Ability1");
        }
    }
    seen.Unwatch();
    ASSERT_TRUE(seen.Revive) << "a hero fell and was brought back";
    Driver().RunUntil([] { return !Battle()->ActionGate().IsExecuting(); }, 10.0, "the action");
    Driver().RunFor(4.0);  // the revive's directors have played
    for (const auto& hero : Battle()->State()->Players->Combatants) {
        if (!IsAlive(*hero)) {
            continue;
        }
        auto* figure = hero->Metadata.Get<CharacterPresentation>();
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(figure->View(), nullptr);
        EXPECT_TRUE(figure->View()->GetGameObject().IsActiveInHierarchy()) << hero->Character->Name << " stands";
    }
    ExpectBarsMatchTheState(*Battle()->State());
    SavePicture("battle-revive");
    Quit();
}

TEST_F(PlayBattle, QuittingDuringAWaitAnAbilityOrAWaveChangeAndStartingAgainIsClean) {
    StartWithTheFirstLevelWon();
    auto counts = [this] {
        return std::array<std::size_t, 3>{Game().World().Objects().size(),
                                          Commons::ServiceLocator<MessengerService>::Service().SubscriptionCount(),
                                          Engine::Texture::LiveCount()};
    };
    auto quitDuringAWait = [&] {
        EnterDungeon("shore_1_2");
        Driver().RunUntil([this] { return Driver().TryFind("Ability1") != nullptr; }, 120.0, "the first hero's turn");
        Quit();
    };
    // A whole battle first, so that the pools of bars, texts and effects have grown to what a battle needs.
    EnterDungeon("shore_1_2");
    PlayOnAutoAtTopSpeed();
    RunUntilBattleOver(600.0);
    LeaveBattle();

    // During a manual wait: "No" first only closes the question.
    Global().AutoCombatModel->SetInputMode(PlayerInputMode::Manual);
    EnterDungeon("shore_1_2");
    Driver().RunUntil([this] { return Driver().TryFind("Ability1") != nullptr; }, 120.0, "the first hero's turn");
    Driver().Tap("Back");
    Driver().Find(CombatScene::ExitCombatConfirmationDialogDenied);
    Driver().RunFor(0.5);
    Driver().Tap(CombatScene::ExitCombatConfirmationDialogDenied);
    Driver().RunFor(0.5);
    EXPECT_TRUE(BattleRuns());
    Quit();
    const auto afterFirst = counts();
    EXPECT_EQ(Global().AutoCombatModel->InputModeChanged.Count(), 0U) << "nothing of the battle follows the model";

    // During an ability: on auto, just after the first action went out.
    EnterDungeon("shore_1_2");
    PlayOnAutoAtTopSpeed();
    Driver().RunUntil(
        [] { return !Battle()->ActionGate().IsExecuting() && !GetCombatActions(*Battle()->State()).empty(); }, 120.0,
        "the first action");
    Quit();

    // During the change of waves: the first wave won, the second one arriving.
    EnterDungeon("shore_1_2");
    Driver().RunUntil(
        [] { return !Battle()->ActionGate().IsExecuting() && Battle()->State()->Dungeon->CurrentWaveIndex >= 1; },
        600.0, "the second wave");
    Quit();

    // The same round as the first leaves the same world behind.
    Global().AutoCombatModel->SetInputMode(PlayerInputMode::Manual);
    quitDuringAWait();
    const auto afterLast = counts();
    // The hub keeps a few objects of its own from one visit to the next (a closed dialog's copy, say): no growth
    // is what counts.
    EXPECT_LE(afterLast[0], afterFirst[0]) << "objects";
    EXPECT_EQ(afterLast[1], afterFirst[1]) << "subscriptions";
    EXPECT_EQ(afterLast[2], afterFirst[2]) << "textures";

    // And the next battle plays to its end as if nothing had happened.
    EnterDungeon("shore_1_2");
    PlayOnAutoAtTopSpeed();
    RunUntilBattleOver(600.0);
    LeaveBattle();
}

/// The heroes of the starting team, with a lantern keeper and one of the deep-born unlocked into it, all at level 8:
/// what the entry rules of every campaign and event ask for.
constexpr std::array<const char*, 4> EveryDungeonTeam{"Marrow", "Quillon", "Orla", "Kestrel"};
constexpr int EveryDungeonHeroLevel = 8;

CharacterModelPointer HeroNamed(const std::string& name) {
    for (const auto& hero : Commons::ServiceLocator<CharacterService>::Service().GetHeroes()) {
        if (hero->Blueprint() && hero->Blueprint()->Name == name) {
            return hero;
        }
    }
    return nullptr;
}

/// The game's dungeons, a few chapters a play-through, so that each fits its time.
struct DungeonGroup {
    const char* Name;
    std::vector<std::string> Prefixes;
};

/// The test list shows the group's name and prefixes rather than the struct's bytes.
void PrintTo(const DungeonGroup& group, std::ostream* out) {
    *out << group.Name << " (";
    for (std::size_t index = 0; index < group.Prefixes.size(); ++index) {
        *out << (index == 0 ? "" : ", ") << group.Prefixes[index] << '*';
    }
    *out << ')';
}

class PlayBattleEveryDungeon : public PlayBattle, public ::testing::WithParamInterface<DungeonGroup> {
protected:
    /// A player whose first team may enter every dungeon, which all are won once: the team made through the
    /// game's own rules on the hosted gateway, from tokens, potions and coins put in its store.
    void StartWithTheTeamForEveryDungeon() {
        StartOnHub();
        std::vector<std::string> dungeons;
        for (const auto& model : Commons::ServiceLocator<DungeonService>::Service().GetAll()) {
            dungeons.push_back(model->Id());
        }
        std::vector<std::string> tokens;
        for (const char* name : EveryDungeonTeam) {
            auto hero = HeroNamed(name);
            ASSERT_NE(hero, nullptr) << name;
            tokens.push_back(hero->Blueprint()->HeroAttributes->TokenResourceId);
        }
        Stop();
        {
            StoredPlayer stored(DataFolder());
            stored.SetBalance("energy_campaign", 100000);
            stored.SetBalance(SoftCurrency, 10000000);
            stored.SetBalance("potion_experience", 10000);
            for (const auto& token : tokens) {
                stored.SetBalance(token, 1000);
            }
            for (const auto& dungeonId : dungeons) {
                stored.FinishDungeon(dungeonId);
            }
        }
        RestartOnHub();
        auto& heroes = Commons::ServiceLocator<CharacterService>::Service();
        CharacterModelList team;
        for (const char* name : EveryDungeonTeam) {
            auto hero = HeroNamed(name);
            if (!hero->IsUnlocked()) {
                heroes.Unlocking().Unlock(*hero);
            }
            for (int level = hero->PlayerCombatant()->Level; level < EveryDungeonHeroLevel; ++level) {
                heroes.LevelingUp().LevelUp(*hero);
            }
            ASSERT_EQ(hero->PlayerCombatant()->Level, EveryDungeonHeroLevel) << name;
            team.push_back(hero);
        }
        auto& teams = Commons::ServiceLocator<TeamService>::Service();
        teams.SetCharactersInTeam(*teams.GetPlayerTeam(), team);
        // The entry rules are judged at start-up.
        RestartOnHub();
    }
};

TEST_P(PlayBattleEveryDungeon, EachIsFoughtToItsEndOnAutoWithoutAnErrorAndItsBarsEndAtTheBattlesState) {
    StartWithTheTeamForEveryDungeon();
    Log::Instance().SetLogLevel(LogLevel::Warning);  // a "Sync issue" is a warning
    std::vector<std::string> dungeons;
    for (const auto& model : Commons::ServiceLocator<DungeonService>::Service().GetAll()) {
        for (const auto& prefix : GetParam().Prefixes) {
            if (model->Id().rfind(prefix, 0) == 0) {
                dungeons.push_back(model->Id());
            }
        }
    }
    ASSERT_FALSE(dungeons.empty());
    int won = 0;
    for (const auto& dungeonId : dungeons) {
        SCOPED_TRACE(dungeonId);
        auto model = Commons::ServiceLocator<DungeonService>::Service().CreateOrGet(dungeonId);
        ASSERT_TRUE(!model->Requirements() || model->Requirements()->IsFulfilled()) << "the team may enter";
        EnterDungeon(dungeonId);
        PlayOnAutoAtTopSpeed();
        RunUntilBattleOver(3600.0);
        ExpectBarsMatchTheState(*Battle()->State());
        won += Battle()->State()->Players->AllDead() ? 0 : 1;
        LeaveBattle();
    }
    std::cout << GetParam().Name << ": " << dungeons.size() << " fought to their end, " << won << " won\n";
    for (const auto& warning : LoggedWarnings()) {
        EXPECT_EQ(warning.find("Sync issue"), std::string::npos) << warning;
    }
}

INSTANTIATE_TEST_SUITE_P(Dungeons, PlayBattleEveryDungeon,
                         ::testing::Values(DungeonGroup{"ShoreFirstHalf", {"shore_1_", "shore_2_", "shore_3_"}},
                                           DungeonGroup{"ShoreSecondHalf", {"shore_4_", "shore_5_", "shore_6_"}},
                                           DungeonGroup{"DeepFirstHalf", {"deep_1_", "deep_2_", "deep_3_"}},
                                           DungeonGroup{"DeepSecondHalf", {"deep_4_", "deep_5_", "deep_6_"}},
                                           DungeonGroup{"Events", {"event_"}}),
                         [](const ::testing::TestParamInfo<DungeonGroup>& info) {
                             return std::string(info.param.Name);
                         });

/// The id of the first of the character's active abilities whose graph holds a constant of that value.
std::string AbilityHolding(const boost::json::array& abilities, const boost::json::object& character,
                           const std::string& value) {
    for (const auto& id : character.at("ActiveAbilityIds").as_array()) {
        for (const auto& ability : abilities) {
            if (ability.at("Id") != id) {
                continue;
            }
            if (boost::json::serialize(ability.at("Nodes")).find("\"" + value + "\"") != std::string::npos) {
                return std::string(id.as_string());
            }
        }
    }
    throw Commons::KeyNotFoundException("No ability of " + std::string(character.at("Name").as_string()) + " holds " +
                                        value);
}

TEST_F(PlayBattleRelayed, TauntStealthAndStunAllPlayOnToTheEndOfTheBattle) {
    // The second level, rearranged: in its first wave a gull that only hides, a crab that only taunts, a sailor
    // that only stuns and a wisp that strikes; in its second a wisp. Orla joins the starting team.
    ArrangedBlueprints arranged(DataFolder() / "arranged" / "blueprints");
    std::map<std::string, std::string> ids;
    arranged.Edit("Character", [&ids](boost::json::array& characters) {
        for (const char* name : {"Gullwing", "Saltcrab", "Mirewisp", "Drowned Sailor", "Orla"}) {
            ids[name] = std::string(ArrangedBlueprints::Named(characters, "Name", name).at("Id").as_string());
        }
        // The gull and the crab last a blow or two; the sailor and the wisp long enough to stun and to strike.
        for (const char* name : {"Gullwing", "Saltcrab"}) {
            ArrangedBlueprints::Named(characters, "Name", name).at("BaseStats").as_object()["Health"] = "250";
        }
        for (const char* name : {"Drowned Sailor", "Mirewisp"}) {
            ArrangedBlueprints::Named(characters, "Name", name).at("BaseStats").as_object()["Health"] = "300";
        }
    });
    std::map<std::string, std::string> only{
        {"Gullwing", "MustNotBeTargeted"}, {"Saltcrab", "MustBeTargeted"}, {"Drowned Sailor", "Stunned"}};
    std::map<std::string, std::string> chosen;
    auto characters = [&]() {
        boost::json::array copy;
        arranged.Edit("Character", [&copy](boost::json::array& records) { copy = records; });
        return copy;
    }();
    arranged.Edit("Ability", [&](boost::json::array& abilities) {
        for (const auto& [enemy, value] : only) {
            const auto& character = ArrangedBlueprints::Named(characters, "Name", enemy);
            const auto source = enemy == "Gullwing" ? ArrangedBlueprints::Named(characters, "Name", "Orla") : character;
            chosen[enemy] = AbilityHolding(abilities, source, value);
            auto& ability = ArrangedBlueprints::Named(abilities, "Id", chosen[enemy]);
            ability["Cooldown"] = 0;
            ability["InitialCooldown"] = 0;
        }
    });
    arranged.Edit("Character", [&chosen](boost::json::array& records) {
        for (const auto& [enemy, ability] : chosen) {
            ArrangedBlueprints::Named(records, "Name", enemy)["ActiveAbilityIds"] = boost::json::array{ability.c_str()};
        }
    });
    arranged.Edit("Config", [&ids](boost::json::array& config) {
        ArrangedBlueprints::Named(config, "Id", "PlayerTeamConfig")
            .at("Value")
            .at("DefaultCharacterIds")
            .as_array()
            .emplace_back(ids["Orla"].c_str());
    });
    arranged.Edit("Dungeon", [&ids](boost::json::array& dungeons) {
        auto& waves = ArrangedBlueprints::Named(dungeons, "Id", "shore_1_2").at("Waves").as_array();
        auto enemies = [&ids](std::initializer_list<const char*> names) {
            boost::json::array list;
            for (const char* name : names) {
                list.push_back(boost::json::object{{"NpcId", ids[name].c_str()}, {"NpcLevel", 1}});
            }
            return list;
        };
        waves.at(0).at("Enemies") = enemies({"Gullwing", "Saltcrab", "Drowned Sailor", "Mirewisp"});
        waves.at(1).at("Enemies") = enemies({"Mirewisp"});
    });
    // On a few seeds Marrow lives through the first wave: this one has him fall in it every run.
    Relay = std::make_unique<RelayedGateway>(DataFolder(), arranged.Folder(), LeaderFallsSeed);
    StartWithTheFirstLevelWon({.Gateway = Relay->Address()});
    Log::Instance().SetLogLevel(LogLevel::Warning);

    EnterDungeon("shore_1_2");
    ASSERT_EQ(Battle()->State()->Players->Combatants.size(), 4U);
    ASSERT_EQ(Battle()->State()->Players->Combatants.front()->Character->Name, "Marrow");
    BattleEvents seen;
    seen.Watch(*Battle()->Manager());
    PlayOnAutoAtTopSpeed();
    RunUntilBattleOver(1800.0);
    seen.Unwatch();
    EXPECT_TRUE(seen.Taunt) << "taunt";
    EXPECT_TRUE(seen.Stealth) << "stealth";
    EXPECT_TRUE(seen.Stun) << "stun";
    ExpectBarsMatchTheState(*Battle()->State());
    if (Battle()->LoggedOutcome() == LevelStateEventOutCome::Win) {
        Driver().RunUntil([] { return Global().CurrentDungeonRewards.has_value(); }, 60.0, "the gateway's answer");
    }
    LeaveBattle();
    for (const auto& warning : LoggedWarnings()) {
        EXPECT_EQ(warning.find("Sync issue"), std::string::npos) << warning;
    }
}

/// One ability the battle played: in which wave, by whom, whether the first hero still stood then, how many foes
/// of the attacker stood as it began and how many changes of health it made.
struct PlayedAbility {
    int Wave = 0;
    std::string Attacker;
    std::string AbilityName;
    AbilityType Type = AbilityType::Active;
    bool FirstHeroAlive = false;
    std::size_t FoesStanding = 0;
    int HealthChanges = 0;
};

/// Records every ability the battle plays, landings (raised inside a turn's start on the main thread) and actions
/// (raised on the action's worker) alike.
class AbilityWatch {
public:
    explicit AbilityWatch(CombatManager& manager) {
        _executing =
            manager.AbilityExecuting.Subscribe([this](CombatManager& /*manager*/, const CombatEventArgs& args) {
                const std::scoped_lock lock(_mutex);
                _healthChanges = 0;
                const TurnOrderState& turnOrder = *args.Combat->CurrentTurnOrder;
                _foesStanding = turnOrder.CurrentCombatant ? GetAllAlive(GetEnemies(turnOrder)).size() : 0;
            });
        _stats =
            manager.StatsModified.Subscribe([this](CombatManager& /*manager*/, const StatsModifiedEventArgs& args) {
                if (args.Stat == Stat::Health) {
                    const std::scoped_lock lock(_mutex);
                    ++_healthChanges;
                }
            });
        _executed = manager.AbilityExecuted.Subscribe([this](CombatManager& /*manager*/, const CombatEventArgs& args) {
            const CombatState& state = *args.Combat;
            const CombatantState* current = state.CurrentTurnOrder->CurrentCombatant;
            if (!current || !current->CurrentAbility) {
                return;
            }
            const auto& ability = *current->CurrentAbility->Ability;
            const std::scoped_lock lock(_mutex);
            _played.push_back({state.Dungeon->CurrentWaveIndex, current->Character->Name, ability.Name, ability.Type,
                               IsAlive(*state.Players->Combatants.front()), _foesStanding, _healthChanges});
        });
    }
    std::vector<PlayedAbility> Played() {
        const std::scoped_lock lock(_mutex);
        return _played;
    }

private:
    std::mutex _mutex;
    std::vector<PlayedAbility> _played;
    std::size_t _foesStanding = 0;
    int _healthChanges = 0;
    Commons::Subscription _executing;
    Commons::Subscription _stats;
    Commons::Subscription _executed;
};

TEST_F(PlayBattleRelayed, ALeaderWhoFallsInTheFirstWaveHandsTheNextWavesLandingToTheNextHero) {
    // The second level, rearranged: its first wave a fast reefmaw that only thrashes the whole crew, which Marrow,
    // the leader, with almost no health, does not live through; its second wave a gull.
    ArrangedBlueprints arranged(DataFolder() / "arranged" / "blueprints");
    std::map<std::string, std::string> ids;
    boost::json::array reefmawAbilities;
    arranged.Edit("Character", [&ids, &reefmawAbilities](boost::json::array& characters) {
        for (const char* name : {"Reefmaw", "Gullwing"}) {
            ids[name] = std::string(ArrangedBlueprints::Named(characters, "Name", name).at("Id").as_string());
        }
        // Its thrash is far more than any shield or heal of the crew can keep from Marrow, and far less than the
        // others, made tough, can take: Marrow falls at its first, whatever the heroes do before it.
        ArrangedBlueprints::Named(characters, "Name", "Marrow").at("BaseStats").as_object()["Health"] = "1";
        for (const char* name : {"Quillon", "Senna", "Ishbel", "Orla", "Kestrel", "Nacre", "Thessaly"}) {
            ArrangedBlueprints::Named(characters, "Name", name).at("BaseStats").as_object()["Health"] = "6000";
        }
        auto& reefmaw = ArrangedBlueprints::Named(characters, "Name", "Reefmaw");
        reefmaw.at("BaseStats").as_object()["Health"] = "400";
        reefmaw.at("BaseStats").as_object()["Attack"] = "400";
        reefmaw.at("BaseStats").as_object()["Speed"] = "99";
        // Its bite and its thrash, each in its own place, so that each plays its own timeline.
        reefmawAbilities = reefmaw.at("ActiveAbilityIds").as_array();
        reefmawAbilities.resize(2);
        reefmaw["ActiveAbilityIds"] = reefmawAbilities;
    });
    arranged.Edit("Ability", [&reefmawAbilities](boost::json::array& abilities) {
        // The bite never comes off its cooldown; the thrash is ready every turn.
        auto& bite = ArrangedBlueprints::Named(abilities, "Id", std::string(reefmawAbilities.at(0).as_string()));
        bite["Cooldown"] = 99;
        bite["InitialCooldown"] = 99;
        auto& thrash = ArrangedBlueprints::Named(abilities, "Id", std::string(reefmawAbilities.at(1).as_string()));
        thrash["Cooldown"] = 0;
        thrash["InitialCooldown"] = 0;
    });
    arranged.Edit("Dungeon", [&ids](boost::json::array& dungeons) {
        auto& waves = ArrangedBlueprints::Named(dungeons, "Id", "shore_1_2").at("Waves").as_array();
        waves.at(0).at("Enemies") =
            boost::json::array{boost::json::object{{"NpcId", ids["Reefmaw"].c_str()}, {"NpcLevel", 1}}};
        waves.at(1).at("Enemies") =
            boost::json::array{boost::json::object{{"NpcId", ids["Gullwing"].c_str()}, {"NpcLevel", 1}}};
    });
    Relay = std::make_unique<RelayedGateway>(DataFolder(), arranged.Folder());
    StartWithTheFirstLevelWon({.Gateway = Relay->Address()});
    Log::Instance().SetLogLevel(LogLevel::Warning);

    EnterDungeon("shore_1_2");
    const auto& heroes = Battle()->State()->Players->Combatants;
    ASSERT_EQ(heroes.front()->Character->Name, "Marrow");
    // The next leader is the first hero after Marrow with a landing ability of its own.
    std::string next;
    for (std::size_t index = 1; index < heroes.size() && next.empty(); ++index) {
        next = heroes[index]->LandingAbility ? heroes[index]->Character->Name : std::string();
    }
    ASSERT_FALSE(next.empty());
    AbilityWatch watch(*Battle()->Manager());
    OverlayWatch overlays;
    PlayOnAutoAtTopSpeed();
    RunBattleUntil(
        [&overlays] {
            overlays.Look();
            return BattleOver();
        },
        1200.0, "the end of the battle");
    ASSERT_EQ(Battle()->LoggedOutcome(), LevelStateEventOutCome::Win) << "the crew goes on without its leader and wins";
    EXPECT_TRUE(IsDead(*heroes.front())) << "Marrow fell";
    // The first wave's landing may have played before the watch began.
    std::vector<PlayedAbility> later;
    for (const auto& landing : watch.Played()) {
        if (landing.Type != AbilityType::Landing) {
            continue;
        }
        if (landing.Wave == 0) {
            EXPECT_EQ(landing.Attacker, "Marrow");
        } else {
            later.push_back(landing);
        }
    }
    ASSERT_EQ(later.size(), 1U) << "one more wave, one more landing";
    EXPECT_EQ(later[0].Wave, 1);
    EXPECT_EQ(later[0].Attacker, next) << "the second wave opens with the next hero's landing";
    EXPECT_FALSE(later[0].FirstHeroAlive) << "Marrow had fallen in the first wave";
    // The counter reads each room as the battle enters it; then, before anyone of that wave has acted, the banner
    // names the wave's landing ability, with its hero's portrait.
    ASSERT_TRUE(heroes.front()->LandingAbility);
    EXPECT_EQ(overlays.Texts(), (std::vector<std::string>{"Room 1 /2", heroes.front()->LandingAbility->Ability->Name,
                                                          "Room 2 /2", later[0].AbilityName}));
    if (overlays.Seen.size() == 4) {
        for (std::size_t wave = 0; wave < 2; ++wave) {
            const auto& room = overlays.Seen[wave * 2];
            const auto& banner = overlays.Seen[wave * 2 + 1];
            EXPECT_EQ(room.Wave, static_cast<int>(wave));
            EXPECT_EQ(banner.Wave, static_cast<int>(wave));
            EXPECT_EQ(banner.ActionsBefore, room.ActionsBefore) << "the banner comes with its wave's opening";
        }
        EXPECT_GT(overlays.Seen[2].ActionsBefore, overlays.Seen[0].ActionsBefore);
    }
    ASSERT_EQ(overlays.BannerPortraits.size(), 2U);
    EXPECT_TRUE(overlays.BannerPortraits[0] && overlays.BannerPortraits[1]);
    EXPECT_NE(overlays.BannerPortraits[0], overlays.BannerPortraits[1]) << "each banner has its own hero's portrait";
    ExpectBarsMatchTheState(*Battle()->State());
    Driver().RunUntil([] { return Global().CurrentDungeonRewards.has_value(); }, 60.0, "the gateway's answer");
    LeaveBattle();
    for (const auto& warning : LoggedWarnings()) {
        EXPECT_EQ(warning.find("Sync issue"), std::string::npos) << warning;
    }
}

TEST_F(PlayBattleRelayed, AbilitiesOfTwoBlowsShowEveryBlowAndLeaveNothingForTheEnd) {
    // Three abilities strike a second time: Ishbel's flurry (the second blow at a foe of its own choosing), her
    // broadside (the whole row, then the selected foe again once it burns) and Thessaly's eye of the storm (the
    // selected foe, then the weakest once one is half drowned). Both join the starting team for the second level,
    // ascended far enough to wield their third abilities, on auto, against sturdier gulls, with the cooldowns
    // arranged so that each of the three is played with its second blow: the flash of powder first, then the
    // broadside, then the flurry, and the eye whenever Thessaly acts.
    ArrangedBlueprints arranged(DataFolder() / "arranged" / "blueprints");
    std::map<std::string, std::string> heroes;
    std::map<std::string, boost::json::array> abilitiesOf;
    arranged.Edit("Character", [&heroes, &abilitiesOf](boost::json::array& characters) {
        for (const char* name : {"Ishbel", "Thessaly"}) {
            auto& hero = ArrangedBlueprints::Named(characters, "Name", name);
            heroes[name] = std::string(hero.at("Id").as_string());
            abilitiesOf[name] = hero.at("ActiveAbilityIds").as_array();
        }
        ArrangedBlueprints::Named(characters, "Name", "Gullwing").at("BaseStats").as_object()["Health"] = "600";
    });
    arranged.Edit("Ability", [&abilitiesOf](boost::json::array& abilities) {
        auto arrange = [&abilities](const boost::json::value& id, int cooldown, int initial) {
            auto& ability = ArrangedBlueprints::Named(abilities, "Id", std::string(id.as_string()));
            ability["Cooldown"] = cooldown;
            ability["InitialCooldown"] = initial;
        };
        const auto& ishbel = abilitiesOf["Ishbel"];
        arrange(ishbel.at(1), 3, 0);    // the flash of powder burns them all first
        arrange(ishbel.at(2), 3, 1);    // then the broadside, at a burning foe, then the flurry
        arrange(ishbel.at(3), 99, 99);  // her fury never comes between
        const auto& thessaly = abilitiesOf["Thessaly"];
        arrange(thessaly.at(2), 0, 0);    // the eye, every turn
        arrange(thessaly.at(3), 99, 99);  // her thundercrack never comes between
    });
    arranged.Edit("Config", [&heroes](boost::json::array& config) {
        auto& team = ArrangedBlueprints::Named(config, "Id", "PlayerTeamConfig").at("Value").at("DefaultCharacterIds");
        auto ids = team.as_array();
        ids.insert(ids.begin() + 1, boost::json::value(heroes["Thessaly"].c_str()));
        ids.insert(ids.begin() + 1, boost::json::value(heroes["Ishbel"].c_str()));
        ids.resize(std::min<std::size_t>(ids.size(), 4));
        team = ids;
    });
    Relay = std::make_unique<RelayedGateway>(DataFolder(), arranged.Folder());
    StartWithTheFirstLevelWon({.Gateway = Relay->Address()});
    std::vector<Commons::Guid> ascending;
    for (const auto& hero : Commons::ServiceLocator<CharacterService>::Service().GetHeroes()) {
        if (heroes.contains(hero->Blueprint()->Name) && hero->PlayerCombatant()) {
            ascending.push_back(hero->PlayerCombatant()->Id);
        }
    }
    ASSERT_EQ(ascending.size(), 2U);
    Stop();
    {
        Gateway::Database database((DataFolder() / "gateway" / "gateway.sqlite").string());
        Gateway::CombatantStore stored(database);
        for (const auto& id : ascending) {
            auto hero = *stored.Get(id);
            const auto& abilities =
                abilitiesOf[hero.CharacterId == Commons::Guid::Parse(heroes["Ishbel"]) ? "Ishbel" : "Thessaly"];
            hero.AscensionTier = 2;
            auto levels = hero.AbilityLevels.value_or(std::map<Commons::Guid, std::int32_t>{});
            levels.try_emplace(Commons::Guid::Parse(std::string(abilities.at(2).as_string())), 1);
            hero.AbilityLevels = std::move(levels);
            stored.Update(hero);
        }
    }
    RestartOnHub({.Gateway = Relay->Address()});
    Log::Instance().SetLogLevel(LogLevel::Warning);

    EnterDungeon("shore_1_2");
    AbilityWatch watch(*Battle()->Manager());
    PlayOnAutoAtTopSpeed();
    RunUntilBattleOver(1800.0);
    // What each ability's second blow makes: one more change of health than its first step alone.
    const std::map<std::string, std::function<bool(const PlayedAbility&)>> secondBlowLanded{
        {"Cutlass Flurry", [](const PlayedAbility& played) { return played.HealthChanges >= 2; }},
        {"Broadside",
         [](const PlayedAbility& played) { return played.HealthChanges > static_cast<int>(played.FoesStanding); }},
        {"Eye of the Storm", [](const PlayedAbility& played) { return played.HealthChanges >= 2; }},
    };
    const auto played = watch.Played();
    for (const auto& [ability, landed] : secondBlowLanded) {
        EXPECT_TRUE(std::ranges::any_of(
            played, [&](const PlayedAbility& one) { return one.AbilityName == ability && landed(one); }))
            << ability << " was played with its second blow";
    }
    ExpectBarsMatchTheState(*Battle()->State());
    if (Battle()->LoggedOutcome() == LevelStateEventOutCome::Win) {
        Driver().RunUntil([] { return Global().CurrentDungeonRewards.has_value(); }, 60.0, "the gateway's answer");
    }
    LeaveBattle();
    for (const auto& warning : LoggedWarnings()) {
        EXPECT_EQ(warning.find("Sync issue"), std::string::npos) << warning;
    }
}

TEST_F(PlayBattle, TheOfflineBackEndPlaysABattleToAVictory) {
    StartOnHub({.Mock = true});
    auto& dungeons = Commons::ServiceLocator<DungeonService>::Service();
    std::string first;
    for (const auto& model : dungeons.GetAll()) {
        first = model->Id();
        break;
    }
    ASSERT_FALSE(first.empty());
    EnterDungeon(first);
    PlayOnAutoAtTopSpeed();
    RunUntilBattleOver(900.0);
    EXPECT_FALSE(Battle()->State()->Players->AllDead());
    Driver().RunFor(2.0);
    EXPECT_TRUE(Global().CurrentDungeonRewards.has_value());
    LeaveBattle();
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing::PlayBattleFile
