// Font files, and each font at a pixel size with the atlas its glyphs are drawn from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteBatch.h"

struct FT_FaceRec_;
struct hb_font_t;

namespace Zentor::Engine {

class Texture;

/// Where a glyph's picture sits in its face's atlas, and how it sits on the baseline (pixels, y up).
struct GlyphImage {
    /// Texture coordinates in the atlas, bottom-left corner first (see `SpriteBatch`).
    Rect Uv;
    /// The bitmap's bottom-left corner relative to the glyph's origin on the baseline.
    glm::vec2 Offset{0.0f};
    glm::vec2 Size{0.0f};
    bool Empty() const { return Size.x <= 0.0f || Size.y <= 0.0f; }
};

/// One font at one pixel size: its metrics, its HarfBuzz font for shaping and a single-channel atlas that fills as
/// glyphs are asked for. The atlas lives in memory and reaches the GPU when `Atlas` is called, so shaping and layout
/// work without a GL context.
class FontFace {
public:
    FontFace(const std::vector<std::uint8_t>& fileData, int pixelSize, const std::string& fontName);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int PixelSize() const { return _pixelSize; }
    /// Above the baseline, positive.
    float Ascender() const { return _ascender; }
    /// Below the baseline, positive.
    float Descender() const { return _descender; }
    float LineHeight() const { return _lineHeight; }

    /// The glyph's picture, rasterised on first use.
    const GlyphImage& Glyph(std::uint32_t glyphIndex);
    /// The atlas texture, brought up to date; needs the GL context.
    Texture& Atlas();

    hb_font_t* Shaper() const { return _shaper; }

private:
    glm::ivec2 Reserve(int width, int height);
    void Grow();

    FT_FaceRec_* _face = nullptr;
    hb_font_t* _shaper = nullptr;
    int _pixelSize;
    float _ascender = 0.0f;
    float _descender = 0.0f;
    float _lineHeight = 0.0f;
    std::unordered_map<std::uint32_t, GlyphImage> _glyphs;
    std::vector<std::uint8_t> _pixels;
    glm::ivec2 _atlasSize{512, 512};
    glm::ivec2 _shelf{1, 1};
    int _shelfHeight = 0;
    std::unique_ptr<Texture> _texture;
    bool _atlasChanged = true;
};

/// A font file, read once; its faces at each pixel size are made on demand and kept.
class Font {
public:
    /// Throws IOException naming the file when it can't be read or isn't a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);

    const std::string& Name() const { return _name; }
    /// The face at that pixel size (clamped to 1..512).
    FontFace& Face(int pixelSize);

private:
    std::string _name;
    std::vector<std::uint8_t> _data;
    std::map<int, std::unique_ptr<FontFace>> _faces;
};

/// The game's fonts by name: "Vollkorn" for titles and "Lato" for the rest (with their weights as "Lato-Bold" and so
/// on), from Debian's font folders or any folder added.
class FontLibrary {
public:
    FontLibrary();

    /// The font of that name ("Lato" is "Lato-Regular"); throws KeyNotFoundException naming the font and the folders
    /// searched when it isn't installed.
    std::shared_ptr<Font> Get(const std::string& name);

    static FontLibrary& Instance();
    /// Forgets every loaded font, with their atlases; called before the GL context goes away.
    void Clear() { _fonts.clear(); }

private:
    std::vector<std::filesystem::path> _folders;
    std::map<std::string, std::shared_ptr<Font>> _fonts;
};

}  // namespace Zentor::Engine
