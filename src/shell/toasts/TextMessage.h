// A floating toast: a short text that fades in, drifts up, fades out and goes back to its pool.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "shell/pools/SceneObjectPool.h"

#include <string>

namespace Zentor::Tidereach::Game {

class TextMessage : public Engine::Component, public IPoolable {
public:
    /// "_canvasGroup", "_text", "_endLocationPositionY", "_halfAnimationDuration", "_fullAnimationDuration".
    static void Describe(Engine::Fields<TextMessage>& fields);

    void SetText(const std::string& message);
    /// Plays the whole toast from the start, also when it was still playing, and returns it to its pool at the end.
    void Show();
    void Hide();
    void Close();

    void OnPulledFromPool() override;

private:
    void StopTweens();

    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::Label> _text;
    float _endLocationPositionY = 50.0f;
    float _halfAnimationDuration = 1.0f;
    float _fullAnimationDuration = 2.0f;
    Engine::Tween _fade;
    Engine::Tween _move;
};

}  // namespace Zentor::Tidereach::Game
