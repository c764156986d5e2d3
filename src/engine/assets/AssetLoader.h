// How each kind of asset is made from its bytes: decoded anywhere (a worker, for asynchronous loads), then finished
// on the main thread (GPU objects). A described record is any struct with BOOST_DESCRIBE_STRUCT; it is read as JSON,
// and a record that names its kind (static constexpr std::string_view RecordType = "AnimatorController") is only
// given for assets of that kind.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/members.hpp>
#include <glm/vec2.hpp>

#include "engine/assets/BundleIndex.h"
#include "engine/render/SpriteBatch.h"
#include "foundation/json/Json.h"

namespace Zentor::Engine {

class AssetBundle;
class Image;
class Texture;
class Template;
class SceneAsset;
class Material;
class Mesh;

/// A picture, or a named part of one, ready to draw: its texture and where in it the picture lies.
struct Sprite {
    std::string Name;
    std::shared_ptr<Texture> Picture;
    /// The part of the texture in texture coordinates: 0 to 1, from the bottom left.
    Rect Uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Nine-slice borders in its pixels, for UI frames that stretch; all zero for a plain picture.
    SliceBorders Borders;
    /// Its pixels per UI unit at the reference layout (2 for a picture drawn at twice the resolution).
    float PixelsPerUnit = 1.0f;

    /// Its size in pixels (its part of the texture).
    glm::vec2 PixelSize() const;
    bool HasBorders() const;
    /// A sprite showing all of texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
};

namespace AssetLoaderDetail {
template <class T>
concept NamesRecordType = requires { T::RecordType; };
}  // namespace AssetLoaderDetail

/// Described records.
template <class T>
struct AssetLoader {
    static_assert(boost::describe::has_describe_members<T>::value,
                  "a bundle gives pictures, templates, scenes, materials, meshes and described records");
    using Decoded = std::shared_ptr<T>;

    static bool Accepts(const AssetEntry& asset) {
        if constexpr (AssetLoaderDetail::NamesRecordType<T>) {
            return asset.Type == "Record" && asset.RecordType == T::RecordType;
        } else {
            return asset.Type == "Record";
        }
    }
    static Decoded Decode(const AssetBundle& bundle, const AssetEntry& asset);
    static std::shared_ptr<T> Finish(AssetBundle& /*bundle*/, const AssetEntry& /*asset*/, Decoded decoded) {
        return decoded;
    }
};

/// Reads an asset's bytes (defined beside AssetBundle, which this header cannot include).
std::string ReadAssetBytes(const AssetBundle& bundle, const AssetEntry& asset);

template <class T>
typename AssetLoader<T>::Decoded AssetLoader<T>::Decode(const AssetBundle& bundle, const AssetEntry& asset) {
    return std::make_shared<T>(Commons::Json::Deserialize<T>(ReadAssetBytes(bundle, asset)));
}

template <>
struct AssetLoader<Image> {
    using Decoded = std::shared_ptr<Image>;
    static bool Accepts(const AssetEntry& asset) { return asset.Type == "Picture"; }
    static Decoded Decode(const AssetBundle& bundle, const AssetEntry& asset);
    static std::shared_ptr<Image> Finish(AssetBundle& bundle, const AssetEntry& asset, Decoded decoded);
};

template <>
struct AssetLoader<Texture> {
    using Decoded = std::shared_ptr<Image>;
    static bool Accepts(const AssetEntry& asset) { return asset.Type == "Picture"; }
    static Decoded Decode(const AssetBundle& bundle, const AssetEntry& asset);
    static std::shared_ptr<Texture> Finish(AssetBundle& bundle, const AssetEntry& asset, Decoded decoded);
};

template <>
struct AssetLoader<Sprite> {
    using Decoded = std::shared_ptr<Image>;
    static bool Accepts(const AssetEntry& asset) { return asset.Type == "Picture"; }
    static Decoded Decode(const AssetBundle& bundle, const AssetEntry& asset);
    static std::shared_ptr<Sprite> Finish(AssetBundle& bundle, const AssetEntry& asset, Decoded decoded);
    /// One sprite a named part, in the order the bundle lists them.
    static std::vector<std::shared_ptr<Sprite>> SubAssets(AssetBundle& bundle, const AssetEntry& asset,
                                                          const std::shared_ptr<Sprite>& whole);
};

template <>
struct AssetLoader<Template> {
    using Decoded = std::shared_ptr<Template>;
    static bool Accepts(const AssetEntry& asset) { return asset.Type == "Template"; }
    static Decoded Decode(const AssetBundle& bundle, const AssetEntry& asset);
    static std::shared_ptr<Template> Finish(AssetBundle& bundle, const AssetEntry& asset, Decoded decoded);
};

template <>
struct AssetLoader<SceneAsset> {
    using Decoded = std::shared_ptr<SceneAsset>;
    static bool Accepts(const AssetEntry& asset) { return asset.Type == "Scene"; }
    static Decoded Decode(const AssetBundle& bundle, const AssetEntry& asset);
    static std::shared_ptr<SceneAsset> Finish(AssetBundle& bundle, const AssetEntry& asset, Decoded decoded);
};

/// A material's description, read on a worker; the material itself needs the shader library of the main thread.
struct MaterialDescription;

template <>
struct AssetLoader<Material> {
    using Decoded = std::shared_ptr<MaterialDescription>;
    static bool Accepts(const AssetEntry& asset) { return asset.Type == "Material"; }
    static Decoded Decode(const AssetBundle& bundle, const AssetEntry& asset);
    static std::shared_ptr<Material> Finish(AssetBundle& bundle, const AssetEntry& asset, Decoded decoded);
};

template <>
struct AssetLoader<Mesh> {
    using Decoded = std::shared_ptr<Mesh>;
    static bool Accepts(const AssetEntry& asset) { return asset.Type == "Mesh"; }
    static Decoded Decode(const AssetBundle& bundle, const AssetEntry& asset);
    static std::shared_ptr<Mesh> Finish(AssetBundle& bundle, const AssetEntry& asset, Decoded decoded);
};

}  // namespace Zentor::Engine
