/*
 * Drives the combat markers on a bare engine world, with no battle behind them. One test works
 * through MarkersPresentation, which switches marker objects on and off by type and places them;
 * the other works on a single EnemyTargetMarker, whose arrow moves as frames pass. The animation
 * advances only through Run, so each expected offset belongs to an exact amount of simulated time.
 */
#include "combat/presentation/CombatMarkers.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Zentor::Tidereach::Game {
namespace {

class CombatMarkersTest : public ::testing::Test {
protected:
    template <class T>
    T& MakeMarker(const char* name) {
        return World.CreateObject(name).AddComponent<T>();
    }

    void Run(double seconds) {
        // Adding 0.05 ten times can land a hair under 0.5, and a bare comparison would then run an
        // eleventh frame. The 1e-9 slack keeps Run(0.5) at ten frames.
        for (double passed = 0.0; passed < seconds - 1e-9; passed += 0.05) {
            World.RunFrame(0.05, false);
        }
    }

    Engine::World World;
};

TEST_F(CombatMarkersTest, MarkersStartHiddenShowWhereTheyAreSentAndSkipOnesThatAreGone) {
    auto& ring = MakeMarker<TurnMarkerView>("Ring");
    auto& ally = MakeMarker<TurnMarkerView>("Ally");
    auto& enemy = MakeMarker<TurnMarkerView>("Enemy");
    MarkersPresentation markers(&ring, &ally, &enemy);
    EXPECT_FALSE(ring.GetGameObject().IsActiveSelf());
    EXPECT_FALSE(ally.GetGameObject().IsActiveSelf());
    EXPECT_FALSE(enemy.GetGameObject().IsActiveSelf());

    markers.Show(MarkerType::ActiveCharacter, {3.0f, 0.0f, -1.0f});
    EXPECT_TRUE(ring.GetGameObject().IsActiveSelf());
    EXPECT_EQ(ring.GetTransform().Position(), glm::vec3(3.0f, 0.0f, -1.0f));
    markers.Hide(MarkerType::ActiveCharacter);
    EXPECT_FALSE(ring.GetGameObject().IsActiveSelf());

    // The presentation still refers to the destroyed object here, so both Show and HideAllMarkers
    // have to pass over it.
    World.Destroy(enemy.GetGameObject());
    markers.Show(MarkerType::SelectedEnemy, {1.0f, 1.0f, 1.0f});
    markers.HideAllMarkers();
    EXPECT_EQ(markers.Marker(MarkerType::SelectedEnemy), nullptr);
}

TEST_F(CombatMarkersTest, TheTargetSignClosesInOnceAndStartsOverWhenShownAgain) {
    auto& root = World.CreateObject("Target");
    auto& pivot = World.CreateObject("Pivot", &root);
    auto& arrow = World.CreateObject("Arrow", &pivot);
    auto& rect = arrow.AddComponent<Engine::RectTransform>();
    auto& marker = root.AddComponent<EnemyTargetMarker>();
    Engine::Fields<EnemyTargetMarker> fields;
    EnemyTargetMarker::Describe(fields);
    Engine::ObjectReference reference;
    reference.Object = arrow;
    // The arrows are set through the described fields, as a list holding one object reference.
    // This relies on that list being the first field Describe registers.
    fields.All().front().Set(marker, Engine::FieldValue(Engine::FieldList{Engine::FieldValue(reference)}));

    marker.Show(true);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition.y, 40.0f);
    // One pass takes a second: 40 at the start, 60 at the half, 40 again at the end.
    Run(0.5);
    EXPECT_NEAR(rect.AnchoredPosition.y, 60.0f, 1e-3f);
    Run(0.5);
    EXPECT_NEAR(rect.AnchoredPosition.y, 40.0f, 1e-3f);
    // The arrow's pivot turned a quarter and snapped back.
    EXPECT_NEAR(std::abs(glm::dot(pivot.GetTransform().LocalRotation, glm::quat(1, 0, 0, 0))), 1.0f, 1e-4f);

    Run(0.25);
    // No frame runs between this Show and the check, so the offset must be reset by Show itself.
    marker.Show(true);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition.y, 40.0f);
    marker.Show(false);
    EXPECT_FALSE(root.IsActiveSelf());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
