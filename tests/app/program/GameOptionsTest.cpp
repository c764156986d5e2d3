/*
 * Checks how command-line arguments become game options, and how one data folder is kept to one
 * running game. The parser returns a single result: either it holds Options, or Options is empty
 * and a message and an exit code say why. It takes the version as text and opens no window, so the
 * tests just call it. The lock is held by an object for as long as it lives, so scopes stand in
 * for games that start and end.
 */
#include "app/program/GameOptions.h"
#include "app/program/InstanceLock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {
namespace {

TEST(GameOptionsTest, NoOptionsMeanAWindowOfTheDefaultSizeAndAHostedGateway) {
    auto parsed = ParseGameOptions({}, "0.1.0");
    // The options are dereferenced from here on, so an empty result must end the test.
    ASSERT_TRUE(parsed.Options);
    EXPECT_EQ(parsed.Options->Width, 1280);
    EXPECT_EQ(parsed.Options->Height, 720);
    EXPECT_TRUE(parsed.Options->GatewayAddress.empty());
    EXPECT_FALSE(parsed.Options->Mock);
    // With no --log-level the level stays unset, which a caller can tell apart from a level that
    // was asked for.
    EXPECT_FALSE(parsed.Options->Level);
}

TEST(GameOptionsTest, ReadsEveryOption) {
    // --mock takes no value, so the --scene after it must be read as an option of its own. The
    // size is split at the "x": "1920x1080" gives a width of 1920 and a height of 1080.
    auto parsed = ParseGameOptions({"--data-dir", "/tmp/x", "--gateway", "http://127.0.0.1:9/", "--mock", "--scene",
                                    "Main", "--size", "1920x1080", "--log-level", "Info"},
                                   "0.1.0");
    ASSERT_TRUE(parsed.Options) << parsed.Message;
    EXPECT_EQ(parsed.Options->DataDirectory, "/tmp/x");
    EXPECT_EQ(parsed.Options->GatewayAddress, "http://127.0.0.1:9/");
    EXPECT_TRUE(parsed.Options->Mock);
    EXPECT_EQ(parsed.Options->Scene, "Main");
    EXPECT_EQ(parsed.Options->Width, 1920);
    EXPECT_EQ(parsed.Options->Height, 1080);
    EXPECT_EQ(parsed.Options->Level, LogLevel::Info);
}

TEST(GameOptionsTest, HelpVersionAndMistakesAreTextsWithTheirExitCodes) {
    struct Case {
        std::vector<std::string> Arguments;
        int ExitCode;
        std::string Says;
    };
    // The two sizes fail for different reasons, yet give the same text and code: "huge" does not
    // have the form of a size, while "100x100" does and is still refused.
    for (const auto& [arguments, exitCode, says] : std::vector<Case>{
             {{"--help"}, 0, "--data-dir"},
             {{"--version"}, 0, "0.1.0"},
             {{"--size", "huge"}, 2, "is not a window size"},
             {{"--size", "100x100"}, 2, "is not a window size"},
             {{"--log-level", "loud"}, 105, "loud"},
             {{"--frobnicate"}, 109, "frobnicate"},
         }) {
        auto parsed = ParseGameOptions(arguments, "0.1.0");
        EXPECT_FALSE(parsed.Options) << arguments[0];
        EXPECT_EQ(parsed.ExitCode, exitCode) << arguments[0];
        // Only a part of the message is looked for, so the words around it may change.
        EXPECT_NE(parsed.Message.find(says), std::string::npos) << parsed.Message;
    }
}

TEST(InstanceLockTest, ASecondGameOnTheSameDataFolderIsRefusedUntilTheFirstEnds) {
    auto folder = std::filesystem::temp_directory_path() / ("tidereach-lock-test-" + std::to_string(::getpid()));
    // The folder is gone before the first lock is taken, so the lock has to cope with a folder
    // that does not exist yet.
    std::filesystem::remove_all(folder);
    {
        InstanceLock first(folder);
        try {
            // Both locks are in one process, so the refusal must work between two objects too. A
            // POSIX fcntl lock belongs to the process and would let the second one through.
            InstanceLock second(folder);
            FAIL() << "the folder is taken";
        } catch (const Commons::InvalidOperationException& error) {
            EXPECT_NE(std::string(error.what()).find("already running"), std::string::npos) << error.what();
        }
    }
    // The inner scope has ended the first lock by now. This one lasts only for the statement, so
    // it is released before the folder is deleted.
    EXPECT_NO_THROW(InstanceLock again(folder)) << "the lock goes with the game that held it";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
