// A camera that lives on a scene object: its settings, placed where the object's transform stands.
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Zentor::Engine {

/// Whoever draws the scene asks it for `Current()`; UI canvases in camera mode are placed in front of it. Switching
/// the object off is how a camera is turned off. Content sets "Orthographic", "FieldOfView", "OrthographicSize",
/// "NearPlane", "FarPlane", "Depth", "Background", "Clear", "CullingMask" and "TargetSize".
class SceneCamera : public Component {
public:
    static void Describe(Fields<SceneCamera>& fields);

    /// Everything but the position and rotation, which come from the transform.
    Camera Settings;
    /// Set (by content's "TargetSize"), the camera draws into a render texture of this many pixels, which whoever
    /// draws the scene makes and keeps in Settings.Target; a TextureImage naming the camera shows it.
    glm::ivec2 TargetSize{0, 0};

    /// The settings at the object's world position and rotation.
    Camera Current() const;
};

}  // namespace Zentor::Engine
