// One frame of the game in the middle of a battle of four heroes against four enemies on auto-play: the whole
// program (scene, directors, figures, timelines, effects, combat screen), first without drawing and then drawn at
// 1280 x 720. The first level of the first campaign is rearranged for it in a copy of the design data that a
// gateway of the bench's own serves: a fourth hero in the starting team and four enemies in the first wave.
//
// The checksum is the number of actions the battle took during the measured frames and the health left on both
// sides, so that a faster frame that plays a different battle shows.
#include <benchmark/benchmark.h>

#include "BenchEnd.h"
#include "app/program/GameHost.h"
#include "app/startup/CloudPagePresenter.h"
#include "backend/gateway/ApiGatewayClient.h"
#include "battle/state/CombatState.h"
#include "battle/state/StateQueries.h"
#include "combat/scene/CombatScene.h"
#include "engine/core/World.h"
#include "engine/driver/PlayDriver.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "foundation/common/GuidAdapter.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/tasks/Scheduler.h"
#include "foundation/time/Clock.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/scenes/SceneService.h"
#include "shell/scenes/Startup.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/server/Gateway.h"

#include <boost/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace Zentor::Tidereach::Game {
namespace {

constexpr const char* BenchDungeon = "shore_1_1";
constexpr int EnemyLevel = 2;

boost::json::value ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return boost::json::parse(text.str());
}

void WriteJsonFile(const std::filesystem::path& file, const boost::json::value& value) {
    std::ofstream(file) << boost::json::serialize(value);
}

std::string CharacterIdNamed(const boost::json::array& characters, const std::string& name) {
    for (const auto& character : characters) {
        if (character.at("Name").as_string() == name) {
            return std::string(character.at("Id").as_string());
        }
    }
    throw std::runtime_error("The design data has no character " + name);
}

/// The packed design data with the bench's battle: Orla joins the starting team, and the first level's first wave
/// holds four different enemies.
void ArrangeFourAgainstFour(const std::filesystem::path& blueprints) {
    const auto charactersFile = blueprints / "Zentor.Tidereach.JsonCharacterRepository.json";
    const auto characters = ReadJsonFile(charactersFile).as_array();
    const auto configFile = blueprints / "Zentor.Commons.JsonConfigRepository.json";
    auto config = ReadJsonFile(configFile);
    for (auto& item : config.as_array()) {
        if (item.at("Id").as_string() == "PlayerTeamConfig") {
            item.at("Value").at("DefaultCharacterIds").as_array().emplace_back(CharacterIdNamed(characters, "Orla"));
        }
    }
    WriteJsonFile(configFile, config);
    const auto dungeonsFile = blueprints / "Zentor.Tidereach.JsonDungeonRepository.json";
    auto dungeons = ReadJsonFile(dungeonsFile);
    for (auto& dungeon : dungeons.as_array()) {
        if (dungeon.at("Id").as_string() != BenchDungeon) {
            continue;
        }
        boost::json::array enemies;
        for (const char* name : {"Gullwing", "Saltcrab", "Mirewisp", "Drowned Sailor"}) {
            enemies.push_back(
                boost::json::object{{"NpcId", CharacterIdNamed(characters, name)}, {"NpcLevel", EnemyLevel}});
        }
        dungeon.at("Waves").as_array().at(0).at("Enemies") = std::move(enemies);
    }
    WriteJsonFile(dungeonsFile, dungeons);
}

CombatScene* CurrentBattle() {
    auto* scenes = Commons::ServiceLocator<ISceneService>::TryService();
    return scenes ? dynamic_cast<CombatScene*>(scenes->CurrentScene()) : nullptr;
}

/// The game on its own gateway, on a fresh data folder, with the battle running and an ability playing.
class BattleBench {
public:
    BattleBench() {
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        _folder =
            std::filesystem::temp_directory_path() / ("tidereach-bench-" + Commons::GuidAdapter::NewGuid().ToString());
        const auto blueprints = _folder / "blueprints";
        std::filesystem::create_directories(_folder);
        std::filesystem::copy(GameHost::DefaultContentFolder() / "blueprints", blueprints);
        ArrangeFourAgainstFour(blueprints);
        Gateway::GatewayOptions options;
        options.DataDirectory = (_folder / "data" / "gateway").string();
        options.BlueprintDirectory = blueprints.string();
        _gateway = std::make_unique<Gateway::Gateway>(options);
        const int port = _gateway->Listen(0);

        Engine::WindowSettings window;
        window.Title = "bench";
        window.Width = 1280;
        window.Height = 720;
        window.Resizable = false;
        window.VerticalSync = false;
        window.Hidden = true;
        _window = std::make_unique<Engine::Window>(window);
        _renderer = std::make_unique<Engine::Renderer>();
        GameHostSettings settings;
        settings.Options.DataDirectory = (_folder / "data").string();
        settings.Options.GatewayAddress = "http://127.0.0.1:" + std::to_string(port) + "/";
        settings.Window = _window.get();
        settings.Renderer = _renderer.get();
        settings.OpenAddress = [](const std::string&) {};
        _game = std::make_unique<GameHost>(std::move(settings));
        _driver = std::make_unique<Engine::PlayDriver>(_game->World(), _game->Ui(), _game->Renderer());
        _game->Start();
        EnterTheBattle();
    }

    ~BattleBench() {
        _driver.reset();
        _game.reset();
        Commons::FrameScheduler::Main().Clear();
        _gateway->Stop();
        _gateway.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    BattleBench(const BattleBench&) = delete;
    BattleBench& operator=(const BattleBench&) = delete;

    /// One frame of game time; drawn and finished on the GPU when draw is set.
    void Frame(bool draw) {
        _driver->Clock().Advance(Commons::Clock::TicksPerSecond / 30);
        _game->World().RunFrame(1.0 / 30.0, draw);
        if (draw) {
            _renderer->Finish();
        }
    }

    std::size_t Actions() const { return GetCombatActions(*CurrentBattle()->State()).size(); }

    double HealthLeft() const {
        double health = 0.0;
        const auto& state = *CurrentBattle()->State();
        auto add = [&health](const std::vector<std::shared_ptr<CombatantState>>& combatants) {
            for (const auto& combatant : combatants) {
                health += combatant->CurrentStats->Get(Stat::Health).ToDouble();
            }
        };
        add(state.Players->Combatants);
        add(state.Dungeon->CurrentWave->Npcs->Combatants);
        return health;
    }

    int Heroes() const { return static_cast<int>(CurrentBattle()->State()->Players->Combatants.size()); }
    int Enemies() const {
        return static_cast<int>(CurrentBattle()->State()->Dungeon->CurrentWave->Npcs->Combatants.size());
    }

private:
    void EnterTheBattle() {
        auto& driver = *_driver;
        driver.RunUntil([] { return Startup::IsStarted(); }, 600.0, "the start-up");
        driver.Tap(CloudPagePresenter::AcceptText);
        driver.RunUntil([&driver] { return driver.TryFind("The Drowned Shore") != nullptr; }, 600.0, "the hub");
        driver.RunFor(2.0);
        auto& global = Commons::ServiceLocator<GlobalStateService>::Service();
        global.CurrentDungeonId = BenchDungeon;
        global.PlayerTeamId = Commons::ServiceLocator<ApiGatewayClient>::Service().PlayerTeamClient->Get().front().Id;
        global.AutoCombatModel = std::make_shared<AutoCombatModel>(PlayerInputMode::Auto, AiBehaviour::Normal);
        auto& ui = Commons::ServiceLocator<UiService>::Service();
        ui.CreateAndShow(UiId::LoadingOverlay);
        Commons::ServiceLocator<ISceneService>::Service().LoadScene("Combat");
        ui.CloseAllExceptCurrent();
        driver.RunUntil(
            [] {
                auto* battle = CurrentBattle();
                return battle && battle->CurrentPhase() == CombatScene::Phase::Running;
            },
            120.0, "the battle");
        // The first actions have been taken and the next ability is being shown.
        driver.RunUntil(
            [] {
                auto* battle = CurrentBattle();
                return !battle->ActionGate().IsExecuting() && GetCombatActions(*battle->State()).size() >= 2;
            },
            120.0, "two actions");
        driver.RunFor(0.3);
    }

    std::filesystem::path _folder;
    std::unique_ptr<Gateway::Gateway> _gateway;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::Renderer> _renderer;
    std::unique_ptr<GameHost> _game;
    std::unique_ptr<Engine::PlayDriver> _driver;
};

/// One game for both runs: the game host is made once a process, so the run that draws goes on with the battle
/// that the run without drawing left, and ends it. The game is shut down when the benchmarks end, while the engine
/// it runs on is still whole.
BattleBench& SharedBench() {
    static std::unique_ptr<BattleBench> bench;
    if (!bench) {
        bench = std::make_unique<BattleBench>();
        Bench::AtBenchEnd([] { bench.reset(); });
    }
    return *bench;
}

void BattleFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    BattleBench& bench = SharedBench();
    if (bench.Heroes() != 4 || bench.Enemies() != 4) {
        state.SkipWithError("the battle is not four against four");
        return;
    }
    const auto actionsBefore = bench.Actions();
    for (auto _ : state) {
        bench.Frame(draw);
    }
    state.counters["actions"] = static_cast<double>(bench.Actions() - actionsBefore);
    state.counters["checksum"] = static_cast<double>(bench.Actions()) + bench.HealthLeft();
}
BENCHMARK(BattleFrame)
    ->Name("Frame/Battle")
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zentor::Tidereach::Game
