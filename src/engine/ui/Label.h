// Label: text in a rectangle, with colour tags, wrapping, alignment, shrinking to fit, an outline and a vertical
// gradient. Glyphs are rasterised at the size they cover on screen, so text stays sharp at any window size.
//
// Text may carry "<color=#rgb>" / "<color=#rrggbb>" tags (also left open, which colours the rest). The layout is
// kept until the text, the style, the rectangle or the scale changes.
#pragma once

#include <optional>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Zentor::Engine {

class Label : public Graphic {
public:
    /// Graphic's fields and "Text", "Font", "FontSize", "Horizontal", "Vertical", "Wrap", "ShrinkToFit",
    /// "MinimumSize", "LineSpacing", "OutlineWidth", "OutlineColor", "GradientBottom", "GradientTop", "RichText".
    static void Describe(Fields<Label>& fields);

    Label();

    std::string Text;
    /// A font of the FontLibrary: "Lato", "Vollkorn", "Lato-Bold".
    std::string Font = "Lato";
    float FontSize = 32.0f;
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    bool Wrap = true;
    bool ShrinkToFit = false;
    float MinimumSize = 24.0f;
    float LineSpacing = 1.0f;
    float OutlineWidth = 0.0f;
    Color OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Bottom and top colours of each line in place of the tint for untagged text.
    std::optional<QuadColors> Gradient;
    bool RichText = true;

    /// The text without its tags, as shown.
    std::string PlainText() const;
    /// The layout for the current rectangle (laid out now when anything changed).
    const TextLayoutResult& Layout();
    /// The size the text takes unwrapped, or wrapped at the current width when Wrap is on.
    std::optional<glm::vec2> PreferredSize() const override;

    bool HitTest(glm::vec2 localPoint) const override;
    void Draw(UiDrawContext& context) override;

private:
    TextStyle Style() const;
    const TextLayoutResult& LayoutAt(float pixelsPerUnit);
    glm::vec2 MeasurePreferred(float pixelsPerUnit) const;

    struct CacheKey {
        std::string Text;
        std::string Font;
        float FontSize = 0.0f;
        int Horizontal = 0;
        int Vertical = 0;
        bool Wrap = false;
        bool ShrinkToFit = false;
        bool RichText = false;
        float MinimumSize = 0.0f;
        float LineSpacing = 0.0f;
        float OutlineWidth = 0.0f;
        Color Tint{1.0f};
        std::optional<QuadColors> Gradient;
        Engine::Rect Box;
        float PixelsPerUnit = 0.0f;
        bool operator==(const CacheKey& other) const;
    };
    std::optional<CacheKey> _cacheKey;
    TextLayoutResult _layout;
    // Layout groups ask for the preferred size several times a frame: kept until the text, style or width changes.
    mutable std::optional<CacheKey> _preferredKey;
    mutable glm::vec2 _preferred{0.0f};
};

}  // namespace Zentor::Engine
