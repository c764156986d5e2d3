// The characters' timelines as this build packed them: every slot a figure's chooser names is a timeline that
// exists, every effect a timeline spawns is a template of the game, and the clip and track types of the timelines
// are all met somewhere in the content.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <boost/json.hpp>

#include "combat/environments/BattleContentFixture.h"
#include "engine/animation/AnimationAssets.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/assets/Resources.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/Template.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/TargetView.h"
#include "presentation/effects/InstantiateEffectClips.h"
#include "presentation/timelines/TimelineChooser.h"

namespace Zentor::Tidereach::Game::Testing {
namespace {

/// The asset id of every character of the design data, and whether it lands.
std::vector<std::pair<std::string, bool>> PackedCharacterIds() {
    std::ifstream file(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "blueprints" /
                       "Zentor.Tidereach.JsonCharacterRepository.json");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::pair<std::string, bool>> characters;
    const boost::json::value blueprints = boost::json::parse(text.str());
    for (const auto& item : blueprints.as_array()) {
        const auto& character = item.as_object();
        characters.emplace_back(std::string(character.at("AssetId").as_string()),
                                character.at("LandingAbilityId").as_string() != "00000000-0000-0000-0000-000000000000");
    }
    return characters;
}

class AbilityTimelinesContentTest : public BattleContentFixture {
protected:
    void SetUp() override {
        BattleContentFixture::SetUp();
        Engine::InstallAnimationAssets(*Engine::Resources::Mounted());
    }

    void TearDown() override {
        BattleContentFixture::TearDown();
        Engine::AnimationLibrary::Shared().Clear();
    }

    /// Every timeline record of the built-in resources, as written.
    static std::vector<std::shared_ptr<Engine::TimelineData>> TimelineRecords() {
        std::vector<std::shared_ptr<Engine::TimelineData>> records;
        auto& bundle = *Engine::Resources::Mounted();
        for (const auto& asset : bundle.Assets()) {
            if (asset.Type == "Record" && asset.RecordType == Engine::TimelineData::RecordType) {
                records.push_back(bundle.LoadAsset<Engine::TimelineData>(asset.Name));
            }
        }
        return records;
    }

    /// The templates the timeline's spawning clips name, one a clip.
    static std::vector<std::string> SpawnedTemplates(const Engine::TimelineAsset& timeline) {
        std::vector<std::string> keys;
        for (const auto& track : timeline.Tracks()) {
            for (const auto& clip : track.Clips) {
                if (const auto* effect = clip.AssetAs<InstantiateEffectAsset>()) {
                    keys.push_back(effect->Template);
                } else if (const auto* projectile = clip.AssetAs<InstantiateProjectileAsset>()) {
                    keys.push_back(projectile->Template);
                }
            }
        }
        return keys;
    }
};

TEST_F(AbilityTimelinesContentTest, EveryFigureNamesTimelinesThatExistAndSpawnEffectsOfTheGame) {
    const auto characters = PackedCharacterIds();
    ASSERT_FALSE(characters.empty());
    for (const auto& [assetId, lands] : characters) {
        SCOPED_TRACE(assetId);
        auto& figure = Figure(assetId);
        auto* chooser = figure.GetComponent<TimelineChooser>();
        ASSERT_NE(chooser, nullptr);
        const CharacterTimelines& names = chooser->Timelines();
        std::vector<std::string> named{names.Attack};
        named.insert(named.end(), names.Abilities.begin(), names.Abilities.end());
        if (lands) {
            // The first wave's long landing, the later waves' short one.
            named.push_back(names.Landing);
            named.push_back(names.ShortLanding);
        }
        for (const auto& entry : names.Overrides) {
            named.push_back(entry.Timeline());
        }
        std::size_t effects = 0;
        for (const auto& name : named) {
            auto timeline = Engine::AnimationLibrary::Shared().FindTimeline(name);
            ASSERT_TRUE(timeline) << "'" << name << "'";
            for (const auto& key : SpawnedTemplates(*timeline)) {
                EXPECT_TRUE(Engine::Resources::Load<Engine::Template>(key)) << name << " spawns '" << key << "'";
                ++effects;
            }
        }
        EXPECT_GE(effects, names.Abilities.size() + 1) << "every ability shows an effect";
        if (lands) {
            EXPECT_FALSE(names.Overrides.empty()) << "heroes cheer at a victory";
        }
        GameWorld->Destroy(figure);
    }
}

TEST_F(AbilityTimelinesContentTest, EveryClipAndTrackTypeOfTheTimelinesIsMetInTheContent) {
    // The types that play inside the game's timelines. Those that only the screens of later work play (the gacha
    // machine, the banner) or that need parts no figure or room has yet are listed apart, so that this list says
    // honestly what is not yet seen working; placing one in content means moving it out of there.
    const std::set<std::string> clips{"CharacterLookAtPositionAsset",
                                      "CharacterRotationControlAsset",
                                      "LandingSkillAsset",
                                      "MoveToOtherCharacterAsset",
                                      "SweepByMultipleCharactersAsset",
                                      "WeaponControlAsset",
                                      "WeaponVisibilityAsset",
                                      "TweenStartAsset",
                                      "TweenScaleAsset",
                                      "TweenLocalPositionAsset",
                                      "TriggerDamageOnTarget",
                                      "TriggerMultipleDamageOnTarget",
                                      "TriggerFullScreenFlash",
                                      "SendAnimationEventAsset",
                                      "TriggerShowGachaResult",
                                      "TriggerActiveGachaCloseButton",
                                      "TimelineDurationAsset",
                                      "AutoCombatDurationAsset",
                                      "CameraEvent",
                                      "CameraShakeEvent",
                                      "CameraFollowAsset",
                                      "ShaderGlobalClip",
                                      "RestartEvent",
                                      "UiControlAsset",
                                      "InstantiateEffectAsset",
                                      "InstantiateProjectileAsset",
                                      "ProjectileControlAsset",
                                      "BeamControlAsset",
                                      "EffectTransformationAsset",
                                      "LookAtPositionAsset",
                                      "ParentConstraintAsset",
                                      "TweenPositionAsset",
                                      "TweenTransformAsset",
                                      "MoveObjectToOtherCharacterAsset",
                                      "TimelineControlledObjectAsset",
                                      "JumpToTimeEvent",
                                      "SpawnPropAsset",
                                      "PointlightControlAsset",
                                      "FloatMaterialControlAsset",
                                      "ColorMaterialControlAsset",
                                      "VectorMaterialControlAsset",
                                      "PositionControlAsset"};
    const std::set<std::string> tracks{"CharacterControlTrack",
                                       "CodeTrack",
                                       "TweenTrack",
                                       "EffectsTrack",
                                       "ObjectControlTrack",
                                       "TimelineDurationTrack",
                                       "CameraTrack",
                                       "CameraEventTrack",
                                       "PlayerShaderGlobalTrack",
                                       "EventTrack",
                                       "UiControlTrack",
                                       "SpawnPropTrack",
                                       "PointLightControlTrack",
                                       "MaterialControlTrack",
                                       "PositionControlTrack"};
    // Every type is placed now (the thrown harpoon, the burn's flare, the victory's loop); a type that content
    // drops again goes here, so that the list says honestly what is not seen working.
    const std::set<std::string> notYetPlaced{};

    std::set<std::string> used;
    for (const auto& record : TimelineRecords()) {
        for (const auto& track : record->Tracks) {
            used.insert(track.Type);
            for (const auto& clip : track.Clips) {
                used.insert(clip.Type);
            }
        }
    }
    for (const auto* expected : {&clips, &tracks}) {
        for (const auto& type : *expected) {
            if (notYetPlaced.contains(type)) {
                EXPECT_FALSE(used.contains(type)) << type << " is in the content now: take it off the list";
            } else {
                EXPECT_TRUE(used.contains(type)) << type << " is used by no timeline of the content";
            }
        }
    }
}

// Ishbel's broadside runs along the row: the blade stays in her hand on the way, is left in the last target as she
// passes it, and flies back into her hand as she comes home. Three frames are saved for a person to look at.
TEST_F(AbilityTimelinesContentTest, TheSweepLeavesTheBladeWhereItPassedTheLastTargetAndCatchesItOnTheWayHome) {
    PictureCamera({4.0f, 2.4f, -14.0f}, 34.0f);
    auto& figure = Figure("ishbel");
    figure.GetComponent<CharacterView>()->Initialize();               // as every loader does
    figure.GetTransform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});  // facing the row along +x
    TargetViewList targets;
    for (int index = 0; index < 3; ++index) {
        auto& target = GameWorld->CreateObject("Target" + std::to_string(index));
        target.GetTransform().LocalPosition = {3.0f + 2.5f * static_cast<float>(index), 0.0f, 0.0f};
        targets.emplace_back(&target.AddComponent<PreviewCharacterView>());
        // a post where each foe stands, so that the pictures show the row
        auto& post = GameWorld->CreateObject("Post", &target).AddComponent<Engine::MeshRenderer>();
        post.Size = {0.5f, 2.4f, 0.5f};
        post.GetTransform().LocalPosition = {0.0f, 1.2f, 0.0f};
    }
    auto& chooser = *figure.GetComponent<TimelineChooser>();
    chooser.SetTargets(std::move(targets));
    auto& blade = *figure.FindChild("Model/Reference/Hips/Spine/ArmR/HandR/Weapon");
    auto& hand = *figure.FindChild("Model/Reference/Hips/Spine/ArmR/HandR");
    auto& worldNode = *figure.FindChild("WeaponWorldR");
    const glm::vec3 held = blade.GetTransform().LocalPosition;
    const glm::quat heldTurn = blade.GetTransform().LocalRotation;
    auto inHand = [&] {
        glm::vec3 offset = hand.GetTransform().InverseTransformPoint(blade.GetTransform().Position());
        float turn = std::abs(glm::dot(glm::normalize(hand.GetTransform().Rotation() * heldTurn),
                                       glm::normalize(blade.GetTransform().Rotation())));
        return glm::distance(offset, held) < 1e-3f && turn > 0.9999f;
    };
    ASSERT_EQ(chooser.AbilityTimelines().size(), 3U);
    chooser.PlayTimeline(chooser.AbilityTimelines()[1]);

    // The parting blow at 1.5 s, held until 1.8 s, back in the hand by 2.25 s (sweep_row).
    constexpr double Step = 1.0 / 30.0;
    const double pictures[] = {1.0, 1.7, 1.95};
    std::size_t picture = 0;
    Engine::Image sheet(1280, 360 * 3);
    Resize({1280, 360});
    std::vector<glm::vec3> path{blade.GetTransform().Position()};
    glm::vec3 left{0.0f};
    float farthest = 0.0f;
    for (int frame = 1; frame * Step < 2.6; ++frame) {
        double time = frame * Step;
        bool draw = picture < std::size(pictures) && time >= pictures[picture];
        GameWorld->RunFrame(Step, draw);
        glm::vec3 now = blade.GetTransform().Position();
        EXPECT_LT(glm::distance(now, path.back()), 1.0f) << "the blade never jumps, at " << time;
        path.push_back(now);
        // Frames around the clip's edges (1.5, 1.8, 2.25 s) are left out: either side is right there.
        if (time < 1.48) {
            EXPECT_TRUE(inHand()) << "in the hand along the row, at " << time;
        } else if (time > 1.52 && time < 1.78) {
            if (left == glm::vec3(0.0f)) {
                left = worldNode.GetTransform().Position();
                // Where the blade was in one of the frames before the clip started.
                float nearest = std::min(glm::distance(left, path[44]), glm::distance(left, path[45]));
                EXPECT_LT(nearest, 1e-4f) << "left where it was as she passed the last target";
                EXPECT_GT(left.x, 5.0f) << "out along the row, not at her feet";
                EXPECT_GT(left.y, 1.0f);
            }
            EXPECT_LT(glm::distance(now, left), 1e-4f) << "held there while she runs home, at " << time;
            EXPECT_LT(glm::distance(worldNode.GetTransform().Position(), left), 1e-4f);
            farthest = std::max(farthest, glm::distance(now, hand.GetTransform().Position()));
        } else if (time > 2.27) {
            EXPECT_TRUE(inHand()) << "caught again, at " << time;
        }
        if (draw) {
            Engine::Image shot = Picture();
            for (int y = 0; y < 360; ++y) {
                for (int x = 0; x < 1280; ++x) {
                    sheet.Set(x, static_cast<int>(picture) * 360 + y, shot.At(x, y));
                }
            }
            ++picture;
        }
    }
    EXPECT_GT(farthest, 1.5f) << "the blade is really out of the hand";
    EXPECT_EQ(picture, std::size(pictures));
    sheet.SavePng(Engine::Testing::PictureFolder() / "sweep-blade-1280x1080.png");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
