// The data folder damaged between two starts: each start ends on the hub with the player's account as it was, or in a
// clear message, and nothing damaged is thrown away.
#include "play/HubPlayFixture.h"

#include "play/ChildProcess.h"
#include "play/DataFolderDamage.h"

#include "app/program/DataFolderNotice.h"
#include "foundation/io/WholeFile.h"
#include "shell/logging/Log.h"
#include "standins/gateway/server/Gateway.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using PlayDataFolder = HubPlayFixture;

constexpr std::int64_t SavedCoins = 4321;

void CutInHalf(const std::filesystem::path& file) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

void Empty(const std::filesystem::path& file) {
    std::filesystem::resize_file(file, 0);
}

void Delete(const std::filesystem::path& file) {
    std::filesystem::remove(file);
}

/// The game's program, beside the test's own.
std::filesystem::path GameProgram() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "tidereach";
}

/// The real program on a data folder, without a display or a sound device, its log read through a pipe.
class GameProcess {
public:
    explicit GameProcess(const std::filesystem::path& dataFolder) {
        int channel[2];
        if (pipe2(channel, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, channel[1], STDERR_FILENO);
        const std::vector<std::string> arguments{GameProgram().string(), "--data-dir", dataFolder.string(),
                                                 "--log-level", "info"};
        _pid = SpawnChild(arguments, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"},
                          {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER="}, actions);
        posix_spawn_file_actions_destroy(&actions);
        close(channel[1]);
        _output = channel[0];
        if (_pid < 0) {
            close(_output);
            throw std::runtime_error("cannot start " + arguments[0]);
        }
    }
    ~GameProcess() { Kill(); }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// Reads the log until it has written lines more lines, or until it has been quiet for quietMilliseconds (a game
    /// resting on the hub); false once the game has ended by itself.
    bool ReadLines(int lines, int quietMilliseconds) {
        char buffer[4096];
        while (lines > 0) {
            pollfd wait{_output, POLLIN, 0};
            if (poll(&wait, 1, quietMilliseconds) <= 0) {
                return true;
            }
            auto count = read(_output, buffer, sizeof buffer);
            if (count <= 0) {
                return false;
            }
            for (ssize_t index = 0; index < count; ++index) {
                Log += buffer[index];
                lines -= buffer[index] == '\n' ? 1 : 0;
            }
        }
        return true;
    }

    /// SIGKILL, as a power cut or the system's memory killer would end it; waits for the end.
    void Kill() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            int status = 0;
            waitpid(_pid, &status, 0);
            _pid = -1;
        }
        if (_output >= 0) {
            close(_output);
            _output = -1;
        }
    }

    std::string Log;

private:
    pid_t _pid = -1;
    int _output = -1;
};

TEST_F(PlayDataFolder, KilledAtRandomMomentsTheGameStartsAgainOnTheHubWithNothingLost) {
    if (!std::filesystem::exists(GameProgram())) {
        GTEST_SKIP() << "the game's program is not built beside the tests";
    }
    // The rounds and the seed may be given for a longer run: TIDEREACH_KILL_ROUNDS=200 TIDEREACH_KILL_SEED=7.
    const char* roundsText = std::getenv("TIDEREACH_KILL_ROUNDS");
    const char* seedText = std::getenv("TIDEREACH_KILL_SEED");
    const int rounds = roundsText != nullptr ? std::atoi(roundsText) : 6;
    // A fixed seed by default, so that a failure in CI replays as it happened.
    const auto seed = seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261230U;
    SCOPED_TRACE("TIDEREACH_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    StartOnHubAs(std::nullopt, {{"currency_soft", SavedCoins}});
    Stop();
    // The first start of the program downloads the assets again; every start signs in, copies the store, and
    // writes the design data it is sent: a kill after any line of its log lands in the middle of some of that.
    std::filesystem::remove_all(DataFolder() / "nimbus" / "data" / "assets");
    for (int round = 0; round < rounds; ++round) {
        const int lines = static_cast<int>(random() % 91);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after line " + std::to_string(lines));
        {
            GameProcess game(DataFolder());
            ASSERT_TRUE(game.ReadLines(lines, 3000)) << "the game ended by itself:\n" << game.Log;
            game.Kill();
        }
        if (round % 2 == 1 || round == rounds - 1) {
            RestartOnHub();
            EXPECT_EQ(Balance("currency_soft"), SavedCoins);
            EXPECT_EQ(Driver().TryFind(DataFolderNotice::OkText), nullptr) << "a kill damaged the store";
            Stop();
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder() / "gateway")) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
    }
}

TEST_F(PlayDataFolder, ADamagedOrMissingSaveIsKeptAsideAndItsCopyFromTheLastStartRestored) {
    // The second start keeps a copy of the store with the coins in it.
    StartOnHubAs(std::nullopt, {{"currency_soft", SavedCoins}});
    ASSERT_EQ(Balance("currency_soft"), SavedCoins);
    struct Case {
        const char* Damage;
        std::function<void(const std::filesystem::path&)> Apply;
        const char* Says;
        bool KeptAside;
    };
    const Case cases[] = {
        {"garbage", WriteGarbage, "could not be read, so the copy", true},
        {"cut in half", CutInHalf, "could not be read, so the copy", true},
        {"emptied", Empty, "could not be read, so the copy", true},
        {"deleted", Delete, "was missing, so the copy", false},
    };
    int asideCount = 0;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Damage);
        Stop();
        item.Apply(StoreOf(DataFolder()));
        Restart();
        ReadTheNotice(Driver(), item.Says);
        RunUntilHub();
        EXPECT_EQ(Balance("currency_soft"), SavedCoins);
        if (item.KeptAside) {
            ++asideCount;
            auto aside = StoreOf(DataFolder());
            aside += asideCount == 1 ? ".damaged" : ".damaged-" + std::to_string(asideCount);
            EXPECT_TRUE(std::filesystem::is_regular_file(aside)) << aside;
        }
    }
    // A start on a whole store says nothing.
    RestartOnHub();
    EXPECT_EQ(Driver().TryFind(DataFolderNotice::OkText), nullptr);
}

TEST_F(PlayDataFolder, ASaveDamagedWithItsCopyStartsANewGameAndSaysWhereTheDamagedOneIs) {
    StartOnHubAs(std::nullopt, {{"currency_soft", SavedCoins}});
    Stop();
    auto store = StoreOf(DataFolder());
    WriteGarbage(store);
    auto copy = store;
    copy += ".backup";
    WriteGarbage(copy);
    Restart();
    AcceptTermsIfAsked();
    const std::string says = "a new game was started. The damaged file was kept as gateway.sqlite.damaged";
    WaitForTheNotice(Driver(), says);
    SaveScreen("data-folder-new-game-notice");
    ReadTheNotice(Driver(), says);
    RunUntilHub();
    EXPECT_NE(Balance("currency_soft"), SavedCoins);
    auto aside = store;
    aside += ".damaged";
    std::ifstream kept(aside);
    std::string firstLine;
    std::getline(kept, firstLine);
    EXPECT_EQ(firstLine, "this is not what the game wrote here");
}

TEST_F(PlayDataFolder, TheGamesOwnFilesDamagedOrMissingAreMadeAgainAndTheAccountStays) {
    StartOnHubAs(std::nullopt, {{"currency_soft", SavedCoins}});
    // What the game keeps beside the account: the design data it was last sent, the list of downloaded assets, a
    // downloaded asset, the cloud library's settings, session and accepted terms (not asked again once the tutorial
    // has begun), and the tutorial's progress and its copy.
    const char* files[] = {"dungeons.json",
                           "configs.json",
                           "characters.json",
                           "campaigns.json",
                           "KnownAssets.json",
                           "nimbus/settings.json",
                           "nimbus/data/session.token",
                           "nimbus/data/terms.json",
                           "nimbus/data/assets/shore",
                           "Ftue_Steps_Done",
                           "Ftue_Steps_Done.backup"};
    // The fixture's player starts past the tutorial, where the terms are never asked for: their acceptance is put
    // where a first start leaves it.
    std::ofstream(DataFolder() / "nimbus" / "data" / "terms.json") << R"({"Accepted":true})";
    for (const char* file : files) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(std::filesystem::exists(DataFolder() / file));
        for (const auto& damage : {std::function<void(const std::filesystem::path&)>(WriteGarbage), {Delete}}) {
            Stop();
            damage(DataFolder() / file);
            RestartOnHub();
            EXPECT_EQ(Balance("currency_soft"), SavedCoins);
        }
    }
}

TEST_F(PlayDataFolder, TheDevicesIdentifierDamagedOrMissingIsMendedFromItsCopySoTheAccountStays) {
    Log::Instance().SetLogLevel(LogLevel::Warning);
    StartOnHubAs(std::nullopt, {{"currency_soft", SavedCoins}});
    for (const auto& damage : {std::function<void(const std::filesystem::path&)>(WriteGarbage), {Delete}}) {
        Stop();
        damage(DataFolder() / "device-id");
        RestartOnHub();
        EXPECT_EQ(Balance("currency_soft"), SavedCoins);
    }
    int mentions = 0;
    for (const auto& warning : LoggedWarnings()) {
        mentions += warning.find("device-id") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(mentions, 2);

    // Both copies damaged: a new account, which the player is told of, and both copies kept aside.
    Stop();
    WriteGarbage(DataFolder() / "device-id");
    WriteGarbage(DataFolder() / "device-id.backup");
    Restart();
    AcceptTermsIfAsked();
    const std::string says =
        "a new account and a new game. The damaged files were kept as device-id.broken and "
        "device-id.backup.broken";
    WaitForTheNotice(Driver(), says);
    SaveScreen("data-folder-new-device-id-notice");
    ReadTheNotice(Driver(), says);
    RunUntilHub();
    EXPECT_NE(Balance("currency_soft"), SavedCoins);
    for (const char* kept : {"device-id.broken", "device-id.backup.broken"}) {
        std::ifstream aside(DataFolder() / kept);
        std::string firstLine;
        std::getline(aside, firstLine);
        EXPECT_EQ(firstLine, "this is not what the game wrote here") << kept;
    }
    RestartOnHub();
    EXPECT_EQ(Driver().TryFind(DataFolderNotice::OkText), nullptr) << "the new identifier is whole";
}

TEST_F(PlayDataFolder, TemporariesThatAKillLeftBehindAreGoneAfterAStartAndTheirFilesIntact) {
    StartOnHubAs(std::nullopt, {{"currency_soft", SavedCoins}});
    Stop();
    // What a write cut off by a kill leaves beside the file it was replacing, here and in the folders below.
    const std::string guid = "4b1f0c6e-2d7a-4e39-8c15-a0f6e9d2b371";
    const std::filesystem::path stale[] = {DataFolder() / ("dungeons.json." + guid + ".tmp"),
                                           DataFolder() / "nimbus" / ("settings.json." + guid + ".tmp"),
                                           DataFolder() / "gateway" / ("gateway.sqlite.backup." + guid + ".tmp")};
    for (const auto& file : stale) {
        std::ofstream(file) << "half of a write";
    }
    auto dungeons = Commons::ReadFileBytes(DataFolder() / "dungeons.json");
    RestartOnHub();
    for (const auto& file : stale) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    EXPECT_EQ(Commons::ReadFileBytes(DataFolder() / "dungeons.json"), dungeons);
    EXPECT_EQ(Balance("currency_soft"), SavedCoins);
}

TEST_F(PlayDataFolder, AFolderThatCannotBeWrittenStopsTheStartWithAMessageThatNamesIt) {
    struct Case {
        const char* Blocked;
        std::function<std::filesystem::path(const std::filesystem::path&)> InTheWay;
        const char* Says;
    };
    const Case cases[] = {
        {"the data folder", [](const std::filesystem::path& folder) { return folder; }, "can't be written"},
        {"the gateway's folder", [](const std::filesystem::path& folder) { return folder / "gateway"; },
         "can't be made"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Blocked);
        std::filesystem::remove_all(DataFolder());
        auto blocked = item.InTheWay(DataFolder());
        std::filesystem::create_directories(blocked.parent_path());
        // A file where the folder should be: what a folder without write permission is to a player, even as root.
        std::ofstream(blocked) << "in the way";
        try {
            Start();
            ADD_FAILURE() << "the game started";
        } catch (const std::exception& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(item.Says), std::string::npos) << message;
            EXPECT_NE(message.find(blocked.string()), std::string::npos) << message;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(blocked));
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
