#include "engine/assets/EngineComponents.h"

#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/Fields.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Collider.h"
#include "engine/ui/UiComponents.h"

namespace Zentor::Engine {

void RegisterSceneComponents(ComponentTypes& types) {
    types.Register<SphereCollider>("SphereCollider");
    types.Register<BoxCollider>("BoxCollider");
}

void RegisterAnimationComponents(ComponentTypes& types) {
    types.Register<Animator>("Animator");
    types.Register<PlayableDirector>("PlayableDirector");
    types.Register<ParticleSystem>("ParticleSystem");
}

void RegisterEngineComponents(ComponentTypes& types) {
    RegisterSceneComponents(types);
    RegisterAnimationComponents(types);
    RegisterUiComponents(types);
}

}  // namespace Zentor::Engine
