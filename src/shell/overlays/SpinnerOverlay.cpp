#include "shell/overlays/SpinnerOverlay.h"

#include <glm/gtc/quaternion.hpp>

namespace Zentor::Tidereach::Game {

void SpinnerOverlay::Describe(Engine::Fields<SpinnerOverlay>& fields) {
    DescribeBase(fields);
    fields.Add("_icon", &SpinnerOverlay::_icon)
        .Add("_spinnerFullCircleDuration", &SpinnerOverlay::_spinnerFullCircleDuration);
}

void SpinnerOverlay::OnCreated() {
    auto* icon = _icon.Get();
    if (!icon || _spinnerFullCircleDuration <= 0.0f) {
        return;
    }
    Engine::Handle<Engine::RectTransform> spun(icon);
    glm::quat start = icon->GetTransform().LocalRotation;
    // The angle is turned into a rotation about the icon's own z: a tween towards a full turn's quaternion would not
    // move at all, since a full turn ends where it began.
    _spin = Engine::Tweens::Value(0.0f, -360.0f, _spinnerFullCircleDuration,
                                  [spun, start](float degrees) {
                                      if (auto* alive = spun.Get()) {
                                          alive->GetTransform().LocalRotation =
                                              start * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
                                      }
                                  })
                .SetEase(Engine::Ease::Linear)
                .SetLoops(-1, Engine::LoopType::Restart)
                .SetLink(*this);
}

}  // namespace Zentor::Tidereach::Game
