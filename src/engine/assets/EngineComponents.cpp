/*
 * Registers component types under fixed names, with the full set built from the smaller feature
 * sets.
 */
#include "engine/assets/EngineComponents.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/core/Fields.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/scene/Collider.h"
#include "engine/ui/UiComponents.h"

namespace Zentor::Engine {

void RegisterSceneComponents(ComponentTypes& types) {
    types.Register<SphereCollider>("SphereCollider");
    types.Register<BoxCollider>("BoxCollider");
    RegisterDrawingComponents(types);
}

void RegisterEngineComponents(ComponentTypes& types) {
    // This also brings in the drawing components, which is why they are not registered separately
    // here.
    RegisterSceneComponents(types);
    RegisterAnimationComponents(types);
    RegisterUiComponents(types);
}

}  // namespace Zentor::Engine
