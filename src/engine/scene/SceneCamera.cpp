/*
 * Lets content fill a camera's settings by field name and hands out that camera placed in the
 * world. The setters registered in Describe write straight into Settings, except for the target
 * size, which is range-checked and kept apart. Current works on a copy, so a moved object shows at
 * the next call with no update step.
 */
#include "engine/scene/SceneCamera.h"

namespace Zentor::Engine {

void SceneCamera::Describe(Fields<SceneCamera>& fields) {
    fields
        .AddSetter<bool>("Orthographic", [](SceneCamera& camera, bool value) { camera.Settings.Orthographic = value; })
        .AddSetter<float>("FieldOfView", [](SceneCamera& camera, float value) { camera.Settings.FieldOfView = value; })
        .AddSetter<float>("OrthographicSize",
                          [](SceneCamera& camera, float value) { camera.Settings.OrthographicSize = value; })
        .AddSetter<float>("NearPlane", [](SceneCamera& camera, float value) { camera.Settings.NearPlane = value; })
        .AddSetter<float>("FarPlane", [](SceneCamera& camera, float value) { camera.Settings.FarPlane = value; })
        .AddSetter<float>("Depth", [](SceneCamera& camera, float value) { camera.Settings.Depth = value; })
        .AddSetter<Color>("Background", [](SceneCamera& camera, Color value) { camera.Settings.Background = value; })
        .AddSetter<ClearMode>("Clear", [](SceneCamera& camera, ClearMode value) { camera.Settings.Clear = value; })
        // The layers it draws, one bit a layer; 0 draws no scene object at all (a camera that only UI is seen through).
        .AddSetter<int>(
            "CullingMask",
            [](SceneCamera& camera, int value) { camera.Settings.CullingMask = static_cast<std::uint32_t>(value); })
        .AddSetter<glm::vec2>("TargetSize", [](SceneCamera& camera, glm::vec2 value) {
            if (value.x < 0.0f || value.y < 0.0f || value.x > 8192.0f || value.y > 8192.0f) {
                throw Commons::FormatException("A camera's target is 0 to 8192 pixels a side.");
            }
            // The conversion drops fractions: 512.9 becomes 512, and 0.5 becomes 0, the same as
            // the default.
            camera.TargetSize = glm::ivec2(value);
        });
}

Camera SceneCamera::Current() const {
    // Copying first leaves Settings as content wrote it. A position or rotation stored in Settings
    // has no effect, since both are overwritten here.
    Camera camera = Settings;
    const auto& transform = GetTransform();
    camera.Position = transform.Position();
    camera.Rotation = transform.Rotation();
    return camera;
}

}  // namespace Zentor::Engine
