/*
 * Tests CharacterView, the component that ties a figure's animator, timelines, input, materials
 * and locators together, along with the tome and preview views that stand beside it. Most tests
 * make a figure with MakeFigure, call Initialize so the view finds its parts, then call the view
 * and watch the animator, the locators or a completion callback. Time passes only through
 * RunFrame, so anything that lasts needs enough frames to finish. A TimelineChooser is added
 * before Initialize where timelines or ability targets matter. Private settings are filled in
 * through the component's field description.
 */
#include "presentation/characters/CharacterView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/GraphicsTestSupport.h"
#include "engine/animation/AnimationClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "presentation/abilities/AbilityResultBase.h"
#include "presentation/characters/FigureFixture.h"
#include "presentation/characters/GachaView.h"
#include "presentation/timelines/TimelineChooser.h"

namespace Zentor::Tidereach::Game {
namespace {

using Testing::Figure;
using Testing::MakeFigure;
using Testing::StateAfterFrame;

class CharacterViewTest : public Engine::Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // The pool service is tied to this fixture's World and registered globally, so the views
        // can reach it through the locator.
        Pools = std::make_shared<SceneObjectPoolService>(World);
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(Pools);
    }
    // The global registration is cleared so the next test cannot reach a pool whose world has been
    // destroyed.
    void TearDown() override { Commons::ServiceLocator<SceneObjectPoolService>::SetService(nullptr); }

    /// Gives the figure a chooser with those timelines, then starts its view as a loader does.
    TimelineChooser& ChooseFrom(Figure& figure, const CharacterTimelines& timelines) {
        auto& chooser = figure.View->GetGameObject().AddComponent<TimelineChooser>();
        chooser.SetTimelines(timelines);
        // Initialize comes last, so the chooser and its timelines are already in place when the
        // view gathers its parts.
        figure.View->Initialize();
        return chooser;
    }

    Engine::World World;
    std::shared_ptr<SceneObjectPoolService> Pools;
};

TEST_F(CharacterViewTest, InitializingTwiceSetsUpOnceAndRaisesOneSelectionATap) {
    Figure figure = MakeFigure(World);
    int selected = 0;
    int held = 0;
    // The listeners are added before Initialize and have to survive it.
    figure.View->Selected.Subscribe(*figure.View, [&](CharacterView&) { ++selected; });
    figure.View->Hold.Subscribe(*figure.View, [&](CharacterView&) { ++held; });

    // If the second call hooked up the input again, a single tap would count twice and the effect
    // would be set up twice.
    figure.View->Initialize();
    figure.View->Initialize();
    figure.Input->OnClickCallback();
    figure.Input->OnHoldCallback();

    EXPECT_EQ(figure.Effect->SetupCount, 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(held, 1);
    // The parts the figure's template left unset were found.
    EXPECT_EQ(figure.View->GetAnimator(), figure.Animator);
    EXPECT_EQ(figure.View->Locators().TargetLocator.Get(), figure.TargetLocator);
    EXPECT_EQ(figure.View->Locators().CharacterBarLocator.Get(), figure.BarLocator);
    EXPECT_EQ(figure.View->Locators().LandingSkillStartLocator.Get(), figure.LandingLocator);
    EXPECT_EQ(figure.View->ParticleHitPosition(), figure.Head);
    EXPECT_EQ(figure.View->EffectParent(), &figure.Effects->GetGameObject());
    ASSERT_EQ(figure.View->Components().SkinnedMeshRenderers.size(), 1U);

    // Terminate cuts the view off from its input. The callback is still invoked directly
    // afterwards, so it has to remain callable while raising nothing.
    figure.View->Terminate();
    figure.Input->OnClickCallback();
    EXPECT_EQ(selected, 1);
}

TEST_F(CharacterViewTest, ATapAfterTheViewIsDestroyedReachesNobody) {
    Figure figure = MakeFigure(World);
    figure.View->Initialize();
    // A copy of the callback outlives the view, as it would in an input event already on its way.
    auto callback = figure.Input->OnClickCallback;
    World.Destroy(figure.View->GetGameObject());
    // Called once right after Destroy and once more after a frame, when the removal has had time
    // to finish. There is nothing to compare; the test passes if neither call touches the missing
    // view.
    callback();
    World.RunFrame(0.1, false);
    callback();
}

TEST_F(CharacterViewTest, TriggersReachTheAnimator) {
    Figure figure = MakeFigure(World);
    figure.View->Initialize();

    figure.View->TriggerAnimation("HurtTrigger");
    EXPECT_EQ(StateAfterFrame(World, *figure.Animator), "Hurt");
    figure.View->TriggerAnimation("DeathTrigger");
    EXPECT_EQ(StateAfterFrame(World, *figure.Animator), "Death");
    // A trigger the animator does not know is ignored: no exception, and the state stays where it
    // was.
    figure.View->TriggerAnimation("NoSuchTrigger");
    EXPECT_EQ(StateAfterFrame(World, *figure.Animator), "Death");
    figure.View->SetBoolOnAnimator("KeepIncapacitatedBool", true);
    EXPECT_TRUE(figure.Animator->GetBool("KeepIncapacitatedBool"));
}

TEST_F(CharacterViewTest, ArrivalSetsItsTriggerAndEndsAfterTheStateItGoesTo) {
    Figure figure = MakeFigure(World);
    figure.View->Initialize();
    auto arrival = figure.View->PlayArrivalAsync();
    EXPECT_EQ(StateAfterFrame(World, *figure.Animator), "Arrive");
    // A state without a clip lasts a second.
    for (int frame = 0; frame < 8; ++frame) {
        World.RunFrame(0.1, false);
    }
    EXPECT_FALSE(arrival.IsCompleted());
    for (int frame = 0; frame < 4; ++frame) {
        World.RunFrame(0.1, false);
    }
    EXPECT_TRUE(arrival.IsCompleted());
}

/// A timeline of the given length that does nothing, in the animation library.
std::string AddTimeline(const std::string& name, double seconds) {
    Engine::TimelineData data;
    data.Name = name;
    data.Duration = seconds;
    // The library is shared by the whole process and nothing here removes entries from it, so each
    // caller uses a name of its own with the ViewTest_ prefix. Timelines are looked up by that
    // name later.
    Engine::AnimationLibrary::Shared().Add(std::make_shared<Engine::TimelineAsset>(data));
    return name;
}

TEST_F(CharacterViewTest, TriggersPlayTheOverrideTimelineRegisteredForTheirName) {
    Figure figure = MakeFigure(World);
    CharacterTimelines timelines;
    timelines.Overrides.emplace_back("HurtTrigger", AddTimeline("ViewTest_Flinch", 0.5));
    auto& chooser = ChooseFrom(figure, timelines);

    // No override is registered for this trigger, so the director is given nothing to play.
    figure.View->TriggerAnimation("DeathTrigger");
    EXPECT_EQ(chooser.Director().Timeline(), nullptr);
    figure.View->TriggerAnimation("HurtTrigger");
    ASSERT_NE(chooser.Director().Timeline(), nullptr);
    EXPECT_EQ(chooser.Director().Timeline()->Name(), "ViewTest_Flinch");
    // The override plays alongside the trigger and does not replace it: the animator still goes to
    // its own state.
    EXPECT_EQ(StateAfterFrame(World, *figure.Animator), "Hurt");
}

TEST_F(CharacterViewTest, AnAbilityEndsAfterItsTimelineEvenWhenTheFigureIsDestroyedMeanwhile) {
    Figure figure = MakeFigure(World);
    CharacterTimelines timelines;
    timelines.Attack = AddTimeline("ViewTest_Strike", 0.5);
    ChooseFrom(figure, timelines);
    int completed = 0;
    // Index 0 plays the Attack timeline.
    figure.View->PlayAbilityTimelineAsync(0, [&] { ++completed; });
    World.RunFrame(0.1, false);
    // The figure goes after 0.1 of the timeline's 0.5 seconds. The next eight frames add 0.8, well
    // past the end, and the callback must have run exactly once, so whoever waits for the ability
    // is not left waiting and is not told twice.
    World.Destroy(figure.View->GetGameObject());
    for (int frame = 0; frame < 8; ++frame) {
        World.RunFrame(0.1, false);
    }
    EXPECT_EQ(completed, 1);
}

TEST_F(CharacterViewTest, TheTargetListHandedToTheViewIsTheOneTheAbilityEmpties) {
    Figure figure = MakeFigure(World);
    CharacterTimelines timelines;
    timelines.Attack = AddTimeline("ViewTest_Volley", 0.3);
    auto& chooser = ChooseFrom(figure, timelines);
    auto& enemy = World.CreateObject("Enemy");
    auto targets = std::make_shared<TargetViewList>(TargetViewList{&enemy.AddComponent<PreviewCharacterView>()});

    figure.View->SetTargets(targets);
    // The shared pointers themselves are compared, so a copy of the list with equal contents would
    // fail.
    EXPECT_EQ(chooser.AbilityTargets(), targets);
    bool completed = false;
    figure.View->PlayAbilityTimelineAsync(0, [&] { completed = true; });
    // Six frames allow 0.6 seconds for a timeline of 0.3, and the loop stops as soon as the
    // callback runs. The list is emptied by then, which the test sees through its own pointer
    // because both sides share one list.
    for (int frame = 0; frame < 6 && !completed; ++frame) {
        World.RunFrame(0.1, false);
    }
    EXPECT_TRUE(completed);
    EXPECT_TRUE(targets->empty());
}

TEST_F(CharacterViewTest, ATomeDestroyedWhileItOpensStillSaysItIsDone) {
    AddTimeline("ViewTest_TomeOpens", 0.5);
    auto& root = World.CreateObject("Tome");
    root.AddComponent<Engine::PlayableDirector>().PlayOnAwake = false;
    auto& tome = root.AddComponent<GachaView>();
    Engine::Fields<GachaView> fields;
    GachaView::Describe(fields);
    // The director is given as a reference to the object that carries it, here the tome's root,
    // and the animation as the name of a timeline in the library.
    for (auto& field : fields.All()) {
        if (field.Name == "_gachaDirector") {
            field.Set(tome, Engine::FieldValue(Engine::ObjectReference{Engine::Handle<Engine::GameObject>(root)}));
        } else if (field.Name == "_openGachaAnimation") {
            field.Set(tome, Engine::FieldValue("ViewTest_TomeOpens"));
        }
    }
    int done = 0;
    auto opening = tome.PlayOpenGachaAnimation([&] { ++done; });
    World.RunFrame(0.1, false);
    EXPECT_EQ(done, 0) << "the opening plays first";
    // The tome is destroyed 0.1 seconds into an opening of 0.5. The callback still runs once, and
    // the task ends as succeeded, not as faulted.
    World.Destroy(root);
    for (int frame = 0; frame < 8; ++frame) {
        World.RunFrame(0.1, false);
    }
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(opening.IsSucceeded());
}

TEST_F(CharacterViewTest, AbilitiesOfAFigureWithoutTimelinesCompleteAtOnce) {
    Figure figure = MakeFigure(World);
    figure.View->Initialize();
    int completed = 0;
    // No frame runs in this test, so both callbacks have to be called before the methods return. A
    // caller must be ready for its callback to run inside the call itself.
    figure.View->PlayAbilityTimelineAsync(1, [&] { ++completed; });
    figure.View->PlayLandingSkill([&] { ++completed; }, true);
    EXPECT_EQ(completed, 2);
}

TEST_F(CharacterViewTest, RotationTowardsTheCameraIsTheOffsetMirroredWhenFlipped) {
    struct Case {
        bool Active;
        bool Flipped;
        float Yaw;
    };
    for (Case row :
         {Case{false, false, 0.0f}, Case{false, true, 0.0f}, Case{true, false, 20.0f}, Case{true, true, -20.0f}}) {
        // A new world for each row keeps one row's rotation from carrying over into the next.
        Engine::World world;
        auto& root = world.CreateObject("Figure");
        auto& rotator = world.CreateObject("Reference", &root).AddComponent<RotateTowardsCamera>();
        auto& view = root.AddComponent<CharacterView>();
        // The rotator is created before this call, which looks it up; it stands in for a full
        // Initialize.
        view.AutoFindComponents();
        Engine::Fields<CharacterView> fields;
        CharacterView::Describe(fields);
        for (auto& field : fields.All()) {
            if (field.Name == "_rotationOffset") {
                field.Set(view, Engine::FieldValue(20.0));
            }
        }
        // An inactive rotation gives 0 whether flipped or not. An active one uses the offset of 20
        // as it is, or -20 when flipped.
        view.SetRotationTowardsCamera(row.Active, row.Flipped);
        glm::quat expected = glm::angleAxis(glm::radians(row.Yaw), glm::vec3(0, 1, 0));
        // A quaternion and its negative are the same rotation, hence the absolute value. A wrong
        // sign would still show: 20 and -20 are 40 degrees apart, which gives cos(20 degrees),
        // about 0.94, far outside the tolerance.
        EXPECT_NEAR(std::abs(glm::dot(rotator.GetRotation(), expected)), 1.0f, 1e-5f)
            << row.Active << " " << row.Flipped;
    }
}

TEST_F(CharacterViewTest, ColourGoesOnTheFiguresOwnMaterialsAndEffectsOnlyWhenRecolourable) {
    // One material serves both rounds, as it would serve several figures. The recolourable round
    // comes first, so a colour written to the shared material would also show up in the second.
    auto shared = std::make_shared<Engine::Material>("Matcap");
    for (bool recolorable : {true, false}) {
        Engine::World world;
        Figure figure = MakeFigure(world);
        figure.Body->Surface = shared;
        Engine::Fields<CharacterView> fields;
        CharacterView::Describe(fields);
        for (auto& field : fields.All()) {
            if (field.Name == "_recolorable") {
                // Set before Initialize, so the view already has the setting when it prepares its
                // materials.
                field.Set(*figure.View, Engine::FieldValue(recolorable));
            }
        }
        figure.View->Initialize();
        figure.View->SetColor(CharacterColor::Purple);

        // The view remembers the colour even when the figure cannot be recoloured; only the
        // materials and effects are left alone.
        EXPECT_EQ(figure.View->GetCharacterColor(), CharacterColor::Purple);
        EXPECT_EQ(figure.Effect->LastColor, recolorable ? CharacterColor::Purple : CharacterColor::None);
        // Pointers are compared: a recolourable figure must have swapped in a material of its own,
        // while any other figure keeps the shared one.
        EXPECT_EQ(figure.Body->Surface != shared, recolorable);
        EXPECT_EQ(figure.Body->Surface->Properties.Has("_Element"), recolorable);
        EXPECT_FALSE(shared->Properties.Has("_Element"));
    }
}

TEST_F(CharacterViewTest, StealthSwapsOnlyTheCharacterMaterialsAndBack) {
    auto& library = Engine::ShaderLibrary::Instance();
    // The shader sources are as small as will do, since the test compares shader names and never
    // looks at what is drawn.
    const char* vertex =
        "#version 300 es\nlayout(location = 0) in vec3 a_Position;\n"
        "void main() { gl_Position = vec4(a_Position, 1.0); }\n";
    const char* fragment =
        "#version 300 es\nprecision mediump float;\nout vec4 color;\n"
        "void main() { color = vec4(1.0); }\n";
    for (const char* name : {"Tide Reach/Character Matcap", "Tide Reach/Character Stealth"}) {
        // The shader library outlives the test, so a shader already in it under that name is left
        // as it is.
        if (!library.Find(name)) {
            library.Add(name, vertex, fragment);
        }
    }
    Figure figure = MakeFigure(World);
    figure.Body->Surface = std::make_shared<Engine::Material>("Tide Reach/Character Matcap");
    figure.Body->Surface->Properties.SetFloat("_Stealth", 0.0f);
    // The cloak hangs below the body and so belongs to the figure, but it has neither the
    // character shader nor the _Stealth property. It stands for the materials that stealth must
    // leave alone.
    auto& cloak = World.CreateObject("Cloak", &figure.Body->GetGameObject()).AddComponent<Engine::MeshRenderer>();
    cloak.Surface = std::make_shared<Engine::Material>("Lit");
    figure.View->Initialize();

    figure.View->SetStealth(0.5f);
    EXPECT_EQ(figure.Body->Surface->GetShader()->Name(), "Tide Reach/Character Stealth");
    EXPECT_EQ(cloak.Surface->GetShader()->Name(), "Lit");
    // A stealth of 0 has to bring the first shader back; lowering the value on the stealth shader
    // would not be enough.
    figure.View->SetStealth(0.0f);
    EXPECT_EQ(figure.Body->Surface->GetShader()->Name(), "Tide Reach/Character Matcap");
    EXPECT_EQ(cloak.Surface->GetShader()->Name(), "Lit");
}

TEST_F(CharacterViewTest, TargetsThatAreGoneLeaveTheTargetLocatorWhereItWas) {
    Figure figure = MakeFigure(World);
    figure.View->Initialize();
    auto& enemy = World.CreateObject("Enemy");
    enemy.GetTransform().SetPosition({4.0f, 0.0f, 1.0f});
    auto& target = enemy.AddComponent<PreviewCharacterView>();

    // SetTarget moves the figure's target locator to the target's position.
    figure.View->SetTarget(&target);
    EXPECT_EQ(figure.TargetLocator->GetTransform().Position(), glm::vec3(4.0f, 0.0f, 1.0f));
    // The enemy is moved before it is destroyed, so a view that still followed it would put the
    // locator at x = 9 and be caught.
    enemy.GetTransform().SetPosition({9.0f, 0.0f, 0.0f});
    World.Destroy(enemy);
    // Passed straight after Destroy, before any frame runs. A destroyed target and a null one are
    // treated alike: the locator keeps its last position.
    figure.View->SetTarget(&target);
    figure.View->SetTarget(nullptr);
    EXPECT_EQ(figure.TargetLocator->GetTransform().Position(), glm::vec3(4.0f, 0.0f, 1.0f));

    // The first position goes to the landing locator and the second to the target locator,
    // replacing the one kept from the lost target.
    figure.View->SetLandingSkillPositions({1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(figure.LandingLocator->GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(figure.TargetLocator->GetTransform().Position(), glm::vec3(4, 5, 6));
}

/// A result whose views are given.
class GivenResult final : public AbilityResultBase {
public:
    TargetView* AttackerView() const override { return nullptr; }
    TargetView* SelectedTargetView() const override { return Selected; }
    std::vector<TargetView*> TargetsViews() const override { return Targets; }

    // Left null, this makes a result without a selected target, which must not move the target
    // locator.
    TargetView* Selected = nullptr;
    std::vector<TargetView*> Targets;
};

TEST_F(CharacterViewTest, AnAbilityResultAimsTheFigureAtItsSelectedTargetAndHandsOverEveryTarget) {
    Figure figure = MakeFigure(World);
    auto& chooser = figure.View->GetGameObject().AddComponent<TimelineChooser>();
    figure.View->Initialize();
    // A position other than the origin, so the locator being left alone can be told from its being
    // reset.
    figure.TargetLocator->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    auto& enemy = World.CreateObject("Enemy");
    enemy.GetTransform().SetPosition({5.0f, 0.0f, 2.0f});
    auto& target = enemy.AddComponent<PreviewCharacterView>();

    auto aimless = std::make_shared<GivenResult>();
    // The null entry stands for a combatant without a figure. Dropping it would shift the entries
    // after it, and they would no longer line up with the result's targets.
    aimless->Targets = {&target, nullptr};
    figure.View->SetAbilityResult(aimless);
    EXPECT_EQ(figure.TargetLocator->GetTransform().Position(), glm::vec3(1.0f, 0.0f, 0.0f));
    ASSERT_NE(chooser.AbilityTargets(), nullptr);
    ASSERT_EQ(chooser.AbilityTargets()->size(), 2U);  // a combatant without a figure keeps its place
    EXPECT_EQ((*chooser.AbilityTargets())[0].Get(), &target);
    EXPECT_EQ(figure.View->AbilityTargets().size(), 2U);

    // The list of targets is empty this time, so the aim can only come from the selected target.
    auto aimed = std::make_shared<GivenResult>();
    aimed->Selected = &target;
    figure.View->SetAbilityResult(aimed);
    EXPECT_EQ(figure.TargetLocator->GetTransform().Position(), glm::vec3(5.0f, 0.0f, 2.0f));
    EXPECT_EQ(figure.View->GetAbilityResult(), aimed);
}

TEST_F(CharacterViewTest, MirroringTurnsEmittersAcrossTheFigureAndLeavesUprightOnesAlone) {
    struct Case {
        const char* Name;
        glm::vec3 Euler;  // the emitter's own rotation
        bool Marked;
        RotateEffectWhenMirrored::RotationMethod Method;
        float TurnDegrees;  // about y, applied after its own rotation
    };
    using Method = RotateEffectWhenMirrored::RotationMethod;
    // The diagonal emitter has a yaw of 45, and a turn of -90 brings it to -45: its direction
    // keeps its z and its x changes sign. The upright one has no horizontal direction to mirror. A
    // marker replaces the computed turn, so the same yaw of 45 stays put under None and becomes
    // 225 under the half turn.
    const Case cases[] = {
        {"forward along +z", {0, 0, 0}, false, Method::None, 0.0f},  // atan(z / 0): a half turn, the same either way
        {"diagonal", {0, 45, 0}, false, Method::None, -90.0f},
        {"straight up", {-90, 0, 0}, false, Method::None, 0.0f},
        {"marked none", {0, 45, 0}, true, Method::None, 0.0f},
        {"marked half turn", {0, 45, 0}, true, Method::Rotate180AlongY, 180.0f},
    };
    for (const auto& row : cases) {
        Engine::World world;
        auto& root = world.CreateObject("Figure");
        auto& emitter = world.CreateObject("Sparks", &root);
        emitter.SetActive(false);  // inactive emitters are mirrored too
        emitter.GetTransform().SetLocalEulerAngles(row.Euler);
        emitter.AddComponent<Engine::ParticleSystem>();
        if (row.Marked) {
            auto& marker = emitter.AddComponent<RotateEffectWhenMirrored>();
            Engine::Fields<RotateEffectWhenMirrored> fields;
            RotateEffectWhenMirrored::Describe(fields);
            // The rotation method is the first field the marker describes, and it is written as a
            // number. A field described ahead of it would be set instead.
            fields.All().front().Set(marker, Engine::FieldValue(static_cast<int>(row.Method)));
        }
        glm::quat before = emitter.GetTransform().LocalRotation;
        auto& view = root.AddComponent<CharacterView>();
        // Called without Initialize, so the mirroring has to find the emitters below the figure by
        // itself.
        view.FlipParticleSystems();
        glm::quat after = emitter.GetTransform().LocalRotation;
        // The table holds 0 for the first row, and its half turn is filled in here by matching the
        // row's name, so the two strings have to stay the same.
        float turn = std::string(row.Name) == "forward along +z" ? 180.0f : row.TurnDegrees;
        // Multiplying on the right applies the turn about the emitter's own y axis, not the
        // world's.
        glm::quat expected = before * glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0));
        // A division by zero in the angle could leave NaN in the rotation. This check names that
        // case, where the comparison below would just report a mismatch.
        EXPECT_FALSE(std::isnan(after.w)) << row.Name;
        EXPECT_NEAR(std::abs(glm::dot(after, expected)), 1.0f, 1e-4f) << row.Name;
    }
}

TEST_F(CharacterViewTest, PreviewTargetsAreTheirOwnEffectParentAndHitPosition) {
    auto& object = World.CreateObject("Preview");
    auto& preview = object.AddComponent<PreviewCharacterView>();
    // No Initialize and no child objects are needed: the preview's own object serves as both
    // effect parent and hit position.
    preview.Setup(0.5f, 1);
    EXPECT_EQ(preview.EffectParent(), &object);
    EXPECT_EQ(preview.ParticleHitPosition(), &object);
    EXPECT_FLOAT_EQ(preview.Data().Radius, 0.5f);
    EXPECT_FLOAT_EQ(preview.Data().Height, 1.0f);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
