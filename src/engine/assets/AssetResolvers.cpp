/*
 * Splits a sprite name into bundle and asset, then looks in the built-in resources or in an open
 * bundle, answering null when that bundle is not open.
 */
#include "engine/assets/AssetResolvers.h"

#include "engine/assets/AssetRef.h"
#include "engine/ui/UiImage.h"

namespace Zentor::Engine {

void InstallAssetResolvers() {
    SpriteLibrary::Shared().Resolver = [](std::string_view name) -> std::shared_ptr<const Sprite> {
        auto key = AssetKey::Parse(name);
        // A name such as "icons:" has no asset part, so no lookup is tried.
        if (key.Asset.empty()) {
            return nullptr;
        }
        if (key.Bundle.empty()) {
            return Resources::Load<Sprite>(key.Asset);
        }
        auto bundle = AssetBundle::FindOpen(key.Bundle);
        return bundle ? bundle->LoadAsset<Sprite>(key.Asset) : nullptr;
    };
}

}  // namespace Zentor::Engine
