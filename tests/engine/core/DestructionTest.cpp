// Objects that destroy themselves, their parents or their whole scene from inside any callback. Run under the address
// sanitizer, these show that nothing touches what has gone.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/core/WorldFixture.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"

namespace Zentor::Engine {
namespace {

enum class From { Start, Update, AfterAnimation, Routine, TweenCallback, EventHandler, OnDisabled };
enum class Whom { Itself, OwnObject, Parent, Scene };

struct Case {
    From Where;
    Whom What;
};

// Shared with the wrecker: the test raises the alarm and reads what ran after the wreck.
Commons::Event<> Alarm;  // NOLINT(cert-err58-cpp)
bool Wrecked = false;
int LateCalls = 0;

class Wrecker : public Component {
public:
    From Where = From::Update;
    Whom What = Whom::Itself;

protected:
    void Start() override {
        if (Where == From::Start) {
            Wreck();
        }
        if (Where == From::Routine) {
            StartRoutine(WreckLater());
        }
        if (Where == From::TweenCallback) {
            auto sequence = Tweens::NewSequence(*this);
            sequence.AppendInterval(0.05).AppendCallback([this] { Wreck(); }).AppendCallback([] {
                LateCalls += Wrecked ? 1 : 0;
            });
        }
        if (Where == From::EventHandler) {
            Alarm.Subscribe(*this, [this] { Wreck(); });
            Alarm.Subscribe(*this, [] { LateCalls += Wrecked ? 1 : 0; });
        }
    }
    void Update() override {
        LateCalls += Wrecked ? 1 : 0;
        if (Where == From::Update) {
            Wreck();
        }
    }
    void AfterAnimation() override {
        LateCalls += Wrecked ? 1 : 0;
        if (Where == From::AfterAnimation) {
            Wreck();
        }
    }
    void OnDisabled() override {
        if (Where == From::OnDisabled) {
            Wreck();
        }
    }

private:
    Commons::Task<> WreckLater() {
        co_await NextFrame();
        Wreck();
        co_await NextFrame();
        LateCalls += Wrecked ? 1 : 0;
    }

    void Wreck() {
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
};

class DestructionTest : public Testing::WorldFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(DestructionTest, NothingRunsOnceTheCallbackHasDestroyedItsTarget) {
    auto [where, what] = GetParam();
    Wrecked = false;
    LateCalls = 0;
    Handle<Wrecker> wrecker;
    Handle<GameObject> sibling;
    GameWorld->Scenes().RegisterBuilder("Arena", [&](Scene&) {
        auto& parent = GameWorld->CreateObject("Parent");
        auto& child = GameWorld->CreateObject("Child", &parent);
        GameWorld->CreateObject("Grandchild", &child);
        sibling = GameWorld->CreateObject("Sibling", &parent);
        auto& component = child.AddComponent<Wrecker>();
        component.Where = where;
        component.What = what;
        wrecker = component;
    });
    GameWorld->Scenes().Load("Arena");
    RunFrames(1);
    Alarm.Raise();
    if (where == From::OnDisabled) {
        wrecker->GetGameObject().SetActive(false);
    }
    RunFrames(5);
    Alarm.Raise();
    RunFrames(1);

    EXPECT_FALSE(wrecker) << "the wrecker is gone after the frame in which it was destroyed";
    EXPECT_EQ(sibling.IsAlive(), what == Whom::Itself || what == Whom::OwnObject);
    EXPECT_TRUE(Wrecked);
    EXPECT_EQ(LateCalls, 0);
    Alarm.Clear();
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (auto where : {From::Start, From::Update, From::AfterAnimation, From::Routine, From::TweenCallback,
                       From::EventHandler, From::OnDisabled}) {
        for (auto what : {Whom::Itself, Whom::OwnObject, Whom::Parent, Whom::Scene}) {
            cases.push_back({where, what});
        }
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const where[] = {"Start",         "Update",       "AfterAnimation", "Routine",
                                        "TweenCallback", "EventHandler", "OnDisabled"};
    static const char* const what[] = {"Itself", "OwnObject", "Parent", "Scene"};
    return std::string(where[static_cast<int>(info.param.Where)]) + "_" + what[static_cast<int>(info.param.What)];
}

INSTANTIATE_TEST_SUITE_P(EveryCallback, DestructionTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace Zentor::Engine
