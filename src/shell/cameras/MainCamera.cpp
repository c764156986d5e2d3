/*
 * Picks the camera that views orient themselves by and works out the width-to-height ratio of its
 * picture, falling back step by step when a tag, a target or a window is missing.
 */
#include "shell/cameras/MainCamera.h"

#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"

namespace Zentor::Tidereach::Game {

Engine::SceneCamera* FindMainCamera(Engine::World& world) {
    auto cameras = world.FindObjectsOfType<Engine::SceneCamera>();
    for (auto* camera : cameras) {
        if (camera->GetGameObject().Tag == "MainCamera") {
            return camera;
        }
    }
    return cameras.empty() ? nullptr : cameras.front();
}

float CameraAspect(const Engine::SceneCamera& camera) {
    glm::vec2 target(1920.0f, 1080.0f);
    if (camera.Settings.Target) {
        target = glm::vec2(camera.Settings.Target->Size());
    } else if (auto* ui = Engine::UiSystem::TryCurrent()) {
        target = glm::vec2(ui->ScreenSize);
    }
    // The viewport's z and w scale width and height: 1920 by 1080 with z 0.5 and w 1 gives 960 /
    // 1080, about 0.89.
    float width = target.x * camera.Settings.Viewport.z;
    float height = target.y * camera.Settings.Viewport.w;
    // The negated comparisons also catch NaN.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        return 16.0f / 9.0f;
    }
    return width / height;
}

}  // namespace Zentor::Tidereach::Game
