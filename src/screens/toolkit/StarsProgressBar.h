// A hero's row of stars: reached stars in the colour settings' active star colour, the others in the disabled one.
// When a star is won, the newest one pops: the effect plays at it and it swells along the layout's curve.
#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/UiImage.h"
#include "foundation/tasks/Task.h"
#include "shell/colors/ColorSettings.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

class StarsProgressBar : public Engine::Component {
public:
    /// "_stars" (images, first star first), "_effect", "_scaleEffect" (keys of time and added scale),
    /// "_scaleDuration" (seconds), "_colorSettings" (an asset key; "Settings/ColorSettings" when unset).
    static void Describe(Engine::Fields<StarsProgressBar>& fields);

    /// Keeps colorSettings, or the built-in ones when null, and lays the row out at once.
    void Initialize(std::shared_ptr<ColorSettings> colorSettings = nullptr);
    /// Colours the first stars stars as reached and the rest as missing.
    void SetProgress(std::int32_t stars);
    std::int32_t Progress() const { return _progress; }
    bool IsMaxStars() const;
    /// Pops the newest reached star (the first one when none is reached; the last when the progress runs past
    /// the row); the progress is brought into that range. Nothing for a row without stars.
    void PlayEffect();

private:
    Commons::Task<> PlayEffectRoutine(std::size_t starIndex);
    const ColorSettings* Colors();

    std::vector<Engine::Handle<Engine::UiImage>> _stars;
    Engine::Handle<Engine::ParticleSystem> _effect;
    Engine::AnimationCurve _scaleEffect;
    float _scaleDuration = 0.3f;
    Engine::AssetRef<ColorSettings> _colorSettings;
    std::int32_t _progress = 0;
};

}  // namespace Zentor::Tidereach::Game
