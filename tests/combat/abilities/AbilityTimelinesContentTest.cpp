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
#include "engine/scene/Template.h"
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

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
