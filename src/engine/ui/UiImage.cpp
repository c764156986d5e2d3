#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace UiImageDetail {

/// The white picture that untextured images and tinted rectangles draw with.
const Texture* WhitePicture() {
    static std::shared_ptr<Texture> white = Texture::Solid({255, 255, 255, 255});
    return white.get();
}

std::shared_ptr<const Sprite> SpriteNamed(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    auto sprite = SpriteLibrary::Shared().Find(name);
    if (!sprite) {
        throw Commons::FormatException("There is no sprite named '" + name + "'.");
    }
    return sprite;
}

}  // namespace UiImageDetail

glm::vec2 Sprite::PixelSize() const {
    if (!Picture) {
        return glm::vec2(0.0f);
    }
    return glm::vec2(static_cast<float>(Picture->Width()) * Uv.Width,
                     static_cast<float>(Picture->Height()) * Uv.Height);
}

bool Sprite::HasBorders() const {
    return Borders.Left > 0.0f || Borders.Right > 0.0f || Borders.Top > 0.0f || Borders.Bottom > 0.0f;
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = std::move(name);
    sprite->Picture = std::move(texture);
    return sprite;
}

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary library;
    return library;
}

void SpriteLibrary::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite || sprite->Name.empty()) {
        throw Commons::ArgumentException("A sprite needs a name to be added to the library.", "sprite");
    }
    auto name = sprite->Name;
    _sprites[name] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name) {
    auto found = _sprites.find(name);
    if (found != _sprites.end()) {
        return found->second;
    }
    if (!Resolver) {
        return nullptr;
    }
    auto resolved = Resolver(name);
    if (resolved) {
        _sprites[std::string(name)] = resolved;
    }
    return resolved;
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(std::string_view name) {
    auto sprite = Find(name);
    if (!sprite) {
        throw Commons::KeyNotFoundException("There is no sprite named '" + std::string(name) + "'.");
    }
    return sprite;
}

void SpriteLibrary::Clear() {
    _sprites.clear();
}

void UiImage::Describe(Fields<UiImage>& fields) {
    DescribeGraphic(fields);
    fields
        .AddSetter<std::string>(
            "Sprite", [](UiImage& image, const std::string& name) { image.Picture = UiImageDetail::SpriteNamed(name); })
        .Add("Type", &UiImage::Type)
        .Add("PreserveAspect", &UiImage::PreserveAspect)
        .Add("FillCenter", &UiImage::FillCenter)
        .Add("FillMethod", &UiImage::Method)
        .Add("FillAmount", &UiImage::FillAmount)
        .Add("FillOrigin", &UiImage::FillOrigin)
        .Add("FillClockwise", &UiImage::FillClockwise)
        .AddSetter<Color>("GradientBottom",
                          [](UiImage& image, Color value) {
                              image.Gradient = QuadColors(value, image.Gradient ? image.Gradient->Top : image.Tint);
                          })
        .AddSetter<Color>("GradientTop", [](UiImage& image, Color value) {
            image.Gradient = QuadColors(image.Gradient ? image.Gradient->Bottom : image.Tint, value);
        });
}

void UiImage::SetSprite(std::string_view name) {
    Picture = SpriteLibrary::Shared().Get(name);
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
    return Picture->PixelSize() / std::max(Picture->PixelsPerUnit, 1e-6f);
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
    float scale = std::min(area.Width / size.x, area.Height / size.y);
    glm::vec2 shown = size * scale;
    return {area.X + (area.Width - shown.x) * 0.5f, area.Y + (area.Height - shown.y) * 0.5f, shown.x, shown.y};
}

bool UiImage::HitTest(glm::vec2 localPoint) const {
    return DrawRect().Contains(localPoint);
}

void UiImage::Draw(UiDrawContext& context) {
    QuadColors colors = DrawColor();
    if (Gradient) {
        colors = QuadColors(Gradient->Bottom * StateTint, Gradient->Top * StateTint);
    }
    const Texture* texture = Picture && Picture->Picture ? Picture->Picture.get() : UiImageDetail::WhitePicture();
    Engine::Rect uv = Picture ? Picture->Uv : Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::Rect area = DrawRect();
    if (Type == ImageType::Sliced && Picture && Picture->HasBorders()) {
        context.Batch.DrawSliced(area, *texture, Picture->Borders, colors, Picture->PixelsPerUnit, FillCenter);
    } else if (Type == ImageType::Filled) {
        context.Batch.DrawFilled(area, texture, {Method, FillAmount, FillOrigin, FillClockwise}, colors, uv);
    } else {
        context.Batch.DrawQuad(area, texture, colors, uv);
    }
}

void TextureImage::Describe(Fields<TextureImage>& fields) {
    DescribeGraphic(fields);
    fields.AddSetter<glm::vec4>(
        "UvRect", [](TextureImage& image, glm::vec4 value) { image.UvRect = {value.x, value.y, value.z, value.w}; });
}

void TextureImage::Draw(UiDrawContext& context) {
    const Texture* texture = Picture ? Picture.get() : UiImageDetail::WhitePicture();
    context.Batch.DrawQuad(GetRectTransform().LocalRect(), texture, DrawColor(), UvRect);
}

}  // namespace Zentor::Engine
