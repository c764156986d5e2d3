/*
 * A toast is played by two tweens that run side by side: a fade that goes in, then out, then hands
 * the toast back to its pool, and a rise that moves it upwards. Show starts both, and StopTweens
 * ends both before a replay or a reuse.
 */
#include "shell/toasts/TextMessage.h"

#include "engine/ui/RectTransform.h"

#include <memory>

namespace Zentor::Tidereach::Game {

void TextMessage::Describe(Engine::Fields<TextMessage>& fields) {
    fields.Add("_canvasGroup", &TextMessage::_canvasGroup)
        .Add("_text", &TextMessage::_text)
        .Add("_endLocationPositionY", &TextMessage::_endLocationPositionY)
        .Add("_halfAnimationDuration", &TextMessage::_halfAnimationDuration)
        .Add("_fullAnimationDuration", &TextMessage::_fullAnimationDuration);
}

void TextMessage::SetText(const std::string& message) {
    if (auto* label = _text.Get()) {
        label->Text = message;
    }
}

void TextMessage::StopTweens() {
    _fade.Kill();
    _move.Kill();
}

void TextMessage::Show() {
    StopTweens();
    // The tween callbacks hold this handle rather than the group itself, so a group destroyed
    // midway is skipped.
    Engine::Handle<Engine::CanvasGroup> group = _canvasGroup;
    if (group) {
        // Cleared before the object is switched on, so the alpha left by an earlier run is not
        // seen.
        group->Alpha = 0.0f;
    }
    GetGameObject().SetActive(true);
    auto getAlpha = [group] { return group ? group->Alpha : 0.0f; };
    auto setAlpha = [group](float alpha) {
        if (auto* alive = group.Get()) {
            alive->Alpha = alpha;
        }
    };
    double half = _halfAnimationDuration;
    _fade = Engine::Tweens::To(getAlpha, setAlpha, 1.0f, half)
                .SetEase(Engine::Ease::OutQuart)
                .SetLink(*this)
                .OnComplete([this, getAlpha, setAlpha, half] {
                    // The fade out takes over _fade, so StopTweens ends whichever half is playing.
                    // With the defaults, 1 second in and 1 second out match the 2 seconds of the
                    // rise.
                    _fade = Engine::Tweens::To(getAlpha, setAlpha, 0.0f, half).SetLink(*this).OnComplete([this] {
                        ReturnToPool(*this);
                    });
                });
    // The rise is added step by step, so a move made meanwhile (to where the toast should appear) is kept.
    Engine::Handle<Engine::RectTransform> moved(Engine::RectOf(GetGameObject()));
    // Shared because the callback must remember between calls how much of the rise it has already
    // added.
    auto risen = std::make_shared<float>(0.0f);
    _move = Engine::Tweens::Value(0.0f, _endLocationPositionY, _fullAnimationDuration,
                                  [moved, risen](float value) {
                                      if (auto* alive = moved.Get()) {
                                          // Only the growth since the last step is added: when
                                          // value goes from 20 to 30, y gains 10, wherever the
                                          // toast has been moved to.
                                          alive->AnchoredPosition.y += value - *risen;
                                      }
                                      *risen = value;
                                  })
                .SetEase(Engine::Ease::InOutCubic)
                .SetLink(*this);
}

void TextMessage::Hide() {
    GetGameObject().SetActive(false);
}

void TextMessage::Close() {
    GetGameObject().SetActive(false);
}

void TextMessage::OnPulledFromPool() {
    StopTweens();
    // The rise adds to the position, so without this reset a reused toast would start where its
    // last run ended.
    Engine::RectOf(GetGameObject()).AnchoredPosition = glm::vec2(0.0f);
}

}  // namespace Zentor::Tidereach::Game
