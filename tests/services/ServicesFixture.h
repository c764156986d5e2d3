// The services' tests run their coroutines as the game does: on a main thread whose frame queue the test pumps, with
// requests on the worker pool, under a virtual clock. Errors reported by anything fail the test unless expected.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data/blueprints/BlueprintRepository.h"
#include "foundation/errors/ErrorReporter.h"
#include "foundation/tasks/Scheduler.h"
#include "foundation/tasks/Task.h"
#include "foundation/time/Clock.h"
#include "foundation/time/DateTime.h"

namespace Zentor::Tidereach::Game::Testing {

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clock = std::make_shared<Commons::VirtualClock>(Commons::DateTime(2030, 6, 1, 12, 0, 0).Ticks());
        Commons::Clock::Install(Clock);
        _previousScheduler = Commons::Scheduler::SetCurrent(&Commons::FrameScheduler::Main());
        Commons::SetErrorReporter([this](const std::exception_ptr& error, std::string_view context) {
            Errors.push_back(std::string(context) + ": " + Commons::DescribeError(error));
        });
    }

    void TearDown() override {
        Commons::FrameScheduler::Main().Clear();
        Commons::SetErrorReporter({});
        Commons::Scheduler::SetCurrent(_previousScheduler);
        Commons::Clock::Install(nullptr);
        if (!ExpectErrors) {
            EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? std::string() : Errors.front());
        }
    }

    /// Runs the main thread's queue until the task is done, waiting (yielding) for workers in between. The clock
    /// stays where it is: time moves only through RunFor.
    template <class T>
    void Pump(const Commons::Task<T>& task) {
        auto& main = Commons::FrameScheduler::Main();
        for (long spins = 0; !task.IsCompleted(); ++spins) {
            ASSERT_LT(spins, 200'000'000) << "the task did not finish";
            if (main.RunPending() == 0) {
                std::this_thread::yield();
            }
        }
        main.RunPending();
    }

    /// Moves the clock on by duration, running every delay that falls due on the way, in order.
    void RunFor(Commons::TimeSpan duration) {
        auto& main = Commons::FrameScheduler::Main();
        auto end = Clock->UtcTicks() + duration.Ticks();
        main.RunPending();
        for (auto due = main.NextDueTicks(); due && *due <= end; due = main.NextDueTicks()) {
            if (*due > Clock->UtcTicks()) {
                Clock->Set(*due);
            }
            main.RunPending();
        }
        Clock->Set(end);
        main.RunPending();
    }

    std::shared_ptr<Commons::VirtualClock> Clock;
    std::vector<std::string> Errors;
    bool ExpectErrors = false;

private:
    Commons::Scheduler* _previousScheduler = nullptr;
};

/// A design-data repository over a fixed list, counting its reads.
template <typename T, typename TId>
class ListRepository final : public Commons::IBlueprintClientRepository<T, TId> {
public:
    explicit ListRepository(Commons::ItemList<T> items = {}) : Items(std::move(items)) {}

    Commons::ItemPtr<T> Get(const TId& id) const override {
        for (const auto& item : Items) {
            if (item->Id == id) {
                return item;
            }
        }
        return nullptr;
    }
    Commons::ItemList<T> GetRange(const std::vector<TId>& ids) const override {
        Commons::ItemList<T> found;
        for (const auto& id : ids) {
            if (auto item = Get(id)) {
                found.push_back(item);
            }
        }
        return found;
    }
    Commons::ItemList<T> GetByCriteria(const Commons::BlueprintCriteria& /*criteria*/) const override { return Items; }
    Commons::ItemList<T> GetAll() const override {
        ++GetAllCalls;
        return Items;
    }

    void Add(T item) { Items.push_back(std::make_shared<const T>(std::move(item))); }

    Commons::ItemList<T> Items;
    mutable std::atomic<int> GetAllCalls = 0;
};

}  // namespace Zentor::Tidereach::Game::Testing
