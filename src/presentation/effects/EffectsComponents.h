// Registers what content may name of the effects and the camera: their components, and their timeline clips.
#pragma once

#include "engine/animation/TimelineAsset.h"
#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// The effect, shader-global, particle, material, motion and camera components, under the names content uses; also
/// registers the clips into TimelineTypes::Shared(), since timelines are read with the same content.
void RegisterEffectsComponents(Engine::ComponentTypes& types);

/// "InstantiateEffectAsset", "InstantiateProjectileAsset", "ProjectileControlAsset", "BeamControlAsset",
/// "EffectMaterialAsset", "EffectTransformationAsset", "MaterialPropertiesAsset", "CameraFollowAsset". Names already
/// registered are left as they are, so that calling it again is harmless.
void RegisterEffectsTimelineTypes(Engine::TimelineTypes& types);

}  // namespace Zentor::Tidereach::Game
