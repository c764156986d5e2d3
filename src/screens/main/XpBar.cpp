/*
 * Turns a share of experience into an animated position of the fill's right edge.
 */
#include "screens/main/XpBar.h"

#include <algorithm>

#include "presentation/widgets/Animations.h"
#include "shell/ui/LayoutRectExtensions.h"

namespace Zentor::Tidereach::Game {

void XpBar::Describe(Engine::Fields<XpBar>& fields) {
    fields.Add("_container", &XpBar::_container).Add("_content", &XpBar::_content);
}

void XpBar::SetPercentage(float percentage) {
    if (!_container || !_content) {
        return;
    }
    percentage = std::clamp(percentage, 0.0f, 1.0f);
    // The offset is the unfilled width, negative to pull the edge left: 0.25 of a bar 200 wide
    // gives -150, a full bar 0.
    const float target = -((1.0f - percentage) * _container->Size().x);
    _fill.Kill();
    _fill = TweenOffsetMaxX(*_content, target, Animations::Speed::Normal)
                .SetEase(Engine::Ease::OutQuart)
                .SetDelay(FILL_DELAY)
                .SetLink(*this);
}

}  // namespace Zentor::Tidereach::Game
