// A slider that shows progress, with a fill picture and a label (hero tokens towards the next star, for one).
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class DefaultProgressBar : public Engine::Component {
public:
    /// "_slider", "_fillImage", "_text".
    static void Describe(Engine::Fields<DefaultProgressBar>& fields);

    /// The slider stands at its maximum.
    bool IsFilled() const;
    /// ArgumentOutOfRangeException "Invalid slider value {0}" outside the slider's range; the bar is left as it was.
    void SetProgress(float value);
    /// The fill's picture and the colour it is drawn in (a pale picture tinted to a hero's colour, for one).
    void SetFillImage(std::shared_ptr<Engine::Sprite> sprite, Engine::Color tint = Engine::Color(1.0f));
    void SetTextColor(Engine::Color color);
    void SetText(const std::string& text);

private:
    Engine::Handle<Engine::Slider> _slider;
    Engine::Handle<Engine::UiImage> _fillImage;
    Engine::Handle<Engine::Label> _text;
};

/// At maximum stars a full bar reading "MAX"; otherwise the share of the tokens gathered (at most a full bar, and a
/// full bar when none are needed) and "current/needed". The slider is expected to run from 0 to 1, so a negative
/// count fails as SetProgress does.
void SetTokensPresentation(DefaultProgressBar& bar, bool isMaxStarred, std::int64_t currentTokens,
                           std::int64_t tokensNeeded);

}  // namespace Zentor::Tidereach::Game
