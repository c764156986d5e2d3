// The whole program (scene, directors, figures, timelines, effects, combat screen, hub) on a gateway of the bench's
// own, measured three ways:
//
// - Frame/HubAtRest: one frame of the main screen when nothing happens on it, without drawing.
// - Frame/Battle: one frame in the middle of a battle of four heroes against four enemies on auto-play, first
//   without drawing and then drawn at 1280 x 720. Each run starts the battle afresh.
// - Memory/Battles: battles in a row on auto-play at four times the speed, each to its end (drawn every fourth
//   frame), with the process's resident memory after each; with LIBGL_ALWAYS_SOFTWARE=1 the drawing's memory is
//   the process's own too.
//
// The first level of the first campaign is rearranged for it in a copy of the design data: a fourth hero in the
// starting team, four enemies in the first wave and no entry cost. The gateway starts every battle from one seed and
// each frame waits for an action that a worker is working out, so that a battle plays the same frame by frame
// however busy the machine is: its checksum (actions taken and health left after the measured frames) is the same
// in every run and repetition.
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
#include "foundation/identity/GuidAdapter.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/tasks/Scheduler.h"
#include "foundation/time/Clock.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/scenes/SceneService.h"
#include "shell/scenes/Startup.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/server/Gateway.h"

#include <boost/json.hpp>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace {

constexpr const char* BenchDungeon = "shore_1_1";
constexpr int EnemyLevel = 2;
constexpr std::int32_t BattleSeed = 20261230;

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
        // Battle after battle without running out of energy.
        dungeon.at("Cost").at("ResourceAmount") = 0;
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
        options.BattleSeed = BattleSeed;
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
        ReachTheHub();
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

    /// One frame of game time; drawn and finished on the GPU when draw is set. An action that a worker is working
    /// out is waited for first, as a frame that took that long would have.
    void Frame(bool draw) {
        WaitForTheWorker();
        _driver->Clock().Advance(Commons::Clock::TicksPerSecond / 30);
        _game->World().RunFrame(1.0 / 30.0, draw);
        if (draw) {
            _renderer->Finish();
        }
    }

    /// Frames until condition holds; false after maxFrames.
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames, bool draw = false) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition()) {
                return true;
            }
            Frame(draw);
        }
        return condition();
    }

    /// A new battle of the bench's level on auto-play at the given speed, run until its first actions have been
    /// taken and the next ability is being shown; from the hub or from the end of another battle.
    void EnterTheBattle(CombatSpeed speed = CombatSpeed::NORMAL) {
        auto& global = Commons::ServiceLocator<GlobalStateService>::Service();
        if (global.CombatSpeedModel) {
            global.CombatSpeedModel->SetSpeed(speed);
        }
        global.CurrentDungeonId = BenchDungeon;
        global.PlayerTeamId = Commons::ServiceLocator<ApiGatewayClient>::Service().PlayerTeamClient->Get().front().Id;
        global.AutoCombatModel = std::make_shared<AutoCombatModel>(PlayerInputMode::Auto, AiBehaviour::Normal);
        auto& ui = Commons::ServiceLocator<UiService>::Service();
        ui.CreateAndShow(UiId::LoadingOverlay);
        Commons::ServiceLocator<ISceneService>::Service().LoadScene("Combat");
        ui.CloseAllExceptCurrent();
        Require(FramesUntil(
                    [] {
                        auto* battle = CurrentBattle();
                        return battle && battle->CurrentPhase() == CombatScene::Phase::Running;
                    },
                    30 * 120),
                "the battle");
        Require(FramesUntil(
                    [] {
                        auto* battle = CurrentBattle();
                        return !battle->ActionGate().IsExecuting() && GetCombatActions(*battle->State()).size() >= 2;
                    },
                    30 * 120),
                "two actions");
        FramesUntil([] { return false; }, 9);
    }

    /// Whether the battle on screen has come to its end (won, lost or failed).
    static bool BattleOver() {
        auto* battle = CurrentBattle();
        return battle == nullptr || battle->OutcomeLogged() || battle->CurrentPhase() == CombatScene::Phase::Failed;
    }

    /// Back on the main screen, its show played.
    void ReturnToTheHub() {
        if (CurrentBattle() == nullptr) {
            return;
        }
        auto& ui = Commons::ServiceLocator<UiService>::Service();
        ui.CreateAndShow(UiId::LoadingOverlay);
        Commons::ServiceLocator<ISceneService>::Service().LoadScene("Main");
        ui.CloseAllExceptCurrent();
        auto& driver = *_driver;
        Require(FramesUntil([&driver] { return CurrentBattle() == nullptr && driver.TryFind("The Drowned Shore"); },
                            30 * 120),
                "the hub");
        FramesUntil([] { return false; }, 60);
    }

    Engine::World& World() const { return _game->World(); }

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
    static void Require(bool reached, const std::string& what) {
        if (!reached) {
            throw std::runtime_error("The bench's game did not reach " + what + ".");
        }
    }

    static void WaitForTheWorker() {
        auto* battle = CurrentBattle();
        while (battle != nullptr && battle->ActionGate().IsWorkerBusy()) {
            std::this_thread::yield();
        }
    }

    void ReachTheHub() {
        auto& driver = *_driver;
        driver.RunUntil([] { return Startup::IsStarted(); }, 600.0, "the start-up");
        driver.Tap(CloudPagePresenter::AcceptText);
        driver.RunUntil([&driver] { return driver.TryFind("The Drowned Shore") != nullptr; }, 600.0, "the hub");
        driver.RunFor(2.0);
    }

    std::filesystem::path _folder;
    std::unique_ptr<Gateway::Gateway> _gateway;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::Renderer> _renderer;
    std::unique_ptr<GameHost> _game;
    std::unique_ptr<Engine::PlayDriver> _driver;
};

/// One game for every run: the game host is made once a process. The game is shut down when the benchmarks end,
/// while the engine it runs on is still whole.
BattleBench& SharedBench() {
    static std::unique_ptr<BattleBench> bench;
    if (!bench) {
        bench = std::make_unique<BattleBench>();
        Bench::AtBenchEnd([] { bench.reset(); });
    }
    return *bench;
}

void HubAtRest(benchmark::State& state) {
    BattleBench& bench = SharedBench();
    bench.ReturnToTheHub();
    for (auto _ : state) {
        bench.Frame(false);
    }
    // The objects of the hub: a frame that is faster because part of the screen is missing shows here.
    state.counters["checksum"] = static_cast<double>(bench.World().Objects().size());
}
BENCHMARK(HubAtRest)->Name("Frame/HubAtRest")->Unit(benchmark::kMicrosecond);

void BattleFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    BattleBench& bench = SharedBench();
    bench.EnterTheBattle();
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

/// The process's resident memory now ("VmRSS") or at its highest ("VmHWM"), in megabytes.
double ResidentMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) {
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
        }
    }
    return 0.0;
}

/// A whole number from the environment, or fallback when it is not set.
int EnvironmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atoi(text) : fallback;
}

/// Battles in a row, each to its end; the resident memory after each. TIDEREACH_BENCH_BATTLES sets how many (50),
/// TIDEREACH_BENCH_DRAW_EVERY how often a frame is drawn (every fourth; 0 draws none, for a quicker heap profile),
/// TIDEREACH_BENCH_WARM_UP after how many battles the growth is counted (10), and TIDEREACH_BENCH_EACH=1 prints the
/// readings of every battle to the standard error.
void BattlesInARow(benchmark::State& state) {
    const int battles = std::max(2, EnvironmentNumber("TIDEREACH_BENCH_BATTLES", 50));
    const int drawEvery = std::max(0, EnvironmentNumber("TIDEREACH_BENCH_DRAW_EVERY", 4));
    const int warmUp = std::max(1, EnvironmentNumber("TIDEREACH_BENCH_WARM_UP", 10));
    const bool printEach = EnvironmentNumber("TIDEREACH_BENCH_EACH", 0) != 0;
    BattleBench& bench = SharedBench();
    std::vector<double> resident;
    // What the allocator has handed out and the scene's objects: growth here is the game's own, growth beside
    // them is the drawing driver's or the allocator's.
    std::vector<double> heapInUse;
    std::vector<double> objects;
    double checksum = 0.0;
    for (auto _ : state) {
        for (int battle = 0; battle < battles; ++battle) {
            bench.EnterTheBattle(CombatSpeed::FOUR_TIMES);
            for (int frame = 0; !BattleBench::BattleOver(); ++frame) {
                if (frame == 30 * 600) {
                    state.SkipWithError("a battle did not end in ten minutes of its own time");
                    return;
                }
                bench.Frame(drawEvery > 0 && frame % drawEvery == 0);
            }
            checksum += static_cast<double>(bench.Actions());
            resident.push_back(ResidentMegabytes("VmRSS"));
            const auto heap = mallinfo2();
            heapInUse.push_back(static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0));
            objects.push_back(static_cast<double>(bench.World().Objects().size()));
            if (printEach) {
                std::fprintf(stderr, "battle %d: resident %.1f MB, heap in use %.2f MB, %d objects, %zu actions\n",
                             battle + 1, resident.back(), heapInUse.back(), static_cast<int>(objects.back()),
                             bench.Actions());
            }
        }
    }
    // The first battles fill the caches of figures, rooms and sounds; after them the memory should stay level.
    const auto from = std::min<std::size_t>(resident.size() - 1, static_cast<std::size_t>(warmUp - 1));
    state.counters["rss_first_mb"] = resident.front();
    state.counters["rss_warm_mb"] = resident[from];
    state.counters["rss_last_mb"] = resident.back();
    state.counters["hwm_mb"] = ResidentMegabytes("VmHWM");
    state.counters["growth_kb_per_battle"] = (resident.back() - resident[from]) * 1024.0 /
                                             static_cast<double>(std::max<std::size_t>(1, resident.size() - 1 - from));
    // The resident memory rises in steps of a megabyte or more now and then (the allocator taking more from the
    // system), which weigh heavily on the growth over a few battles; the median of the battles' own growth passes
    // over them, while growth in every battle shows in full.
    std::vector<double> growths;
    for (auto index = from + 1; index < resident.size(); ++index) {
        growths.push_back((resident[index] - resident[index - 1]) * 1024.0);
    }
    if (!growths.empty()) {
        std::ranges::nth_element(growths, growths.begin() + static_cast<std::ptrdiff_t>(growths.size() / 2));
        state.counters["growth_median_kb"] = growths[growths.size() / 2];
    }
    state.counters["heap_warm_mb"] = heapInUse[from];
    state.counters["heap_last_mb"] = heapInUse.back();
    state.counters["objects_warm"] = objects[from];
    state.counters["objects_last"] = objects.back();
    state.counters["checksum"] = checksum;
    bench.ReturnToTheHub();
}
BENCHMARK(BattlesInARow)->Name("Memory/Battles")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace Zentor::Tidereach::Game
