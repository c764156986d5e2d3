// The makers of each kind of asset. Everything read here comes from a file and is checked before it is used.
#include <boost/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateFormat.h"
#include "engine/image/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiImage.h"

namespace Zentor::Engine {

// The JSON form of a material. An optional that is absent leaves the value the new Material starts
// with; Blend and Cull stay plain text here and are checked in Finish.
struct MaterialDescription {
    std::string Shader;
    std::optional<int> Queue;
    std::optional<std::string> Blend;
    std::optional<std::string> Cull;
    std::optional<bool> DepthTest;
    std::optional<bool> DepthWrite;
    std::map<std::string, float> Floats;
    std::map<std::string, std::vector<float>> Vectors;
    /// Property name to asset key ("bundle:Picture").
    std::map<std::string, std::string> Textures;
};
// Lists the members the JSON reader can see, so a new field has to be added here as well.
BOOST_DESCRIBE_STRUCT(MaterialDescription, (),
                      (Shader, Queue, Blend, Cull, DepthTest, DepthWrite, Floats, Vectors, Textures))

namespace AssetLoadersDetail {

// The JSON form of a mesh, as flat arrays: three numbers per vertex for Positions and Normals, two
// for TexCoords, four for Colors, and three Indices per triangle. Normals, TexCoords and Colors
// may be empty.
struct MeshDescription {
    std::vector<float> Positions;
    std::vector<float> Normals;
    std::vector<float> TexCoords;
    std::vector<std::uint8_t> Colors;
    std::vector<std::uint32_t> Indices;
};
BOOST_DESCRIBE_STRUCT(MeshDescription, (), (Positions, Normals, TexCoords, Colors, Indices))

BlendMode ParseBlend(const std::string& name) {
    // The names are matched exactly, case included: "Alpha" is found, "alpha" throws.
    static const std::map<std::string, BlendMode, std::less<>> names{{"Opaque", BlendMode::Opaque},
                                                                     {"Alpha", BlendMode::Alpha},
                                                                     {"Additive", BlendMode::Additive},
                                                                     {"Premultiplied", BlendMode::Premultiplied}};
    auto found = names.find(name);
    if (found == names.end()) {
        throw Commons::FormatException("'" + name + "' is not a blend mode.");
    }
    return found->second;
}

// Works like ParseBlend: an exact match or a FormatException, which the load reports as a damaged
// asset.
CullMode ParseCull(const std::string& name) {
    static const std::map<std::string, CullMode, std::less<>> names{
        {"Back", CullMode::Back}, {"Front", CullMode::Front}, {"Off", CullMode::Off}};
    auto found = names.find(name);
    if (found == names.end()) {
        throw Commons::FormatException("'" + name + "' is not a cull mode.");
    }
    return found->second;
}

// An empty array means the mesh leaves that attribute out, and passes. Otherwise the length must
// fit exactly: for 4 vertices with 3 values each, 0 and 12 pass while 9 throws. The mesh decoder
// relies on this when it indexes the arrays without further checks.
void CheckLength(std::size_t actual, std::size_t vertices, std::size_t per, const char* what) {
    if (actual != 0 && actual != vertices * per) {
        throw Commons::FormatException(std::string("The mesh has ") + std::to_string(actual) + " " + what +
                                       " values for " + std::to_string(vertices) + " vertices.");
    }
}

}  // namespace AssetLoadersDetail

// The second argument labels the picture as "bundle:asset".
std::shared_ptr<Image> AssetLoader<Image>::Decode(const AssetBundle& bundle, const AssetEntry& asset) {
    return std::make_shared<Image>(Image::Decode(bundle.ReadEntry(asset), bundle.Name() + ":" + asset.Name));
}

std::shared_ptr<Image> AssetLoader<Image>::Finish(AssetBundle& /*bundle*/, const AssetEntry& /*asset*/,
                                                  Decoded decoded) {
    return decoded;
}

// Stops at the decoded image, because this half may run on a worker and the texture has to be made
// on the main thread.
std::shared_ptr<Image> AssetLoader<Texture>::Decode(const AssetBundle& bundle, const AssetEntry& asset) {
    return AssetLoader<Image>::Decode(bundle, asset);
}

std::shared_ptr<Texture> AssetLoader<Texture>::Finish(AssetBundle& /*bundle*/, const AssetEntry& /*asset*/,
                                                      Decoded decoded) {
    return Texture::FromImage(*decoded, TextureFilter::Mipmapped);
}

// Scales the texture's size by the part shown: a 512 by 256 texture with a Uv of 0.25 by 0.5 gives
// 128 by 128. Without a texture the size is zero.
glm::vec2 Sprite::PixelSize() const {
    if (!Picture) {
        return glm::vec2(0.0f);
    }
    return {static_cast<float>(Picture->Width()) * Uv.Width, static_cast<float>(Picture->Height()) * Uv.Height};
}

// One positive side is enough to count as having borders.
bool Sprite::HasBorders() const {
    return Borders.Left > 0.0f || Borders.Right > 0.0f || Borders.Top > 0.0f || Borders.Bottom > 0.0f;
}

// Uv keeps its default of 0, 0, 1, 1, which covers the whole texture, and PixelsPerUnit stays 1.
std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = std::move(name);
    sprite->Picture = std::move(texture);
    return sprite;
}

std::shared_ptr<Image> AssetLoader<Sprite>::Decode(const AssetBundle& bundle, const AssetEntry& asset) {
    return AssetLoader<Image>::Decode(bundle, asset);
}

std::shared_ptr<Sprite> AssetLoader<Sprite>::Finish(AssetBundle& bundle, const AssetEntry& asset, Decoded decoded) {
    // The texture is shared with loads of the same picture as a texture.
    auto texture = bundle.Remembered<Texture>(asset.Name);
    // Remembered under the Texture type as well, so a later LoadAsset of this name as a Texture
    // finds this object and does not make a second one.
    if (!texture) {
        texture = AssetLoader<Texture>::Finish(bundle, asset, decoded);
        bundle.Remember<Texture>(asset.Name, texture);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = asset.Name;
    sprite->Picture = std::move(texture);
    // Zero or a negative number falls back to 1, so the sprite's scale is always positive.
    sprite->PixelsPerUnit = asset.PixelsPerUnit > 0.0f ? asset.PixelsPerUnit : 1.0f;
    // Either no borders or exactly four; any other count throws, and the load reports the asset as
    // damaged.
    if (asset.Borders.size() == 4) {
        sprite->Borders = {asset.Borders[0], asset.Borders[1], asset.Borders[2], asset.Borders[3]};
    } else if (!asset.Borders.empty()) {
        throw Commons::FormatException("Nine-slice borders are four numbers.");
    }
    return sprite;
}

// Cuts the named parts out of an already finished sprite. They share its texture and scale and
// differ in name and Uv. Nothing is cached here, so each call makes new part objects, and one bad
// part fails the whole call.
std::vector<std::shared_ptr<Sprite>> AssetLoader<Sprite>::SubAssets(AssetBundle& /*bundle*/, const AssetEntry& asset,
                                                                    const std::shared_ptr<Sprite>& whole) {
    std::vector<std::shared_ptr<Sprite>> parts;
    int wholeWidth = whole->Picture->Width();
    int wholeHeight = whole->Picture->Height();
    for (const auto& part : asset.SubAssets) {
        // Comparing X with wholeWidth - Width avoids the sum X + Width, which could overflow for
        // huge values from the file. In a picture 256 wide, a part 64 wide may start at 192 at
        // most. The size tests come first, so the subtraction works with a positive width and
        // height.
        if (part.Width <= 0 || part.Height <= 0 || part.X < 0 || part.Y < 0 || part.X > wholeWidth - part.Width ||
            part.Y > wholeHeight - part.Height) {
            throw Commons::FormatException("The part '" + part.Name + "' lies outside the picture.");
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->Name = part.Name;
        sprite->Picture = whole->Picture;
        sprite->PixelsPerUnit = whole->PixelsPerUnit;
        // Converted to float because integer division would cut the fractions to zero. In a 256 by
        // 128 picture, a part at X 64, Y 32 of size 64 by 32 gets the Uv 0.25, 1 - 64/128 = 0.5,
        // 0.25, 0.25.
        auto width = static_cast<float>(wholeWidth);
        auto height = static_cast<float>(wholeHeight);
        // Parts are given from the picture's top left; texture coordinates start at its bottom left.
        sprite->Uv = {static_cast<float>(part.X) / width, 1.0f - static_cast<float>(part.Y + part.Height) / height,
                      static_cast<float>(part.Width) / width, static_cast<float>(part.Height) / height};
        parts.push_back(std::move(sprite));
    }
    return parts;
}

// The template takes its name from the bundle's index, not from the JSON. Bad JSON throws here,
// and the bundle turns that into a damaged asset error.
std::shared_ptr<Template> AssetLoader<Template>::Decode(const AssetBundle& bundle, const AssetEntry& asset) {
    auto nodes = TemplateNodesFromJson(Commons::Json::Parse(bundle.ReadEntry(asset)));
    return std::make_shared<Template>(asset.Name, std::move(nodes));
}

std::shared_ptr<Template> AssetLoader<Template>::Finish(AssetBundle& /*bundle*/, const AssetEntry& /*asset*/,
                                                        Decoded decoded) {
    return decoded;
}

std::shared_ptr<SceneAsset> AssetLoader<SceneAsset>::Decode(const AssetBundle& bundle, const AssetEntry& asset) {
    return SceneAsset::FromJson(Commons::Json::Parse(bundle.ReadEntry(asset)));
}

std::shared_ptr<SceneAsset> AssetLoader<SceneAsset>::Finish(AssetBundle& /*bundle*/, const AssetEntry& /*asset*/,
                                                            Decoded decoded) {
    return decoded;
}

// Only reads the description. The names and vector lengths in it are checked in Finish, so a wrong
// blend mode is reported there.
std::shared_ptr<MaterialDescription> AssetLoader<Material>::Decode(const AssetBundle& bundle, const AssetEntry& asset) {
    return std::make_shared<MaterialDescription>(
        Commons::Json::Deserialize<MaterialDescription>(bundle.ReadEntry(asset)));
}

// Builds the material on the main thread: first the shader, then the state, then the properties.
// An exception on the way discards the half-built material, and the bundle remembers nothing for
// it.
std::shared_ptr<Material> AssetLoader<Material>::Finish(AssetBundle& /*bundle*/, const AssetEntry& asset,
                                                        Decoded decoded) {
    auto material = std::make_shared<Material>(decoded->Shader);
    material->Name = asset.Name;
    // Without a Queue in the file, the value set by the Material's constructor stays; the depth
    // settings below work the same way.
    material->Queue = decoded->Queue.value_or(material->Queue);
    if (decoded->Blend) {
        material->State.Blend = AssetLoadersDetail::ParseBlend(*decoded->Blend);
    }
    if (decoded->Cull) {
        material->State.Cull = AssetLoadersDetail::ParseCull(*decoded->Cull);
    }
    material->State.DepthTest = decoded->DepthTest.value_or(material->State.DepthTest);
    material->State.DepthWrite = decoded->DepthWrite.value_or(material->State.DepthWrite);
    for (const auto& [name, value] : decoded->Floats) {
        material->Properties.SetFloat(name, value);
    }
    for (const auto& [name, values] : decoded->Vectors) {
        if (values.empty() || values.size() > 4) {
            throw Commons::FormatException("The vector '" + name + "' must have one to four numbers.");
        }
        // Components that are not given come from 0, 0, 0, 1: [0.5, 0.25] becomes (0.5, 0.25, 0,
        // 1), and a colour of three numbers gets an alpha of 1. The size check above keeps the
        // loop within the four components.
        glm::vec4 vector(0.0f, 0.0f, 0.0f, 1.0f);
        for (std::size_t index = 0; index < values.size(); ++index) {
            vector[static_cast<int>(index)] = values[index];
        }
        material->Properties.SetVector(name, vector);
    }
    // The description holds only asset keys; they are turned into textures here because textures
    // are made on the main thread.
    for (const auto& [name, key] : decoded->Textures) {
        material->Properties.SetTexture(name, ResolveAsset<Texture>(key));
    }
    return material;
}

// Checks all array lengths and indices before building any vertex, so the copying loop can index
// freely. A mesh without positions has a count of zero: it passes when its other arrays are empty
// too, and any index in it throws.
std::shared_ptr<Mesh> AssetLoader<Mesh>::Decode(const AssetBundle& bundle, const AssetEntry& asset) {
    using namespace AssetLoadersDetail;
    auto description = Commons::Json::Deserialize<MeshDescription>(bundle.ReadEntry(asset));
    if (description.Positions.size() % 3 != 0) {
        throw Commons::FormatException("The mesh's positions are not triples.");
    }
    std::size_t count = description.Positions.size() / 3;
    CheckLength(description.Normals.size(), count, 3, "normal");
    CheckLength(description.TexCoords.size(), count, 2, "texture coordinate");
    CheckLength(description.Colors.size(), count, 4, "colour");
    if (description.Indices.size() % 3 != 0) {
        throw Commons::FormatException("The mesh's indices are not whole triangles.");
    }
    // With 4 vertices, index 3 is the last one allowed and 4 throws.
    for (auto index : description.Indices) {
        if (index >= count) {
            throw Commons::FormatException("The mesh refers to a vertex it does not have.");
        }
    }
    std::vector<Vertex> vertices(count);
    for (std::size_t index = 0; index < count; ++index) {
        auto& vertex = vertices[index];
        // The arrays are read with a fixed stride: vertex 2 takes positions 6, 7 and 8, and
        // texture coordinates 4 and 5.
        vertex.Position = {description.Positions[index * 3], description.Positions[index * 3 + 1],
                           description.Positions[index * 3 + 2]};
        // Attributes the file leaves out keep the values a new Vertex starts with.
        if (!description.Normals.empty()) {
            vertex.Normal = {description.Normals[index * 3], description.Normals[index * 3 + 1],
                             description.Normals[index * 3 + 2]};
        }
        if (!description.TexCoords.empty()) {
            vertex.TexCoord = {description.TexCoords[index * 2], description.TexCoords[index * 2 + 1]};
        }
        if (!description.Colors.empty()) {
            vertex.Color = {description.Colors[index * 4], description.Colors[index * 4 + 1],
                            description.Colors[index * 4 + 2], description.Colors[index * 4 + 3]};
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(description.Indices));
}

// The mesh was completed in Decode, so it is handed on unchanged.
std::shared_ptr<Mesh> AssetLoader<Mesh>::Finish(AssetBundle& /*bundle*/, const AssetEntry& /*asset*/, Decoded decoded) {
    return decoded;
}

}  // namespace Zentor::Engine
