// Textures on the GPU, and render textures that cameras draw into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/image/Image.h"

namespace Zentor::Engine {

enum class TextureFormat { Rgba8, R8 };
enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

/// Whether a GL context is current on this thread. GPU objects released without one (after the window has closed)
/// skip the GL call: the driver freed them with the context.
bool HasGraphicsContext();

/// A 2D texture. Like every GPU object it must be made and released on the drawing thread while the window lives.
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8,
            TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Clamp);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromImage(const Image& image, TextureFilter filter = TextureFilter::Linear,
                                              TextureWrap wrap = TextureWrap::Clamp);
    /// A 1 x 1 texture of one colour (the default for materials that name no texture).
    static std::shared_ptr<Texture> Solid(glm::u8vec4 colour);

    /// Replaces a rectangle of pixels; data holds rows of width x height pixels in this texture's format.
    void Update(int x, int y, int width, int height, const void* data);
    void Update(const Image& image);

    int Width() const { return _width; }
    int Height() const { return _height; }
    glm::ivec2 Size() const { return {_width, _height}; }
    TextureFormat Format() const { return _format; }
    std::uint32_t Handle() const { return _handle; }

    /// Textures alive in the process, for checks that a scene left none behind.
    static std::size_t LiveCount();

private:
    std::uint32_t _handle = 0;
    int _width;
    int _height;
    TextureFormat _format;
    TextureFilter _filter;
};

/// A colour texture with a depth buffer that a camera can draw into and that a material can then sample.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    /// Reallocates at the new size (contents are lost); does nothing when the size is unchanged.
    void Resize(int width, int height);

    const std::shared_ptr<Texture>& ColorTexture() const { return _color; }
    int Width() const { return _color->Width(); }
    int Height() const { return _color->Height(); }
    glm::ivec2 Size() const { return _color->Size(); }
    std::uint32_t Framebuffer() const { return _framebuffer; }

private:
    void Allocate(int width, int height);
    void Release();

    std::shared_ptr<Texture> _color;
    std::uint32_t _framebuffer = 0;
    std::uint32_t _depth = 0;
};

}  // namespace Zentor::Engine
