/*
 * Follows a figure through a studio's anchor: it is offset and turned, given its idle, and in a
 * portrait studio its head is framed by the camera. Each studio test borrows a studio from the
 * fixture's service, builds a model by hand and hands it to SetPhotoModel. Figure settings that a
 * template would normally carry are written through the component registry beforehand. Placement
 * and idle can be read straight after attaching, but framing waits for RunFrame, so camera checks
 * come after a frame.
 */
#include "presentation/photostudio/PhotoStudioManipulators.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/animation/AnimatorController.h"
#include "foundation/errors/Exceptions.h"
#include "presentation/characters/GachaView.h"
#include "presentation/photostudio/StudioFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

class PhotoStudioManipulatorsTest : public Testing::StudioFixture {
protected:
    /// Sets a field of the view's data as a figure's template would.
    static void SetData(CharacterView& view, const std::string& field, Engine::FieldValue value) {
        // Fields are found by their registered names, so this works once the fixture's SetUp has
        // filled the registry with CharacterView.
        for (const auto& info : Engine::ComponentTypes::Shared().Get("CharacterView").FieldList) {
            if (info.Name == field) {
                info.Set(view, value);
                return;
            }
        }
        // A mistyped name fails the test instead of leaving the default value in place. FAIL
        // returns from the function it stands in, which therefore has to be void, and the calling
        // test still runs on.
        FAIL() << "no field " << field;
    }

    /// A figure whose head joint stands at height, framed from distance.
    CharacterView& PortraitFigure(const std::string& name, float headHeight, float distance) {
        auto figure = Testing::MakeFigure(*GameWorld, name);
        figure.Head->GetTransform().LocalPosition = {0.0f, headHeight, 0.0f};
        figure.View->Initialize();
        // Written after Initialize but before the studio gets the figure, which is early enough
        // for the framing to use it.
        SetData(*figure.View, "_portraitCameraDistance", distance);
        return *figure.View;
    }

    /// Where the camera ends when it frames a head at point from where the studio made it.
    static glm::vec3 FramedFrom(const glm::vec3& origin, const glm::vec3& point, float distance) {
        // Steps back from the point towards the origin by the distance: origin (0, 0, 10), point
        // (0, 0, 0) and distance 7 give (0, 0, 7). The two points must differ, as a zero vector
        // has no direction to normalise.
        return point + glm::normalize(origin - point) * distance;
    }
};

TEST_F(PhotoStudioManipulatorsTest, APortraitFramesTheHeadAndTheNextHeroStartsAgainFromTheOrigin) {
    auto& studio = Service->Get(PhotoStudioType::Portrait);
    auto& camera = studio.Camera()->GetTransform();
    // Copied before a model goes in, because camera is a live reference and gives the moved
    // position after the first framing.
    glm::vec3 origin = camera.Position();

    studio.SetPhotoModel(&PortraitFigure("Tall", 2.5f, 7.0f));
    EXPECT_EQ(camera.Position(), origin) << "framed at the end of the frame, once the figure is posed";
    RunFrame();
    auto head = studio.Anchor(0).AttachedModel()->GetGameObject().FindChild("Model/Reference/Head");
    glm::vec3 point = head->GetTransform().Position();
    EXPECT_NEAR(glm::distance(camera.Position(), point), 7.0f, 1e-3f);
    // Both vectors have unit length, so a dot product of 1 means the camera looks straight at the
    // head. The tolerance of 0.0001 lets it be off by about 0.8 degrees.
    EXPECT_NEAR(glm::dot(camera.Forward(), glm::normalize(point - camera.Position())), 1.0f, 1e-4f);
    EXPECT_NEAR(studio.Anchor(0).GetTransform().LocalEulerAngles().y, -30.0f, 1e-3f) << "the portrait's turn";

    studio.SetPhotoModel(&PortraitFigure("Short", 1.5f, 5.0f));
    RunFrame();
    head = studio.Anchor(0).AttachedModel()->GetGameObject().FindChild("Model/Reference/Head");
    // Worked out from the camera's first position, not from where the tall figure left it. The
    // heads differ in height, so starting from the previous framing would approach the second head
    // at another angle and miss this point.
    glm::vec3 expected = FramedFrom(origin, head->GetTransform().Position(), 5.0f);
    EXPECT_NEAR(glm::distance(camera.Position(), expected), 0.0f, 1e-3f) << "framings do not add up";
}

TEST_F(PhotoStudioManipulatorsTest, AFigureWithoutAHeadIsLeftUnframedButTurned) {
    auto& studio = Service->Get(PhotoStudioType::Portrait);
    auto& camera = studio.Camera()->GetTransform();
    glm::vec3 origin = camera.Position();
    auto figure = Testing::MakeFigure(*GameWorld);
    // The renamed joint is what makes the figure headless. It happens before Initialize, so
    // nothing can have found the joint under its old name.
    figure.Head->Name = "Neck";
    figure.View->Initialize();
    studio.SetPhotoModel(figure.View);
    RunFrame();
    EXPECT_EQ(camera.Position(), origin);
    EXPECT_NEAR(studio.Anchor(0).GetTransform().LocalEulerAngles().y, -30.0f, 1e-3f);
}

TEST_F(PhotoStudioManipulatorsTest, TheSetUpPlacesAndTurnsTheFigureAndSetsItsIdle) {
    auto& studio = Service->Get(PhotoStudioType::Hero);
    auto figure = Testing::MakeFigure(*GameWorld);
    Engine::AnimatorControllerData controller = Testing::FigureController();
    // The parameter starts at 0, so the 3 read further down can only have been written while the
    // figure was being attached.
    controller.Parameters.push_back({"IdleIndex", Engine::ParameterType::Int, 0.0f});
    figure.Animator->SetController(std::make_shared<Engine::AnimatorController>(controller));
    figure.View->Initialize();
    SetData(*figure.View, "_photoStudioOffset", glm::vec4(0.5f, 0.0f, 0.0f, 0.0f));
    SetData(*figure.View, "_photoStudioRotation", glm::vec4(0.0f, 90.0f, 0.0f, 0.0f));
    // A place of its own, so that adding can be told from overwriting: (0, 0, 1) plus the offset
    // (0.5, 0, 0) gives (0.5, 0, 1), where overwriting would lose the z.
    figure.View->GetTransform().LocalPosition = {0.0f, 0.0f, 1.0f};

    studio.SetPhotoModel(figure.View);
    auto& placed = figure.View->GetTransform();
    EXPECT_EQ(placed.LocalPosition, glm::vec3(0.5f, 0.0f, 1.0f)) << "the offset adds to the local place it had";
    EXPECT_NEAR(placed.LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(figure.Animator->GetInteger("IdleIndex"), 3);
    auto* animation = studio.Anchor(0).Manipulator<PhotoStudioModelAnimationManipulator>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetAnimator(), figure.Animator);
    animation->SetAnimatorParameter("IdleIndex", 1);
    EXPECT_EQ(figure.Animator->GetInteger("IdleIndex"), 1);
}

TEST_F(PhotoStudioManipulatorsTest, EmptyNamesAreRefusedByName) {
    PhotoStudioModelAnimationManipulator manipulator;
    // A call that throws nothing yields "none" and fails the comparison with a readable value.
    // Other exception types pass through and fail the test by themselves.
    auto paramName = [](const auto& call) {
        try {
            call();
        } catch (const Commons::ArgumentException& error) {
            return error.ParamName;
        }
        return std::string("none");
    };
    EXPECT_EQ(paramName([&] { manipulator.SetAnimatorTrigger(""); }), "animationTrigger");
    EXPECT_EQ(paramName([&] { manipulator.SetAnimatorParameter("", 1); }), "parameterName");
    EXPECT_EQ(paramName([&] { manipulator.ResetAnimationTrigger(""); }), "parameterName");
    // The manipulator stands alone and has no animator, yet the empty names above were refused, so
    // names are checked before the animator is looked for.
    EXPECT_NO_THROW(manipulator.SetAnimatorTrigger("HurtTrigger")) << "no animator yet: nothing happens";
}

TEST_F(PhotoStudioManipulatorsTest, AModelThatIsNoCharacterIsLeftAsItIs) {
    auto& studio = Service->Get(PhotoStudioType::Portrait);
    auto& object = GameWorld->CreateObject("Tome");
    // A GachaView is no CharacterView, so there are no offset, rotation or head settings to apply
    // to it.
    auto& tome = object.AddComponent<GachaView>();
    object.GetTransform().LocalPosition = {1.0f, 0.0f, 0.0f};
    studio.SetPhotoModel(&tome);
    RunFrame();
    EXPECT_EQ(object.GetTransform().LocalPosition, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(studio.Anchor(0).AttachedModel(), &tome) << "still the studio's, to destroy later";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
