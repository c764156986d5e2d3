#include "presentation/widgets/BannerStar.h"

#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Zentor::Tidereach::Game {

void BannerStar::Describe(Engine::Fields<BannerStar>& fields) {
    fields.Add("_litStar", &BannerStar::_litStar).Add("_darkStar", &BannerStar::_darkStar);
}

void BannerStar::SetLit(bool lit) {
    _lit = lit;
    if (auto* star = _litStar.Get()) {
        star->GetGameObject().SetActive(lit);
    }
    if (auto* star = _darkStar.Get()) {
        star->GetGameObject().SetActive(true);
    }
}

void BannerStar::PlayAnimation(bool lit, int index) {
    SetLit(lit);
    StartRoutine(Pop(StarDelay * index));
}

Commons::Task<> BannerStar::Pop(double delay) {
    auto& transform = GetTransform();
    transform.LocalScale = glm::vec3(0.0f);
    co_await Engine::Seconds(delay);
    Engine::Tweens::Scale(transform, glm::vec3(1.0f), PopDuration).SetEase(Engine::Ease::OutBack);
}

}  // namespace Zentor::Tidereach::Game
