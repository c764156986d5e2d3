// A place's sky and fog reach the renderer while the place is switched on, and the renderer's own come back when no
// place is, or when the scene renderer goes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GraphicsTestSupport.h"
#include "engine/core/World.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/drawing/SceneRenderer.h"
#include "foundation/tasks/Scheduler.h"

namespace Zentor::Engine {
namespace {

class SceneSurroundingsTest : public Testing::GraphicsTest {};

TEST_F(SceneSurroundingsTest, ThePlaceSwitchedOnGivesTheSkyAndFogAndTheRenderersOwnComeBack) {
    auto& renderer = Testing::SharedGraphics().Drawing;
    Environment own = renderer.Surroundings;
    {
        World world;
        SceneRenderer scene(world, renderer);
        auto& marsh = world.CreateObject("Marsh");
        auto& place = marsh.AddComponent<SceneSurroundings>();
        place.Settings.Fog = true;
        place.Settings.FogStart = 14.0f;
        place.Settings.SkyHorizon = Color(0.4f, 0.5f, 0.35f, 1.0f);

        scene.Draw();
        EXPECT_TRUE(renderer.Surroundings.Fog);
        EXPECT_EQ(renderer.Surroundings.FogStart, 14.0f);
        EXPECT_EQ(renderer.Surroundings.SkyHorizon, place.Settings.SkyHorizon);

        marsh.SetActive(false);
        scene.Draw();
        EXPECT_EQ(renderer.Surroundings.Fog, own.Fog);
        EXPECT_EQ(renderer.Surroundings.SkyHorizon, own.SkyHorizon);

        marsh.SetActive(true);
        scene.Draw();
        EXPECT_TRUE(renderer.Surroundings.Fog);
    }
    EXPECT_EQ(renderer.Surroundings.Fog, own.Fog) << "the scene renderer gives the renderer back as it found it";
    EXPECT_EQ(renderer.Surroundings.FogStart, own.FogStart);
    Commons::FrameScheduler::Main().Clear();
}

}  // namespace
}  // namespace Zentor::Engine
