// The frame rate, whether the screen may sleep, and how much of each frame may go to uploading loaded assets.
//
// The game runs at 30 frames a second from the moment this service exists. Scenes ask for the larger upload budget
// while they load heavy assets and for the smaller one afterwards, and keep the screen awake while a battle plays.
#pragma once

namespace Zentor::Engine {
class Window;
}

namespace Zentor::Tidereach::Game {

class QualitySettingsService {
public:
    static constexpr int TargetFrameRate = 30;
    /// Milliseconds a frame may spend uploading loaded assets.
    static constexpr int MIN_TIME_SLICE = 2;
    static constexpr int MAX_TIME_SLICE = 4;
    /// Megabytes of the upload ring buffer.
    static constexpr int MIN_UPLOAD_BUFFER_SIZE = 4;
    static constexpr int MAX_UPLOAD_BUFFER_SIZE = 16;

    /// The screen sleeps after the system's own idle time (the values the platform uses for the two cases).
    static constexpr int SystemSleepTimeout = -2;
    static constexpr int NeverSleep = -1;

    /// Caps window's frame rate; without a window (tools, tests) the settings are only kept. The game steps no
    /// physics, so there is nothing to switch off for it.
    explicit QualitySettingsService(Engine::Window* window = nullptr);

    void EnableSleepTimeout();
    void DisableSleepTimeout();
    void EnableLoadSettings();
    void DisableLoadSettings();

    int FrameRate() const { return _frameRate; }
    int SleepTimeout() const { return _sleepTimeout; }
    int AsyncUploadTimeSlice() const { return _asyncUploadTimeSlice; }
    int AsyncUploadBufferSize() const { return _asyncUploadBufferSize; }
    /// The ring buffer is kept between loads rather than freed after each.
    bool AsyncUploadPersistentBuffer() const { return _asyncUploadPersistentBuffer; }

private:
    void ApplySleep();

    Engine::Window* _window;
    int _frameRate = TargetFrameRate;
    int _sleepTimeout = SystemSleepTimeout;
    int _asyncUploadTimeSlice = MIN_TIME_SLICE;
    int _asyncUploadBufferSize = MIN_UPLOAD_BUFFER_SIZE;
    bool _asyncUploadPersistentBuffer = true;
};

}  // namespace Zentor::Tidereach::Game
