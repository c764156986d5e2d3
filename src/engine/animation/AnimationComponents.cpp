/*
 * Ties the names content uses for animation and particle components to the classes behind them, in
 * the registry passed in; a changed string breaks content that uses it.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/Fields.h"
#include "engine/particles/ParticleSystem.h"

namespace Zentor::Engine {

void RegisterAnimationComponents(ComponentTypes& types) {
    types.Register<Animator>("Animator");
    types.Register<Animation>("Animation");
    types.Register<PlayableDirector>("PlayableDirector");
    types.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace Zentor::Engine
