/*
 * Animates one star in either of two looks, chosen by whether an image is set. Without one, the
 * pictures are swapped at once and a routine scales the star up after its delay. With one, the
 * star goes back to its recorded start, darkened and at zero scale, and the end of its pop
 * triggers the light-up if it was earned. Delayed callbacks reach the star through handles, as it
 * may be gone by then.
 */
#include "presentation/widgets/BannerStar.h"

#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Zentor::Tidereach::Game {

void BannerStar::Describe(Engine::Fields<BannerStar>& fields) {
    fields.Add("_litStar", &BannerStar::_litStar)
        .Add("_darkStar", &BannerStar::_darkStar)
        .Add("_image", &BannerStar::_image)
        .Add("_effect", &BannerStar::_effect);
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
    if (_image) {
        PlayBannerAnimation(lit, index);
        return;
    }
    SetLit(lit);
    StartRoutine(Pop(StarDelay * index));
}

Commons::Task<> BannerStar::Pop(double delay) {
    auto& transform = GetTransform();
    transform.LocalScale = glm::vec3(0.0f);
    co_await Engine::Seconds(delay);
    Engine::Tweens::Scale(transform, glm::vec3(1.0f), PopDuration).SetEase(Engine::Ease::OutBack);
}

// What the star looked like before its first animation is where every animation starts from.
void BannerStar::KeepStart() {
    // Only the first call records. PlayBannerAnimation zeroes the scale and darkens the tint
    // straight afterwards, so a later reading could take a half-played look for the original.
    if (_startPosition) {
        return;
    }
    _startPosition = Engine::RectOf(GetGameObject()).AnchoredPosition;
    _startScale = GetTransform().LocalScale;
    if (auto* image = _image.Get()) {
        _originalColor = image->Tint;
        _darkColor =
            Engine::Color(_originalColor.r * 0.5f, _originalColor.g * 0.5f, _originalColor.b * 0.5f, _originalColor.a);
    }
}

void BannerStar::PlayBannerAnimation(bool isSuccess, int starIndex) {
    KeepStart();
    _lit = false;
    auto& transform = GetTransform();
    Engine::Tweens::Kill(&transform);
    Engine::RectOf(GetGameObject()).AnchoredPosition = *_startPosition;
    transform.LocalRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    transform.LocalScale = glm::vec3(0.0f);
    if (auto* image = _image.Get()) {
        // The light-up tween names the image as its target, so a replay can stop it here before it
        // brightens the fresh dark tint.
        Engine::Tweens::Kill(image);
        image->Tint = _darkColor;
        image->GetGameObject().SetActive(true);
    }
    if (auto* effect = _effect.Get()) {
        effect->SetActive(false);
    }
    Engine::Handle<BannerStar> self(this);
    // This delay counts from the end of the star's own pop, not from the start of the row. Star 2
    // pops from 0.2 to 0.53 seconds, then waits 2 * 0.33 + 0.15 = 0.81, so it lights at about
    // 1.34.
    const double punchDelay = starIndex * BannerLightDelay + BannerFirstLight;
    Engine::Tweens::Scale(transform, _startScale, BannerPopDuration)
        .SetEase(Engine::Ease::OutElastic)
        .SetDelay(starIndex * BannerStarDelay)
        .OnComplete([self, isSuccess, punchDelay] {
            auto* star = self.Get();
            // Only a star that is still on screen lights up.
            if (star != nullptr && isSuccess && star->GetGameObject().IsActiveInHierarchy()) {
                star->PlaySuccess(punchDelay);
            }
        });
}

void BannerStar::PlaySuccess(double punchDelay) {
    _lit = true;
    StartRoutine(SwitchEffectOn(std::max(0.0, punchDelay - 0.05)));
    auto& transform = GetTransform();
    const glm::vec2 start = *_startPosition;
    // The push points away from the anchor, 40 units long: a star at (-30, 40) gets (-24, 32). One
    // at exactly zero has no direction, and normalizing it would divide by zero.
    const glm::vec2 punch = glm::length(start) > 0.0f ? glm::normalize(start) * 40.0f : glm::vec2(0.0f);
    // Out along the punch and back once, on the star's place in its row.
    Engine::Handle<Engine::RectTransform> placed(&Engine::RectOf(GetGameObject()));
    Engine::Tweens::Value(0.0f, 1.0f, 0.25,
                          [placed, start, punch](float progress) {
                              if (auto* rect = placed.Get()) {
                                  // Half a sine wave, weakened as it goes: zero at both ends and
                                  // 0.75 half-way, which is 30 of the 40 units.
                                  const float swing = std::sin(progress * 3.14159265f) * (1.0f - progress * 0.5f);
                                  rect->AnchoredPosition = start + punch * swing;
                              }
                          })
        .SetDelay(punchDelay)
        .SetLink(*this)
        .OnComplete([placed, start] {
            if (auto* rect = placed.Get()) {
                rect->AnchoredPosition = start;
            }
        });
    // Stars left of the anchor tilt by 6 degrees, those right of it by -6. Two yoyo loops of 0.125
    // seconds bring the tilt back as the push ends.
    const float angle = punch.x < 0.0f ? 6.0f : (punch.x > 0.0f ? -6.0f : 0.0f);
    Engine::Tweens::RotateLocal(transform, glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)), 0.125)
        .SetDelay(punchDelay)
        .SetLoops(2, Engine::LoopType::Yoyo);
    Engine::Tweens::PunchScale(transform, glm::vec3(0.75f), 0.25, 10, 1.0f).SetDelay(punchDelay);
    if (auto* image = _image.Get()) {
        Engine::Handle<Engine::UiImage> lit(image);
        const Engine::Color from = _darkColor;
        const Engine::Color to = _originalColor;
        Engine::Tweens::Value(0.0f, 1.0f, 0.15,
                              [lit, from, to](float progress) {
                                  if (auto* alive = lit.Get()) {
                                      alive->Tint = from + (to - from) * progress;
                                  }
                              })
            .SetDelay(punchDelay)
            .SetTarget(image)
            .SetLink(*image);
    }
}

Commons::Task<> BannerStar::SwitchEffectOn(double delay) {
    co_await Engine::Seconds(delay);
    if (auto* effect = _effect.Get()) {
        effect->SetActive(true);
    }
}

bool BannerStar::IsShiningBright() const {
    auto* image = _image.Get();
    // The lit flag is set when the light-up starts, before the colour returns, so the tint is
    // tested too. The exact comparison works because the dark colour is half the original, and
    // adding the difference gives the original back.
    return image != nullptr && image->Tint == _originalColor && _lit;
}

}  // namespace Zentor::Tidereach::Game
