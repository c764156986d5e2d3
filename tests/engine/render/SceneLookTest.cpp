// A small room drawn the way battles are: sky gradient, fog, a lit floor, matcap figures with a rim light and drop
// shadows, a trail and particles. Saved as a picture to look at.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GraphicsTestSupport.h"
#include "engine/render/Lines.h"
#include "engine/render/Renderer.h"

namespace Zentor::Engine {
namespace {

using Testing::SharedGraphics;
using SceneLookTest = Testing::GraphicsTest;

// Scaling happens first, in the object's own space, and the move second, so a scale never shifts
// the position. A negative scale mirrors the object in place.
glm::mat4 Place(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

TEST_F(SceneLookTest, ABattleRoomHasSkyFogShadingAndShadows) {
    Renderer& renderer = SharedGraphics().Drawing;
    auto target = std::make_shared<RenderTexture>(320, 180);
    Camera camera;
    camera.Target = target;
    camera.Clear = ClearMode::Sky;
    camera.Position = {0.0f, 2.2f, -7.0f};
    camera.LookAt({0.0f, 1.2f, 0.0f});
    // The renderer is shared with other tests, so whatever is set in Surroundings here is put back
    // to its defaults once the picture is read.
    renderer.Surroundings.Fog = true;
    renderer.Surroundings.FogStart = 6.0f;
    renderer.Surroundings.FogEnd = 30.0f;

    Mesh floor = Mesh::Box({30.0f, 0.2f, 30.0f});
    Mesh body = Mesh::Cylinder(0.45f, 1.4f, 12);
    Mesh head = Mesh::Sphere(0.4f, 16, 8);
    Mesh shadow = Mesh::Quad({1.6f, 1.6f});
    Material ground("Lit");
    ground.Properties.SetColor("_Color", {0.75f, 0.62f, 0.38f, 1.0f});
    Material hero("Matcap");
    hero.Properties.SetColor("_Color", {0.2f, 0.55f, 0.65f, 1.0f});
    hero.Properties.SetColor("_RimColor", {1.0f, 0.85f, 0.6f, 0.8f});
    // A copy keeps the hero's rim light, and only the body colour is replaced. The hero's own
    // colour must stay as it was, since the teal check below reads it.
    Material enemy = hero;
    enemy.Properties.SetColor("_Color", {0.8f, 0.3f, 0.3f, 1.0f});
    Material drop("Shadow");
    drop.Properties.SetColor("_Color", {0.0f, 0.0f, 0.05f, 0.55f});
    drop.State = {BlendMode::Alpha, CullMode::Off, true, false};
    drop.Queue = RenderQueue::Transparent;
    glm::mat4 flat = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));

    // The floor is 0.2 thick and centred at -0.1, so its top lies at height 0, where the floor
    // probes below aim. Items hold plain addresses, so each mesh and material has to live until
    // Render returns.
    std::vector<DrawItem> items = {{&floor, &ground, Place({0, -0.1f, 8})}};
    for (float x : {-1.8f, 1.8f}) {
        Material* look = x < 0 ? &hero : &enemy;
        // The enemy is the hero's mirror image, as figures facing left are.
        glm::vec3 facing(x < 0 ? 1.0f : -1.0f, 1.0f, 1.0f);
        items.push_back({&body, look, Place({x, 0.7f, 0}, facing)});
        items.push_back({&head, look, Place({x, 1.85f, 0}, facing)});
        // The quad is turned flat first and then moved. At 0.01 above the floor's top it doesn't
        // fight with the floor for the same depth.
        items.push_back({&shadow, &drop, Place({x, 0.01f, 0}) * flat});
    }
    Trail swing;
    swing.StartColor = {1.0f, 0.9f, 0.5f, 1.0f};
    for (int step = 0; step < 10; ++step) {
        // The angle runs from 0 to 1.35 radians, so the trail sweeps from straight above its
        // centre, at height 2.2, down to the right, at about 1.42. Its times run from 0 to 0.18,
        // just before the 0.2 it is built for.
        float angle = static_cast<float>(step) * 0.15f;
        swing.AddPoint({-0.8f + std::sin(angle), 1.2f + std::cos(angle), -0.2f}, step * 0.02);
    }
    Mesh trailMesh;
    swing.Build(camera.Position, 0.2, trailMesh);
    Material glow("Line");
    glow.State = {BlendMode::Additive, CullMode::Off, true, false};
    glow.Queue = RenderQueue::Transparent;
    items.push_back({&trailMesh, &glow, glm::mat4(1.0f)});
    std::vector<Particle> sparks;
    for (int index = 0; index < 12; ++index) {
        sparks.push_back(
            {{1.2f + 0.1f * index, 1.0f + 0.08f * (index % 4), -0.4f}, 0.12f, 0.3f * index, {1.0f, 0.5f, 0.3f, 0.9f}});
    }
    Mesh sparkMesh;
    // The quads are built for this camera, so it must already stand in its final place.
    BuildParticleQuads(sparks, camera, sparkMesh);
    items.push_back({&sparkMesh, &glow, glm::mat4(1.0f)});
    Light sun;
    sun.Direction = {0.4f, -1.0f, 0.6f};
    renderer.ResetStats();
    renderer.Render(camera, items, std::span<const Light>(&sun, 1));
    RenderStats stats = renderer.Stats();
    Image picture = renderer.ReadPixels(target.get());
    picture.SavePng(Testing::PictureFolder() / "battle-room.png");
    renderer.Surroundings = {};

    // The floor, three items for each of two figures, the trail and the sparks make 9 items, so 10
    // draws are expected.
    EXPECT_EQ(stats.DrawCalls, static_cast<int>(items.size()) + 1) << "one for the sky";
    glm::u8vec4 skyTop = picture.At(160, 2);
    glm::u8vec4 skyLow = picture.At(160, 40);
    EXPECT_LT(skyTop.r, skyLow.r) << "the sky warms towards the horizon";
    glm::vec3 camera2D = camera.WorldToScreenPoint({-1.8f, 0.9f, 0.0f}, target->Size());
    // Screen points count up from the bottom while picture rows count down from the top: in a
    // picture 180 high, a screen height of 0 is row 179.
    glm::u8vec4 heroPixel = picture.At(static_cast<int>(camera2D.x), 179 - static_cast<int>(camera2D.y));
    EXPECT_GT(heroPixel.b, heroPixel.r) << "the hero is drawn in its teal";
    // The shadow reaches 0.8 out from the enemy's middle and the body only 0.45, so at 0.5 towards
    // the camera the shadow shows uncovered. The open spot at 3.6 is a full unit past the shadow's
    // edge at 2.6.
    glm::vec3 shadowSpot = camera.WorldToScreenPoint({1.8f, 0.0f, -0.5f}, target->Size());
    glm::vec3 openFloor = camera.WorldToScreenPoint({3.6f, 0.0f, -0.5f}, target->Size());
    int shadowLight = picture.At(static_cast<int>(shadowSpot.x), 179 - static_cast<int>(shadowSpot.y)).g;
    int floorLight = picture.At(static_cast<int>(openFloor.x), 179 - static_cast<int>(openFloor.y)).g;
    EXPECT_LT(shadowLight, floorLight) << "the drop shadow darkens the floor";
}

}  // namespace
}  // namespace Zentor::Engine
