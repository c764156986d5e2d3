// Registers the components of animation and particles by name, so that content can place them: "Animator",
// "Animation", "PlayableDirector", "ParticleSystem".
#pragma once

namespace Zentor::Engine {

class ComponentTypes;

void RegisterAnimationComponents(ComponentTypes& types);

}  // namespace Zentor::Engine
