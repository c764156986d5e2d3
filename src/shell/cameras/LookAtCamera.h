// Turns an object (a name plate, a marker) to face the main camera.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneCamera.h"

namespace Zentor::Tidereach::Game {

/// Faces the main camera every frame, once it has found one when it started. Layouts place it under the name
/// "LooktAtCamera", spelled as they spell it.
class LookAtCamera : public Engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    Engine::Handle<Engine::SceneCamera> _currentCamera;
};

}  // namespace Zentor::Tidereach::Game
