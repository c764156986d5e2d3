/*
 * Checks how log lines are filtered by level, how channels, messages and exceptions are put into
 * text, and how errors reported elsewhere reach the shared log. Most tests write to a log whose
 * sink stores lines in memory; the last uses the shared instance and reads the captured standard
 * error stream.
 */
#include "shell/logging/Log.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/errors/ErrorReporter.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {
namespace LogTestFile {

struct Line {
    LogLevel Level;
    std::string Text;
};

// Lines is declared before Log so that it exists before the sink can write to it. The sink
// captures this, so a copy of the object would still write into the original's lines.
struct CapturedLog {
    std::vector<Line> Lines;
    DefaultLog Log;

    explicit CapturedLog(LogLevel level)
        : Log(level,
              [this](LogLevel lineLevel, std::string_view text) { Lines.push_back({lineLevel, std::string(text)}); }) {}
};

// Throws and catches a real exception, because std::current_exception only yields one while it is
// being handled.
std::exception_ptr ThrownError() {
    try {
        throw Commons::InvalidOperationException("Combat can only be initialized once.");
    } catch (...) {
        return std::current_exception();
    }
}

TEST(LogTest, LinesBelowTheLevelAreDroppedAndChannelsJoinTheirMessage) {
    CapturedLog captured(LogLevel::Error);
    captured.Log.Info("x");
    captured.Log.Info("#Bootstrapper#", "x");
    captured.Log.Warning("x");
    captured.Log.Warning("x", "Hero");
    captured.Log.Error("broken");
    // Of the five calls only the error passes the level.
    ASSERT_EQ(captured.Lines.size(), 1U);
    EXPECT_EQ(captured.Lines[0].Level, LogLevel::Error);
    EXPECT_EQ(captured.Lines[0].Text, "broken");

    captured.Log.SetLogLevel(LogLevel::Warning);
    captured.Log.Info("#Bootstrapper#", "init time 12ms");
    captured.Log.Warning("slow frame");
    // Raising the detail affects later calls only: the info line is still dropped, the warning is
    // added and the earlier error stays at index 0.
    ASSERT_EQ(captured.Lines.size(), 2U);
    EXPECT_EQ(captured.Lines[1].Level, LogLevel::Warning);

    captured.Log.SetLogLevel(LogLevel::Info);
    captured.Log.Info("#Bootstrapper#", "init time 12ms");
    ASSERT_EQ(captured.Lines.size(), 3U);
    EXPECT_EQ(captured.Lines[2].Level, LogLevel::Info);
    // Channel and message are joined with nothing between them.
    EXPECT_EQ(captured.Lines[2].Text, "#Bootstrapper#init time 12ms");
}

TEST(LogTest, AnErrorIsOneLineOfItsMessageALineBreakAndTheStack) {
    CapturedLog captured(LogLevel::Error);
    captured.Log.Error(ThrownError());
    captured.Log.Error("While starting the battle", ThrownError());
    ASSERT_EQ(captured.Lines.size(), 2U);

    const std::string message = "Combat can only be initialized once.\n";
    EXPECT_TRUE(captured.Lines[0].Text.starts_with(message)) << captured.Lines[0].Text;
    // Text beyond the message and its line break can only be the stack.
    EXPECT_GT(captured.Lines[0].Text.size(), message.size()) << "no stack trace";
    EXPECT_TRUE(captured.Lines[1].Text.starts_with("While starting the battle\n" + message)) << captured.Lines[1].Text;
}

TEST(LogTest, TheSharedLogWritesOnlyErrorsToTheConsoleAndReceivesReportedErrors) {
    // Capturing has to start before the first line is written.
    testing::internal::CaptureStderr();
    Log::Instance().Info("hidden info");
    Log::Instance().Warning("hidden warning");
    Log::Instance().Error("shown error");
    RouteReportedErrorsToLog();
    Commons::ReportError(ThrownError(), "a task failed and nobody waited for it");
    // Removes the process-wide reporter so that later tests do not inherit it.
    Commons::SetErrorReporter({});
    auto console = testing::internal::GetCapturedStderr();

    EXPECT_EQ(console.find("hidden"), std::string::npos);
    EXPECT_NE(console.find("[Error] shown error\n"), std::string::npos);
    EXPECT_NE(console.find("[Error] a task failed and nobody waited for it\nCombat can only be initialized once.\n"),
              std::string::npos)
        << console;
}

}  // namespace LogTestFile
}  // namespace Zentor::Tidereach::Game
