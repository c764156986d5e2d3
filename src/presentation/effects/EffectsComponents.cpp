/*
 * Fills the registries that turn names found in content into component and clip types. One call to
 * RegisterEffectsComponents does both: it registers the components with the registry it is given,
 * then hands the shared timeline registry to RegisterEffectsTimelineTypes. The second function can
 * also be called alone, for a timeline registry of the caller's choice.
 */
#include "presentation/effects/EffectsComponents.h"

#include <string>

#include "presentation/camera/CameraEventReciever.h"
#include "presentation/camera/CameraFollow.h"
#include "presentation/camera/CameraFollowClip.h"
#include "presentation/effects/EffectClips.h"
#include "presentation/effects/EffectComponents.h"
#include "presentation/effects/InstantiateEffectClips.h"
#include "presentation/effects/MaterialProperties.h"
#include "presentation/effects/MotionComponents.h"
#include "presentation/effects/ParticleEffects.h"
#include "presentation/effects/ShaderGlobals.h"

namespace Zentor::Tidereach::Game {

namespace EffectsComponentsParts {

template <class T>
void RegisterClip(Engine::TimelineTypes& types, const std::string& name) {
    // The first registration of a name wins. Without this test, a second pass over the shared
    // registry would register the same clip names again.
    if (!types.Clips.Contains(name)) {
        types.Clips.Register<T>(name);
    }
}

}  // namespace EffectsComponentsParts

void RegisterEffectsComponents(Engine::ComponentTypes& types) {
    // The strings, not the class names, are what content is matched against. Renaming a class is
    // free as long as its string keeps this exact spelling.
    types.Register<CameraEventReciever>("CameraEventReciever");
    types.Register<CameraFollow>("CameraFollow");
    types.Register<InstantiatableEffect>("InstantiatableEffect");
    types.Register<ProjectileEffect>("ProjectileEffect");
    // A derived type needs its own entry: its Describe adds fields that the ProjectileEffect entry
    // doesn't know.
    types.Register<VariedProjectile>("VariedProjectile");
    types.Register<LineRenderer>("LineRenderer");
    types.Register<TrailRenderer>("TrailRenderer");
    types.Register<TrailRendererClear>("TrailRendererClear");
    types.Register<MaterialProperties>("MaterialProperties");
    types.Register<UiMaterialSplit>("UiMaterialSplit");
    types.Register<TimelineMovedObject>("TimelineMovedObject");
    types.Register<MoveAfterTimeline>("MoveAfterTimeline");
    types.Register<LaggingMovement>("LaggingMovement");
    types.Register<SetAnimation>("SetAnimation");
    types.Register<BlingBling>("BlingBling");
    types.Register<RandomObjectColor>("RandomObjectColor");
    types.Register<SunShader>("SunShader");
    types.Register<TextureController>("TextureController");
    types.Register<WindController>("WindController");
    types.Register<SceneLighting>("SceneLighting");
    types.Register<BlendBounds>("BlendBounds");
    types.Register<FlickeringLight>("FlickeringLight");
    types.Register<ShootParticles>("ShootParticles");
    types.Register<ParticleGravitate>("ParticleGravitate");
    // The clips go to the shared registry whichever component registry was passed, so a caller
    // with a private one still changes shared state.
    RegisterEffectsTimelineTypes(Engine::TimelineTypes::Shared());
}

void RegisterEffectsTimelineTypes(Engine::TimelineTypes& types) {
    using EffectsComponentsParts::RegisterClip;
    // A new clip type needs a line here before a timeline can name it; going through RegisterClip
    // keeps repeated calls harmless.
    RegisterClip<InstantiateEffectAsset>(types, "InstantiateEffectAsset");
    RegisterClip<InstantiateProjectileAsset>(types, "InstantiateProjectileAsset");
    RegisterClip<ProjectileControlAsset>(types, "ProjectileControlAsset");
    RegisterClip<BeamControlAsset>(types, "BeamControlAsset");
    RegisterClip<EffectMaterialAsset>(types, "EffectMaterialAsset");
    RegisterClip<EffectTransformationAsset>(types, "EffectTransformationAsset");
    RegisterClip<MaterialPropertiesAsset>(types, "MaterialPropertiesAsset");
    RegisterClip<CameraFollowAsset>(types, "CameraFollowAsset");
}

}  // namespace Zentor::Tidereach::Game
