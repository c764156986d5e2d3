/*
 * Starts SDL's video, opens a window with an OpenGL ES 3.0 context and takes them down again in
 * reverse order. The constructor's steps depend on each other: subsystems first, then context
 * attributes, window, context, and last the swap interval and screen saver. When starting the
 * video or creating the window or context fails, it releases what it already holds and throws
 * ApplicationException with SDL's reason and advice for the player. The remaining methods act on
 * the window made there.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

using Commons::ApplicationException;

namespace WindowDetail {

/// The video drivers this SDL was built with, for a message about one that failed.
std::string KnownVideoDrivers() {
    std::string known;
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
        // The separator depends on whether the list is still empty, so x11 and wayland give "x11,
        // wayland", with no comma in front.
        known += (known.empty() ? "" : ", ") + std::string(SDL_GetVideoDriver(index));
    }
    return known.empty() ? std::string("none") : known;
}

// A variable set to an empty string counts as unset.
bool EnvironmentSet(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr && *value != '\0';
}

/// What is missing and what the player can do about it, for a failure to start the video or open a window.
std::string VideoDriverHint() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // An explicit driver choice comes first: the display variables are looked at only when
    // SDL_VIDEODRIVER is unset or empty.
    if (driver != nullptr && *driver != '\0') {
        return std::string(" with SDL_VIDEODRIVER=") + driver +
               " (the drivers this build knows: " + KnownVideoDrivers() +
               "; SDL_VIDEODRIVER=offscreen runs without a display)";
    }
    if (!EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY")) {
        return " (no display: set DISPLAY or WAYLAND_DISPLAY, or set SDL_VIDEODRIVER=offscreen to run without one)";
    }
    return " (the display named by DISPLAY or WAYLAND_DISPLAY cannot be reached: check that it is running, or set "
           "SDL_VIDEODRIVER=offscreen to run without one)";
}

void RequestContext() {
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both. The reset drops values left by earlier calls.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace WindowDetail

Window::Window(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw ApplicationException(std::string("Cannot start SDL's video") + WindowDetail::VideoDriverHint() + ": " +
                                   SDL_GetError());
    }
    WindowDetail::RequestContext();
    // High-density drawing is why DrawableSize can differ from Size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.Resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.Hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    _window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.Width,
                               settings.Height, flags);
    if (_window == nullptr) {
        // Copied before the cleanup, because further SDL calls may overwrite the error text.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw ApplicationException("Cannot open a window" + WindowDetail::VideoDriverHint() + ": " + reason);
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        std::string reason = SDL_GetError();
        // The destructor does not run when a constructor throws, so the window and the subsystems
        // are released here by hand.
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw ApplicationException("Cannot create an OpenGL ES 3.0 context: " + reason +
                                   " (the game needs a GL ES 3.0 driver: install Mesa's EGL and GLES packages, or set "
                                   "LIBGL_ALWAYS_SOFTWARE=1 to draw in software)");
    }
    SDL_GL_MakeCurrent(_window, _context);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(settings.VerticalSync ? 1 : 0);
    SetScreenSleep(false);
}

Window::~Window() {
    // The context goes before its window, and the screen saver is restored while the video
    // subsystem is still running.
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(_window, title.c_str());
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void Window::SetScreenSleep(bool allowed) {
    _screenSleep = allowed;
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

}  // namespace Zentor::Engine
