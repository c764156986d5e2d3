/*
 * Draws sprites and plain textures into their rectangles through the sprite batch. A UiImage first
 * works out the area it covers, which hit testing shares, then picks a sliced, filled or plain
 * quad by its type and its sprite's borders. Both classes fall back to a shared white texture, so
 * that without a picture the colour alone shows.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/assets/AssetRef.h"
#include "engine/ui/RectTransform.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace UiImageDetail {

/// The white picture that untextured images and tinted rectangles draw with.
const Texture* WhitePicture() {
    // Made on the first call and held by the static pointer, so the raw pointer handed out stays
    // valid between frames.
    static std::shared_ptr<Texture> white = Texture::Solid({255, 255, 255, 255});
    return white.get();
}

}  // namespace UiImageDetail

std::shared_ptr<Sprite> SpriteNamed(std::string_view key) {
    return ResolveAsset<Sprite>(key);
}

void UiImage::Describe(Fields<UiImage>& fields) {
    DescribeGraphic(fields);
    fields
        .AddSetter<AssetRef<Sprite>>(
            "Sprite", [](UiImage& image, const AssetRef<Sprite>& sprite) { image.Picture = sprite.Shared(); })
        .Add("Type", &UiImage::Type)
        .Add("PreserveAspect", &UiImage::PreserveAspect)
        .Add("FillCenter", &UiImage::FillCenter)
        .Add("FillMethod", &UiImage::Method)
        .Add("FillAmount", &UiImage::FillAmount)
        .Add("FillOrigin", &UiImage::FillOrigin)
        .Add("FillClockwise", &UiImage::FillClockwise)
        .AddSetter<Color>("GradientBottom",
                          [](UiImage& image, Color value) {
                              // When only one end has been given, the other takes the tint as it
                              // is at this moment; a later change of Tint doesn't reach the
                              // gradient.
                              image.Gradient = QuadColors(value, image.Gradient ? image.Gradient->Top : image.Tint);
                          })
        .AddSetter<Color>("GradientTop", [](UiImage& image, Color value) {
            image.Gradient = QuadColors(image.Gradient ? image.Gradient->Bottom : image.Tint, value);
        });
}

void UiImage::SetSprite(std::string_view key) {
    Picture = SpriteNamed(key);
}

void UiImage::SetNativeSize() {
    if (auto size = PreferredSize()) {
        GetRectTransform().SetSize(*size);
    }
}

std::optional<glm::vec2> UiImage::PreferredSize() const {
    if (!Picture || !Picture->Picture) {
        return std::nullopt;
    }
    glm::vec2 pixels = Picture->PixelSize();
    // A 200 by 100 pixel sprite at 2 pixels per unit prefers 100 by 50 units. The lower bound
    // keeps a zero PixelsPerUnit from dividing by zero.
    return pixels / std::max(Picture->PixelsPerUnit, 1e-6f);
}

Engine::Rect UiImage::DrawRect() const {
    Engine::Rect area = GetRectTransform().LocalRect();
    if (!PreserveAspect || Type == ImageType::Sliced || !Picture) {
        return area;
    }
    glm::vec2 size = Picture->PixelSize();
    if (size.x <= 0.0f || size.y <= 0.0f || area.Width <= 0.0f || area.Height <= 0.0f) {
        return area;
    }
    // The smaller ratio fits the whole sprite inside: a 50 by 50 sprite in a 200 by 100 area gets
    // min(4, 2) = 2, so it shows at 100 by 100 with 50 units free on each side.
    float scale = std::min(area.Width / size.x, area.Height / size.y);
    glm::vec2 shown = size * scale;
    return {area.X + (area.Width - shown.x) * 0.5f, area.Y + (area.Height - shown.y) * 0.5f, shown.x, shown.y};
}

bool UiImage::HitTest(glm::vec2 localPoint) const {
    // With PreserveAspect, the empty margins beside the picture don't take the pointer.
    return DrawRect().Contains(localPoint);
}

void UiImage::Draw(UiDrawContext& context) {
    QuadColors colors = DrawColor();
    if (Gradient) {
        // The gradient replaces the result of DrawColor, so the state tint has to be multiplied in
        // here again.
        colors = QuadColors(Gradient->Bottom * StateTint, Gradient->Top * StateTint);
    }
    const Texture* texture = Picture && Picture->Picture ? Picture->Picture.get() : UiImageDetail::WhitePicture();
    Engine::Rect uv = Picture ? Picture->Uv : Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::Rect area = DrawRect();
    // A sliced image whose sprite has no borders falls through to the plain quad.
    if (Type == ImageType::Sliced && Picture && Picture->HasBorders()) {
        context.Batch.DrawSliced(area, *texture, Picture->Borders, colors, Picture->PixelsPerUnit, FillCenter, uv);
    } else if (Type == ImageType::Filled) {
        context.Batch.DrawFilled(area, texture, {Method, FillAmount, FillOrigin, FillClockwise}, colors, uv);
    } else {
        context.Batch.DrawQuad(area, texture, colors, uv);
    }
}

void TextureImage::Describe(Fields<TextureImage>& fields) {
    DescribeGraphic(fields);
    fields
        .AddSetter<glm::vec4>(
            "UvRect", [](TextureImage& image, glm::vec4 value) { image.UvRect = {value.x, value.y, value.z, value.w}; })
        .Add("Camera", &TextureImage::Source);
}

void TextureImage::Draw(UiDrawContext& context) {
    const Texture* texture = Picture ? Picture.get() : UiImageDetail::WhitePicture();
    // A live camera wins over Picture. Its target is read on each draw, so a replaced target shows
    // up at once.
    if (auto* camera = Source.Get()) {
        if (!camera->Settings.Target) {
            return;  // its first picture is not drawn yet
        }
        texture = camera->Settings.Target->ColorTexture().get();
    }
    context.Batch.DrawQuad(GetRectTransform().LocalRect(), texture, DrawColor(), UvRect);
}

}  // namespace Zentor::Engine
