// The camera that the game's views orient themselves by, and the shape of the picture it takes.
#pragma once

#include "engine/core/World.h"
#include "engine/scene/SceneCamera.h"

namespace Zentor::Tidereach::Game {

/// The live camera tagged "MainCamera", else the first live camera, else null.
Engine::SceneCamera* FindMainCamera(Engine::World& world);

/// Width over height of what the camera draws: its target's size (the window's when it has none) times its viewport.
/// 16:9 when the size is unknown or empty.
float CameraAspect(const Engine::SceneCamera& camera);

}  // namespace Zentor::Tidereach::Game
