/*
 * Looks up the main camera once at start and from then on turns the object towards that camera's
 * current position; with no camera found, the rotation is left alone.
 */
#include "shell/cameras/LookAtCamera.h"

#include "shell/cameras/MainCamera.h"

namespace Zentor::Tidereach::Game {

void LookAtCamera::Start() {
    _currentCamera = FindMainCamera(GetGameObject().GetWorld());
}

void LookAtCamera::Update() {
    if (_currentCamera) {
        GetTransform().LookAt(_currentCamera->GetTransform().Position());
    }
}

}  // namespace Zentor::Tidereach::Game
