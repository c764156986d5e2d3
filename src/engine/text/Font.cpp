/*
 * Turns font files into pixel-sized faces whose glyph bitmaps are packed into one growing
 * single-channel atlas. FontLibrary finds a file by name and caches the Font, which keeps the
 * file's bytes and makes a FontFace per size. Glyph rasterises into memory through Reserve and
 * Grow, and Atlas later copies those pixels to the texture. Growing changes texture coordinates
 * and drops the texture, so fetch both again when drawing.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstring>

#include "engine/render/Texture.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/io/WholeFile.h"

namespace Zentor::Engine {

namespace FontDetail {

FT_Library Library() {
    // One FreeType instance for the drawing thread; faces are only ever used there.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            // A throw here leaves the static uninitialised, so the next call tries again.
            throw Commons::InvalidOperationException("FreeType cannot start.");
        }
        return made;
    }();
    return library;
}

// Empty pixels around each glyph, so that linear filtering does not pick up a neighbour's edge.
constexpr int Padding = 1;
constexpr int MaxAtlasSide = 4096;

}  // namespace FontDetail

FontFace::FontFace(const std::vector<std::uint8_t>& fileData, int pixelSize, const std::string& fontName)
    : _pixelSize(pixelSize) {
    // FreeType reads from this buffer for as long as the face lives and makes no copy. Font
    // declares its bytes before its faces, so the faces are destroyed first.
    if (FT_New_Memory_Face(FontDetail::Library(), fileData.data(), static_cast<FT_Long>(fileData.size()), 0, &_face) !=
        0) {
        throw Commons::IOException("'" + fontName + "' is not a font FreeType can read.");
    }
    FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize));
    // FreeType's size metrics are in 64ths of a pixel: 1216 becomes 19. Its descender is normally
    // negative, hence the sign change on the next line.
    _ascender = static_cast<float>(_face->size->metrics.ascender) / 64.0f;
    _descender = -static_cast<float>(_face->size->metrics.descender) / 64.0f;
    _lineHeight = static_cast<float>(_face->size->metrics.height) / 64.0f;
    // Must follow FT_Set_Pixel_Sizes, since the HarfBuzz font takes its scale from the face's
    // current size.
    _shaper = hb_ft_font_create_referenced(_face);
}

FontFace::~FontFace() {
    hb_font_destroy(_shaper);
    FT_Done_Face(_face);
}

void FontFace::Grow() {
    if (_atlasSize.y >= FontDetail::MaxAtlasSide) {
        throw Commons::InvalidOperationException("A font's glyph atlas is full.");
    }
    // Rows are stored top first, so doubling the height keeps every placed glyph where it is.
    _atlasSize.y *= 2;
    _pixels.resize(static_cast<std::size_t>(_atlasSize.x) * _atlasSize.y, 0);
    // The old texture has the wrong height; Atlas makes a new one and uploads everything.
    _texture.reset();
    for (auto& [index, glyph] : _glyphs) {
        // Coordinates are fractions of the height: row 256 is 0.5 of 512 but 0.25 of 1024. Height
        // is negative and halves the same way.
        glyph.Uv.Y *= 0.5f;
        glyph.Uv.Height *= 0.5f;
    }
}

// Packs glyphs left to right on shelves as tall as their tallest glyph, and returns the top-left
// pixel of the space. The width never grows, so at 512 a glyph can be at most 510 wide.
glm::ivec2 FontFace::Reserve(int width, int height) {
    // The atlas is made with the first glyph: faces that are only measured (while shrinking to fit) cost no pixels.
    if (_pixels.empty()) {
        _pixels.assign(static_cast<std::size_t>(_atlasSize.x) * _atlasSize.y, 0);
    }
    if (width + 2 * FontDetail::Padding > _atlasSize.x) {
        throw Commons::ArgumentOutOfRangeException("width", "A glyph is wider than its atlas.");
    }
    if (_shelf.x + width + FontDetail::Padding > _atlasSize.x) {
        // The next shelf starts below the tallest glyph of this one: from y 1 with height 20 it
        // moves to 1 + 20 + 1 = 22.
        _shelf = {FontDetail::Padding, _shelf.y + _shelfHeight + FontDetail::Padding};
        _shelfHeight = 0;
    }
    while (_shelf.y + height + FontDetail::Padding > _atlasSize.y) {
        Grow();
    }
    glm::ivec2 place = _shelf;
    _shelf.x += width + FontDetail::Padding;
    _shelfHeight = std::max(_shelfHeight, height);
    return place;
}

const GlyphImage& FontFace::Glyph(std::uint32_t glyphIndex) {
    auto found = _glyphs.find(glyphIndex);
    if (found != _glyphs.end()) {
        return found->second;
    }
    // Stays empty when loading or rendering fails or the glyph has no pixels; it is cached all the
    // same, so the work is not repeated.
    GlyphImage glyph;
    if (FT_Load_Glyph(_face, glyphIndex, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = _face->glyph->bitmap;
        int width = static_cast<int>(bitmap.width);
        int height = static_cast<int>(bitmap.rows);
        if (width > 0 && height > 0) {
            glm::ivec2 place = Reserve(width, height);
            for (int row = 0; row < height; ++row) {
                // Copies row by row because the bitmap's pitch can be larger than its width.
                std::memcpy(&_pixels[static_cast<std::size_t>(place.y + row) * _atlasSize.x + place.x],
                            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                            static_cast<std::size_t>(width));
            }
            _atlasChanged = true;
            // Read after Reserve, which may have grown the atlas; this glyph is not in the map
            // yet, so Grow could not correct it.
            auto atlasWidth = static_cast<float>(_atlasSize.x);
            auto atlasHeight = static_cast<float>(_atlasSize.y);
            // Texture rows follow memory rows, so the bitmap's bottom is its last row.
            glyph.Uv = {static_cast<float>(place.x) / atlasWidth, static_cast<float>(place.y + height) / atlasHeight,
                        static_cast<float>(width) / atlasWidth, -static_cast<float>(height) / atlasHeight};
            // With bitmap_top 9 and height 12 the offset is -3: the picture reaches three pixels
            // below the baseline.
            glyph.Offset = {static_cast<float>(_face->glyph->bitmap_left),
                            static_cast<float>(_face->glyph->bitmap_top - height)};
            glyph.Size = {static_cast<float>(width), static_cast<float>(height)};
        }
    }
    // References into the map survive later insertions, though Grow may change the Uv behind them.
    return _glyphs.emplace(glyphIndex, glyph).first->second;
}

Texture& FontFace::Atlas() {
    if (_pixels.empty()) {
        _pixels.assign(static_cast<std::size_t>(_atlasSize.x) * _atlasSize.y, 0);
    }
    if (!_texture) {
        _texture = std::make_unique<Texture>(_atlasSize.x, _atlasSize.y, TextureFormat::R8, TextureFilter::Linear);
        _atlasChanged = true;
    }
    if (_atlasChanged) {
        _texture->Update(0, 0, _atlasSize.x, _atlasSize.y, _pixels.data());
        _atlasChanged = false;
    }
    return *_texture;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::string bytes;
    try {
        bytes = Commons::ReadFileBytes(file);
    } catch (const Commons::IOException&) {
        throw Commons::IOException("Cannot read the font '" + file.string() + "'.", std::current_exception());
    }
    auto font = std::make_shared<Font>();
    font->_data.assign(bytes.begin(), bytes.end());
    font->_name = file.stem().string();
    // Opening one face checks that the file is a font before anyone relies on it.
    font->Face(16);
    return font;
}

FontFace& Font::Face(int pixelSize) {
    // Clamped before the lookup, so sizes 0 and 1 share one face.
    pixelSize = std::clamp(pixelSize, 1, 512);
    // If the constructor throws, an empty slot remains and the next call tries again.
    auto& face = _faces[pixelSize];
    if (!face) {
        face = std::make_unique<FontFace>(_data, pixelSize, _name);
    }
    return *face;
}

FontLibrary::FontLibrary() {
    _folders = {"/usr/share/fonts/truetype/vollkorn", "/usr/share/fonts/truetype/lato",
                "/usr/share/fonts/opentype/vollkorn", "/usr/share/fonts/opentype/lato"};
}

std::shared_ptr<Font> FontLibrary::Get(const std::string& name) {
    auto cached = _fonts.find(name);
    if (cached != _fonts.end()) {
        return cached->second;
    }
    // "Lato" looks for "Lato-Regular", while "Lato-Bold" is used as it stands.
    std::string fileStem = name.find('-') == std::string::npos ? name + "-Regular" : name;
    std::string searched;
    for (const auto& folder : _folders) {
        for (const char* extension : {".ttf", ".otf"}) {
            std::filesystem::path candidate = folder / (fileStem + extension);
            // The error_code overload reports a folder that can't be examined as a missing file
            // instead of throwing.
            std::error_code error;
            if (std::filesystem::exists(candidate, error)) {
                auto font = Font::Load(candidate);
                // Stored only after loading succeeds, under the name asked for; a failed search is
                // repeated next time.
                _fonts[name] = font;
                return font;
            }
        }
        searched += (searched.empty() ? "" : ", ") + folder.string();
    }
    throw Commons::KeyNotFoundException("The font '" + name + "' is not installed (looked in " + searched +
                                        "; Debian's fonts-vollkorn and fonts-lato provide the game's fonts).");
}

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

}  // namespace Zentor::Engine
