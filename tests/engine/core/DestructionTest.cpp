// Objects that destroy themselves, their parents or their whole scene from inside every kind of callback the engine
// makes. Run under the address sanitizer, these show that nothing touches what has gone, and that nothing of the
// wrecked objects is called afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/core/World.h"
#include "engine/driver/PlayDriver.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "foundation/tasks/Scheduler.h"
#include "foundation/tasks/Task.h"

namespace Zentor::Engine {
namespace {

enum class From {
    Created,
    Enabled,
    Start,
    Update,
    AfterAnimation,
    Disabled,
    Destroyed,
    Routine,
    TweenCallback,
    TimelineCue,
    AnimatorEvent,
    ButtonClick,
    PointerHandler,
    TaskContinuation,
    EventHandler,
};
enum class Whom { Itself, OwnObject, Parent, Scene };

struct Case {
    From Where;
    Whom What;
};

// Shared with the wrecker: the test raises the alarm, completes the awaited task and reads what ran after the wreck.
Commons::Event<> Alarm;  // NOLINT(cert-err58-cpp)
std::unique_ptr<Commons::TaskSource<int>> Awaited;
bool Wrecked = false;
int LateCalls = 0;
// Set before the wrecker is added, since OnCreated and OnEnabled run inside the call that adds it.
From NextWhere = From::Update;
Whom NextWhat = Whom::Itself;

void CountIfLate() {
    LateCalls += Wrecked ? 1 : 0;
}

/// A timeline clip whose start calls back into the component that plays it, as the game's cue tracks do.
struct WreckCueBehaviour : PlayableBehaviour {
    void OnBehaviourPlay(Playable& playable, const FrameData& /*frame*/) override;
    void ProcessFrame(Playable& playable, const FrameData& /*frame*/, GameObject* /*bound*/) override {
        // The director lives on when the cue destroyed only the wrecker; it must not run once it has gone itself.
        if (playable.Graph().Director().IsDestroyed()) {
            CountIfLate();
        }
    }
};

struct WreckCueClip : ClipAsset {
    Playable* CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) override {
        return &graph.Create(WreckCueBehaviour{});
    }
};

class Wrecker : public Component, public PointerDownHandler {
public:
    From Where = NextWhere;
    Whom What = NextWhat;

    void Wreck() {
        if (Wrecked) {
            CountIfLate();
            return;
        }
        Wrecked = true;
        auto& world = GetGameObject().GetWorld();
        switch (What) {
            case Whom::Itself:
                world.Destroy(*this);
                break;
            case Whom::OwnObject:
                world.Destroy(GetGameObject());
                break;
            case Whom::Parent:
                world.Destroy(*GetGameObject().Parent());
                break;
            case Whom::Scene:
                world.Scenes().Unload(GetGameObject().GetScene()->Name());
                break;
        }
    }

    void OnPointerDown(PointerEventData& /*event*/) override {
        if (Where == From::PointerHandler) {
            Wreck();
        }
    }

protected:
    void OnCreated() override {
        if (Where == From::Created) {
            Wreck();
        }
    }
    void OnEnabled() override {
        // Switched on inside the call that adds it: only a later switch-on counts as the case's callback.
        if (Where == From::Enabled && _addedOnce) {
            Wreck();
        }
        _addedOnce = true;
    }
    void Start() override {
        switch (Where) {
            case From::Start:
                Wreck();
                break;
            case From::Routine:
                StartRoutine(WreckLater());
                break;
            case From::TweenCallback: {
                auto sequence = Tweens::NewSequence(*this);
                sequence.AppendInterval(0.05).AppendCallback([this] { Wreck(); }).AppendCallback(CountIfLate);
                break;
            }
            case From::EventHandler:
                Alarm.Subscribe(*this, [this] { Wreck(); });
                Alarm.Subscribe(*this, CountIfLate);
                break;
            case From::TaskContinuation:
                WaitThenWreck();
                break;
            case From::AnimatorEvent:
                StartAnimator();
                break;
            case From::ButtonClick:
                GetGameObject().GetComponent<Button>()->Clicked.Subscribe(*this, [this] { Wreck(); });
                break;
            default:
                break;
        }
    }
    void Update() override {
        CountIfLate();
        if (Where == From::Update) {
            Wreck();
        }
    }
    void AfterAnimation() override {
        CountIfLate();
        if (Where == From::AfterAnimation) {
            Wreck();
        }
    }
    void OnDisabled() override {
        if (Where == From::Disabled) {
            Wreck();
        }
    }
    void OnDestroyed() override {
        if (Where == From::Destroyed) {
            Wreck();
        }
    }

private:
    Commons::Task<> WreckLater() {
        co_await NextFrame();
        Wreck();
        co_await NextFrame();
        CountIfLate();
    }

    // A member coroutine: it ends with this component, so it never resumes into a wrecked one.
    Commons::Task<> WaitThenWreck() {
        co_await Awaited->GetTask();
        Wreck();
        co_await NextFrame();
        CountIfLate();
    }

    void StartAnimator() {
        AnimatorControllerData data;
        data.Name = "Wreck";
        data.Clips = {Testing::Clip("Wave", 1.0f, true, {Testing::PositionCurve("", Testing::Line(0, 1))},
                                    {{0.1f, "Wreck", "", 0.0f}, {0.2f, "Late", "", 0.0f}})};
        data.Layers = {{"Base", LayerBlending::Override, 1.0f, "", {{"Wave", "Wave", 1.0f, "", {}, {}}}, {}}};
        auto& animator = GetGameObject().AddComponent<Animator>();
        animator.SetController(std::make_shared<const AnimatorController>(data));
        animator.EventFired.Subscribe(*this, [this](const AnimationEventData& event) {
            if (event.Name == "Wreck") {
                Wreck();
            } else {
                CountIfLate();
            }
        });
    }

    bool _addedOnce = false;
};

void WreckCueBehaviour::OnBehaviourPlay(Playable& playable, const FrameData& /*frame*/) {
    if (auto* wrecker = playable.Graph().Director().GetGameObject().GetComponent<Wrecker>()) {
        wrecker->Wreck();
    }
}

std::shared_ptr<const TimelineAsset> WreckTimeline() {
    TimelineClipData clip;
    clip.Type = "WreckCueClip";
    clip.Start = 0.1;
    clip.Duration = 0.5;
    TimelineTrackData track;
    track.Type = "PlayableTrack";
    track.Name = "Cues";
    track.Clips = {clip};
    TimelineData data;
    data.Name = "Wreck";
    data.Tracks = {track};
    return std::make_shared<const TimelineAsset>(data);
}

/// A world with a UI and a driver, so that clicks and pointer presses come through real hit-testing; any error the
/// engine reports fails the next step.
class DestructionTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!TimelineTypes::Shared().Clips.Contains("WreckCueClip")) {
            TimelineTypes::Shared().Clips.Register<WreckCueClip>("WreckCueClip");
        }
        GameWorld = std::make_unique<World>();
        Ui = std::make_unique<UiSystem>(*GameWorld, nullptr);
        Ui->ScreenSize = {1280, 720};
        Driver = std::make_unique<PlayDriver>(*GameWorld, *Ui, nullptr);
        Wrecked = false;
        LateCalls = 0;
        Awaited = std::make_unique<Commons::TaskSource<int>>();
    }
    void TearDown() override {
        Driver.reset();
        GameWorld.reset();
        Ui.reset();
        Alarm.Clear();
        Awaited.reset();
        Commons::FrameScheduler::Main().Clear();
    }

    /// Parent (a canvas) holds Child, the wrecker, with Grandchild below it, and Sibling beside it.
    void BuildArena(From where, Whom what) {
        GameWorld->Scenes().RegisterBuilder("Arena", [this, where, what](Scene&) {
            auto& parent = GameWorld->CreateObject("Parent");
            parent.AddComponent<Canvas>();
            auto& child = GameWorld->CreateObject("Child", &parent);
            auto& rect = RectOf(child);
            rect.SizeDelta = {400, 200};
            child.AddComponent<UiImage>();
            if (where == From::ButtonClick) {
                child.AddComponent<Button>();
            }
            if (where == From::TimelineCue) {
                child.AddComponent<PlayableDirector>().PlayOnAwake = false;
            }
            GameWorld->CreateObject("Grandchild", &child);
            Sibling = GameWorld->CreateObject("Sibling", &parent);
            NextWhere = where;
            NextWhat = what;
            TheWrecker = child.AddComponent<Wrecker>();
        });
        GameWorld->Scenes().Load("Arena");
    }

    /// Brings about the callback that the case names, once the arena has run a frame.
    void Provoke(From where) {
        switch (where) {
            case From::EventHandler:
                Alarm.Raise();
                break;
            case From::Disabled:
                TheWrecker->GetGameObject().SetActive(false);
                break;
            case From::Enabled:
                TheWrecker->SetEnabled(false);
                TheWrecker->SetEnabled(true);
                break;
            case From::Destroyed:
                GameWorld->Destroy(*TheWrecker);
                break;
            case From::TimelineCue:
                TheWrecker->GetComponent<PlayableDirector>()->Play(WreckTimeline());
                break;
            case From::TaskContinuation:
                Awaited->SetResult(1);
                break;
            case From::ButtonClick:
            case From::PointerHandler:
                Driver->Tap("Child");
                break;
            default:
                break;
        }
    }

    std::unique_ptr<World> GameWorld;
    std::unique_ptr<UiSystem> Ui;
    std::unique_ptr<PlayDriver> Driver;
    Handle<Wrecker> TheWrecker;
    Handle<GameObject> Sibling;
};

TEST_P(DestructionTest, NothingRunsOnceTheCallbackHasDestroyedItsTarget) {
    auto [where, what] = GetParam();
    BuildArena(where, what);
    Driver->Step(1);
    if (TheWrecker) {
        Provoke(where);
    }
    Driver->Step(20);
    Alarm.Raise();
    Awaited->TrySetResult(2);
    Driver->Step(2);

    EXPECT_FALSE(TheWrecker) << "the wrecker is gone after the frame in which it was destroyed";
    EXPECT_EQ(Sibling.IsAlive(), what == Whom::Itself || what == Whom::OwnObject);
    EXPECT_TRUE(Wrecked);
    EXPECT_EQ(LateCalls, 0);
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (int where = 0; where <= static_cast<int>(From::EventHandler); ++where) {
        for (auto what : {Whom::Itself, Whom::OwnObject, Whom::Parent, Whom::Scene}) {
            cases.push_back({static_cast<From>(where), what});
        }
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const where[] = {"Created",        "Enabled",          "Start",         "Update",
                                        "AfterAnimation", "Disabled",         "Destroyed",     "Routine",
                                        "TweenCallback",  "TimelineCue",      "AnimatorEvent", "ButtonClick",
                                        "PointerHandler", "TaskContinuation", "EventHandler"};
    static const char* const what[] = {"Itself", "OwnObject", "Parent", "Scene"};
    return std::string(where[static_cast<int>(info.param.Where)]) + "_" + what[static_cast<int>(info.param.What)];
}

INSTANTIATE_TEST_SUITE_P(EveryCallback, DestructionTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace Zentor::Engine
