// A fresh world on a virtual clock for each test; errors reported by the engine fail the test unless it expects them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "foundation/errors/ErrorReporter.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/tasks/Scheduler.h"
#include "foundation/time/Clock.h"

namespace Zentor::Engine::Testing {

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clock = std::make_shared<Commons::VirtualClock>(Commons::Clock::TicksPerSecond * 1000);
        Commons::Clock::Install(Clock);
        Commons::SetErrorReporter([this](const std::exception_ptr& error, std::string_view context) {
            Errors.push_back(std::string(context) + ": " + Commons::DescribeError(error));
        });
        GameWorld = std::make_unique<World>();
    }

    void TearDown() override {
        GameWorld.reset();
        Commons::FrameScheduler::Main().Clear();
        Commons::SetErrorReporter({});
        Commons::Clock::Install(nullptr);
        if (!ExpectErrors) {
            EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? std::string() : Errors.front());
        }
    }

    /// Runs frames of seconds each, moving the clock with them as the test driver does.
    void RunFrames(int count, double seconds = 1.0 / 30.0) {
        for (int frame = 0; frame < count; ++frame) {
            Clock->Advance(static_cast<std::int64_t>(seconds * Commons::Clock::TicksPerSecond));
            GameWorld->RunFrame(seconds);
        }
    }
    /// Runs frames of seconds each until total seconds have passed.
    void RunFor(double total, double seconds) { RunFrames(static_cast<int>(total / seconds + 0.5), seconds); }

    std::shared_ptr<Commons::VirtualClock> Clock;
    /// What hooks write; it outlives the world, whose teardown still calls hooks.
    std::vector<std::string> Log;
    std::unique_ptr<World> GameWorld;
    std::vector<std::string> Errors;
    bool ExpectErrors = false;
};

}  // namespace Zentor::Engine::Testing
