/*
 * Checks how the service lends studios and takes them back: which slot each one stands in, which
 * template it comes from, and what becomes of its models and texture. Tests call Get, stage
 * figures, call Return, and compare the slots, the pool's idle count and the figures left in the
 * world. Destroyed figures are counted after RunFrame. A test that needs other templates or
 * settings replaces the fixture's service through MakeService before it borrows anything.
 */
#include "presentation/photostudio/PhotoStudioService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/errors/Exceptions.h"
#include "presentation/photostudio/StudioFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

using Testing::StudioFixture;

class PhotoStudioServiceTest : public StudioFixture {};

TEST_F(PhotoStudioServiceTest, StudiosTakeTheLowestFreeSlotAndStandApartOnTheLine) {
    PhotoStudioServiceSettings settings;
    settings.PlacementStartPosition = {0.0f, 0.0f, -1000.0f};
    settings.PlacementOffset = {100.0f, 0.0f, 0.0f};
    MakeService({Testing::StudioTemplate(PhotoStudioType::Hero)}, settings);

    auto& first = Service->Get(PhotoStudioType::Hero);
    auto& second = Service->Get(PhotoStudioType::Hero);
    auto& third = Service->Get(PhotoStudioType::Hero);
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(0.0f, 0.0f, -1000.0f));
    // A studio stands at the start plus its slot number times the offset: slot 1 gives x = 100 and
    // slot 2 gives x = 200.
    EXPECT_EQ(second.GetTransform().Position(), glm::vec3(100.0f, 0.0f, -1000.0f));
    EXPECT_EQ(third.GetTransform().Position(), glm::vec3(200.0f, 0.0f, -1000.0f));
    EXPECT_EQ(&first.GetGameObject().Root(), Service->Container());

    Service->Return(&second);
    // The slot is emptied, not removed, so the third studio keeps its index and with it its place
    // in the world.
    EXPECT_THAT(Service->Slots(), ::testing::ElementsAre(&first, nullptr, &third));
    auto& again = Service->Get(PhotoStudioType::Hero);
    EXPECT_EQ(&again, &second) << "the idle studio is lent again, not a new one made";
    EXPECT_EQ(again.GetTransform().Position(), glm::vec3(100.0f, 0.0f, -1000.0f));

    Service->Return(&third);
    // The three slots are full again after this call. Appending without looking for the hole would
    // have made a fourth.
    Service->Get(PhotoStudioType::Hero);
    EXPECT_EQ(Service->Slots().size(), 3U) << "a free slot at the end is reused, not appended after";
    EXPECT_EQ(Service->InUseCount(), 3);
}

TEST_F(PhotoStudioServiceTest, ReturningTwiceOrNothingChangesNothingAndAnUnknownTypeIsAnError) {
    auto& studio = Service->Get(PhotoStudioType::Portrait);
    Service->Return(&studio);
    Service->Return(&studio);
    Service->Return(nullptr);
    EXPECT_EQ(Service->InUseCount(), 0);
    // Pools are named after the studio type. Were the studio held twice, two later borrowers could
    // be lent the same one.
    EXPECT_EQ(Pools->FindPool<PhotoStudio>("Portrait")->IdleCount(), 1) << "held once by its pool";

    // The fixture's service has no Gacha template. The count afterwards shows that the failed call
    // took no slot.
    EXPECT_THROW(Service->Get(PhotoStudioType::Gacha), Commons::InvalidOperationException);
    EXPECT_EQ(Service->InUseCount(), 0);
}

TEST_F(PhotoStudioServiceTest, EachTypeComesFromItsOwnTemplateAndTheFirstTemplateOfATypeWins) {
    // The anchor counts 4 and 2 tell the two templates apart, so the 4 below shows that the first
    // one was used.
    MakeService({Testing::StudioTemplate(PhotoStudioType::PlayerTeam, 4),
                 Testing::StudioTemplate(PhotoStudioType::PlayerTeam, 2)});
    auto& team = Service->Get(PhotoStudioType::PlayerTeam);
    EXPECT_EQ(team.Type(), PhotoStudioType::PlayerTeam);
    EXPECT_EQ(team.AnchorCount(), 4);
    // The type is read from the template itself, before a studio has been made from it.
    EXPECT_EQ(PhotoStudioService::TemplateType(*Testing::StudioTemplate(PhotoStudioType::Gacha)),
              PhotoStudioType::Gacha);
}

TEST_F(PhotoStudioServiceTest, EveryPartOfAStudioStandsOnItsLayerWhichItsCameraAloneSees) {
    auto& studio = Service->Get(PhotoStudioType::Hero);
    auto& figure = MakeView();
    studio.SetPhotoModel(&figure);
    EXPECT_EQ(studio.Camera()->GetGameObject().Layer, Testing::StudioLayer);
    // The mask has the single bit 20 set, so the camera leaves out things on other layers,
    // including studios' surroundings on layer 0.
    EXPECT_EQ(studio.Camera()->Camera()->Settings.CullingMask, 1U << Testing::StudioLayer);
    // The head lies several levels below the figure's root, so this shows that the layer reaches
    // the whole way down, not just to the object attached.
    EXPECT_EQ(figure.GetGameObject().FindChild("Model/Reference/Head")->Layer, Testing::StudioLayer);
    EXPECT_EQ(studio.Camera()->Format(), RenderTextureFormat::Default);
    EXPECT_EQ(studio.Camera()->DepthBits(), 24);
}

TEST_F(PhotoStudioServiceTest, AModelReplacedOrStillThereOnReturnIsDestroyedAndTheTextureLetGo) {
    auto& studio = Service->Get(PhotoStudioType::PlayerTeam);
    auto& first = MakeView("First");
    auto& second = MakeView("Second");
    auto& third = MakeView("Third");
    studio.SetPhotoModels({&first, &second});
    studio.AttachModel(&third, 0);
    // Destruction takes effect when a frame runs, so the replaced figure may still be counted
    // before this.
    RunFrame();
    EXPECT_EQ(LiveFigures(), 2) << "the first hero went when the third took its place";
    EXPECT_EQ(studio.Anchor(2).AttachedModel(), nullptr) << "anchors after the last model keep what they held";

    studio.Camera()->CreateRenderTexture(300, 200);
    EXPECT_EQ(studio.Camera()->Camera()->TargetSize, glm::ivec2(300, 200));
    Service->Return(&studio);
    RunFrame();
    EXPECT_EQ(LiveFigures(), 0);
    EXPECT_EQ(studio.Camera()->Camera()->TargetSize, glm::ivec2(0, 0));
    EXPECT_EQ(studio.Camera()->Camera()->Settings.Target, nullptr);
}

TEST_F(PhotoStudioServiceTest, MoreModelsThanAnchorsFailAtTheFirstModelWithoutOne) {
    auto& studio = Service->Get(PhotoStudioType::Hero);
    auto& first = MakeView("First");
    auto& extra = MakeView("Extra");
    // The Hero template has one anchor. Models are attached in order and the first stays where it
    // is when the second fails, so the call is not undone as a whole.
    EXPECT_THROW(studio.SetPhotoModels({&first, &extra}), Commons::ArgumentOutOfRangeException);
    EXPECT_EQ(studio.Anchor(0).AttachedModel(), &first);
    EXPECT_EQ(extra.GetGameObject().Parent(), nullptr) << "the model without an anchor stays the caller's";
}

TEST_F(PhotoStudioServiceTest, AModelDestroyedWhileStagedIsSimplyGone) {
    auto& studio = Service->Get(PhotoStudioType::Hero);
    auto& figure = MakeView();
    studio.SetPhotoModel(&figure);
    // The figure goes behind the studio's back here. The anchor has to notice this, or Return
    // would reach for an object that no longer exists.
    GameWorld->Destroy(figure.GetGameObject());
    RunFrame();
    EXPECT_EQ(studio.Anchor(0).AttachedModel(), nullptr);
    EXPECT_NO_THROW(Service->Return(&studio));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
