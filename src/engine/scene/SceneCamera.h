// A camera that lives on a scene object: its settings, placed where the object's transform stands.
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Zentor::Engine {

/// Whoever draws the scene asks it for `Current()`; UI canvases in camera mode are placed in front of it. Switching
/// the object off is how a camera is turned off.
class SceneCamera : public Component {
public:
    static void Describe(Fields<SceneCamera>& fields);

    /// Everything but the position and rotation, which come from the transform.
    Camera Settings;

    /// The settings at the object's world position and rotation.
    Camera Current() const;
};

}  // namespace Zentor::Engine
