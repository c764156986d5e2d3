// The game's one window and its OpenGL ES 3.0 context.
#pragma once

#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace Zentor::Engine {

struct WindowSettings {
    std::string Title = "Tidereach";
    int Width = 1280;
    int Height = 720;
    bool Resizable = true;
    /// Wait for the display between frames; off in tests and benchmarks.
    bool VerticalSync = true;
    /// Create the window hidden (used with the offscreen video driver, or to draw only into render textures).
    bool Hidden = false;
};

/// Opens SDL's video, a window and a GL ES 3.0 context made current on the calling thread, which becomes the only
/// thread that may draw. With SDL_VIDEODRIVER=offscreen it needs no display. Only one window exists at a time.
class Window {
public:
    /// Throws ApplicationException that names what is missing (video driver, GL ES 3.0 support, a display).
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The drawable size in pixels; larger than the window size on high-density screens.
    glm::ivec2 DrawableSize() const;
    glm::ivec2 Size() const;
    void SetTitle(const std::string& title);
    void SwapBuffers();

    /// Whether the screen may dim and lock while the game runs (the game keeps it awake during play).
    void SetScreenSleep(bool allowed);

    /// The frame rate the frame loop aims for; 0 or less means as fast as the display allows.
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return _targetFrameRate; }

    SDL_Window* Native() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _screenSleep = false;
    int _targetFrameRate = 60;
};

}  // namespace Zentor::Engine
