// A component field that refers to an asset. Content writes it as text: "bundle:Asset" for an asset of an open
// bundle, or a built-in path such as "UI/Frame". The field is resolved when the object is made, so the bundle it
// names must be open by then (the manifest's dependencies are opened before the bundle that needs them).
//
//     class Portrait : public Component {
//     public:
//         static void Describe(Fields<Portrait>& fields) { fields.Add("_picture", &Portrait::_picture); }
//     private:
//         AssetRef<Sprite> _picture;
//     };
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Fields.h"

namespace Zentor::Engine {

/// The kind of asset, as bundles name it, that a C++ type is made from.
template <class T>
constexpr std::string_view AssetTypeNameOf() {
    if constexpr (std::is_same_v<T, Image> || std::is_same_v<T, Texture> || std::is_same_v<T, Sprite>) {
        return "Picture";
    } else if constexpr (std::is_same_v<T, Template>) {
        return "Template";
    } else if constexpr (std::is_same_v<T, SceneAsset>) {
        return "Scene";
    } else if constexpr (std::is_same_v<T, Material>) {
        return "Material";
    } else if constexpr (std::is_same_v<T, Mesh>) {
        return "Mesh";
    } else {
        return "Record";
    }
}

/// Splits "bundle:Asset"; a key without a colon names a built-in resource (the bundle part is then empty).
struct AssetKey {
    std::string Bundle;
    std::string Asset;

    static AssetKey Parse(std::string_view key);
};

/// The asset that key names; FormatException when its bundle is not open or it has no such asset of type T.
template <class T>
std::shared_ptr<T> ResolveAsset(std::string_view key) {
    auto parsed = AssetKey::Parse(key);
    std::shared_ptr<T> asset;
    if (parsed.Bundle.empty()) {
        asset = Resources::Load<T>(parsed.Asset);
        if (!asset) {
            throw Commons::FormatException("There is no built-in " + std::string(AssetTypeNameOf<T>()) + " '" +
                                           parsed.Asset + "'.");
        }
        return asset;
    }
    auto bundle = AssetBundle::FindOpen(parsed.Bundle);
    if (!bundle) {
        throw Commons::FormatException("The bundle '" + parsed.Bundle + "' is not open (for '" + std::string(key) +
                                       "').");
    }
    asset = bundle->LoadAsset<T>(parsed.Asset);
    if (!asset) {
        throw Commons::FormatException("The bundle '" + parsed.Bundle + "' has no " +
                                       std::string(AssetTypeNameOf<T>()) + " '" + parsed.Asset + "'.");
    }
    return asset;
}

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::shared_ptr<T> asset, std::string key = {})
        : _asset(std::move(asset)), _key(std::move(key)) {}

    static AssetRef FromFieldValue(const FieldValue& value) {
        const auto* key = std::get_if<std::string>(&value.Value);
        if (!key) {
            throw Commons::FormatException("The field takes the name of an asset.");
        }
        if (key->empty()) {
            return {};
        }
        return AssetRef(ResolveAsset<T>(*key), *key);
    }
    static constexpr std::string_view AssetTypeName() { return AssetTypeNameOf<T>(); }

    T* Get() const { return _asset.get(); }
    const std::shared_ptr<T>& Shared() const { return _asset; }
    T* operator->() const { return _asset.get(); }
    T& operator*() const { return *_asset; }
    explicit operator bool() const { return _asset != nullptr; }
    /// What content wrote: "bundle:Asset" or a built-in path.
    const std::string& Key() const { return _key; }

private:
    std::shared_ptr<T> _asset;
    std::string _key;
};

}  // namespace Zentor::Engine
