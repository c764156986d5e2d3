#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GraphicsTestSupport.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Zentor::Engine {
namespace {

using Testing::SharedGraphics;

Camera FrontCamera(std::shared_ptr<RenderTexture> target) {
    Camera camera;
    camera.Position = {0.0f, 0.0f, -5.0f};
    camera.Background = {0.0f, 0.0f, 0.0f, 1.0f};
    camera.Target = std::move(target);
    return camera;
}

TEST(RendererTest, DrawsAQuadInFrontOfTheCameraAndNothingBehindIt) {
    Renderer& renderer = SharedGraphics().Drawing;
    auto target = std::make_shared<RenderTexture>(64, 64);
    Camera camera = FrontCamera(target);
    Mesh quad = Mesh::Quad({2.0f, 2.0f});
    Material red("Unlit");
    red.Properties.SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    Material green("Unlit");
    green.Properties.SetColor("_Color", {0.0f, 1.0f, 0.0f, 1.0f});
    DrawItem items[] = {
        {&quad, &red, glm::mat4(1.0f)},
        {&quad, &green, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -10.0f})},  // behind the camera
    };
    renderer.Render(camera, items);
    Image picture = renderer.ReadPixels(target.get());
    EXPECT_EQ(picture.At(32, 32), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(1, 1), glm::u8vec4(0, 0, 0, 255));
}

}  // namespace
}  // namespace Zentor::Engine
