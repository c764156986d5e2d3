/*
 * Plays small timelines written as JSON and checks what overlapping, fading or missing clips leave
 * on one bound object: its light, material properties, position or UI placement. The fixture binds
 * that object under the name the tracks carry. A test adds any component it needs, plays its
 * clips, scrubs to chosen times and reads the values back.
 */
#include "presentation/timelines/BlendTracks.h"

#include <gtest/gtest.h>

#include "engine/GraphicsTestSupport.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "presentation/timelines/TimelineTestKit.h"

namespace Zentor::Tidereach::Game {
namespace {

class BlendTracksTest : public Testing::TimelineFixture {
protected:
    void SetUp() override {
        TimelineFixture::SetUp();
        Owner = &GameWorld->CreateObject("Owner");
        Director = &MakeDirector(*Owner);
        Bound = &GameWorld->CreateObject("Bound");
        Director->SetBinding("Bound", Bound);
    }

    // The track is named Bound, the key SetUp gave to SetBinding. The clips text goes in
    // unchanged, so it must be JSON objects parted by commas.
    void Play(const std::string& trackType, const std::string& clips) {
        Director->Play(Build(R"({"Name": "Blend", "Tracks": [{"Type": ")" + trackType +
                             R"(", "Name": "Bound", "Clips": [)" + clips + "]}]}"));
    }
    // The time is set first, as Evaluate works from it. No frame is run, so the director stands at
    // exactly this second.
    void At(double seconds) {
        Director->SetTime(seconds);
        Director->Evaluate();
    }

    Engine::GameObject* Owner = nullptr;
    Engine::GameObject* Bound = nullptr;
    Engine::PlayableDirector* Director = nullptr;
};

TEST_F(BlendTracksTest, LightsSumTheirWeightedClipsAndGoDarkBetweenThem) {
    auto& light = Bound->AddComponent<Engine::SceneLight>();
    Play("PointLightControlTrack", R"(
        {"Type": "PointlightControlAsset", "Start": 0, "Duration": 2,
         "Settings": {"Template": {"intensity": 4, "color": [1, 0, 0, 1]}}},
        {"Type": "PointlightControlAsset", "Start": 1, "Duration": 2,
         "Settings": {"Template": {"intensity": 2, "color": [0, 0, 1, 1]}}},
        {"Type": "PointlightControlAsset", "Start": 4, "Duration": 1})");
    At(1.75);  // the first clip fades out over the overlap: weights 0.25 and 0.75
    EXPECT_TRUE(light.IsEnabled());
    // 4 * 0.25 + 2 * 0.75 = 2.5. Red and blue each come from one clip and so show its bare weight.
    EXPECT_NEAR(light.Settings.Intensity, 2.5f, 1e-4f);
    EXPECT_NEAR(light.Settings.Tint.r, 0.25f, 1e-4f);
    EXPECT_NEAR(light.Settings.Tint.b, 0.75f, 1e-4f);
    // The blend starts from a tint whose alpha is already 1, and the clip alphas add 0.25 + 0.75
    // to it.
    EXPECT_NEAR(light.Settings.Tint.a, 2.0f, 1e-4f);
    // The second clip ends at 3 and the third starts at 4, so 3.5 is a gap inside the timeline.
    At(3.5);
    EXPECT_FALSE(light.IsEnabled());
    EXPECT_EQ(light.Settings.Intensity, 0.0f);
    EXPECT_EQ(light.Settings.Tint, Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(BlendTracksTest, MaterialsTakeTheNameOfTheLastClipAtHalfWeightOrMore) {
    auto& renderer = Bound->AddComponent<Engine::MeshRenderer>();
    Engine::Testing::SharedGraphics();
    renderer.Surface = std::make_shared<Engine::Material>("Unlit");
    // Both float clips fade out together over the whole second: at 0.5 each has weight 0.5, at 0.6 weight 0.4.
    Play("MaterialControlTrack", R"(
        {"Type": "FloatMaterialControlAsset", "Start": 0, "Duration": 1, "EaseOut": 1,
         "Settings": {"Template": {"PropertyName": "_Glow", "Float": 2}}},
        {"Type": "FloatMaterialControlAsset", "Start": 0, "Duration": 1, "EaseOut": 1,
         "Settings": {"Template": {"PropertyName": "_Dissolve", "Float": 4}}},
        {"Type": "ColorMaterialControlAsset", "Start": 2, "Duration": 1,
         "Settings": {"Template": {"PropertyName": "_Tint", "color": [1, 1, 1, 1]}}},
        {"Type": "VectorMaterialControlAsset", "Start": 2, "Duration": 1,
         "Settings": {"Template": {"PropertyName": "_Wind", "vector": [1, 2, 3, 4]}}})");
    auto& properties = renderer.PropertyBlock();
    At(0.5);
    // 2 * 0.5 + 4 * 0.5 = 3. The blended float goes out once, under the later clip's name, so
    // _Glow is not set.
    EXPECT_NEAR(properties.GetFloat("_Dissolve"), 3.0f, 1e-4f);
    EXPECT_FALSE(properties.Has("_Glow"));
    At(0.6);  // below half weight each: the float goes to the empty name, and _Dissolve keeps its last value
    // The sum is now 2 * 0.4 + 4 * 0.4 = 2.4, so a write to _Dissolve would show here.
    EXPECT_NEAR(properties.GetFloat("_Dissolve"), 3.0f, 1e-4f);
    EXPECT_FALSE(properties.Has("_Glow"));
    EXPECT_TRUE(properties.Has(""));
    At(2.5);
    EXPECT_EQ(properties.GetColor("_Tint"), Engine::Color(1.0f, 1.0f, 1.0f, 2.0f));
    EXPECT_FALSE(properties.Has("_Wind"));
    EXPECT_FALSE(renderer.Surface->Properties.Has("_Dissolve")) << "the shared material is left as it was";
}

TEST_F(BlendTracksTest, PositionsBlendBetweenTheirObjectsAndFallToTheOriginBetweenClips) {
    auto& from = GameWorld->CreateObject("From");
    auto& to = GameWorld->CreateObject("To");
    to.GetTransform().LocalPosition = {4.0f, 0.0f, 2.0f};
    Director->SetReferenceValue("from", &from);
    Director->SetReferenceValue("to", &to);
    Play("PositionControlTrack", R"(
        {"Type": "PositionControlAsset", "Start": 0, "Duration": 1,
         "Settings": {"from": {"Key": "from"}, "to": {"Key": "to"}},
         "Keys": [{"Field": "progress", "Keys": [{"Time": 0, "Value": 0, "OutTangent": 2}, {"Time": 1, "Value": 2, "InTangent": 2}]}]},
        {"Type": "PositionControlAsset", "Start": 2, "Duration": 1,
         "Settings": {"from": {"Key": "from"}, "to": {"Key": "to"}}})");
    // The curve runs straight from 0 to 2, so progress is 0.5 here, half of the 4 units along x.
    At(0.25);
    EXPECT_NEAR(Bound->GetTransform().Position().x, 2.0f, 1e-4f);
    At(0.9);  // progress past 1 is held at the far end
    EXPECT_NEAR(Bound->GetTransform().Position().x, 4.0f, 1e-4f);
    // Bound stood at x 4 just before, so a track that merely stopped writing between clips would
    // fail this check.
    At(1.5);
    EXPECT_EQ(Bound->GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(BlendTracksTest, UiPlacementMovesOnlyOnceTheWeightsReachOne) {
    auto& rect = Bound->AddComponent<Engine::RectTransform>();
    rect.AnchoredPosition = {7.0f, 7.0f};
    Play("UiControlTrack", R"(
        {"Type": "UiControlAsset", "Start": 0, "Duration": 2, "EaseIn": 1,
         "Settings": {"Template": {"PercentagePosition": [50, 50], "Scale": [2, 2, 1], "Rotation": [0, 0, 30]}}})");
    // Halfway through the one-second ease the weight is 0.5, and the placement is held back whole
    // rather than blended in.
    At(0.5);
    EXPECT_EQ(rect.AnchoredPosition, glm::vec2(7.0f, 7.0f));
    At(1.5);
    // 50 percent gives 960 by 540, so the percentages are taken of a 1920 by 1080 area.
    EXPECT_EQ(rect.AnchoredPosition, glm::vec2(960.0f, 540.0f));
    EXPECT_EQ(Bound->GetTransform().LocalScale, glm::vec3(2.0f, 2.0f, 1.0f));
    EXPECT_NEAR(Bound->GetTransform().LocalEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(BlendTracksTest, ABoundObjectOfTheWrongKindIsLeftAlone) {
    Bound->GetTransform().LocalPosition = {1.0f, 1.0f, 1.0f};
    // With a null binding the track has no object to move, and the position set above must stay.
    Director->SetBinding("Bound", nullptr);
    Play("PositionControlTrack", R"({"Type": "PositionControlAsset", "Start": 0, "Duration": 1})");
    At(0.5);
    EXPECT_EQ(Bound->GetTransform().Position(), glm::vec3(1.0f));
    Director->SetBinding("Bound", Bound);
    Play("PointLightControlTrack", R"({"Type": "PointlightControlAsset", "Start": 0, "Duration": 1})");
    At(0.5);  // no light on it: nothing to write, nothing fails
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
