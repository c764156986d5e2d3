/*
 * Sets the width of the texture rectangle once from the window's shape, then moves its left edge
 * with each scroll event. OnCreated also computes the drift speed from the content's width before
 * it subscribes, so the first event already finds it. Without a scroll view and content the
 * picture just stays fitted.
 */
#include "screens/events/MainSceneBackgroundController.h"

#include "engine/ui/UiSystem.h"

namespace Zentor::Tidereach::Game {

void MainSceneBackgroundController::Describe(Engine::Fields<MainSceneBackgroundController>& fields) {
    fields.Add("_image", &MainSceneBackgroundController::_image)
        .Add("_picture", &MainSceneBackgroundController::_picture)
        .Add("_scrollRect", &MainSceneBackgroundController::_scrollRect)
        .Add("_contentRect", &MainSceneBackgroundController::_contentRect);
}

float MainSceneBackgroundController::FittedWidth(float screenWidth, float screenHeight) {
    if (screenHeight <= 0.0f) {
        return WidthPerAspect;  // no window yet: fit as if it were square
    }
    // A window of 1280 by 720 has an aspect of about 1.78 and shows about 0.98 of the picture's
    // width.
    return screenWidth / screenHeight * WidthPerAspect;
}

// Content 2000 units wide gives 20 * 0.005 = 0.1.
float MainSceneBackgroundController::SpeedFor(float contentWidth) {
    return contentWidth / 100.0f * DriftPerHundredUnits;
}

void MainSceneBackgroundController::OnCreated() {
    auto* image = _image.Get();
    if (!image) {
        return;
    }
    if (_picture) {
        image->Picture = _picture->Picture;
    }
    // The display as the UI sees it; the default window without one.
    auto* ui = Engine::UiSystem::TryCurrent();
    const glm::ivec2 screen = ui ? ui->ScreenSize : glm::ivec2(1280, 720);
    image->UvRect.Width = FittedWidth(static_cast<float>(screen.x), static_cast<float>(screen.y));
    auto* scroll = _scrollRect.Get();
    auto* content = _contentRect.Get();
    if (!scroll || !content) {
        return;  // a backdrop that only fits the window
    }
    // Measured once; content that grows later keeps this speed.
    _speed = SpeedFor(content->Size().x);
    scroll->ValueChanged.Subscribe(*this, [this](glm::vec2 position) { OnScrolling(position); });
}

void MainSceneBackgroundController::OnScrolling(glm::vec2 scrollPercentage) {
    if (auto* image = _image.Get()) {
        // Set from the position rather than added up, so scrolling back returns the picture
        // exactly.
        image->UvRect.X = scrollPercentage.x * _speed;
    }
}

}  // namespace Zentor::Tidereach::Game
