// Keeps a camera's horizontal view angle whatever the window's shape.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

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

}  // namespace Zentor::Tidereach::Game
