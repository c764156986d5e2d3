/*
 * Draws small scenes, reads the pixels back and compares their colours. Most tests put a quad at
 * the origin before a camera at z = -5, render into an off-screen target and look at a few pixels.
 * The renderer, the shader library and the shared shader values outlive a single test, so a test
 * that changes ambient light or global values resets them at its end. Materials, meshes and
 * overrides are handed to the renderer by pointer and have to stay alive while it draws.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GraphicsTestSupport.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {
namespace {

using Testing::SharedGraphics;
using RendererTest = Testing::GraphicsTest;

// This shader applies no lighting, so the colour arrives on screen unchanged and pixels can be
// compared exactly.
Material Unlit(glm::vec4 color) {
    Material material("Unlit");
    material.Properties.SetColor("_Color", color);
    return material;
}

// The background is opaque black, so a pixel that nothing was drawn on reads (0, 0, 0, 255). The
// camera shares ownership of the target.
Camera FrontCamera(std::shared_ptr<RenderTexture> target) {
    Camera camera;
    camera.Position = {0.0f, 0.0f, -5.0f};
    camera.Background = {0.0f, 0.0f, 0.0f, 1.0f};
    camera.Target = std::move(target);
    return camera;
}

TEST_F(RendererTest, DrawsAQuadInFrontOfTheCameraAndNothingBehindIt) {
    Renderer& renderer = SharedGraphics().Drawing;
    auto target = std::make_shared<RenderTexture>(64, 64);
    Camera camera = FrontCamera(target);
    Mesh quad = Mesh::Quad({2.0f, 2.0f});
    Material red = Unlit({1.0f, 0.0f, 0.0f, 1.0f});
    Material green = Unlit({0.0f, 1.0f, 0.0f, 1.0f});
    DrawItem items[] = {
        {&quad, &red, glm::mat4(1.0f)},
        {&quad, &green, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -10.0f})},  // behind the camera
    };
    renderer.Render(camera, items);
    Image picture = renderer.ReadPixels(target.get());
    EXPECT_EQ(picture.At(32, 32), glm::u8vec4(255, 0, 0, 255));
    // The quad reaches only 1 unit from the middle, so the corner pixel still shows the
    // background.
    EXPECT_EQ(picture.At(1, 1), glm::u8vec4(0, 0, 0, 255));
}

// Renders the items and returns the middle pixel of the camera's target. The camera must have a
// target: with a null one ReadPixels reads the window instead.
glm::u8vec4 CentrePixel(const std::vector<DrawItem>& items, Camera camera) {
    Renderer& renderer = SharedGraphics().Drawing;
    renderer.Render(camera, items);
    Image picture = renderer.ReadPixels(camera.Target.get());
    return picture.At(picture.Width() / 2, picture.Height() / 2);
}

TEST_F(RendererTest, TheWindowItselfCanBeReadBackAsAScreenshot) {
    Renderer& renderer = SharedGraphics().Drawing;
    // These cameras have no target, so they draw to the window, whose size the renderer is told
    // first.
    renderer.SetWindowSize(SharedGraphics().Screen.DrawableSize());
    Camera whole;
    whole.Background = {1.0f, 0.0f, 0.0f, 1.0f};
    // With no items, Render only fills the viewport with the background. The whole window turns
    // red first, so that the second camera can be seen to leave the right half alone.
    renderer.Render(whole, {});
    Camera camera;
    camera.Background = {0.0f, 0.5f, 1.0f, 1.0f};
    camera.Viewport = {0.0f, 0.0f, 0.5f, 1.0f};  // left half only
    renderer.Render(camera, {});
    Image screenshot = renderer.ReadPixels(nullptr);
    ASSERT_EQ(screenshot.Width(), SharedGraphics().Screen.DrawableSize().x);
    // 0.5 * 255 is 127.5, stored as 128.
    EXPECT_EQ(screenshot.At(10, 10), glm::u8vec4(0, 128, 255, 255));
    EXPECT_EQ(screenshot.At(screenshot.Width() - 10, 10), glm::u8vec4(255, 0, 0, 255)) << "the viewport held";
    std::filesystem::path file = Testing::PictureFolder() / "window.png";
    screenshot.SavePng(file);
    Image reread = Image::Load(file);
    EXPECT_EQ(reread.At(10, 10), screenshot.At(10, 10));
    EXPECT_THROW(Image::Load(Testing::PictureFolder() / "missing.png"), Commons::IOException);
}

TEST_F(RendererTest, MirroringScalesStillShowTheOutsideOfAMesh) {
    auto target = std::make_shared<RenderTexture>(32, 32);
    // The face towards the camera (-z) is red and the far one (+z) green: culling the wrong side shows green
    // through the missing front.
    Mesh box = Mesh::Box({2.0f, 2.0f, 2.0f});
    for (Vertex& vertex : box.EditVertices()) {
        // Each face has one normal, so the thresholds colour whole faces: red in front, green at
        // the back, blue on the sides.
        vertex.Color = vertex.Normal.z < -0.5f  ? glm::u8vec4(255, 0, 0, 255)
                       : vertex.Normal.z > 0.5f ? glm::u8vec4(0, 255, 0, 255)
                                                : glm::u8vec4(0, 0, 255, 255);
    }
    Material unlit("Unlit");
    struct Case {
        glm::vec3 Scale;
        glm::u8vec4 Seen;
    };
    const glm::u8vec4 red(255, 0, 0, 255);
    const glm::u8vec4 green(0, 255, 0, 255);
    // An odd number of negative factors reverses the winding of the triangles, so the renderer has
    // to cull the other side for them. A negative z also turns the green face to the camera, which
    // is why green is right in the last two cases.
    const Case cases[] = {
        {{1, 1, 1}, red},   {{-1, 1, 1}, red},   {{1, -1, 1}, red},
        {{-1, -1, 1}, red}, {{1, 1, -1}, green}, {{-1, -1, -1}, green},
    };
    for (const Case& test : cases) {
        std::vector<DrawItem> items = {{&box, &unlit, glm::scale(glm::mat4(1.0f), test.Scale)}};
        EXPECT_EQ(CentrePixel(items, FrontCamera(target)), test.Seen)
            << "scale " << test.Scale.x << ", " << test.Scale.y << ", " << test.Scale.z;
    }
}

TEST_F(RendererTest, LayerMasksOverridesAndGlobalsDecideWhatADrawShows) {
    auto target = std::make_shared<RenderTexture>(32, 32);
    Mesh quad = Mesh::Quad({2.0f, 2.0f});
    auto shared = std::make_shared<Material>("Unlit");
    shared->Properties.SetColor("_Color", {0, 0, 1, 1});
    shared->Properties.SetFloat("_NoSuchProperty", 3.0f);  // does nothing
    Camera camera = FrontCamera(target);

    std::vector<DrawItem> items = {{&quad, shared.get(), glm::mat4(1.0f)}};
    EXPECT_EQ(CentrePixel(items, camera), glm::u8vec4(0, 0, 255, 255));

    MaterialProperties flash;
    flash.SetColor("_Color", {1, 1, 0, 1});
    // The item holds only a pointer, so flash has to live until the draw is done.
    items[0].Overrides = &flash;
    EXPECT_EQ(CentrePixel(items, camera), glm::u8vec4(255, 255, 0, 255)) << "an object's own value wins";

    items[0].Overrides = nullptr;
    // The item still draws with the shared material, so it stays blue unless the copy and the
    // original share their properties.
    auto own = shared->Copy();
    own->Properties.SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(CentrePixel(items, camera), glm::u8vec4(0, 0, 255, 255)) << "a copy leaves the shared material alone";

    items[0].Layer = 5;
    // Clears bit 5 and leaves the others set, so only layer 5 is hidden.
    camera.CullingMask = ~(1u << 5);
    EXPECT_EQ(CentrePixel(items, camera), glm::u8vec4(0, 0, 0, 255)) << "the camera skips layer 5";

    // A global fills in what the material leaves unset; a material value of the same name wins.
    Renderer& renderer = SharedGraphics().Drawing;
    auto plain = std::make_shared<Material>("Unlit");
    renderer.Globals.SetColor("_Color", {1, 0, 1, 1});
    renderer.Globals.SetFloat("_Color", 0.0f);  // another kind: kept apart
    std::vector<DrawItem> global = {{&quad, plain.get(), glm::mat4(1.0f)}};
    EXPECT_EQ(CentrePixel(global, FrontCamera(target)), glm::u8vec4(255, 0, 255, 255));
    // This item is still on layer 5, but a fresh camera without the mask shows it again. Its
    // material sets blue, which wins over the magenta global.
    EXPECT_EQ(CentrePixel(items, FrontCamera(target)), glm::u8vec4(0, 0, 255, 255));
    // The renderer is shared, so a global left here would colour later tests whose materials set
    // no colour.
    renderer.Globals.Clear();

    // A failed change reports false and keeps the shader that was there.
    EXPECT_FALSE(shared->SetShader("NoSuchShader"));
    EXPECT_EQ(shared->GetShader()->Name(), "Unlit");
    EXPECT_TRUE(shared->SetShader("Lit"));
}

TEST_F(RendererTest, PointLightsReachOnlyAsFarAsTheirRangeAndOnlyTheirLayers) {
    auto target = std::make_shared<RenderTexture>(64, 32);
    Mesh wall = Mesh::Quad({8.0f, 4.0f});
    Material lit("Lit");
    Renderer& renderer = SharedGraphics().Drawing;
    // Without ambient light the lamp is the only source, so a place it does not reach is exactly
    // 0.
    renderer.Surroundings.Ambient = {0, 0, 0, 1};
    Camera camera = FrontCamera(target);
    camera.Orthographic = true;
    camera.OrthographicSize = 2.0f;
    Light lamp;
    lamp.Type = LightType::Point;
    // From x = -3 a range of 3 reaches no further than x = 0, the middle of the picture. Pixel 4
    // lies near the lamp and pixel 60 well beyond its reach.
    lamp.Position = {-3.0f, 0.0f, -1.0f};
    lamp.Range = 3.0f;
    lamp.Tint = {1.0f, 0.5f, 0.0f, 1.0f};
    DrawItem item{&wall, &lit, glm::mat4(1.0f)};
    renderer.Render(camera, std::span<const DrawItem>(&item, 1), std::span<const Light>(&lamp, 1));
    Image picture = renderer.ReadPixels(target.get());
    EXPECT_GT(picture.At(4, 16).r, 60) << "near the lamp";
    EXPECT_EQ(picture.At(60, 16).r, 0) << "out of its range";
    // The mask now holds only layer 3, while the wall stays on the default layer 0.
    lamp.CullingMask = 1u << 3;
    renderer.Render(camera, std::span<const DrawItem>(&item, 1), std::span<const Light>(&lamp, 1));
    EXPECT_EQ(renderer.ReadPixels(target.get()).At(4, 16).r, 0) << "the wall's layer 0 is not lit by it";
    renderer.Surroundings = {};
}

// The values a scene publishes for everything it draws: unset, each shader draws as it always has; set, the
// characters' and the room's tints and strengths, the warm swell over the figures and the glint of a material that
// asks for one show on screen.
TEST_F(RendererTest, SharedSceneValuesChangeTheMatcapLitAndUnlitLooksOnlyOnceSet) {
    auto target = std::make_shared<RenderTexture>(32, 32);
    Mesh quad = Mesh::Quad({2.0f, 2.0f});
    Renderer& renderer = SharedGraphics().Drawing;
    renderer.Surroundings.Ambient = {0.25f, 0.25f, 0.25f, 1.0f};
    Light sun;
    sun.Type = LightType::Directional;
    sun.Direction = {0.0f, 0.0f, 1.0f};
    sun.Tint = {0.5f, 0.5f, 0.5f, 1.0f};
    // Renders afresh on each call, so the pixel reflects the shared values as they stand at that
    // moment.
    auto pixel = [&](Material& material) {
        DrawItem item{&quad, &material, glm::mat4(1.0f)};
        renderer.Render(FrontCamera(target), std::span<const DrawItem>(&item, 1), std::span<const Light>(&sun, 1));
        Image picture = renderer.ReadPixels(target.get());
        return picture.At(picture.Width() / 2, picture.Height() / 2);
    };
    auto& shared = ShaderGlobals::Shared();
    Material matcap("Matcap");
    matcap.Properties.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
    Material lit("Lit");
    Material glinting = Unlit({0.2f, 0.2f, 0.2f, 1.0f});
    glinting.Properties.SetFloat("_Bling", 1.0f);
    Material plain = Unlit({0.2f, 0.2f, 0.2f, 1.0f});
    // These looks are taken before a shared value is set. Each block below sets its values,
    // compares with them, then puts the values back to zero and expects the same pixel again, so
    // the effects do not mix.
    const auto figure = pixel(matcap);
    const auto room = pixel(lit);
    const auto dull = pixel(glinting);
    EXPECT_EQ(dull, pixel(plain)) << "no glint before any pulse";

    shared.SetColor("_GlobalTint", {1.0f, 0.2f, 0.2f, 1.0f});
    auto tinted = pixel(matcap);
    // The channels are bytes but are promoted to int here, so the subtraction cannot wrap around.
    // Red keeps its value because the tint's red is 1.
    EXPECT_LT(tinted.g, figure.g - 40);
    EXPECT_EQ(tinted.r, figure.r);
    // A colour of all zeros counts as unset; multiplying by it would turn the figure black.
    shared.SetColor("_GlobalTint", glm::vec4(0.0f));
    EXPECT_EQ(pixel(matcap), figure) << "an unset tint changes nothing";

    shared.SetFloat("_LandingGlow", 1.0f);
    auto glowing = pixel(matcap);
    EXPECT_GT(glowing.r, figure.r + 15) << "the swell warms every figure";
    // The gap between red and blue has to grow as well, which tells a warm glow from plain
    // brightening.
    EXPECT_GT(glowing.r - glowing.b, figure.r - figure.b);
    shared.SetFloat("_LandingGlow", 0.0f);
    EXPECT_EQ(pixel(matcap), figure);

    shared.SetColor("_EnvGlobalTint", {0.2f, 0.2f, 1.0f, 1.0f});
    shared.SetFloat("_GIStrength", 2.0f);
    auto room2 = pixel(lit);
    // Red falls although the ambient strength is doubled, because the tint keeps only a fifth of
    // it.
    EXPECT_LT(room2.r, room.r);
    EXPECT_GT(room2.b, room.b) << "a brighter ambient under a blue tint";
    shared.SetColor("_EnvGlobalTint", glm::vec4(0.0f));
    shared.SetFloat("_GIStrength", 0.0f);
    EXPECT_EQ(pixel(lit), room);

    shared.SetFloat("_BlingRange", 0.5f);  // the pulse is half-way over its sweep: through the middle
    EXPECT_GT(pixel(glinting).r, dull.r + 100);
    EXPECT_EQ(pixel(plain), dull) << "a material that asks for no glint never shows one";
    shared.SetFloat("_BlingRange", 1.0f);  // between pulses
    EXPECT_EQ(pixel(glinting), dull);
    // These values do not belong to the renderer, so resetting its Surroundings would not remove
    // them.
    shared.Clear();
    renderer.Surroundings = {};
}

TEST_F(RendererTest, TheMatcapsScreenDoorLeavesOutItsShareOfPixelsAndShowsWhatIsBehind) {
    // A shader known by its sources compiles when first asked for, and Clear does not forget it.
    auto& library = ShaderLibrary::Instance();
    auto matcap = ShaderLibrary::BuiltinSource("Matcap");
    ASSERT_TRUE(matcap.has_value());
    // A copy is edited, so the built-in source stays as it is.
    auto ghost = *matcap;
    // The define makes the shader read _Ghost wherever its source says _ScreenDoor. It goes in
    // after the first line because a GLSL #version directive has to come before other code.
    ghost.Fragment.insert(ghost.Fragment.find('\n') + 1, "#define _ScreenDoor _Ghost\n");
    library.Register("RendererTest/Ghost", ghost);
    EXPECT_EQ(ShaderLibrary::BuiltinSource("RendererTest/Ghost"), std::nullopt);
    ASSERT_NE(library.Find("RendererTest/Ghost"), nullptr);

    Renderer& renderer = SharedGraphics().Drawing;
    auto target = std::make_shared<RenderTexture>(64, 64);
    Camera camera = FrontCamera(target);
    Mesh quad = Mesh::Quad({4.0f, 4.0f});
    Material red = Unlit({1.0f, 0.0f, 0.0f, 1.0f});
    for (float share : {0.0f, 0.5f, 1.0f}) {
        // Made anew in each round, so after Clear its shader is looked up by name again. The red
        // material was made before the loop and goes on drawing with the shader it has.
        Material front("RendererTest/Ghost");
        front.Properties.SetColor("_Color", {0.0f, 0.0f, 1.0f, 1.0f});
        front.Properties.SetFloat("_Ghost", share);
        // The red quad stands 1 unit behind the blue one, so red shows only where the front quad
        // leaves a pixel out and writes no depth there.
        DrawItem items[] = {{&quad, &front, glm::mat4(1.0f)},
                            {&quad, &red, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 1.0f})}};
        renderer.Render(camera, items);
        Image picture = renderer.ReadPixels(target.get());
        int behind = 0;
        // Counts red pixels in a 16 by 16 block in the middle, 256 pixels. A share of 0.5 must
        // give exactly 128, and 1.0 all 256, so the pattern has to be even over the block.
        for (int y = 24; y < 40; ++y) {
            for (int x = 24; x < 40; ++x) {
                behind += picture.At(x, y).r > 128 ? 1 : 0;
            }
        }
        EXPECT_EQ(behind, static_cast<int>(share * 256.0f)) << "share " << share;
        library.Clear();
    }
}

TEST_F(RendererTest, JointMatricesMoveASkinnedMesh) {
    auto target = std::make_shared<RenderTexture>(64, 32);
    Mesh quad = Mesh::Quad({1.0f, 1.0f});
    for (Vertex& vertex : quad.EditVertices()) {
        // All the weight goes to the second joint; the first stays still, so a mix-up of the
        // indices would leave the quad in the middle.
        vertex.Joints = {1, 0, 0, 0};
        vertex.Weights = {1, 0, 0, 0};
    }
    // With identity bind poses the joint matrices act on the vertices directly, one entry for each
    // joint.
    quad.InverseBindPoses = {glm::mat4(1.0f), glm::mat4(1.0f)};
    Material white("Unlit");
    Camera camera = FrontCamera(target);
    camera.Orthographic = true;
    camera.OrthographicSize = 1.0f;
    const glm::mat4 joints[] = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), {1.0f, 0.0f, 0.0f})};
    DrawItem item{&quad, &white, glm::mat4(1.0f)};
    item.Joints = joints;
    Renderer& renderer = SharedGraphics().Drawing;
    renderer.Render(camera, std::span<const DrawItem>(&item, 1));
    Image picture = renderer.ReadPixels(target.get());
    // The quad covers x from -0.5 to 0.5 and moves to 0.5 to 1.5, so the middle of the picture is
    // left black.
    EXPECT_EQ(picture.At(32, 16).r, 0) << "moved off the centre";
    EXPECT_EQ(picture.At(48, 16).r, 255) << "to the right, by the second joint";

    Mesh baked = quad.Bake(joints);
    // Baking gives the same move on the CPU: the corner at -0.5 goes to -0.5 + 1 = 0.5.
    EXPECT_FLOAT_EQ(baked.Vertices()[0].Position.x, 0.5f);
    // The pose is now part of the positions, so the result must not be skinned a second time.
    EXPECT_FALSE(baked.Skinned());
    // The vertices refer to joint 1, for which a single matrix has no entry.
    const glm::mat4 tooFew[] = {glm::mat4(1.0f)};
    EXPECT_THROW(quad.Bake(tooFew), Commons::ArgumentException);
}

}  // namespace
}  // namespace Zentor::Engine
