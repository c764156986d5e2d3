// A health bar on a canvas that follows a 3D figure, for layout and preview scenes: it sits a set height above the
// figure's position as the main camera sees it, and hides while the figure has nothing to show.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Zentor::Tidereach::Game {

class HealthBarPreviewUI : public Engine::Component {
public:
    /// "_canvas", "_height", "_healthbarForeground", "_healthBarColor" (colours spread evenly from empty to full),
    /// "_target".
    static void Describe(Engine::Fields<HealthBarPreviewUI>& fields);

    /// Whether a target has a figure to show. Figures are drawn by components of higher layers, which install their
    /// test here; until one does, a target counts as showing a figure when it or an object below it animates.
    static inline std::function<bool(const Engine::GameObject&)> HasFigure;

    void SetTarget(Engine::GameObject* target) { _target = target; }
    /// Glides the slider to the value over 0.2 seconds and colours the foreground from the gradient.
    void UpdateHealth(float healthNormalized);

    /// The point's place on a canvas rectangle of that size, from the centre, given its viewport position (0 to 1).
    static glm::vec2 WorldToCanvasPoint(glm::vec2 viewportPoint, glm::vec2 canvasSize);

protected:
    void OnCreated() override;
    void Update() override;

private:
    bool TargetShowsFigure() const;
    Engine::Color GradientAt(float fraction) const;

    Engine::Handle<Engine::Canvas> _canvas;
    float _height = 2.0f;
    Engine::Handle<Engine::UiImage> _healthbarForeground;
    std::vector<Engine::Color> _healthBarColor;
    Engine::Handle<Engine::CanvasGroup> _visibility;
    Engine::Handle<Engine::RectTransform> _rectTransform;
    Engine::Handle<Engine::GameObject> _target;
    Engine::Handle<Engine::Slider> _slider;
    Engine::Tween _sliderTween;
};

}  // namespace Zentor::Tidereach::Game
