// Pictures on the UI: the image that draws a sprite (a picture from a bundle, or a part of one, with optional
// nine-slice borders), and the image that draws a whole texture (a render texture of a hero, a photo).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/describe/enum.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/Graphic.h"

namespace Zentor::Engine {

/// The sprite of a content key ("bundle:Asset" or a built-in path); FormatException when there is none.
std::shared_ptr<Sprite> SpriteNamed(std::string_view key);

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
BOOST_DESCRIBE_ENUM(ImageType, Simple, Sliced, Filled)

/// A sprite in the rectangle: stretched (Simple, optionally keeping its aspect), nine-sliced, or filled (a bar or a
/// pie showing FillAmount of it). Without a sprite it is a flat rectangle of its tint. A vertical gradient may
/// replace the tint.
class UiImage : public Graphic {
public:
    /// Graphic's fields and "Sprite" (an asset key), "Type", "PreserveAspect", "FillCenter", "FillMethod",
    /// "FillAmount", "FillOrigin", "FillClockwise", "GradientBottom", "GradientTop".
    static void Describe(Fields<UiImage>& fields);

    std::shared_ptr<Sprite> Picture;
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

    /// Sets the sprite by its content key; FormatException when there is none.
    void SetSprite(std::string_view key);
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
    /// Graphic's fields, "UvRect" (x, y, width, height) and "Camera" (a scene camera with a TargetSize, whose
    /// picture it shows in place of Picture).
    static void Describe(Fields<TextureImage>& fields);

    std::shared_ptr<Texture> Picture;
    Handle<SceneCamera> Source;
    Rect UvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Draw(UiDrawContext& context) override;
};

}  // namespace Zentor::Engine
