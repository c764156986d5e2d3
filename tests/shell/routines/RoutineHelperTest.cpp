/*
 * Runs small coroutines through the routine helper and checks which group host owns them, when
 * they stop and in what order their effects appear. The coroutines append to the fixture's log one
 * frame at a time, so the log's order is the evidence for most checks. Time advances only through
 * the fixture's frame calls.
 */
#include "shell/routines/RoutineHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/WorldFixture.h"
#include "engine/routines/RoutineHost.h"

namespace Zentor::Tidereach::Game {
namespace {

using ::testing::ElementsAre;

class RoutineHelperTest : public Engine::Testing::WorldFixture {
protected:
    std::size_t GroupHostCount() const { return GameWorld->FindObjectsOfType<RoutineGroupHost>(true).size(); }
};

// The name is taken by value so that the coroutine frame owns it across suspensions; the log is a
// bare pointer and must outlive the routine. Each entry is written after a frame wait, so nothing
// is logged in the starting call.
Commons::Task<> Tick(std::vector<std::string>* log, std::string name, int times) {
    for (int tick = 0; tick < times; ++tick) {
        co_await Engine::NextFrame();
        log->push_back(name);
    }
}

Commons::Task<> Fail() {
    co_await Engine::NextFrame();
    throw Commons::IOException("the download broke");
}

TEST_F(RoutineHelperTest, EachGroupGetsOneHiddenPersistentHostBelowTheSharedOne) {
    // Stopping a group that has never run anything must not create a host for it, hence the count
    // of zero.
    RoutineHelper::StopAll(ERoutineGroup::SERVER);
    EXPECT_EQ(GroupHostCount(), 0u);

    RoutineHelper::StartRoutine(Tick(&Log, "game", 1), ERoutineGroup::GAME);
    RoutineHelper::StartRoutine(Tick(&Log, "game", 1), ERoutineGroup::GAME);
    RoutineHelper::StartRoutine(Tick(&Log, "files", 1), ERoutineGroup::FILE_LOADING);
    EXPECT_EQ(GroupHostCount(), 2u);
    auto& host = RoutineHelper::InitRoot(ERoutineGroup::GAME);
    EXPECT_EQ(host.GetGameObject().Parent(), &Engine::RoutineHost::Shared().GetGameObject());
    EXPECT_TRUE(host.GetGameObject().Hidden);
    EXPECT_THAT(host.GetGameObject().Name, ::testing::EndsWith("GAME"));

    // The helper must notice that its remembered host is gone and build a new one. The count
    // returns to 2: the new GAME host and the untouched FILE_LOADING one.
    GameWorld->Destroy(host.GetGameObject());
    RunFrames(1);
    auto& again = RoutineHelper::InitRoot(ERoutineGroup::GAME);
    EXPECT_FALSE(again.IsDestroyed());
    EXPECT_EQ(GroupHostCount(), 2u);
}

TEST_F(RoutineHelperTest, StoppingAGroupLeavesTheOthersRunning) {
    RoutineHelper::StartRoutine(Tick(&Log, "game", 3), ERoutineGroup::GAME);
    auto single = RoutineHelper::StartRoutine(Tick(&Log, "server", 3), ERoutineGroup::SERVER);
    RoutineHelper::StartRoutine(Tick(&Log, "default", 3), ERoutineGroup::DEFAULT);
    RunFrames(1);
    RoutineHelper::StopAll(ERoutineGroup::GAME);
    RoutineHelper::StopRoutine(single, ERoutineGroup::SERVER);
    RunFrames(3);
    // One frame lets each routine log once, in starting order. After the stops only the default
    // routine has its remaining two ticks to write.
    EXPECT_THAT(Log, ElementsAre("game", "server", "default", "default", "default"));
}

TEST_F(RoutineHelperTest, CompletionCallbacksAndWaitsFollowTheHostedRoutine) {
    RoutineHelper::StartRoutine(Tick(&Log, "work", 2), ERoutineGroup::DEFAULT, [this] { Log.emplace_back("done"); });
    // The log is passed as an argument rather than captured: the closure is a temporary that dies
    // after this statement, while the coroutine's parameters live on in its frame.
    auto waiting = [](std::vector<std::string>* log) -> Commons::Task<> {
        co_await RoutineHelper::StartRoutineWithYield(Tick(log, "hosted", 1), ERoutineGroup::GAME);
        log->emplace_back("caller goes on");
    }(&Log);
    RunFrames(3);
    // The waiting caller resumes in the same frame in which its hosted routine ends, before the
    // second "work" of the next frame.
    EXPECT_THAT(Log, ElementsAre("work", "hosted", "caller goes on", "work", "done"));
    EXPECT_TRUE(waiting.IsCompleted());

    auto failing = RoutineHelper::StartRoutineAsTask(Fail(), ERoutineGroup::SERVER);
    ExpectErrors = true;
    RunFrames(1);
    EXPECT_THROW(failing.Get(), Commons::IOException);
    // An explicitly empty callback is rejected, unlike leaving the argument out.
    EXPECT_THROW(RoutineHelper::StartRoutine(Tick(&Log, "x", 1), ERoutineGroup::GAME, {}),
                 Commons::ArgumentNullException);
}

TEST_F(RoutineHelperTest, DelayCountsScaledGameTime) {
    GameWorld->Time().TimeScale = 0.5;
    Delay::Seconds(2, [this] { Log.emplace_back("after two seconds"); });
    Delay::Seconds(1, {});
    // At half speed 3.9 real seconds are 1.95 game seconds, just short of 2; the further 0.2 make
    // 2.05. The delay with the empty callback falls due on the way and must do no harm.
    RunFor(3.9, 0.1);
    EXPECT_TRUE(Log.empty());
    RunFor(0.2, 0.1);
    EXPECT_THAT(Log, ElementsAre("after two seconds"));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
