/*
 * Colours a row of star images up to a count and animates the newest one. SetProgress stores the
 * count that IsMaxStars and PlayEffect read later, and gets its colours through Colors, which sets
 * the bar up if that has not happened yet. PlayEffect hands one star's index to a routine that
 * advances once a frame until the scale curve has run out.
 */
#include "screens/toolkit/StarsProgressBar.h"

#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "screens/toolkit/CurveField.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

void StarsProgressBar::Describe(Engine::Fields<StarsProgressBar>& fields) {
    fields.Add("_stars", &StarsProgressBar::_stars)
        .Add("_effect", &StarsProgressBar::_effect)
        .Add("_scaleDuration", &StarsProgressBar::_scaleDuration)
        .Add("_colorSettings", &StarsProgressBar::_colorSettings);
    fields.AddSetter<std::vector<glm::vec2>>(
        "_scaleEffect",
        [](StarsProgressBar& bar, const std::vector<glm::vec2>& keys) { bar._scaleEffect = CurveFromKeys(keys); });
}

void StarsProgressBar::Initialize(std::shared_ptr<ColorSettings> colorSettings) {
    if (!colorSettings) {
        colorSettings = ColorSettingsLoader::Load();
    }
    _colorSettings = Engine::AssetRef<ColorSettings>(std::move(colorSettings));
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        Engine::RebuildLayoutNow(*rect);
    }
}

const ColorSettings* StarsProgressBar::Colors() {
    if (!_colorSettings) {
        Initialize();  // a bar coloured before it was set up uses the built-in colours
    }
    return _colorSettings.Get();
}

void StarsProgressBar::SetProgress(std::int32_t stars) {
    // Stored before the colours are looked up, so the count holds even when there are none to tint
    // with.
    _progress = stars;
    const auto* colors = Colors();
    if (!colors) {
        return;
    }
    for (std::size_t index = 0; index < _stars.size(); ++index) {
        if (auto* star = _stars[index].Get()) {
            // With stars = 3 the images 0, 1 and 2 are active. The signed 64-bit comparison keeps
            // a negative count negative, so it lights none.
            const bool reached = static_cast<std::int64_t>(index) < stars;
            star->Tint = reached ? colors->Star.Active : colors->Star.Disabled;
        }
    }
}

bool StarsProgressBar::IsMaxStars() const {
    // A row without stars counts as complete from progress 0 on.
    return static_cast<std::int64_t>(_progress) >= static_cast<std::int64_t>(_stars.size());
}

void StarsProgressBar::PlayEffect() {
    if (_stars.empty()) {
        return;
    }
    // The clamp needs the check above, as its upper bound must not fall below 1. In a row of five,
    // 0 becomes 1 and 7 becomes 5, which pops index 4.
    _progress = std::clamp<std::int32_t>(_progress, 1, static_cast<std::int32_t>(_stars.size()));
    StartRoutine(PlayEffectRoutine(static_cast<std::size_t>(_progress - 1)));
}

Commons::Task<> StarsProgressBar::PlayEffectRoutine(std::size_t starIndex) {
    Engine::Handle<Engine::UiImage> star = _stars[starIndex];
    if (!star) {
        co_return;
    }
    if (auto* effect = _effect.Get()) {
        effect->GetGameObject().GetTransform().SetPosition(star->GetGameObject().GetTransform().Position());
        effect->Play();
    }
    auto& time = GetGameObject().GetWorld().Time();
    float progress = 0.0f;
    while (true) {
        // With 0.3 seconds, a frame of 0.06 adds 0.2. A duration of 0 or less goes straight to the
        // end.
        progress = _scaleDuration > 0.0f
                       ? std::clamp(progress + static_cast<float>(time.DeltaTime) / _scaleDuration, 0.0f, 1.0f)
                       : 1.0f;
        // Looked up again each frame, since the star may be gone after a wait. The curve adds to a
        // scale of 1, so 0.2 gives 1.2, and its end value is the scale that stays.
        if (auto* alive = star.Get()) {
            alive->GetGameObject().GetTransform().LocalScale = glm::vec3(1.0f + _scaleEffect.Evaluate(progress));
        }
        if (progress >= 1.0f) {
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

}  // namespace Zentor::Tidereach::Game
