/*
 * Turns a drawing into PNG bytes entirely in memory. RenderSvg checks the size, loads the SVG
 * through librsvg, draws it onto a cairo surface and encodes that; a failed load, drawing or
 * encoding ends in a FormatException. TakeMessage supplies librsvg's reason and AppendPng collects
 * the encoded output.
 */
#include "pack/assets/PictureRenderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Pack {

namespace PictureRendererDetail {

// Cairo hands over the PNG in consecutive pieces; closure is the std::string they are joined in.
// The explicit length keeps zero bytes inside the data.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Takes ownership of error: the text is copied before the error is freed, so callers must not use
// it afterwards.
std::string TakeMessage(GError* error) {
    std::string message = error != nullptr && error->message != nullptr ? error->message : "unknown reason";
    if (error != nullptr) {
        g_error_free(error);
    }
    return message;
}

}  // namespace PictureRendererDetail

std::string RenderSvg(const std::filesystem::path& file, int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        throw Commons::FormatException("a picture's size must be from 1 to 8192 pixels");
    }
    // GLib requires this to be null before a call that may set it. A successful load leaves it
    // null, so the drawing step can reuse it.
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(rsvg_handle_new_from_file(file.c_str(), &error),
                                                                  &g_object_unref);
    if (!handle) {
        throw Commons::FormatException("cannot read the drawing: " + PictureRendererDetail::TakeMessage(error));
    }
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), &cairo_destroy);
    RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
        throw Commons::FormatException("cannot draw the picture: " + PictureRendererDetail::TakeMessage(error));
    }
    cairo_surface_flush(surface.get());
    std::string png;
    if (cairo_surface_write_to_png_stream(surface.get(), &PictureRendererDetail::AppendPng, &png) !=
        CAIRO_STATUS_SUCCESS) {
        throw Commons::FormatException("cannot encode the picture as PNG");
    }
    return png;
}

}  // namespace Zentor::Tidereach::Pack
