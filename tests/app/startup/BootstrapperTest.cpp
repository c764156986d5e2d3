/*
 * Checks the two passes of the start-up, Initialize and then Start, with small modules that write
 * down when they are called. A factory hands the bootstrapper three of them, A, B and C, which
 * share one journal, while a log observer gathers the Info lines. Time is game time: the tests run
 * frames to let the slow module finish, so the logged milliseconds are exact and nothing waits for
 * real. Each test then compares the journal, the lines or the error with what the passes should
 * leave.
 */
#include "app/startup/Bootstrapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/WorldFixture.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {
namespace {

/// A module that records its calls into a shared journal; its start takes the given seconds of game time, or fails.
class JournalModule : public Commons::IModule {
public:
    // The journal is held by reference and must outlive the module; here it belongs to the
    // fixture.
    JournalModule(std::vector<std::string>& journal, std::string name, double startSeconds = 0.0)
        : _journal(journal), _name(std::move(name)), _startSeconds(startSeconds) {}

    bool FailInitialize = false;
    bool FailStart = false;

    void Initialize() override {
        // Written before the failure, so the journal shows that a failing module was reached.
        _journal.push_back("init " + _name);
        if (FailInitialize) {
            throw Commons::InvalidOperationException("init of " + _name + " failed");
        }
    }
    // As a coroutine it keeps an exception in its task, so a failure shows when the task is asked
    // for its result and not at the call.
    Commons::Task<> Start() override {
        _journal.push_back("start " + _name);
        // With zero seconds there is no wait at all, so the module is done within the call and its
        // time is logged as 0ms. For 2.5 the delay is 2500 ms.
        if (_startSeconds > 0.0) {
            co_await Commons::Delay(std::chrono::milliseconds(static_cast<int>(_startSeconds * 1000)));
        }
        // Comes after the delay, so a slow module fails late, and its "started" entry is never
        // written.
        if (FailStart) {
            throw Commons::InvalidOperationException("start of " + _name + " failed");
        }
        _journal.push_back("started " + _name);
    }

private:
    std::vector<std::string>& _journal;
    std::string _name;
    double _startSeconds;
};

class BootstrapperTest : public Engine::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The line is a view, so it is copied into a string of its own. Lines of other levels are
        // dropped, which leaves just the Info lines to compare.
        Log::SetObserver([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Info) {
                Lines.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        // The log is shared by the whole process. The observer holds this fixture and has to go
        // with it, and the level goes back to Error because some tests raise it to Info.
        Log::SetObserver({});
        Log::Instance().SetLogLevel(LogLevel::Error);
        WorldFixture::TearDown();
    }

    /// Three modules, the second slow (2.5 s); configure changes them before they are handed over.
    Bootstrapper Make(const std::function<void(std::vector<JournalModule*>&)>& configure = {}) {
        // The factory takes configure by copy, as it may run after Make has returned and its
        // argument is gone.
        return Bootstrapper([this, configure] {
            ModuleList modules;
            std::vector<JournalModule*> raw;
            for (auto [name, seconds] : {std::pair{"A", 0.0}, std::pair{"B", 2.5}, std::pair{"C", 0.0}}) {
                auto module = std::make_unique<JournalModule>(Journal, name, seconds);
                // The plain pointer stays good after the move below, which passes on ownership and
                // leaves the module where it is.
                raw.push_back(module.get());
                modules.push_back(std::move(module));
            }
            // An empty std::function must not be called, as that throws; it is the default here.
            if (configure) {
                configure(raw);
            }
            return modules;
        });
    }

    std::vector<std::string> Journal;
    std::vector<std::string> Lines;
};

TEST_F(BootstrapperTest, InitialisesAllInOrderThenStartsEachOnlyAfterThePreviousHasStarted) {
    Log::Instance().SetLogLevel(LogLevel::Info);
    auto bootstrapper = Make();
    bootstrapper.Initialize();
    EXPECT_EQ(Journal, (std::vector<std::string>{"init A", "init B", "init C"}));
    auto start = bootstrapper.Start();
    // At 2.0 s module B still has half a second of its 2.5 to go; the further 1.0 s below takes it
    // past the end.
    RunFor(2.0, 0.1);
    EXPECT_FALSE(start.IsCompleted());
    EXPECT_EQ(Journal.back(), "start B") << "C waits for B";
    RunFor(1.0, 0.1);
    ASSERT_TRUE(start.IsCompleted());
    start.Get();
    EXPECT_EQ(Journal, (std::vector<std::string>{"init A", "init B", "init C", "start A", "started A", "start B",
                                                 "started B", "start C", "started C"}));
    // The lines name a module by its type, so the three look alike and only the times tell them
    // apart: 0, 2500 and 0, with 2500 as the sum.
    EXPECT_EQ(Lines, (std::vector<std::string>{
                         "#Bootstrapper#init time 0ms", "#Bootstrapper#module JournalModule start time: 0ms",
                         "#Bootstrapper#module JournalModule start time: 2500ms",
                         "#Bootstrapper#module JournalModule start time: 0ms", "#Bootstrapper#start time 2500ms"}));
}

TEST_F(BootstrapperTest, AtTheDefaultLevelNothingIsWritten) {
    auto bootstrapper = Make();
    bootstrapper.Initialize();
    auto start = bootstrapper.Start();
    RunFor(3.0, 0.1);
    bootstrapper.Cleanup();
    EXPECT_TRUE(start.IsCompleted());
    // The text after << is only evaluated when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Lines.empty()) << Lines.front();
}

TEST_F(BootstrapperTest, AFailingInitializeStopsThePassAtThatModule) {
    auto bootstrapper = Make([](auto& modules) { modules[1]->FailInitialize = true; });
    // Initialize is no coroutine to its caller: the exception comes straight out. B is in the
    // journal because it was reached, C is not.
    EXPECT_THROW(bootstrapper.Initialize(), Commons::InvalidOperationException);
    EXPECT_EQ(Journal, (std::vector<std::string>{"init A", "init B"}));
}

TEST_F(BootstrapperTest, AFailingStartEndsTheStartPassThereWithoutItsLastLine) {
    Log::Instance().SetLogLevel(LogLevel::Info);
    auto bootstrapper = Make([](auto& modules) { modules[1]->FailStart = true; });
    bootstrapper.Initialize();
    auto start = bootstrapper.Start();
    RunFor(3.0, 0.1);
    // The failure is kept in the returned task, so Start itself does not throw; Get does.
    ASSERT_TRUE(start.IsFaulted());
    EXPECT_THROW(start.Get(), Commons::InvalidOperationException);
    EXPECT_EQ(Journal.back(), "start B") << "C never starts";
    EXPECT_EQ(std::count_if(Lines.begin(), Lines.end(),
                            [](const std::string& line) { return line.find("start time ") == 15; }),
              0);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
