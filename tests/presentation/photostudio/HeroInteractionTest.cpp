/*
 * Checks how a hero on display reacts to touch: drags turn it, hard spinning makes it dizzy, and
 * taps play a reaction. SetUp writes a bundle with a figure, lets the presenter load it, and keeps
 * the figure's animator. Most tests drive a rotator or a tap trigger directly with their own
 * numbers and times; the last goes through the component and its drag events. A reaction travels
 * as an animator trigger, so a frame has to run before Reaction() can read the resulting state.
 */
#include "presentation/photostudio/HeroInteraction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "presentation/characters/WrittenBundles.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "presentation/photostudio/StudioFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

/// Idle, and a state for each reaction, reached from any state.
Engine::AnimatorControllerData ReactionController() {
    Engine::AnimatorControllerData data;
    data.Name = "Reactions";
    Engine::AnimatorLayerData layer;
    layer.Name = "Base";
    layer.States.push_back({"Idle", "", 1.0f, "", {}, {}});
    // Each name gives a trigger, a state and a transition: "Touch" yields the parameter
    // TouchTrigger and the state Touch. SetUp must configure the same trigger names or no reaction
    // will show.
    for (const char* reaction : {"Touch", "Series", "Dizzy"}) {
        std::string trigger = std::string(reaction) + "Trigger";
        data.Parameters.push_back({trigger, Engine::ParameterType::Trigger, 0.0f});
        layer.States.push_back({reaction, "", 1.0f, "", {}, {}});
        Engine::TransitionData transition;
        transition.To = reaction;
        transition.Conditions.push_back({trigger, Engine::ConditionMode::If, 0.0f});
        // No blend time, so the new state is already the current one after the single frame that
        // Reaction() runs.
        transition.Duration = 0.0f;
        layer.AnyStateTransitions.push_back(transition);
    }
    data.Layers.push_back(layer);
    return data;
}

class HeroInteractionTest : public Testing::StudioFixture {
protected:
    void SetUp() override {
        StudioFixture::SetUp();
        auto& canvas = GameWorld->CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& picture = GameWorld->CreateObject("HeroPicture", &canvas);
        picture.AddComponent<Engine::RectTransform>().SizeDelta = {600.0f, 800.0f};
        picture.AddComponent<Engine::TextureImage>();
        picture.AddComponent<PhotoStudioView>();
        Presenter = &picture.AddComponent<PhotoStudioCharacterViewPresenter>();
        // The figure in the bundle refers to this controller by its name, "Reactions", so it is
        // registered before the presenter loads the hero.
        Engine::AnimationLibrary::Shared().Add(std::make_shared<Engine::AnimatorController>(ReactionController()));
        Bundles = std::make_unique<Testing::WrittenBundles>();
        // The bundle has to be written before Set("Orla") below, which is where the figure is
        // needed.
        Bundles->Add("orla3d", [](auto& writer) {
            writer.AddTemplate("ID_Character_Visual", Testing::FigureNodes("CharacterView", "Reactions"));
        });
        Presenter->Initialize(PhotoStudioType::Hero);
        Presenter->Set("Orla");
        ASSERT_NE(Presenter->CharacterView(), nullptr);
        Animator = Presenter->CharacterView()->GetAnimator();
        ASSERT_NE(Animator, nullptr);
        Tap.TapAnimationTrigger = "TouchTrigger";
        Tap.MultiTapAnimationTrigger = "SeriesTrigger";
        Rotation.DizzyAnimationTrigger = "DizzyTrigger";
    }

    /// The reaction the hero plays after a frame ("Idle" for none); the hero is put back to idle.
    std::string Reaction() {
        // A trigger takes effect when the animator is next updated, so the state is read only
        // after a frame.
        RunFrame();
        // The name is copied before Play changes the current state.
        std::string state(Animator->CurrentState(0).Name);
        Animator->Play("Idle");
        return state;
    }

    float Yaw() { return Presenter->CharacterView()->GetTransform().LocalEulerAngles().y; }

    void TearDown() override {
        Bundles.reset();
        StudioFixture::TearDown();
    }

    std::unique_ptr<Testing::WrittenBundles> Bundles;
    PhotoStudioCharacterViewPresenter* Presenter = nullptr;
    Engine::Animator* Animator = nullptr;
    HeroTapConfiguration Tap;
    HeroRotationConfiguration Rotation;
};

TEST_F(HeroInteractionTest, ADragTurnsAgainstItsDirectionClampedToTheHighestSpeed) {
    HeroRotator rotator(Rotation, Presenter);
    struct Case {
        float DeltaX;
        float Expected;
    };
    // The result is the drag with its sign turned and limited to 25 either way: 10 gives -10,
    // while 40 and -90 stop at -25 and 25.
    for (auto [deltaX, expected] :
         std::vector<Case>{{40.0f, -25.0f}, {10.0f, -10.0f}, {-3.0f, 3.0f}, {-90.0f, 25.0f}}) {
        EXPECT_EQ(rotator.CalculateRotation(deltaX), expected) << deltaX;
    }
}

TEST_F(HeroInteractionTest, ASpinDiesAwayFrameByFrame) {
    HeroRotator rotator(Rotation, Presenter);
    float before = Yaw();
    rotator.Drag(40.0f);
    EXPECT_EQ(rotator.RotationVelocity(), -25.0f);
    std::vector<float> speeds;
    for (int frame = 0; frame < 30; ++frame) {
        rotator.Update(1.0f / 30.0f);
        // The velocity is negative for this drag, so its size is compared.
        speeds.push_back(std::abs(rotator.RotationVelocity()));
    }
    for (std::size_t index = 1; index < speeds.size(); ++index) {
        // Equal neighbours are allowed, since the speed may reach its floor and stay there.
        EXPECT_LE(speeds[index], speeds[index - 1]);
    }
    EXPECT_LT(speeds.back(), 0.01f) << "a second after the drag it has all but stopped";
    EXPECT_NE(Yaw(), before);
}

TEST_F(HeroInteractionTest, SpinningHardEnoughMakesTheHeroDizzyAndStartsTheCountAgain) {
    HeroRotator rotator(Rotation, Presenter);
    int drags = 0;
    // The limit of 100 ends the loop if the hero never gets dizzy. Update is not called here, so
    // no spin fades between drags.
    while (Animator->CurrentState(0).Name == "Idle" && drags < 100) {
        // A drag of 60 is cut to 25, so 40 of them gather 40 * 25 = 1000.
        rotator.Drag(60.0f);
        ++drags;
        RunFrame();
    }
    EXPECT_EQ(drags, 40) << "1000 degrees of spin gathered at 25 a drag";
    // This also puts the hero back to idle, which the second half of the test starts from.
    EXPECT_EQ(Reaction(), "Dizzy");
    EXPECT_EQ(rotator.DizzyVelocity(), 0.0f);

    HeroRotator slow(Rotation, Presenter);
    for (int drag = 0; drag < 80; ++drag) {
        slow.Drag(4.0f);
        slow.Update(1.0f / 10.0f);
    }
    EXPECT_EQ(Reaction(), "Idle") << "slow turning fades before it gathers enough";
}

TEST_F(HeroInteractionTest, TapsReactAndAQuickSeriesPlaysTheBiggerReaction) {
    HeroTapTrigger tapper(Tap, Presenter);
    tapper.SetupDragThreshold({1920, 1080});
    // The threshold is in squared pixels: (1920² + 1080²) / 60 = 80880, a distance of about 284
    // pixels.
    EXPECT_EQ(tapper.DragThreshold(), 80880.0f);
    // The tap moves 10 and 5 pixels, 125 squared, and lasts 0.05 s, well inside both limits. Times
    // are passed in, so the frames run by Reaction() do not advance the tap clock.
    auto tap = [&](double time) {
        tapper.PointerDown({500.0f, 500.0f}, time);
        tapper.PointerUp({510.0f, 505.0f}, time + 0.05);
    };

    tap(10.0);
    EXPECT_EQ(tapper.MultiClickCounter(), 0) << "the first tap after a pause starts a series";
    EXPECT_EQ(Reaction(), "Touch");
    // Taps 0.12 s apart keep the series going and raise the counter, although none of these four
    // shows a reaction.
    for (int index = 1; index <= 4; ++index) {
        tap(10.0 + 0.12 * index);
        EXPECT_EQ(Reaction(), "Idle") << "within the tap's cooldown";
    }
    tap(10.6);
    // The first tap counts as 0, so the sixth brings the counter to 5.
    EXPECT_EQ(tapper.MultiClickCounter(), 5);
    EXPECT_EQ(Reaction(), "Series") << "the sixth quick tap";
    tap(10.72);
    EXPECT_EQ(tapper.MultiClickCounter(), 0) << "a further quick tap starts the count again";
    EXPECT_EQ(Reaction(), "Idle") << "the series' longer cooldown";
    tap(15.0);
    EXPECT_EQ(Reaction(), "Touch");
    tap(15.5);
    EXPECT_EQ(Reaction(), "Idle") << "half a second after a reaction";
    EXPECT_EQ(tapper.MultiClickCounter(), 0) << "and outside the series window";
    // 1.05 s after the reaction at 15.0 the hero answers again. The silent tap at 15.5 did not
    // extend the wait.
    tap(16.05);
    EXPECT_EQ(Reaction(), "Touch");
}

TEST_F(HeroInteractionTest, APressHeldTooLongOrMovedTooFarIsNoTap) {
    HeroTapTrigger tapper(Tap, Presenter);
    tapper.SetupDragThreshold({1920, 1080});
    tapper.PointerDown({500.0f, 500.0f}, 20.0);
    // The pointer has not moved; a hold of 0.2 s alone rules it out.
    tapper.PointerUp({500.0f, 500.0f}, 20.2);
    EXPECT_EQ(Reaction(), "Idle");
    tapper.PointerDown({500.0f, 500.0f}, 21.0);
    // 300 pixels across is 90000 squared, above the threshold of 80880.
    tapper.PointerUp({800.0f, 500.0f}, 21.05);
    EXPECT_EQ(Reaction(), "Idle");
    tapper.PointerDown({500.0f, 500.0f}, 22.0);
    // 200² + 100² = 50000, which is below the threshold.
    tapper.PointerUp({700.0f, 600.0f}, 22.05);
    EXPECT_EQ(Reaction(), "Touch") << "about 224 pixels is still a tap on this display";
}

TEST_F(HeroInteractionTest, TheComponentSpinsTheHeroItsPresenterHoldsFromDragEvents) {
    auto& object = Presenter->GetGameObject();
    auto& interaction = object.AddComponent<HeroInteraction>();
    // The field is set through the registered field list, by name, and is given the object that
    // carries the presenter.
    for (const auto& info : Engine::ComponentTypes::Shared().Get("HeroInteraction").FieldList) {
        if (info.Name == "_characterViewPresenter") {
            info.Set(interaction, Engine::ObjectReference{Engine::Handle<Engine::GameObject>(object), -1});
        }
    }
    // Comes after the field is set, because the rotator and the tapper work on the presenter it
    // names.
    interaction.Initialize();
    float before = Yaw();
    EXPECT_EQ(interaction.Tapper()->DragThreshold(), (1280.0f * 1280.0f + 720.0f * 720.0f) / 60.0f)
        << "without a UI, the default window";
    Engine::PointerEventData drag;
    drag.Delta = {20.0f, 0.0f};
    // The event is followed by a frame before the yaw is compared, as the turn is applied over
    // frames.
    interaction.OnDrag(drag);
    RunFrame();
    EXPECT_NE(Yaw(), before);
    // Takes the hero away while the component keeps its presenter, so the next drag and frame must
    // cope with having no figure to turn.
    Presenter->Terminate();
    interaction.OnDrag(drag);
    EXPECT_NO_THROW(RunFrame()) << "with no hero held, nothing turns";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
