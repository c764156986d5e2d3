// The full-screen colour flash that timelines ask for (a burst of light as a big ability lands).
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"
#include "foundation/tasks/Task.h"
#include "presentation/cues/CueMessages.h"
#include "shell/messaging/MessengerService.h"

namespace Zentor::Tidereach::Game {

/// Listens for flashes while enabled. Each flash shows "_image" in the message's colour, fading its alpha along the
/// message's curve over its duration, then hides it; a second flash during the first runs beside it, and the first
/// to end hides the image.
class FullScreenFlash : public Engine::Component {
public:
    /// "_image".
    static void Describe(Engine::Fields<FullScreenFlash>& fields);

    void OnFlash(const FlashScreenMessage& message);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Commons::Task<> Flash(Engine::Color color, float duration, Engine::AnimationCurve curve);

    Engine::Handle<Engine::UiImage> _image;
    MessageSubscriptionToken _subscription;
};

}  // namespace Zentor::Tidereach::Game
