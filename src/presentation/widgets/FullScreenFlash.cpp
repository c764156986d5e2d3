/*
 * Turns flash messages into a timed fade of one image. While the component is enabled, its
 * subscription hands each message to a routine that tints the image, sets its alpha once a frame
 * and hides it at the end. Enabling also hides the image, so it stays dark until a message comes.
 */
#include "presentation/widgets/FullScreenFlash.h"

#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "foundation/modules/ServiceLocator.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

void FullScreenFlash::Describe(Engine::Fields<FullScreenFlash>& fields) {
    fields.Add("_image", &FullScreenFlash::_image);
}

void FullScreenFlash::OnEnabled() {
    if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
        _subscription =
            hub->Subscribe<FlashScreenMessage>(*this, [this](const FlashScreenMessage& message) { OnFlash(message); });
    }
    if (auto* image = _image.Get()) {
        image->GetGameObject().SetActive(false);
    }
}

void FullScreenFlash::OnDisabled() {
    _subscription.Dispose();
    _subscription = {};
}

void FullScreenFlash::OnFlash(const FlashScreenMessage& message) {
    StartRoutine(Flash(message.Color, message.Duration, message.Curve));
}

Commons::Task<> FullScreenFlash::Flash(Engine::Color color, float duration, Engine::AnimationCurve curve) {
    Engine::Handle<Engine::UiImage> image = _image;
    if (!image) {
        co_return;
    }
    image->Tint = color;
    image->GetGameObject().SetActive(true);
    double progress = 0.0;
    auto& time = GetGameObject().GetWorld().Time();
    // Each pass adds the frame's share of the duration: frames of 0.125 seconds in a flash of 0.5
    // take four passes. The clamp makes the last one read the curve at exactly 1, and that alpha
    // stays for one more frame wait before the image is hidden.
    while (progress < 1.0) {
        // A flash of no length is over at once.
        progress = duration > 0.0f ? std::clamp(progress + time.DeltaTime / duration, 0.0, 1.0) : 1.0;
        if (auto* alive = image.Get()) {
            Engine::Color faded = color;
            faded.a = curve.Evaluate(static_cast<float>(progress)) * color.a;
            alive->Tint = faded;
        }
        co_await Engine::NextFrame();
    }
    if (auto* alive = image.Get()) {
        alive->GetGameObject().SetActive(false);
    }
}

}  // namespace Zentor::Tidereach::Game
