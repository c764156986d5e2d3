// Everything the game shows and plays: built-in resources, and the bundles that are downloaded or read at start.
#pragma once

#include "engine/core/Fields.h"
#include "pack/sources/PackContext.h"

namespace Zentor::Tidereach::Pack {

/// Reads the content's pictures, theme, templates, layouts, scenes, records, materials and sounds as bundles.yaml
/// and content/sounds lay them out, and writes the built-in resources into <output>/resources (the bundle
/// "resources.bundle" and the built-in sound banks) and the bundles, their manifest "mainmanifest" and the
/// downloadable sound banks into <output>/bundles. Faults go to the context's report; when this step finds any, it
/// writes nothing. Components are checked against the engine's own.
void PackAssets(PackContext& context);
/// The same, with components checked against types.
void PackAssets(PackContext& context, const Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Pack
