/*
 * Recomputes, every frame, the vertical field of view of the camera on the same object from a
 * fixed horizontal angle and the main camera's aspect; its own camera's aspect serves when no main
 * camera is found.
 */
#include "shell/cameras/VerticalAspect.h"

#include "engine/scene/SceneCamera.h"
#include "shell/cameras/MainCamera.h"

#include <cmath>
#include <numbers>

namespace Zentor::Tidereach::Game {

float VerticalFieldOfView(float horizontalDegrees, float aspect) {
    constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;
    float halfHorizontal = horizontalDegrees * degreesToRadians * 0.5f;
    // The tangent is divided by the aspect, not the angle: 90 degrees at aspect 2 gives 2 *
    // atan(0.5), about 53.13 degrees, not 45.
    return 2.0f * std::atan(std::tan(halfHorizontal) / aspect) / degreesToRadians;
}

void VerticalAspect::Describe(Engine::Fields<VerticalAspect>& fields) {
    fields.Add("horizontalFOV", &VerticalAspect::horizontalFOV);
}

void VerticalAspect::Update() {
    auto* ownCamera = GetComponent<Engine::SceneCamera>();
    if (!ownCamera) {
        return;
    }
    auto* mainCamera = FindMainCamera(GetGameObject().GetWorld());
    const Engine::SceneCamera& reference = mainCamera ? *mainCamera : *ownCamera;
    ownCamera->Settings.FieldOfView = VerticalFieldOfView(horizontalFOV, CameraAspect(reference));
}

}  // namespace Zentor::Tidereach::Game
