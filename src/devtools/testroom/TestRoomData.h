// What the character testing room offers: the characters and environments of its menus, who stands where at start,
// the animation buttons, and the slot placements of its two formations. Authored as a built-in record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec3.hpp>

#include "domain/characters/Character.h"
#include "engine/animation/VectorJson.h"

namespace Zentor::Tidereach::Game {

struct TestRoomAssetData {
    /// Shown in the menus, and the key the start lists use.
    std::string MenuName;
    /// The character's asset id, or the environment's id.
    std::string AssetName;
    /// An asset key of the character's portrait; empty for none.
    std::string Icon;
    CharacterColor DefaultColor = CharacterColor::None;

    bool operator==(const TestRoomAssetData&) const = default;
};
BOOST_DESCRIBE_STRUCT(TestRoomAssetData, (), (MenuName, AssetName, Icon, DefaultColor))

struct TestRoomAnimationData {
    std::string ButtonName;
    std::string TriggerName;
    /// Only active entries get a button.
    bool Active = true;
};
BOOST_DESCRIBE_STRUCT(TestRoomAnimationData, (), (ButtonName, TriggerName, Active))

struct TestRoomSpawnPointData {
    glm::vec3 Position{0.0f};
    /// Local Euler angles in degrees.
    glm::vec3 Rotation{0.0f};
};
BOOST_DESCRIBE_STRUCT(TestRoomSpawnPointData, (), (Position, Rotation))

/// What the room's panel is built from.
struct TestRoomUIContext {
    std::vector<TestRoomAssetData> Characters;
    std::vector<std::string> EnvironmentNames;
    std::vector<TestRoomAnimationData> CombatAnimations;
    std::vector<TestRoomAnimationData> StandAnimations;
};

/// Who stands where at start, slot by slot; an absent entry leaves its slot empty.
struct TestRoomTeamContext {
    std::vector<std::optional<TestRoomAssetData>> StartPlayerCharacters;
    std::vector<std::optional<TestRoomAssetData>> StartEnemyCharacters;
};

struct TestRoomData {
    static constexpr std::string_view RecordType = "TestRoomData";
    static constexpr std::string_view ResourcePath = "Debugging/TestRoomData";

    std::vector<TestRoomAssetData> Characters;
    std::vector<TestRoomAssetData> Environments;
    std::vector<std::string> StartPlayerCharacters;
    std::vector<std::string> StartEnemyCharacters;
    /// Where Copy takes the animation buttons from.
    std::vector<TestRoomAnimationData> Animations;
    std::vector<TestRoomAnimationData> CombatAnimations;
    std::vector<TestRoomAnimationData> StandAnimations;
    std::vector<TestRoomSpawnPointData> AlliesTestSceneFormation;
    std::vector<TestRoomSpawnPointData> EnemiesTestSceneFormation;
    std::vector<TestRoomSpawnPointData> AlliesCombatFormation;
    std::vector<TestRoomSpawnPointData> EnemiesCombatFormation;

    TestRoomUIContext GetUIContext() const;
    TestRoomTeamContext GetTeamContext() const;
    /// The first character of that menu name (compared exactly), or none.
    std::optional<TestRoomAssetData> GetCharacterAssetByMenuName(std::string_view name) const;
    std::optional<std::string> GetEnvironmentAssetNameByMenuName(std::string_view name) const;
    /// Both animation groups become copies of Animations.
    void Copy();
};
BOOST_DESCRIBE_STRUCT(TestRoomData, (),
                      (Characters, Environments, StartPlayerCharacters, StartEnemyCharacters, Animations,
                       CombatAnimations, StandAnimations, AlliesTestSceneFormation, EnemiesTestSceneFormation,
                       AlliesCombatFormation, EnemiesCombatFormation))

}  // namespace Zentor::Tidereach::Game
