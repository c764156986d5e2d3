/*
 * Drives a slider, its fill picture and its label as one bar. SetTokensPresentation turns token
 * counts into a share and a text and goes through SetProgress, which checks the slider's own range
 * before it moves. The slider has to be set, while the picture and the label may be missing and
 * are then skipped.
 */
#include "screens/toolkit/DefaultProgressBar.h"

#include "foundation/errors/Exceptions.h"

#include <fmt/format.h>
#include <algorithm>

namespace Zentor::Tidereach::Game {

void DefaultProgressBar::Describe(Engine::Fields<DefaultProgressBar>& fields) {
    fields.Add("_slider", &DefaultProgressBar::_slider)
        .Add("_fillImage", &DefaultProgressBar::_fillImage)
        .Add("_text", &DefaultProgressBar::_text);
}

bool DefaultProgressBar::IsFilled() const {
    const auto& slider = *_slider;
    // Exact comparison: a value just short of the maximum does not count as filled.
    return slider.Value() == slider.MaxValue;
}

void DefaultProgressBar::SetProgress(float value) {
    auto& slider = *_slider;
    // NaN passes neither test: refuse it with the rest.
    if (!(value >= slider.MinValue && value <= slider.MaxValue)) {
        throw Commons::ArgumentOutOfRangeException("value", fmt::format("Invalid slider value {}", value));
    }
    slider.SetValue(value);
}

void DefaultProgressBar::SetFillImage(std::shared_ptr<Engine::Sprite> sprite, Engine::Color tint) {
    if (auto* image = _fillImage.Get()) {
        image->Picture = std::move(sprite);
        image->Tint = tint;
    }
}

void DefaultProgressBar::SetTextColor(Engine::Color color) {
    if (auto* label = _text.Get()) {
        label->Tint = color;
    }
}

void DefaultProgressBar::SetText(const std::string& text) {
    if (auto* label = _text.Get()) {
        label->Text = text;
    }
}

void SetTokensPresentation(DefaultProgressBar& bar, bool isMaxStarred, std::int64_t currentTokens,
                           std::int64_t tokensNeeded) {
    if (isMaxStarred) {
        bar.SetProgress(1.0f);
        bar.SetText("MAX");
        return;
    }
    // With 0 needed there is no division: a count of 0 or more fills the bar. 30 of 40 gives 0.75,
    // and 50 of 40 gives 1.25, cut to 1.
    float progress = 1.0f;
    if (tokensNeeded != 0) {
        progress =
            std::min(static_cast<float>(static_cast<double>(currentTokens) / static_cast<double>(tokensNeeded)), 1.0f);
    } else if (currentTokens < 0) {
        progress = -1.0f;
    }
    // The progress goes first: if it is refused, the old text stays too.
    bar.SetProgress(progress);
    bar.SetText(fmt::format("{}/{}", currentTokens, tokensNeeded));
}

}  // namespace Zentor::Tidereach::Game
