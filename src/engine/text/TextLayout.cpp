/*
 * Lays out a string in three stages and draws the result. ParseRichText separates plain text from
 * colour spans, Measure shapes and breaks it at a candidate pixel size, and Place turns the chosen
 * measurement into positioned, coloured quads. LayoutText runs these stages and searches for a
 * smaller size when asked to shrink; DrawText then sends the quads to a batch. Byte offsets into
 * the plain text tie glyphs to their colours throughout. Measuring works in screen pixels, while
 * boxes and results are in layout units. Results point to faces owned by the Font, which must
 * outlive them.
 */
#include "engine/text/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace TextLayoutDetail {

// One glyph as HarfBuzz placed it, in pixels. X counts from the paragraph's start until MakeLine
// rebases it to the line's start.
struct ShapedGlyph {
    std::uint32_t Index = 0;
    std::size_t Cluster = 0;
    float X = 0.0f;
    float Advance = 0.0f;
    glm::vec2 Offset{0.0f};
    bool Space = false;
};

struct Line {
    std::vector<ShapedGlyph> Glyphs;
    float Width = 0.0f;
};

// Shapes one paragraph but hands HarfBuzz the whole string, so clusters are offsets into the full
// plain text, as the colour spans are. In "ab\ncd" the second paragraph starts at 3 and its
// clusters are 3 and 4, not 0 and 1.
std::vector<ShapedGlyph> Shape(FontFace& face, const std::string& plain, std::size_t begin, std::size_t length) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, plain.data(), static_cast<int>(plain.size()), static_cast<unsigned>(begin),
                       static_cast<int>(length));
    // Fills in script, direction and language from the text; hb_shape needs a direction to be set.
    hb_buffer_guess_segment_properties(buffer);
    // Lining figures in every font: a serif face whose default figures are old-style draws its 1 like a small
    // capital I, and a level, a count or a turn left must read as a number beside text of any face.
    const hb_feature_t liningFigures{HB_TAG('l', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(face.Shaper(), buffer, &liningFigures, 1);
    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> shaped;
    float pen = 0.0f;
    for (unsigned index = 0; index < count; ++index) {
        ShapedGlyph glyph;
        // After shaping, this field holds the font's glyph index and no longer a Unicode code
        // point.
        glyph.Index = infos[index].codepoint;
        glyph.Cluster = infos[index].cluster;
        glyph.X = pen;
        // Positions come in 64ths of a pixel, the scale of the face's metrics: 640 is 10 pixels.
        glyph.Advance = static_cast<float>(positions[index].x_advance) / 64.0f;
        glyph.Offset = {static_cast<float>(positions[index].x_offset) / 64.0f,
                        static_cast<float>(positions[index].y_offset) / 64.0f};
        char character = glyph.Cluster < plain.size() ? plain[glyph.Cluster] : ' ';
        // Only these two characters allow a break, so a no-break space keeps its words together.
        glyph.Space = character == ' ' || character == '\t';
        pen += glyph.Advance;
        shaped.push_back(glyph);
    }
    hb_buffer_destroy(buffer);
    return shaped;
}

// Copies the glyphs of [begin, end) and moves them to start at 0: positions 40 and 50 become 0 and
// 10. An empty range gives a line of zero width, which still takes up a line's height.
Line MakeLine(const std::vector<ShapedGlyph>& glyphs, std::size_t begin, std::size_t end) {
    Line line;
    if (begin >= end) {
        return line;
    }
    float start = glyphs[begin].X;
    for (std::size_t index = begin; index < end; ++index) {
        ShapedGlyph glyph = glyphs[index];
        glyph.X -= start;
        line.Glyphs.push_back(glyph);
        // Trailing spaces stay in the line but add no width, so they don't shift centred or
        // right-aligned text.
        if (!glyph.Space) {
            line.Width = std::max(line.Width, glyph.X + glyph.Advance);
        }
    }
    return line;
}

/// Greedy breaking at spaces; a word longer than the line is broken between glyphs.
void BreakParagraph(const std::vector<ShapedGlyph>& glyphs, bool wrap, float maxWidth, std::vector<Line>& lines) {
    std::size_t lineStart = 0;
    std::optional<std::size_t> lastSpace;
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        const ShapedGlyph& glyph = glyphs[index];
        // Spaces are never tested against the width, so a space past the edge does not force a
        // break by itself.
        if (glyph.Space) {
            lastSpace = index;
            continue;
        }
        float right = glyph.X + glyph.Advance - glyphs[lineStart].X;
        // The small allowance absorbs float error. A glyph that starts its line is accepted even
        // when too wide; breaking before it would produce an empty line and get no further.
        if (!wrap || right <= maxWidth + 0.01f || index == lineStart) {
            continue;
        }
        // With glyphs 10 wide and a limit of 50, "aaa bbb" breaks at the second b, whose right
        // edge is 60. The line becomes "aaa", the space at index 3 is dropped and the next line
        // starts at 4. A space that begins the line is no use here, as nothing would stand before
        // it.
        if (lastSpace && *lastSpace > lineStart) {
            lines.push_back(MakeLine(glyphs, lineStart, *lastSpace));
            lineStart = *lastSpace + 1;
        } else {
            lines.push_back(MakeLine(glyphs, lineStart, index));
            lineStart = index;
        }
        // The remembered space now lies before the new line's start.
        lastSpace.reset();
    }
    // Runs for an empty paragraph too, so every paragraph yields at least one line.
    lines.push_back(MakeLine(glyphs, lineStart, glyphs.size()));
}

// Finds the span holding this byte, with End excluded. ParseRichText's spans never overlap, so the
// first match is the only one. The flag is separate because a tag's colour may equal the fallback.
Color TagColor(const RichText& rich, std::size_t cluster, const Color& fallback, bool& tagged) {
    for (const ColorSpan& span : rich.Colors) {
        if (cluster >= span.Begin && cluster < span.End) {
            tagged = true;
            return span.Value;
        }
    }
    tagged = false;
    return fallback;
}

// The outcome of trying one size, in pixels. Face is borrowed from the Font.
struct Measured {
    FontFace* Face = nullptr;
    std::vector<Line> Lines;
    float LineHeight = 0.0f;
    float BlockHeight = 0.0f;
    float Widest = 0.0f;
    bool Overflows = false;
};

/// Shapes and breaks the text at one pixel size without drawing any glyph, so that trying sizes costs no atlas space.
Measured Measure(const RichText& rich, const TextStyle& style, const Rect& box, int pixelSize, float pixelsPerUnit) {
    Measured measured;
    FontFace& face = style.Typeface->Face(pixelSize);
    measured.Face = &face;
    float maxWidth = box.Width * pixelsPerUnit;
    std::vector<Line> lines;
    std::size_t paragraphStart = 0;
    // The test includes the end of the text, so empty text still gives one line and "a\n" gives
    // two.
    while (paragraphStart <= rich.Plain.size()) {
        std::size_t paragraphEnd = rich.Plain.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos) {
            paragraphEnd = rich.Plain.size();
        }
        auto glyphs = Shape(face, rich.Plain, paragraphStart, paragraphEnd - paragraphStart);
        BreakParagraph(glyphs, style.Wrap, maxWidth, lines);
        paragraphStart = paragraphEnd + 1;
    }
    measured.LineHeight = face.LineHeight() * style.LineSpacing;
    // Full line steps lie only between baselines; the ends add one ascender and one descender.
    // Three lines with step 20, ascender 15 and descender 4 make 40 + 19 = 59. There is at least
    // one line, so the subtraction can't wrap around.
    measured.BlockHeight =
        static_cast<float>(lines.size() - 1) * measured.LineHeight + face.Ascender() + face.Descender();
    for (const Line& line : lines) {
        measured.Widest = std::max(measured.Widest, line.Width);
    }
    // Half a pixel of slack, more than BreakParagraph allows, so a line it accepted as fitting is
    // not reported as too wide.
    measured.Overflows = measured.BlockHeight > box.Height * pixelsPerUnit + 0.5f || measured.Widest > maxWidth + 0.5f;
    measured.Lines = std::move(lines);
    return measured;
}

// Positions the lines of the chosen measurement. Glyph bitmaps are first requested here, so sizes
// that were only tried add nothing to the atlas.
TextLayoutResult Place(const RichText& rich, const TextStyle& style, const Rect& box, const Measured& measured,
                       float pixelsPerUnit) {
    FontFace& face = *measured.Face;
    const std::vector<Line>& lines = measured.Lines;
    float maxWidth = box.Width * pixelsPerUnit;
    float lineHeight = measured.LineHeight;
    float blockHeight = measured.BlockHeight;
    float widest = measured.Widest;
    TextLayoutResult result;
    result.FontSize = static_cast<float>(face.PixelSize()) / pixelsPerUnit;
    result.LineCount = static_cast<int>(lines.size());
    result.Extent = glm::vec2(widest, blockHeight) / pixelsPerUnit;
    result.Overflows = measured.Overflows;
    result.PlainText = rich.Plain;

    // Work in screen pixels, so that each glyph can start on a whole pixel.
    float boxTop = box.Top() * pixelsPerUnit;
    float blockTop = boxTop;
    if (style.Vertical == VerticalAlignment::Middle) {
        // With y up, the top is the box's centre plus half the block: a block of 60 in a box from
        // 0 to 100 runs from 80 down to 20.
        blockTop = (box.Y + box.Height * 0.5f) * pixelsPerUnit + blockHeight * 0.5f;
    } else if (style.Vertical == VerticalAlignment::Bottom) {
        blockTop = box.Y * pixelsPerUnit + blockHeight;
    }
    for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const Line& line = lines[lineIndex];
        // Each baseline is computed from the block's top and then rounded, so rounding errors
        // don't add up. With a first baseline of 85 and a step of 20.4, the lines sit at 85, 65
        // and 44.
        float baseline = std::round(blockTop - face.Ascender() - static_cast<float>(lineIndex) * lineHeight);
        float left = box.X * pixelsPerUnit;
        if (style.Horizontal == HorizontalAlignment::Center) {
            // For a line wider than the box this is negative, and the line sticks out equally on
            // both sides.
            left += (maxWidth - line.Width) * 0.5f;
        } else if (style.Horizontal == HorizontalAlignment::Right) {
            left += maxWidth - line.Width;
        }
        // The gradient spans the line from descender to ascender, not each glyph's own height, so
        // neighbouring letters shade alike.
        float lineBottom = (baseline - face.Descender()) / pixelsPerUnit;
        float lineTop = (baseline + face.Ascender()) / pixelsPerUnit;
        for (const ShapedGlyph& shaped : line.Glyphs) {
            const GlyphImage& image = face.Glyph(shaped.Index);
            // Spaces and glyphs without a picture are left out, so the result can hold fewer
            // glyphs than the text has characters.
            if (image.Empty()) {
                continue;
            }
            // The bitmap offset is a whole number, so adding it after rounding keeps the picture
            // on the pixel grid.
            float x = std::round(left + shaped.X + shaped.Offset.x) + image.Offset.x;
            float y = baseline + std::round(shaped.Offset.y) + image.Offset.y;
            PlacedGlyph placed;
            placed.Face = &face;
            placed.GlyphIndex = shaped.Index;
            placed.Line = static_cast<int>(lineIndex);
            placed.Cluster = shaped.Cluster;
            placed.Area = {x / pixelsPerUnit, y / pixelsPerUnit, image.Size.x / pixelsPerUnit,
                           image.Size.y / pixelsPerUnit};
            bool tagged = false;
            Color color = TagColor(rich, shaped.Cluster, style.Tint, tagged);
            if (tagged) {
                // A tag replaces the tint's colour but not its fade: alpha 0.5 in both gives 0.25.
                color.a *= style.Tint.a;
                placed.Colors = QuadColors(color);
            } else if (style.Gradient) {
                auto at = [&](float height) {
                    // In a line from 0 to 20, height 5 is a quarter of the way from Bottom to Top.
                    // The clamp covers glyphs that reach beyond the font's ascender or descender.
                    float fraction = std::clamp((height - lineBottom) / (lineTop - lineBottom), 0.0f, 1.0f);
                    return glm::mix(style.Gradient->Bottom, style.Gradient->Top, fraction);
                };
                placed.Colors = QuadColors(at(placed.Area.Y), at(placed.Area.Top()));
            } else {
                placed.Colors = QuadColors(style.Tint);
            }
            result.Glyphs.push_back(placed);
        }
    }
    return result;
}

}  // namespace TextLayoutDetail

// Keeps a stack of open colours and cuts the plain text into a new segment at each accepted tag.
// "a<color=#f00>b</color>c" becomes "abc" with one red span from 1 to 2.
RichText ParseRichText(std::string_view text) {
    RichText rich;
    std::vector<Color> open;
    std::size_t segmentStart = 0;
    // Records the text since the last tag in the innermost open colour. It must run before the
    // stack changes, or that text would get the wrong colour. Empty and uncoloured segments leave
    // no span.
    auto closeSegment = [&] {
        if (!open.empty() && rich.Plain.size() > segmentStart) {
            rich.Colors.push_back({segmentStart, rich.Plain.size(), open.back()});
        }
        segmentStart = rich.Plain.size();
    };
    std::size_t position = 0;
    while (position < text.size()) {
        if (text[position] == '<') {
            std::size_t close = text.find('>', position);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(position + 1, close - position - 1);
                if (tag.starts_with("color=")) {
                    std::string_view value = tag.substr(6);
                    // The length check keeps a lone quote from counting as both opening and
                    // closing quote.
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front()) {
                        value = value.substr(1, value.size() - 2);
                    }
                    // When the value is not a colour, control falls through and the tag is kept as
                    // text.
                    if (auto color = ParseHexColor(value)) {
                        closeSegment();
                        open.push_back(*color);
                        position = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && !open.empty()) {
                    closeSegment();
                    open.pop_back();
                    position = close + 1;
                    continue;
                }
            }
        }
        // Copies just one byte, so a real tag directly after a stray "<" is still found.
        rich.Plain += text[position];
        ++position;
    }
    // Closes the last segment, which colours the rest of the text when a tag was left open.
    closeSegment();
    return rich;
}

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, const Rect& box, float pixelsPerUnit) {
    if (!style.Typeface) {
        throw Commons::ArgumentNullException("style.Typeface");
    }
    // Written as a negation so that NaN is rejected too.
    if (!(pixelsPerUnit > 0.0f)) {
        throw Commons::ArgumentOutOfRangeException("pixelsPerUnit", "Text needs a positive pixel scale.");
    }
    RichText rich = style.RichText ? ParseRichText(text) : RichText{std::string(text), {}};
    // Rounds to whole pixels and never below 1: size 24 at scale 1.5 is 36.
    auto toPixels = [&](float size) { return static_cast<int>(std::lround(std::max(size * pixelsPerUnit, 1.0f))); };
    int largest = toPixels(style.Size);
    auto best = TextLayoutDetail::Measure(rich, style, box, largest, pixelsPerUnit);
    if (style.ShrinkToFit && best.Overflows) {
        // The largest whole pixel size that fits, found by halving; the minimum when none does.
        int smallest = std::min(toPixels(style.MinimumSize), largest);
        auto atMinimum = TextLayoutDetail::Measure(rich, style, box, smallest, pixelsPerUnit);
        best = atMinimum;
        int low = smallest;
        // The largest size is already known to overflow. If it equals the smallest, the range is
        // empty and the loop is skipped.
        int high = largest - 1;
        while (!atMinimum.Overflows && low < high) {
            // Rounds up so that the range always shrinks: with low 18 and high 19, rounding down
            // would try 18 forever.
            int middle = (low + high + 1) / 2;
            auto attempt = TextLayoutDetail::Measure(rich, style, box, middle, pixelsPerUnit);
            if (attempt.Overflows) {
                high = middle - 1;
            } else {
                low = middle;
                // Keeps best in step with low, so the last size that fitted needs no second
                // measurement.
                best = std::move(attempt);
            }
        }
    }
    return TextLayoutDetail::Place(rich, style, box, best, pixelsPerUnit);
}

void DrawText(SpriteBatch& batch, const TextLayoutResult& layout, const TextStyle& style) {
    if (style.OutlineWidth > 0.0f) {
        // Eight offsets around the glyph; 0.7 is about the square root of one half, which makes
        // the diagonals nearly as long as the straight ones.
        const glm::vec2 directions[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                         {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        // All outlines are drawn before any fill, so one letter's outline never covers its
        // neighbour.
        for (const PlacedGlyph& glyph : layout.Glyphs) {
            // Looked up again instead of stored in the layout, because the atlas may have grown
            // since and changed the coordinates.
            const GlyphImage& image = glyph.Face->Glyph(glyph.GlyphIndex);
            Texture& atlas = glyph.Face->Atlas();
            Color outline = style.OutlineColor;
            // Follows the fainter end of the glyph's colours, so the outline fades along with the
            // text.
            outline.a *= std::min(glyph.Colors.Bottom.a, glyph.Colors.Top.a);
            for (const glm::vec2& direction : directions) {
                Rect shifted = glyph.Area;
                shifted.X += direction.x * style.OutlineWidth;
                shifted.Y += direction.y * style.OutlineWidth;
                batch.DrawGlyph(shifted, atlas, image.Uv, QuadColors(outline));
            }
        }
    }
    for (const PlacedGlyph& glyph : layout.Glyphs) {
        const GlyphImage& image = glyph.Face->Glyph(glyph.GlyphIndex);
        batch.DrawGlyph(glyph.Area, glyph.Face->Atlas(), image.Uv, glyph.Colors);
    }
}

}  // namespace Zentor::Engine
