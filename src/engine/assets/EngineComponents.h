// The engine's components that content may place, registered by name. Each feature has its own Register function;
// the game's start-up and the content packer call RegisterEngineComponents, and later layers add theirs the same way.
#pragma once

namespace Zentor::Engine {

class ComponentTypes;

/// Colliders.
void RegisterSceneComponents(ComponentTypes& types);
/// Every engine feature's components (the UI's among them, see RegisterUiComponents).
void RegisterEngineComponents(ComponentTypes& types);

}  // namespace Zentor::Engine
