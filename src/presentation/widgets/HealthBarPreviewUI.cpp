/*
 * Keeps a health bar above a target in the scene. On creation it looks up its own parts and sets
 * the bar to full; from then on health changes and placement run separately. UpdateHealth glides
 * the slider and recolours the foreground, while Update decides each frame whether the bar shows
 * and moves it from world to screen to canvas space. The parts are held as handles and checked
 * before use, so a missing one skips its own step.
 */
#include "presentation/widgets/HealthBarPreviewUI.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "shell/cameras/MainCamera.h"

#include <algorithm>
#include <cmath>

namespace Zentor::Tidereach::Game {

void HealthBarPreviewUI::Describe(Engine::Fields<HealthBarPreviewUI>& fields) {
    fields.Add("_canvas", &HealthBarPreviewUI::_canvas)
        .Add("_height", &HealthBarPreviewUI::_height)
        .Add("_healthbarForeground", &HealthBarPreviewUI::_healthbarForeground)
        .Add("_healthBarColor", &HealthBarPreviewUI::_healthBarColor)
        .Add("_target", &HealthBarPreviewUI::_target);
}

// Moves the origin from the viewport's corner to the canvas centre: (0.75, 0.5) on an 800 by 600
// canvas gives (200, 0).
glm::vec2 HealthBarPreviewUI::WorldToCanvasPoint(glm::vec2 viewportPoint, glm::vec2 canvasSize) {
    return {canvasSize.x * viewportPoint.x - canvasSize.x * 0.5f, canvasSize.y * viewportPoint.y - canvasSize.y * 0.5f};
}

void HealthBarPreviewUI::OnCreated() {
    auto& object = GetGameObject();
    _rectTransform = object.GetComponent<Engine::RectTransform>();
    _visibility = object.GetComponent<Engine::CanvasGroup>();
    _slider = object.GetComponentInChildren<Engine::Slider>(true);
    UpdateHealth(1.0f);
}

void HealthBarPreviewUI::UpdateHealth(float healthNormalized) {
    if (_slider) {
        // The old glide has to stop first, or two tweens would write the slider at once. The new
        // one reads the current value as its start, so a glide cut off at 0.8 goes on from 0.8.
        // The colour below changes at once.
        _sliderTween.Kill();
        Engine::Handle<Engine::Slider> slider = _slider;
        _sliderTween = Engine::Tweens::To([slider] { return slider ? slider->Value() : 0.0f; },
                                          [slider](float value) {
                                              if (slider) {
                                                  slider->SetValue(value);
                                              }
                                          },
                                          healthNormalized, 0.2)
                           .SetLink(*this);
    }
    if (_healthbarForeground) {
        _healthbarForeground->Tint = GradientAt(healthNormalized);
    }
}

Engine::Color HealthBarPreviewUI::GradientAt(float fraction) const {
    if (_healthBarColor.empty()) {
        return _healthbarForeground ? _healthbarForeground->Tint : Engine::Color(1.0f);
    }
    if (_healthBarColor.size() == 1) {
        return _healthBarColor.front();
    }
    // With three colours, 0.75 gives position 1.5, an even mix of the second and third. At full
    // health the lower index is already the last, so the upper one is capped to stay inside the
    // list. The empty case must return earlier, since size minus 1 would wrap round.
    float position = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(_healthBarColor.size() - 1);
    auto lower = static_cast<std::size_t>(std::floor(position));
    std::size_t upper = std::min(lower + 1, _healthBarColor.size() - 1);
    float blend = position - static_cast<float>(lower);
    return _healthBarColor[lower] * (1.0f - blend) + _healthBarColor[upper] * blend;
}

bool HealthBarPreviewUI::TargetShowsFigure() const {
    if (HasFigure) {
        return HasFigure(*_target);
    }
    return _target->GetComponentInChildren<Engine::Animator>() != nullptr;
}

void HealthBarPreviewUI::Update() {
    if (!_rectTransform || !_target) {
        return;
    }
    bool visible = TargetShowsFigure();
    // Alpha is set before the checks below, so the bar still hides when there is no camera or
    // canvas. The object itself stays active.
    if (_visibility) {
        _visibility->Alpha = visible ? 1.0f : 0.0f;
    }
    auto* camera = FindMainCamera(GetGameObject().GetWorld());
    auto* ui = Engine::UiSystem::TryCurrent();
    if (!visible || !camera || !_canvas || !ui) {
        return;
    }
    glm::vec3 above = _target->GetTransform().Position() + glm::vec3(0.0f, _height, 0.0f);
    glm::vec3 screen = camera->Current().WorldToScreenPoint(above, ui->ScreenSize);
    auto* canvasRect = _canvas->GetGameObject().GetComponent<Engine::RectTransform>();
    if (!canvasRect) {
        return;
    }
    auto local = canvasRect->ScreenToLocalPoint(glm::vec2(screen));
    // Without a point on the canvas plane the bar keeps its last place.
    if (!local) {
        return;
    }
    _rectTransform->SetWorldPosition(canvasRect->GetTransform().TransformPoint(glm::vec3(*local, 0.0f)));
}

}  // namespace Zentor::Tidereach::Game
