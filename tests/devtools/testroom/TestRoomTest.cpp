#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devtools/testroom/TestRoomAutoCombatDirector.h"
#include "devtools/testroom/TestRoomData.h"
#include "devtools/testroom/TestRoomTeams.h"
#include "engine/core/WorldFixture.h"

namespace Zentor::Tidereach::Game {
namespace TestRoomTestFile {

TEST(TestRoomDataTest, StartListsMapMenuNamesAndLeaveUnknownOnesEmpty) {
    TestRoomData data;
    data.Characters = {{"Ishbel", "ishbel", "", CharacterColor::Red}, {"Kestrel", "kestrel", "", CharacterColor::Blue}};
    data.Environments = {{"Marsh", "marsh", "", CharacterColor::None}};
    data.StartPlayerCharacters = {"Kestrel", "Nobody", "Ishbel"};
    data.StartEnemyCharacters = {"ishbel"};
    auto teams = data.GetTeamContext();
    ASSERT_EQ(teams.StartPlayerCharacters.size(), 3U);
    EXPECT_EQ(teams.StartPlayerCharacters[0]->AssetName, "kestrel");
    EXPECT_FALSE(teams.StartPlayerCharacters[1]);
    EXPECT_EQ(teams.StartPlayerCharacters[2]->AssetName, "ishbel");
    EXPECT_FALSE(teams.StartEnemyCharacters[0]) << "menu names compare exactly";
    EXPECT_EQ(data.GetEnvironmentAssetNameByMenuName("Marsh"), "marsh");
    EXPECT_FALSE(data.GetEnvironmentAssetNameByMenuName("Test Room"));
    EXPECT_EQ(data.GetUIContext().EnvironmentNames, (std::vector<std::string>{"Marsh"}));
}

using TestRoomWorldTest = Engine::Testing::WorldFixture;

TEST_F(TestRoomWorldTest, ADiscOfThirtyTwoSegmentsIsARingThatCollapsesToItsCentreWhenFull) {
    auto& object = GameWorld->CreateObject("Disc");
    object.AddComponent<Engine::MeshRenderer>();
    auto& disc = object.AddComponent<ProceduralDiscMesh>();
    auto* mesh = disc.GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Vertices().size(), 66U);
    EXPECT_EQ(mesh->TriangleCount(), 64U);
    EXPECT_EQ(mesh->Name, "Procedural Circle");
    EXPECT_NO_THROW(mesh->Validate());
    auto radius = [](const Engine::Vertex& vertex) { return glm::length(vertex.Position); };
    EXPECT_NEAR(radius(mesh->Vertices()[0]), disc.OuterRadius() - 0.08f, 1e-4f) << "the inner ring";
    EXPECT_NEAR(radius(mesh->Vertices()[33]), disc.OuterRadius(), 1e-4f);
    EXPECT_LT(glm::distance(mesh->Vertices()[32].Position, mesh->Vertices()[0].Position), 1e-5f)
        << "each ring closes on its first vertex";
    disc.SetVertices(1.5f, true);
    EXPECT_NEAR(radius(mesh->Vertices()[10]), 0.0f, 1e-6f);
    EXPECT_NEAR(radius(mesh->Vertices()[40]), 1.5f, 1e-4f);
    EXPECT_EQ(mesh->TriangleCount(), 64U) << "the triangles are kept";
}

TEST_F(TestRoomWorldTest, TurnsWaitForTheWindowOfTheCurrentTimelineLessTheNextOnesLeadIn) {
    auto& director = GameWorld->CreateObject("Director").AddComponent<TestRoomAutoCombatDirector>();
    auto& first = GameWorld->CreateObject("First").AddComponent<TestRoomCharacterSlot>();
    auto& second = GameWorld->CreateObject("Second").AddComponent<TestRoomCharacterSlot>();
    auto action = [](TestRoomCharacterSlot& target, float start, float duration) {
        TestRoomAutoCombatDirector::CharacterAction planned;
        planned.Data.AutoCombatStart = start;
        planned.Data.AutoCombatDuration = duration;
        planned.Target = target;
        return planned;
    };
    struct Case {
        float Offset;
        bool SameTarget;
        double Wait;
    };
    const Case cases[] = {
        {0.0f, false, 1.2}, {0.5f, false, 0.7}, {0.0f, true, 2.0}, {0.5f, true, 1.5}, {5.0f, false, 0.0}};
    for (const auto& test : cases) {
        director.SetRemoveTime(test.Offset);
        auto current = action(first, 0.5f, 1.5f);
        auto next = action(test.SameTarget ? first : second, 0.8f, 1.0f);
        EXPECT_NEAR(director.WaitBetween(current, next), test.Wait, 1e-6) << test.Offset << " " << test.SameTarget;
    }
}

}  // namespace TestRoomTestFile
}  // namespace Zentor::Tidereach::Game
