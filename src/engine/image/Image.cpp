/*
 * Keeps a picture as one tightly packed byte array, four bytes a pixel, and carries it to and from
 * encoded image files through SDL. Load and Decode both end in FromSurface, which turns whatever
 * surface the decoder produced into that packed layout. SavePng goes the other way: it lends the
 * pixels to a surface without copying them and encodes from there. SDL's error results become
 * exceptions, so a caller gets either a complete picture or a throw.
 */
#include "engine/image/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "foundation/errors/Exceptions.h"
#include "foundation/io/WholeFile.h"

namespace Zentor::Engine {

using Commons::ArgumentOutOfRangeException;
using Commons::IOException;

Image::Image(int width, int height, glm::u8vec4 fill) {
    if (width < 0 || height < 0) {
        throw ArgumentOutOfRangeException("width", "An image cannot have a negative size.");
    }
    _width = width;
    _height = height;
    // Both sides are widened before multiplying, as the byte count of a large picture can exceed
    // an int.
    _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t offset = 0; offset < _pixels.size(); offset += 4) {
        std::memcpy(&_pixels[offset], &fill, 4);
    }
}

glm::u8vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw ArgumentOutOfRangeException("x", "The pixel lies outside the image.");
    }
    // Rows follow each other without padding: in a picture 10 wide, pixel (3, 2) starts at byte (2
    // * 10 + 3) * 4 = 92.
    const std::uint8_t* pixel = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Image::Set(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw ArgumentOutOfRangeException("x", "The pixel lies outside the image.");
    }
    std::uint8_t* pixel = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    std::memcpy(pixel, &colour, 4);
}

void Image::FlipVertically() {
    const std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in, so the middle row of an odd height stays put: with 5 rows, 0
    // swaps with 4 and 1 with 3.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* topRow = &_pixels[top * rowBytes];
        std::uint8_t* bottomRow = &_pixels[bottom * rowBytes];
        std::memcpy(row.data(), topRow, rowBytes);
        std::memcpy(topRow, bottomRow, rowBytes);
        std::memcpy(bottomRow, row.data(), rowBytes);
    }
}

namespace ImageDetail {

// Takes ownership of surface and frees it on every way out; null stands for a failed load.
Image FromSurface(SDL_Surface* surface, const std::string& what) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(surface, &SDL_FreeSurface);
    if (!loaded) {
        throw IOException("Cannot read the image '" + what + "': " + IMG_GetError());
    }
    // The format names channels from the highest bits down, so on a little-endian machine the
    // bytes lie in memory as R, G, B, A.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0), &SDL_FreeSurface);
    if (!rgba) {
        throw IOException("Cannot convert the image '" + what + "': " + SDL_GetError());
    }
    Image image(rgba->w, rgba->h);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // Copied row by row because a surface's pitch may be wider than its pixels, while Image has no
    // padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.Data() + y * rowBytes, static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    }
    return image;
}

}  // namespace ImageDetail

Image Image::Load(const std::filesystem::path& path) {
    return ImageDetail::FromSurface(IMG_Load(path.c_str()), path.string());
}

Image Image::Decode(std::string_view bytes, const std::string& what) {
    // SDL_image sets up its decoders on first use, which two workers must not do at once.
    static std::once_flag decodersReady;
    std::call_once(decodersReady, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    // The stream below takes its length as an int, so a larger size must be refused before the
    // cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw IOException("Cannot read the image '" + what + "': it is empty or too large.");
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 lets SDL_image close the stream, also on failure. The stream reads bytes in place, so
    // they must stay valid until this returns.
    return ImageDetail::FromSurface(IMG_Load_RW(stream, 1), what);
}

void Image::SavePng(const std::filesystem::path& path) const {
    if (Empty()) {
        throw Commons::InvalidOperationException("An empty image cannot be saved.");
    }
    // SDL only reads from the surface here, but its signature wants a mutable pointer.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(_pixels.data()), _width, _height, 32, _width * 4,
                                           SDL_PIXELFORMAT_ABGR8888),
        &SDL_FreeSurface);
    if (!surface) {
        throw IOException(std::string("Cannot prepare the image for saving: ") + SDL_GetError());
    }
    Commons::ReplaceFile(path, [&](const std::filesystem::path& temporary) {
        // The message names the target, since the temporary path would mean nothing to the caller.
        if (IMG_SavePNG(surface.get(), temporary.c_str()) != 0) {
            throw IOException("Cannot write the image '" + path.string() + "': " + IMG_GetError());
        }
    });
}

}  // namespace Zentor::Engine
