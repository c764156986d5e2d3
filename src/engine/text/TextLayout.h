// Turning a string into placed glyphs: colour tags, shaping, wrapping, alignment and shrinking to fit.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/render/Color.h"
#include "engine/render/SpriteBatch.h"

namespace Zentor::Engine {

class Font;
class FontFace;

enum class HorizontalAlignment { Left, Center, Right };
BOOST_DESCRIBE_ENUM(HorizontalAlignment, Left, Center, Right)
enum class VerticalAlignment { Top, Middle, Bottom };
BOOST_DESCRIBE_ENUM(VerticalAlignment, Top, Middle, Bottom)

struct TextStyle {
    std::shared_ptr<Font> Typeface;
    /// Height of the font in layout units (canvas units for UI).
    float Size = 24.0f;
    Color Tint{1.0f};
    /// A vertical gradient over each line, bottom to top, in place of the tint for untagged text.
    std::optional<QuadColors> Gradient;
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    bool Wrap = true;
    /// Makes the text smaller, down to MinimumSize, until it fits its box.
    bool ShrinkToFit = false;
    float MinimumSize = 12.0f;
    /// Multiplies the font's own line height.
    float LineSpacing = 1.0f;
    /// An outline of this width in layout units around every glyph; 0 for none.
    float OutlineWidth = 0.0f;
    Color OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Whether <color=...> tags are read; off, they are shown as typed.
    bool RichText = true;
};

/// A stretch of the plain text (byte offsets) drawn in one colour.
struct ColorSpan {
    std::size_t Begin = 0;
    std::size_t End = 0;
    Color Value{1.0f};
};

struct RichText {
    std::string Plain;
    std::vector<ColorSpan> Colors;
};

/// Strips the colour tags: "<color=#rgb>", "<color=#rrggbb>" (also with alpha, and quoted) and "</color>". Tags
/// nest; one left open colours the rest of the text. Anything else in angle brackets stays as text.
RichText ParseRichText(std::string_view text);

struct PlacedGlyph {
    FontFace* Face = nullptr;
    std::uint32_t GlyphIndex = 0;
    /// Where the glyph's picture goes, in layout units.
    Rect Area;
    QuadColors Colors;
    int Line = 0;
    /// Byte offset in the plain text of the character this glyph shows.
    std::size_t Cluster = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> Glyphs;
    /// The size the text was set at, smaller than asked when it had to shrink.
    float FontSize = 0.0f;
    int LineCount = 0;
    /// The extent of the set text in layout units.
    glm::vec2 Extent{0.0f};
    /// Whether the text is larger than its box even at the size chosen.
    bool Overflows = false;
    std::string PlainText;
};

/// Lays text out in box (layout units, y up). pixelsPerUnit is how many screen pixels one unit covers now: glyphs
/// are rasterised at the size they appear on screen, so text stays sharp at any window size.
TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, const Rect& box, float pixelsPerUnit = 1.0f);

/// Draws laid-out text, its outline first when the style has one. Needs the GL context (the atlas is uploaded).
void DrawText(SpriteBatch& batch, const TextLayoutResult& layout, const TextStyle& style);

}  // namespace Zentor::Engine
