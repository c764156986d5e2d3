// The experience bar of the hub's header: the fill is stretched over the container and its right edge slides to
// the player's share of the next level.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Zentor::Tidereach::Game {

class XpBar : public Engine::Component {
public:
    /// The fill moves for the UI's normal animation length, after a second's pause so that the player sees it move
    /// on arriving at the hub.
    static constexpr double FILL_DELAY = 1.0;

    /// "_container" (the whole bar), "_content" (the fill).
    static void Describe(Engine::Fields<XpBar>& fields);

    /// Slides the fill to percentage (0 to 1) of the bar; a newer call takes over from one still under way.
    void SetPercentage(float percentage);

private:
    Engine::Handle<Engine::RectTransform> _container;
    Engine::Handle<Engine::RectTransform> _content;
    Engine::Tween _fill;
};

}  // namespace Zentor::Tidereach::Game
