// Content writes clips, animator controllers and timelines as records in bundles; components find them by name in
// the shared AnimationLibrary. Installing a bundle builds each of those records and adds it there.
#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetBundle.h"

namespace Zentor::Engine {

/// Adds every animation clip, animator controller and timeline that the bundle holds to the library, under the
/// names their records give, replacing what was there. FormatException naming the asset for a record that doesn't
/// build. Returns how many were added.
int InstallAnimationAssets(AssetBundle& bundle, AnimationLibrary& library = AnimationLibrary::Shared());

}  // namespace Zentor::Engine
