// Pictures on the UI: sprites (a part of a texture with optional nine-slice borders), the image that draws one,
// and the image that draws a whole texture (a render texture of a hero, a photo).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/describe/enum.hpp>

#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Zentor::Engine {

/// A picture cut from a texture.
struct Sprite {
    std::string Name;
    std::shared_ptr<Texture> Picture;
    /// The part of the texture, in texture coordinates (0 to 1, bottom left).
    Rect Uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Nine-slice borders in the sprite's pixels; all zero for a plain picture.
    SliceBorders Borders;
    /// Sprite pixels per canvas unit at the reference layout (2 for pictures drawn at twice the resolution).
    float PixelsPerUnit = 1.0f;

    /// The sprite's size in pixels.
    glm::vec2 PixelSize() const;
    bool HasBorders() const;
    /// A sprite showing all of texture.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
};

/// Sprites by name, for content that names them. The asset side either adds them or sets a Resolver that finds
/// them in bundles on first use.
class SpriteLibrary {
public:
    static SpriteLibrary& Shared();

    void Add(std::shared_ptr<const Sprite> sprite);
    /// The sprite of that name (asking the resolver the first time), or null.
    std::shared_ptr<const Sprite> Find(std::string_view name);
    /// The sprite of that name; KeyNotFoundException naming it when there is none.
    std::shared_ptr<const Sprite> Get(std::string_view name);
    void Clear();

    std::function<std::shared_ptr<const Sprite>(std::string_view name)> Resolver;

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _sprites;
};

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
BOOST_DESCRIBE_ENUM(ImageType, Simple, Sliced, Filled)

/// A sprite in the rectangle: stretched (Simple, optionally keeping its aspect), nine-sliced, or filled (a bar or a
/// pie showing FillAmount of it). Without a sprite it is a flat rectangle of its tint. A vertical gradient may
/// replace the tint.
class UiImage : public Graphic {
public:
    /// Graphic's fields and "Sprite" (by name), "Type", "PreserveAspect", "FillCenter", "FillMethod",
    /// "FillAmount", "FillOrigin", "FillClockwise", "GradientBottom", "GradientTop".
    static void Describe(Fields<UiImage>& fields);

    std::shared_ptr<const Sprite> Picture;
    ImageType Type = ImageType::Simple;
    bool PreserveAspect = false;
    bool FillCenter = true;
    FillMethod Method = FillMethod::Horizontal;
    /// 0 to 1.
    float FillAmount = 1.0f;
    /// Bars: 0 left or bottom, 1 right or top. Pies: 0 bottom, 1 left, 2 top, 3 right.
    int FillOrigin = 0;
    bool FillClockwise = true;
    /// In place of the tint when set: bottom and top colours (times StateTint).
    std::optional<QuadColors> Gradient;

    /// Sets the sprite by name through the shared library; KeyNotFoundException when unknown.
    void SetSprite(std::string_view name);
    /// Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    bool HitTest(glm::vec2 localPoint) const override;
    void Draw(UiDrawContext& context) override;
    std::optional<glm::vec2> PreferredSize() const override;

private:
    Rect DrawRect() const;
};

/// A whole texture (or a part of it) in the rectangle.
class TextureImage : public Graphic {
public:
    /// Graphic's fields and "UvRect" (x, y, width, height).
    static void Describe(Fields<TextureImage>& fields);

    std::shared_ptr<Texture> Picture;
    Rect UvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Draw(UiDrawContext& context) override;
};

}  // namespace Zentor::Engine
