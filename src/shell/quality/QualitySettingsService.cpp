/*
 * Keeps the current settings in fields and passes the frame rate and the sleep choice to the
 * window when there is one; the upload values are only stored for the getters.
 */
#include "shell/quality/QualitySettingsService.h"

#include "engine/platform/Window.h"

namespace Zentor::Tidereach::Game {

QualitySettingsService::QualitySettingsService(Engine::Window* window) : _window(window) {
    // The sleep choice is not sent here, only on the first EnableSleepTimeout or
    // DisableSleepTimeout.
    if (_window != nullptr) {
        _window->SetTargetFrameRate(_frameRate);
    }
}

void QualitySettingsService::EnableSleepTimeout() {
    _sleepTimeout = SystemSleepTimeout;
    ApplySleep();
}

void QualitySettingsService::DisableSleepTimeout() {
    _sleepTimeout = NeverSleep;
    ApplySleep();
}

void QualitySettingsService::EnableLoadSettings() {
    _asyncUploadTimeSlice = MAX_TIME_SLICE;
    _asyncUploadBufferSize = MAX_UPLOAD_BUFFER_SIZE;
    _asyncUploadPersistentBuffer = true;
}

void QualitySettingsService::DisableLoadSettings() {
    _asyncUploadTimeSlice = MIN_TIME_SLICE;
    _asyncUploadBufferSize = MIN_UPLOAD_BUFFER_SIZE;
    _asyncUploadPersistentBuffer = true;
}

void QualitySettingsService::ApplySleep() {
    if (_window != nullptr) {
        // NeverSleep (-1) gives false, SystemSleepTimeout (-2) gives true.
        _window->SetScreenSleep(_sleepTimeout != NeverSleep);
    }
}

}  // namespace Zentor::Tidereach::Game
