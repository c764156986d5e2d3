/*
 * Checks how a queue of directors is drained: directors play one at a time in arrival order, and
 * each is terminated once it has played. Scripted directors write what happens to them into a
 * shared journal, and the tests compare that journal with the expected sequence. Directors reach
 * the controller through a factory or by being queued directly. Work that a drain awaits moves on
 * only when a test pumps the frame scheduler, so the state between two steps can be examined. The
 * remaining cases cover failure, termination before playing and teardown in mid-play.
 */
#include "combat/directors/CombatDirectorController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/errors/ErrorReporter.h"

namespace Zentor::Tidereach::Game {
namespace {

using Commons::FrameScheduler;
using Commons::Scheduler;
using Commons::Task;
using Commons::TaskSource;

/// What the directors did, in order: "play A", "end A", "terminate A".
using Journal = std::vector<std::string>;

/// Plays at once, or waits for its gate; optionally fails; optionally queues another director while it plays.
class RecordingDirector final : public ICombatDirector {
public:
    RecordingDirector(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}

    TaskSource<> Gate;
    bool WaitsForGate = false;
    bool Fails = false;
    std::function<void()> WhilePlaying;

    // Play is a static coroutine that keeps a raw pointer to this director, so the director must
    // stay alive for as long as the coroutine may still resume.
    Task<> ExecuteAsync() override { return Play(this); }
    void Terminate() override { _journal.push_back("terminate " + _name); }

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    static Task<> Play(RecordingDirector* self) {
        self->_journal.push_back("play " + self->_name);
        // The hook runs after "play" is journaled and before the gate is awaited, so whatever it
        // queues arrives while this director is still playing.
        if (self->WhilePlaying) {
            self->WhilePlaying();
        }
        if (self->WaitsForGate) {
            co_await self->Gate.GetTask();
        }
        // The throw comes before "end" is journaled, so a failed director shows only its "play"
        // entry until something terminates it.
        if (self->Fails) {
            throw std::runtime_error("the director broke");
        }
        self->_journal.push_back("end " + self->_name);
    }

    std::string _name;
    Journal& _journal;
    Commons::Lifetime _lifetime;
};

// Makes the factory's Publish callable from a test, so a director can be raised at a chosen
// moment.
class TestFactory final : public CombatDirectorFactoryBase {
public:
    void Raise(std::unique_ptr<ICombatDirector> director) { Publish(std::move(director)); }
};

class CombatDirectorControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous scheduler is kept because TearDown has to put it back for tests outside
        // this fixture.
        _previous = Scheduler::SetCurrent(&FrameScheduler::Main());
        // One test lets a director throw on purpose, so reported errors are swallowed here.
        Commons::SetErrorReporter([](const std::exception_ptr&, std::string_view) {});
    }
    void TearDown() override {
        // Work still queued may refer to objects of the finished test, so it is dropped before the
        // scheduler is handed back.
        FrameScheduler::Main().Clear();
        Scheduler::SetCurrent(_previous);
        Commons::SetErrorReporter({});
    }

    static void Pump() {
        // Work run in one round can post more work, which a later round picks up. The fixed count
        // keeps a pump from running forever.
        for (int round = 0; round < 10; ++round) {
            FrameScheduler::Main().RunPending();
        }
    }

    // The returned raw pointer lets a test configure the director after ownership has moved on. It
    // is valid only while the fixture, or whoever took the director, keeps it alive.
    RecordingDirector* Make(std::string name) {
        auto director = std::make_unique<RecordingDirector>(std::move(name), Events);
        _made.push_back(director.get());
        _pending.push_back(std::move(director));
        return _made.back();
    }
    /// Hands the last made director to whoever takes it.
    std::unique_ptr<ICombatDirector> Take() {
        // Needs a Make that has not been taken yet, since back and pop_back on an empty vector are
        // undefined.
        auto director = std::move(_pending.back());
        _pending.pop_back();
        return director;
    }

    Journal Events;

private:
    Scheduler* _previous = nullptr;
    std::vector<RecordingDirector*> _made;
    std::vector<std::unique_ptr<RecordingDirector>> _pending;
};

TEST_F(CombatDirectorControllerTest, DrainingAnEmptyQueueEndsAtOnce) {
    CombatDirectorController controller;
    auto drain = controller.ExecuteAsync();
    Pump();
    EXPECT_TRUE(drain.IsSucceeded());
    EXPECT_TRUE(controller.Factories().empty());
}

TEST_F(CombatDirectorControllerTest, PlaysInArrivalOrderOneAtATimeAndTakesLateArrivalsInTheSameDrain) {
    auto factory = std::make_shared<TestFactory>();
    // The null entry checks that a list of factories may contain an empty pointer.
    CombatDirectorController controller({factory, nullptr});
    auto* first = Make("A");
    first->WaitsForGate = true;
    first->WhilePlaying = [&] {
        // By the time A plays, B and C have already been taken, so this Take hands over D. D
        // therefore arrives last and must play after C, within the same drain.
        Make("D");
        factory->Raise(Take());
    };
    factory->Raise(Take());
    Make("B");
    factory->Raise(Take());
    Make("C");
    // C skips the factory, which shows that both routes feed one queue in arrival order.
    controller.QueueDirector(Take());

    auto drain = controller.ExecuteAsync();
    Pump();
    EXPECT_EQ(Events, (Journal{"play A"})) << "nothing else starts while A plays";
    first->Gate.TrySetResult();
    Pump();

    EXPECT_TRUE(drain.IsSucceeded());
    EXPECT_EQ(Events, (Journal{"play A", "end A", "terminate A", "play B", "end B", "terminate B", "play C", "end C",
                               "terminate C", "play D", "end D", "terminate D"}));
    EXPECT_EQ(controller.QueuedCount(), 0U);
}

TEST_F(CombatDirectorControllerTest, TerminateEndsFactoriesAndUnplayedDirectorsWithoutPlayingThem) {
    auto factory = std::make_shared<TestFactory>();
    CombatDirectorController controller({factory});
    Make("A");
    factory->Raise(Take());
    Make("B");
    factory->Raise(Take());

    controller.Terminate();

    EXPECT_EQ(Events, (Journal{"terminate A", "terminate B"}));
    EXPECT_EQ(controller.QueuedCount(), 0U);
    EXPECT_FALSE(factory->HasDirectorCreated());
    Make("late");
    factory->Raise(Take());
    EXPECT_EQ(controller.QueuedCount(), 0U) << "a terminated factory drops what it makes";
}

TEST_F(CombatDirectorControllerTest, AFailingDirectorEndsItsDrainIsLeftForTerminateAndTheNextDrainPlaysOn) {
    CombatDirectorController controller;
    Make("A")->Fails = true;
    controller.QueueDirector(Take());
    Make("B");
    controller.QueueDirector(Take());

    auto drain = controller.ExecuteAsync();
    Pump();
    EXPECT_TRUE(drain.IsFaulted());
    EXPECT_EQ(Events, (Journal{"play A"}));
    // A has already left the queue although it failed, so only B is counted.
    EXPECT_EQ(controller.QueuedCount(), 1U);

    auto retry = controller.ExecuteAsync();
    Pump();
    EXPECT_TRUE(retry.IsSucceeded());
    EXPECT_EQ(Events, (Journal{"play A", "play B", "end B", "terminate B"}))
        << "the failure no longer blocks the queue";

    controller.Terminate();
    // A was kept after its failure and is terminated only now, which is why its entry comes after
    // B's.
    EXPECT_EQ(Events, (Journal{"play A", "play B", "end B", "terminate B", "terminate A"}));
}

TEST_F(CombatDirectorControllerTest, TearingDownInMidPlayTerminatesThePlayingDirectorAndStopsTheDrain) {
    auto controller = std::make_unique<CombatDirectorController>();
    auto* playing = Make("A");
    playing->WaitsForGate = true;
    controller->QueueDirector(Take());
    Make("B");
    controller->QueueDirector(Take());
    auto drain = controller->ExecuteAsync();
    Pump();

    controller->Terminate();
    // The playing director is terminated first, then the queued one. There is no "end A", because
    // its gate is never opened.
    EXPECT_EQ(Events, (Journal{"play A", "terminate A", "terminate B"}));
    Make("after");
    controller->QueueDirector(Take());
    EXPECT_EQ(Events.back(), "terminate after") << "a director queued after the teardown is terminated at once";
    controller.reset();
    // The controller is gone by now; pumping gives any continuation still waiting the chance to
    // run, and the drain must not count as succeeded afterwards.
    Pump();
    EXPECT_FALSE(drain.IsSucceeded());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
