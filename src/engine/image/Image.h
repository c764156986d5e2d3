// Pixels in memory: what a texture is made from and what a read-back gives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace Zentor::Engine {

/// An 8-bit RGBA picture, rows stored top first.
class Image {
public:
    Image() = default;
    /// A picture of the given size filled with one colour.
    Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }

    /// The pixel at x, y (0, 0 is top left); throws ArgumentOutOfRangeException outside the picture.
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 colour);

    std::uint8_t* Data() { return _pixels.data(); }
    const std::uint8_t* Data() const { return _pixels.data(); }
    std::size_t ByteSize() const { return _pixels.size(); }

    /// Turns the picture upside down; GL reads rows bottom first.
    void FlipVertically();

    /// Reads a PNG, JPEG or other format SDL_image knows; throws IOException naming the file when it can't.
    static Image Load(const std::filesystem::path& path);
    /// Decodes a PNG (or other format SDL_image knows) held in memory; throws IOException naming what when it can't.
    /// Safe on any thread.
    static Image Decode(std::string_view bytes, const std::string& what);
    /// Writes the picture as PNG beside its target and renames it over, so a reader never sees half a file.
    void SavePng(const std::filesystem::path& path) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace Zentor::Engine
