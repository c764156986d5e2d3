// The execution loop over the real engine: turns, the playback of the directors the engine's events made, input
// from the controller and actions on a worker, until the battle is decided; Terminate ends every wait of it; taps
// and mode switches made while an action runs wait for it.
#include "combat/scene/CombatExecutionLoop.h"

#include "combat/CombatFixture.h"
#include "combat/directors/CombatDirectorController.h"
#include "combat/input/InputController.h"
#include "combat/scene/CombatActionGate.h"
#include "combat/scene/MarkersSubDirectorBase.h"
#include "combat/targets/CombatTargets.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

/// What was played, in order, and on which thread the engine raised it.
struct Journal {
    std::mutex Mutex;
    std::vector<std::string> Played;
    std::vector<std::string> Raised;
    std::vector<bool> RaisedOnMain;
};

class NamedDirector final : public ICombatDirector {
public:
    NamedDirector(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
    Commons::Task<> ExecuteAsync() override {
        std::scoped_lock lock(_journal.Mutex);
        _journal.Played.push_back(_name);
        return Commons::CompletedTask();
    }
    void Terminate() override {}

private:
    std::string _name;
    Journal& _journal;
};

/// A director for every wave start, turn start, executed ability and end of battle. An ability can be held on the
/// worker that raises it until the test lets it go.
class NamingFactory final : public CombatDirectorFactoryBase {
public:
    NamingFactory(CombatManager& manager, Journal& journal, std::thread::id mainThread)
        : _journal(journal), _mainThread(mainThread) {
        auto make = [this](const char* name) {
            return [this, name](CombatManager& /*manager*/, const CombatEventArgs& /*args*/) { Make(name); };
        };
        _subscriptions = {manager.WaveStarted.Subscribe(make("wave")), manager.TurnStarted.Subscribe(make("turn")),
                          manager.AbilityExecuted.Subscribe(make("ability")),
                          manager.CombatCompleted.Subscribe(make("won")),
                          manager.PlayerTeamDead.Subscribe(make("lost"))};
    }
    ~NamingFactory() override { Terminate(); }
    void Terminate() override {
        for (auto& subscription : _subscriptions) {
            subscription.Unsubscribe();
        }
        CombatDirectorFactoryBase::Terminate();
    }
    /// The next ability raised on a worker waits until Release.
    void HoldNextAbility() { _holdNext = true; }
    void WaitUntilHeld() {
        std::unique_lock lock(_holdMutex);
        _holdSignal.wait(lock, [this] { return _held; });
    }
    void Release() {
        std::scoped_lock lock(_holdMutex);
        _released = true;
        _holdSignal.notify_all();
    }

private:
    void Make(const char* name) {
        const bool onMain = std::this_thread::get_id() == _mainThread;
        {
            std::scoped_lock lock(_journal.Mutex);
            _journal.Raised.emplace_back(name);
            _journal.RaisedOnMain.push_back(onMain);
        }
        if (!onMain && _holdNext.exchange(false)) {
            std::unique_lock lock(_holdMutex);
            _held = true;
            _holdSignal.notify_all();
            _holdSignal.wait(lock, [this] { return _released; });
        }
        Publish(std::make_unique<NamedDirector>(name, _journal));
    }

    Journal& _journal;
    std::thread::id _mainThread;
    std::vector<Commons::Subscription> _subscriptions;
    std::atomic<bool> _holdNext = false;
    std::mutex _holdMutex;
    std::condition_variable _holdSignal;
    bool _held = false;
    bool _released = false;
};

class CountingMarkers final : public MarkersSubDirectorBase {
public:
    void TurnStarted(const CombatantState& /*current*/) override {}
    void SetActiveCharacterMarker(const CombatantState& /*current*/) override {}
    void HideAllMarkers() override {}
    void Terminate() override {}
    void EndTurn() override { ++EndedTurns; }
    int EndedTurns = 0;
};

class CombatExecutionLoopTest : public CombatFixture {
protected:
    void Build(PlayerInputMode mode, int gruntHealth = 60) {
        AutoModel->SetInputMode(mode);
        MakeBattle(gruntHealth);
        Factory = std::make_shared<NamingFactory>(*Manager, Log, std::this_thread::get_id());
        Directors = std::make_unique<CombatDirectorController>(CombatDirectorController::FactoryList{Factory});
        Targets = std::make_shared<CombatTargets>(AutoModel);
        Targets->Initialize(Manager->State());
        Targets->SetActionGate(&Gate);
        Input = std::make_unique<InputController>(AutoModel, Manager->State(), Targets);
        Loop = std::make_unique<CombatExecutionLoop>(*Manager, *Directors, *Input, Markers, Gate);
    }
    void TearDown() override {
        if (Loop) {
            Loop->Terminate();
            Input->Terminate();
            Directors->Terminate();
            Targets->Terminate();
        }
        // What the ended waits still have to finish runs on the frame queue, as it would in the game.
        Commons::FrameScheduler::Main().RunPending();
        Loop.reset();
        Input.reset();
        Directors.reset();
        CombatFixture::TearDown();
    }
    std::vector<std::string> Played() {
        std::scoped_lock lock(Log.Mutex);
        return Log.Played;
    }

    Journal Log;
    std::shared_ptr<NamingFactory> Factory;
    std::unique_ptr<CombatDirectorController> Directors;
    std::shared_ptr<CombatTargets> Targets;
    std::unique_ptr<InputController> Input;
    CountingMarkers Markers;
    CombatActionGate Gate;
    std::unique_ptr<CombatExecutionLoop> Loop;
};

TEST_F(CombatExecutionLoopTest, AnAutoBattleRunsToItsEndAndPlaysEachActionAtTheNextCycle) {
    Build(PlayerInputMode::Auto);
    auto loop = Loop->ExecutionLoop(Manager->State());
    Pump(loop);
    loop.Get();
    ASSERT_TRUE(State().Dungeon->IsCompleted());
    auto played = Played();
    std::scoped_lock lock(Log.Mutex);
    EXPECT_EQ(played, Log.Raised) << "every director plays, in the order of its event";
    ASSERT_GE(played.size(), 4U);
    EXPECT_EQ(played.front(), "wave");
    EXPECT_EQ(played.back(), "won");
    for (size_t i = 0; i < played.size(); ++i) {
        // Turn starts come from the main thread; abilities and the end of the battle from the action's worker.
        EXPECT_EQ(Log.RaisedOnMain[i], played[i] == "wave" || played[i] == "turn") << i << " " << played[i];
    }
    const auto turns = std::count(played.begin(), played.end(), "turn");
    EXPECT_EQ(Markers.EndedTurns, turns);
    EXPECT_EQ(GetCombatActions(State()).size(),
              static_cast<size_t>(std::count(played.begin(), played.end(), "ability")));
}

TEST_F(CombatExecutionLoopTest, ABattleDecidedBeforeItStartsOnlyPlaysWhatIsQueued) {
    Build(PlayerInputMode::Manual);
    Manager->StartTurn();
    Kill(Grunt(0));
    Kill(Grunt(1));
    auto loop = Loop->ExecutionLoop(Manager->State());
    Pump(loop);
    EXPECT_EQ(Played(), (std::vector<std::string>{"wave", "turn"}));
    EXPECT_EQ(Markers.EndedTurns, 0);
    EXPECT_TRUE(GetCombatActions(State()).empty());
}

TEST_F(CombatExecutionLoopTest, AnExhaustedHerosTurnEndsWithoutInputAndTheMarkersStillEndIt) {
    Build(PlayerInputMode::Manual);
    Hero(0).CurrentStats->SetStat(nullptr, Stat::Exhaustion, FixedPoint(static_cast<int32_t>(Exhaustion::Stunned)));
    auto loop = Loop->ExecutionLoop(Manager->State());
    Pump(Commons::CompletedTask());
    // The striker, fastest, is skipped: the healer's turn waits for a tap.
    EXPECT_EQ(State().CurrentTurnOrder->CurrentCombatant, &Hero(1));
    EXPECT_EQ(Markers.EndedTurns, 1);
    EXPECT_FALSE(loop.IsCompleted());
}

TEST_F(CombatExecutionLoopTest, TerminateDuringAManualWaitEndsTheLoopAndLeavesTheModelClean) {
    Build(PlayerInputMode::Manual);
    auto loop = Loop->ExecutionLoop(Manager->State());
    Pump(Commons::CompletedTask());
    ASSERT_FALSE(loop.IsCompleted());
    const auto turnsBefore = Played().size();

    Loop->Terminate();
    Input->Terminate();
    Targets->Terminate();
    Pump(loop);
    EXPECT_TRUE(loop.IsCanceled());
    EXPECT_EQ(AutoModel->InputModeChanged.Count(), 0U) << "nothing of the battle follows the lasting model";
    AutoModel->SetInputMode(PlayerInputMode::Auto);  // as the next battle's switch would
    Commons::FrameScheduler::Main().RunPending();
    EXPECT_EQ(Played().size(), turnsBefore);
    EXPECT_TRUE(GetCombatActions(State()).empty()) << "the abandoned battle did not go on";
}

TEST_F(CombatExecutionLoopTest, AStoppedLoopTakesNoFurtherActionAndPlaysNoEnd) {
    // Manual play waits for a tap; the switch to auto-play hands the turn to the AI at once, after the stop.
    Build(PlayerInputMode::Manual, 500);
    auto loop = Loop->ExecutionLoop(Manager->State());
    Pump(Commons::CompletedTask());
    ASSERT_FALSE(loop.IsCompleted());
    Loop->Stop();
    AutoModel->SetInputMode(PlayerInputMode::Auto);
    Pump(loop);
    EXPECT_TRUE(loop.IsCompleted());
    EXPECT_TRUE(GetCombatActions(State()).empty()) << "the answer that came after the stop is not executed";
    EXPECT_FALSE(State().Dungeon->IsCompleted());
    const auto played = Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "won"), 0);
}

TEST_F(CombatExecutionLoopTest, TapsAndModeSwitchesWaitForTheActionOnTheWorker) {
    Build(PlayerInputMode::Auto, 500);
    Factory->HoldNextAbility();
    auto loop = Loop->ExecutionLoop(Manager->State());
    Factory->WaitUntilHeld();  // the first action is on the worker, inside the engine
    Commons::FrameScheduler::Main().RunPending();
    EXPECT_TRUE(Gate.IsExecuting());
    EXPECT_TRUE(Gate.IsWorkerBusy()) << "the worker holds the action";
    Targets->TrySet(Grunt(1));
    AutoModel->SetInputMode(PlayerInputMode::Manual);
    EXPECT_EQ(Targets->Npc(), nullptr) << "the tap waits for the action";
    EXPECT_TRUE(Targets->TargetingStrategy().IsAutomatic());

    Factory->Release();
    for (int spins = 0; Gate.IsWorkerBusy() && spins < 1'000'000; ++spins) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(Gate.IsWorkerBusy()) << "the worker is done before any frame runs";
    EXPECT_TRUE(Gate.IsExecuting()) << "the action is back on the main thread only at the next frame";
    for (int spins = 0; Gate.IsExecuting() && spins < 1'000'000; ++spins) {
        Commons::FrameScheduler::Main().RunPending();
        std::this_thread::yield();
    }
    EXPECT_EQ(Targets->Npc(), &Grunt(1));
    EXPECT_FALSE(Targets->TargetingStrategy().IsAutomatic());
    Pump(Commons::CompletedTask());
    EXPECT_FALSE(loop.IsCompleted()) << "the next hero's turn now waits for a tap";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
