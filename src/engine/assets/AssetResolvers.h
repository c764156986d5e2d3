// Lets the engine's by-name lookups find assets: a UI image's sprite "bundle:Asset" (or a built-in path) comes from
// the open bundles the first time it is asked for.
#pragma once

namespace Zentor::Engine {

/// Sets the sprite library's resolver; a name that no open bundle or built-in resource has stays unknown.
void InstallAssetResolvers();

}  // namespace Zentor::Engine
