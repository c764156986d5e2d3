// Camera helpers for views: one keeps a camera's horizontal view angle whatever the window's shape, the other turns an
// object (a name plate, a marker) to face the main camera.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneCamera.h"

namespace Zentor::Tidereach::Game {

/// The vertical view angle in degrees that shows horizontalDegrees across a picture of that aspect (width / height).
float VerticalFieldOfView(float horizontalDegrees, float aspect);

/// Each frame sets the field of view of the camera on its object so that the main camera's picture keeps
/// horizontalFOV degrees across: a wider window shows less height, a taller one more.
class VerticalAspect : public Engine::Component {
public:
    /// "horizontalFOV".
    static void Describe(Engine::Fields<VerticalAspect>& fields);

    float horizontalFOV = 55.52f;  // NOLINT(readability-identifier-naming): the name layouts use

protected:
    void Update() override;
};

/// Faces the main camera every frame, once it has found one when it started. The name is spelled as layouts name it.
class LooktAtCamera : public Engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    Engine::Handle<Engine::SceneCamera> _currentCamera;
};

}  // namespace Zentor::Tidereach::Game
