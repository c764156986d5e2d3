/*
 * Draws one emoji from a colour font as a square icon with straight alpha. RenderEmoji opens the
 * font, has HarfBuzz shape the text into a glyph, lets FreeType render it, and passes the bitmap
 * to ScaleInto for resizing. FreeType and the font are opened anew on each call and released on
 * every way out, including exceptions.
 */
#include "engine/text/EmojiIcon.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <memory>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace EmojiIconDetail {

struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};

/// The glyph that shaping picks for the whole sequence (skin tones and joined emoji become one glyph).
unsigned ShapeToGlyph(FT_Face face, std::string_view emoji) {
    // The HarfBuzz font takes its own reference to the face, so destroying it below leaves the
    // caller's face open.
    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, emoji.data(), static_cast<int>(emoji.size()), 0, static_cast<int>(emoji.size()));
    // Sets direction, script and language from the text itself, which shaping needs.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    // After shaping, codepoint holds a glyph index and no longer a character. Only the first glyph
    // is used; 0 is the font's missing glyph and also stands for an empty result.
    unsigned glyph = count > 0 ? infos[0].codepoint : 0;
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    return glyph;
}

/// Averages the BGRA strike down (or up) to a square of the asked size, centred, with premultiplied averaging so that
/// transparent edges don't darken.
Image ScaleInto(const FT_Bitmap& bitmap, int pixelSize) {
    Image icon(pixelSize, pixelSize);
    int width = static_cast<int>(bitmap.width);
    int height = static_cast<int>(bitmap.rows);
    // Source pixels per icon pixel, set by the longer side so that the whole picture fits. A 136
    // by 128 bitmap in a 64 pixel icon gives 2.125; the height then covers about 60.2 pixels,
    // leaving a margin of about 1.9 above and below.
    float scale = static_cast<float>(std::max(width, height)) / static_cast<float>(pixelSize);
    float offsetX = (static_cast<float>(pixelSize) - static_cast<float>(width) / scale) * 0.5f;
    float offsetY = (static_cast<float>(pixelSize) - static_cast<float>(height) / scale) * 0.5f;
    for (int y = 0; y < pixelSize; ++y) {
        for (int x = 0; x < pixelSize; ++x) {
            float sourceLeft = (static_cast<float>(x) - offsetX) * scale;
            float sourceTop = (static_cast<float>(y) - offsetY) * scale;
            float sum[4] = {0, 0, 0, 0};
            int samples = 0;
            // Visits every source row that the icon pixel touches, even in part. With scale 2.125
            // and a start of 2.125, the end is 5, so rows 2, 3 and 4 are read.
            for (int sy = static_cast<int>(sourceTop); sy < static_cast<int>(sourceTop + scale + 0.999f); ++sy) {
                for (int sx = static_cast<int>(sourceLeft); sx < static_cast<int>(sourceLeft + scale + 0.999f); ++sx) {
                    // Positions outside the bitmap are counted as well. They add no colour but
                    // lower the averaged alpha, which softens the border.
                    ++samples;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) {
                        continue;
                    }
                    // The pitch is the distance between rows in bytes, which may exceed width * 4.
                    const unsigned char* pixel = bitmap.buffer + sy * bitmap.pitch + sx * 4;
                    // The bitmap stores blue first, while the sums are kept in red, green, blue,
                    // alpha order.
                    sum[0] += pixel[2];
                    sum[1] += pixel[1];
                    sum[2] += pixel[0];
                    sum[3] += pixel[3];
                }
            }
            // Leaves fully transparent pixels untouched and keeps the division by sum[3] below
            // from dividing by zero.
            if (samples == 0 || sum[3] <= 0.0f) {
                continue;
            }
            // The strike is premultiplied; dividing by coverage gives back straight colour.
            auto channel = [&](float value) {
                // A premultiplied red of 64 under an alpha of 128 gives 64 / 128 * 255 = 127.5,
                // stored as 127.
                return static_cast<std::uint8_t>(std::clamp(value / sum[3] * 255.0f, 0.0f, 255.0f));
            };
            icon.Set(x, y,
                     {channel(sum[0]), channel(sum[1]), channel(sum[2]),
                      static_cast<std::uint8_t>(std::clamp(sum[3] / static_cast<float>(samples), 0.0f, 255.0f))});
        }
    }
    return icon;
}

}  // namespace EmojiIconDetail

Image RenderEmoji(std::string_view emoji, int pixelSize, const std::filesystem::path& font) {
    // Checked before anything else because ScaleInto divides by this size.
    if (pixelSize <= 0 || pixelSize > 1024) {
        throw Commons::ArgumentOutOfRangeException("pixelSize", "An icon is between 1 and 1024 pixels wide.");
    }
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        throw Commons::InvalidOperationException("FreeType cannot start.");
    }
    // Declared before the face, so it is destroyed after it: a face must be released while its
    // library still exists.
    std::unique_ptr<FT_LibraryRec_, EmojiIconDetail::LibraryDeleter> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), font.c_str(), 0, &rawFace) != 0) {
        throw Commons::IOException("Cannot read the emoji font '" + font.string() +
                                   "' (Debian's fonts-noto-color-emoji provides it).");
    }
    std::unique_ptr<FT_FaceRec_, EmojiIconDetail::FaceDeleter> face(rawFace);
    // A font with fixed bitmap sizes cannot be set to any size, so its first one is taken and
    // ScaleInto does the resizing. Other fonts are set to the wanted height directly.
    if (face->num_fixed_sizes > 0) {
        FT_Select_Size(face.get(), 0);
    } else {
        FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize));
    }
    unsigned glyph = EmojiIconDetail::ShapeToGlyph(face.get(), emoji);
    // The order matters: the glyph must load before it can be rendered, and its bitmap is examined
    // only once both calls have succeeded.
    if (glyph == 0 || FT_Load_Glyph(face.get(), glyph, FT_LOAD_COLOR) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || face->glyph->bitmap.width == 0) {
        throw Commons::ArgumentException("The emoji font has no colour picture for '" + std::string(emoji) + "'.",
                                         "emoji");
    }
    // The bitmap belongs to the face, so it is scaled into a separate image before the face is
    // released on return.
    return EmojiIconDetail::ScaleInto(face->glyph->bitmap, pixelSize);
}

}  // namespace Zentor::Engine
