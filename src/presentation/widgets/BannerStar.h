// One star of a rating row (a level card, the end of a battle), popping in one after another.
//
// Two looks: a level card's star swaps a lit picture over a dark one; the victory banner's star ("_image") pops in
// darkened and, when earned, lights up with a punch and its sparkle effect.
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"
#include "foundation/tasks/Task.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace Zentor::Tidereach::Game {

class BannerStar : public Engine::Component {
public:
    /// Seconds between the pops of neighbouring stars.
    static constexpr double StarDelay = 0.15;
    static constexpr double PopDuration = 0.25;
    /// The victory banner's star: seconds between pops, the pop, and between the lights of neighbouring stars.
    static constexpr double BannerStarDelay = 0.1;
    static constexpr double BannerPopDuration = 0.33;
    static constexpr double BannerLightDelay = 0.33;
    static constexpr double BannerFirstLight = 0.15;

    /// "_litStar" (the lit picture over the dark one), "_darkStar"; or "_image" and "_effect" for the banner's star.
    static void Describe(Engine::Fields<BannerStar>& fields);

    /// Shows the star lit or dark at once.
    void SetLit(bool lit);
    /// Shows it lit or dark and, after index star delays, pops it in.
    void PlayAnimation(bool lit, int index);
    bool IsLit() const { return _lit; }
    /// The banner's star lit up (its colour back); false while it is dark.
    bool IsShiningBright() const;

private:
    Commons::Task<> Pop(double delay);
    void PlayBannerAnimation(bool isSuccess, int starIndex);
    void PlaySuccess(double punchDelay);
    Commons::Task<> SwitchEffectOn(double delay);
    void KeepStart();

    Engine::Handle<Engine::UiImage> _litStar;
    Engine::Handle<Engine::UiImage> _darkStar;
    Engine::Handle<Engine::UiImage> _image;
    Engine::Handle<Engine::GameObject> _effect;
    bool _lit = false;
    /// Where the star stands in its row (its anchored position).
    std::optional<glm::vec2> _startPosition;
    glm::vec3 _startScale{1.0f};
    Engine::Color _originalColor{1.0f};
    Engine::Color _darkColor{0.5f, 0.5f, 0.5f, 1.0f};
};

}  // namespace Zentor::Tidereach::Game
