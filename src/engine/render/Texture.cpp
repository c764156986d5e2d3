/*
 * Allocates GL textures, uploads pixels into them, and builds framebuffers whose colour attachment
 * is such a texture. Both image loading and solid colours go through the raw rectangle upload,
 * which checks bounds and rebuilds mipmaps. Render textures hold their colour texture by shared
 * pointer, so a material can go on holding it after a resize has replaced it. Creation and upload
 * leave the 2D texture binding at 0, and allocating a render texture leaves framebuffer 0 bound,
 * so callers must bind their own again afterwards.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <SDL_video.h>
#include <atomic>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace TextureDetail {

// The function-local static is built on first use, so the count is ready even for a texture made
// during static initialisation. Relaxed ordering is enough because no other data is published
// through it.
std::atomic<std::size_t>& LiveTextures() {
    static std::atomic<std::size_t> count{0};
    return count;
}

GLint MinFilter(TextureFilter filter) {
    switch (filter) {
        case TextureFilter::Nearest:
            return GL_NEAREST;
        case TextureFilter::Mipmapped:
            return GL_LINEAR_MIPMAP_LINEAR;
        case TextureFilter::Linear:
            break;
    }
    return GL_LINEAR;
}

}  // namespace TextureDetail

bool HasGraphicsContext() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

Texture::Texture(int width, int height, TextureFormat format, TextureFilter filter, TextureWrap wrap)
    : _width(width), _height(height), _format(format), _filter(filter) {
    // Both checks come before any GL name exists. A throwing constructor never reaches the
    // destructor, so nothing leaks and the live count stays balanced.
    if (width <= 0 || height <= 0) {
        throw Commons::ArgumentOutOfRangeException("width", "A texture needs a size of at least 1 x 1.");
    }
    if (!HasGraphicsContext()) {
        throw Commons::InvalidOperationException("GPU objects need the window's GL context: open the Window first.");
    }
    glGenTextures(1, &_handle);
    glBindTexture(GL_TEXTURE_2D, _handle);
    GLint wrapMode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    // With Mipmapped, only level 0 is allocated below, so the texture is incomplete for sampling
    // until the first Update generates the other levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, TextureDetail::MinFilter(filter));
    // Magnification has no mipmap modes, so Mipmapped uses plain linear here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    if (format == TextureFormat::R8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    TextureDetail::LiveTextures().fetch_add(1, std::memory_order_relaxed);
}

std::size_t Texture::LiveCount() {
    return TextureDetail::LiveTextures().load(std::memory_order_relaxed);
}

Texture::~Texture() {
    TextureDetail::LiveTextures().fetch_sub(1, std::memory_order_relaxed);
    glDeleteTextures(1, &_handle);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, TextureFilter filter, TextureWrap wrap) {
    auto texture = std::make_shared<Texture>(image.Width(), image.Height(), TextureFormat::Rgba8, filter, wrap);
    texture->Update(image);
    return texture;
}

std::shared_ptr<Texture> Texture::Solid(glm::u8vec4 colour) {
    auto texture = std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, TextureFilter::Nearest);
    texture->Update(0, 0, 1, 1, &colour);
    return texture;
}

void Texture::Update(int x, int y, int width, int height, const void* data) {
    // Touching the edge is allowed: in a texture 4 wide, x = 2 with width 2 passes, while x = 3
    // with width 2 reaches 5 and throws.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > _width || y + height > _height) {
        throw Commons::ArgumentOutOfRangeException("x", "The rectangle lies outside the texture.");
    }
    glBindTexture(GL_TEXTURE_2D, _handle);
    // Rows are tightly packed. GL's default alignment of 4 would read an R8 row of 3 pixels as 4
    // bytes and skew every row after the first.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum layout = _format == TextureFormat::R8 ? GL_RED : GL_RGBA;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layout, GL_UNSIGNED_BYTE, data);
    if (_filter == TextureFilter::Mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::Update(const Image& image) {
    if (image.Width() != _width || image.Height() != _height || _format != TextureFormat::Rgba8) {
        throw Commons::ArgumentException("The image does not match the texture's size and format.", "image");
    }
    // GL's first row is the bottom one; images are stored top first. Turning them over here keeps one convention
    // for every texture, drawn or loaded: texture coordinate (0, 0) is the bottom-left corner.
    Image flipped = image;
    flipped.FlipVertically();
    Update(0, 0, _width, _height, flipped.Data());
}

RenderTexture::RenderTexture(int width, int height) {
    Allocate(width, height);
}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Resize(int width, int height) {
    if (width == Width() && height == Height()) {
        return;
    }
    // Must precede Allocate, which overwrites the stored names without deleting them.
    Release();
    Allocate(width, height);
}

void RenderTexture::Allocate(int width, int height) {
    _color = std::make_shared<Texture>(width, height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color->Handle(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    // Checks the framebuffer currently bound, so it has to run before the unbind.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // When the constructor called this, no destructor will follow the throw, so the objects
        // are freed here.
        Release();
        throw Commons::InvalidOperationException("The GL driver cannot draw into a render texture of this size.");
    }
}

void RenderTexture::Release() {
    if (!HasGraphicsContext()) {
        _color.reset();
        return;
    }
    if (_framebuffer != 0) {
        glDeleteFramebuffers(1, &_framebuffer);
        // Zeroing the name makes a repeated Release skip the deletion.
        _framebuffer = 0;
    }
    if (_depth != 0) {
        glDeleteRenderbuffers(1, &_depth);
        _depth = 0;
    }
    _color.reset();
}

}  // namespace Zentor::Engine
