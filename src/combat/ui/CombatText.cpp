/*
 * Puts a label at the screen point of a world position, tints it by controller name and animates
 * it with a tween sequence. Show ends any earlier run, places and fills the widget, then starts a
 * new sequence, whose completion returns the widget to its pool.
 */
#include "combat/ui/CombatText.h"

#include "engine/scene/SceneCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/cameras/MainCamera.h"

namespace Zentor::Tidereach::Game {

void CombatText::Describe(Engine::Fields<CombatText>& fields) {
    fields.Add("_text", &CombatText::_text)
        .Add("_heightOffset", &CombatText::_heightOffset)
        .Add("_startWithScale", &CombatText::_startWithScale)
        .Add("_scaleTime", &CombatText::_scaleTime)
        .Add("_moveInAxisY", &CombatText::_moveInAxisY)
        .Add("_moveTime", &CombatText::_moveTime)
        .Add("_controllers", &CombatText::_controllers)
        .Add("_colors", &CombatText::_colors);
}

void CombatText::Show(const std::string& text, glm::vec3 position, const std::string& controller) {
    // The earlier run ends before the widget is moved and refilled, so two sequences never drive
    // the same label.
    _sequence.Kill();
    auto& rect = Engine::RectOf(GetGameObject());
    auto screen = ScreenPointOf(position);
    // The offset is added after projection, so it does not shrink with distance: a point at y 300
    // with an offset of 40 lands at 340. The rect keeps its own z.
    screen.y += _heightOffset;
    rect.SetWorldPosition({screen.x, screen.y, rect.WorldPosition().z});
    GetGameObject().SetActive(true);
    if (auto* label = _text.Get()) {
        label->Text = text;
        label->Tint = ColorOf(controller);
    }
    PlayAnimation();
}

Engine::Color CombatText::ColorOf(const std::string& controller) const {
    if (controller.empty()) {
        return Engine::Color(1.0f);
    }
    // Bounded by both lists: with three controllers and two colours, the third controller gets
    // white.
    for (std::size_t index = 0; index < _controllers.size() && index < _colors.size(); ++index) {
        if (_controllers[index] == controller) {
            return _colors[index];
        }
    }
    return Engine::Color(1.0f);
}

glm::vec3 CombatText::ScreenPointOf(glm::vec3 position) const {
    auto* canvas = Engine::RectOf(GetGameObject()).GetCanvas();
    auto* camera = FindMainCamera(GetGameObject().GetWorld());
    if (canvas == nullptr || camera == nullptr || canvas->ScreenSize().x <= 0) {
        return position;
    }
    return camera->Current().WorldToScreenPoint(position, canvas->ScreenSize());
}

void CombatText::PlayAnimation() {
    auto* label = _text.Get();
    if (label == nullptr) {
        return;
    }
    auto& labelRect = Engine::RectOf(label->GetGameObject());
    // A reused label still stands where its last run left it, by default 100 up and at scale 1, so
    // both are reset.
    labelRect.AnchoredPosition = glm::vec2(0.0f);
    auto& labelTransform = label->GetGameObject().GetTransform();
    labelTransform.LocalScale = glm::vec3(_startWithScale);
    Engine::Handle<Engine::RectTransform> moved(&labelRect);
    Engine::Handle<CombatText> self(this);
    _sequence = Engine::Tweens::NewSequence(*this);
    // With the default values the scale falls from 1.5 to 1 in 0.3, and only then does y climb
    // from 0 to 100 in 0.5.
    _sequence.Append(Engine::Tweens::Scale(labelTransform, glm::vec3(1.0f), _scaleTime).SetEase(Engine::Ease::Linear))
        .Append(Engine::Tweens::Value(0.0f, _moveInAxisY, _moveTime,
                                      [moved](float y) {
                                          if (auto* rect = moved.Get()) {
                                              rect->AnchoredPosition.y = y;
                                          }
                                      })
                    .SetEase(Engine::Ease::Linear))
        .OnComplete([self] {
            if (auto* text = self.Get()) {
                ReturnToPool(*text);
            }
        });
}

void CombatText::OnPulledFromPool() {
    GetGameObject().SetActive(true);
    // Emptied so that the previous user's words cannot appear before Show sets new ones.
    if (auto* label = _text.Get()) {
        label->Text.clear();
    }
}

}  // namespace Zentor::Tidereach::Game
