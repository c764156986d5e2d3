// Everything the game shows and plays: built-in resources, and the bundles that are downloaded or read at start.
#pragma once

#include "pack/common/PackContext.h"

namespace Zentor::Tidereach::Pack {

/// Reads the content's pictures, layouts, scenes, figures, animation, effects and sounds, and writes the built-in
/// resources into <output>/resources and the bundles with their manifests into <output>/bundles. Faults go to the
/// context's report.
void PackAssets(PackContext& context);

}  // namespace Zentor::Tidereach::Pack
