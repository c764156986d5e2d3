// The timelines the game ships, as this build packed them, played on a small figure of the shared humanoid skeleton
// at a smooth and at a poor frame rate.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/BuiltinTracks.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Transform.h"
#include "presentation/timelines/TimelineChooser.h"
#include "presentation/timelines/TimelineTestKit.h"

namespace Zentor::Tidereach::Game {
namespace {

class PackedTimelinesTest : public Testing::TimelineFixture {
protected:
    void SetUp() override {
        TimelineFixture::SetUp();
        Engine::Resources::Mount(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "resources" / "resources.bundle");
        Engine::InstallAnimationAssets(*Engine::Resources::Mounted());
    }

    void TearDown() override {
        TimelineFixture::TearDown();
        // The shared library and the mounted bundle go while the types their assets were made by are still there.
        Engine::AnimationLibrary::Shared().Clear();
        Engine::Resources::Unmount();
    }

    /// Root > Model > Reference > Hips > Spine > Head, ArmL, ArmR; Hips > LegL, LegR, posed as the Idle clip rests.
    Engine::GameObject& MakeFigure() {
        auto& root = GameWorld->CreateObject("Figure");
        auto& model = GameWorld->CreateObject("Model", &root);
        auto& reference = GameWorld->CreateObject("Reference", &model);
        auto& hips = GameWorld->CreateObject("Hips", &reference);
        hips.GetTransform().LocalPosition = {0.0f, 1.2f, 0.0f};
        auto& spine = GameWorld->CreateObject("Spine", &hips);
        GameWorld->CreateObject("Head", &spine);
        GameWorld->CreateObject("ArmL", &spine).GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -6.0f});
        GameWorld->CreateObject("ArmR", &spine).GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 6.0f});
        GameWorld->CreateObject("LegL", &hips);
        GameWorld->CreateObject("LegR", &hips);
        auto& locators = GameWorld->CreateObject("Locators", &root);
        GameWorld->CreateObject("TargetLocator", &locators).GetTransform().LocalPosition = {4.0f, 1.5f, 0.0f};
        return root;
    }

    struct Played {
        std::vector<std::string> Cues;
        std::vector<glm::mat4> Pose;
    };

    /// Plays the timeline through on a new figure, stepping frames of step seconds, and reads where it ended.
    Played Play(const std::string& name, double step) {
        auto& figure = MakeFigure();
        auto& chooser = figure.AddComponent<TimelineChooser>();
        auto timeline = Engine::AnimationLibrary::Shared().FindTimeline(name);
        bool done = false;
        figure.AddComponent<Engine::PlayableDirector>().PlayOnAwake = false;
        chooser.StartRoutine(chooser.PlayTimeline(timeline, [&done] { done = true; }));
        for (double passed = 0.0; !done && passed < 10.0; passed += step) {
            Frame(step);
        }
        EXPECT_TRUE(done) << name;
        Frame(step);
        Played played{TakeCues(), PoseOf(figure)};
        Engine::Destroy(figure);
        Frame(step);
        return played;
    }

    /// Every part's local pose, the root first, parents before children.
    static std::vector<glm::mat4> PoseOf(Engine::GameObject& figure) {
        std::vector<glm::mat4> pose;
        std::vector<Engine::GameObject*> parts{&figure};
        for (std::size_t index = 0; index < parts.size(); ++index) {
            pose.push_back(parts[index]->GetTransform().LocalMatrix());
            for (auto* child : parts[index]->Children()) {
                parts.push_back(child);
            }
        }
        return pose;
    }
};

TEST_F(PackedTimelinesTest, EveryShippedTimelineFiresItsCuesInOrderAtAnyFrameRateAndEndsAtRest) {
    std::vector<std::string> names;
    for (const auto& asset : Engine::Resources::Mounted()->Assets()) {
        // The characters' own, and the gacha machine's opening; looping ones never end.
        bool ours = asset.Name.find("_Attack") != std::string::npos ||
                    asset.Name.find("_Ability") != std::string::npos ||
                    asset.Name.find("Landing") != std::string::npos || asset.Name == "Timelines/Gacha_Open";
        if (asset.RecordType == "Timeline" && asset.Name.starts_with("Timelines/") && ours &&
            !asset.Name.starts_with("Timelines/Combat_")) {
            names.push_back(asset.Name.substr(std::string_view("Timelines/").size()));
        }
    }
    ASSERT_FALSE(names.empty());
    auto& still = MakeFigure();
    auto rest = PoseOf(still);
    Engine::Destroy(still);
    for (const auto& name : names) {
        auto smooth = Play(name, 1.0 / 30.0);
        auto poor = Play(name, 1.0 / 5.0);
        EXPECT_EQ(smooth.Cues, poor.Cues) << name;
        for (const auto* played : {&smooth, &poor}) {
            ASSERT_EQ(played->Pose.size(), rest.size());
            for (std::size_t part = 0; part < rest.size(); ++part) {
                for (int column = 0; column < 4; ++column) {
                    for (int row = 0; row < 4; ++row) {
                        EXPECT_NEAR(played->Pose[part][column][row], rest[part][column][row], 2e-3f)
                            << name << " part " << part;
                    }
                }
            }
        }
    }
}

// Every clip and track type the game adds to the engine's is placed by some shipped timeline, so each is seen working
// in play; the engine's own types are the engine's business.
TEST_F(PackedTimelinesTest, EveryClipAndTrackTypeOfTheGameIsUsedBySomeShippedTimeline) {
    std::set<std::string> clips;
    std::set<std::string> tracks;
    for (const auto& asset : Engine::Resources::Mounted()->Assets()) {
        if (asset.RecordType != "Timeline" || !asset.Name.starts_with("Timelines/")) {
            continue;
        }
        auto timeline =
            Engine::AnimationLibrary::Shared().FindTimeline(asset.Name.substr(std::string_view("Timelines/").size()));
        ASSERT_TRUE(timeline) << asset.Name;
        for (const auto& track : timeline->Tracks()) {
            tracks.insert(track.Type);
            for (const auto& clip : track.Clips) {
                clips.insert(clip.Type);
            }
        }
    }
    Engine::TimelineTypes engineOnly;
    Engine::RegisterBuiltinTimelineTypes(engineOnly);
    // The material-properties clip drives the materials of UI pictures (a level card's burn, a hero icon's tint),
    // which the hub's screens own.
    const std::set<std::string> notForContent{"MaterialPropertiesAsset"};
    auto& shared = Engine::TimelineTypes::Shared();
    for (const auto& name : shared.Clips.Names()) {
        if (!engineOnly.Clips.Contains(name) && !notForContent.contains(name)) {
            EXPECT_TRUE(clips.contains(name)) << "no shipped timeline uses the clip " << name;
        }
    }
    for (const auto& name : shared.Tracks.Names()) {
        if (!engineOnly.Tracks.Contains(name)) {
            EXPECT_TRUE(tracks.contains(name)) << "no shipped timeline uses the track " << name;
        }
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
