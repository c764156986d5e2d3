/*
 * Moves a set of labels around a hero model: each pops out from the centre to a point beside it
 * and circles that point on an ellipse. HeroScreenTags owns the timing and works out the distance,
 * while each item keeps its own Origin, Angle and pop tween. Initialize must run before the first
 * Show, because it reads the layout position whose sign decides the side. UpdateAnimations moves
 * the items only while _animateTags is set.
 */
#include "screens/hero/HeroScreenTags.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Zentor::Tidereach::Game {

namespace HeroScreenTagsDetail {

constexpr float OrbitWidth = 8.0f;
constexpr float OrbitHeight = 3.0f;
constexpr float PopPeriod = 0.25f;

}  // namespace HeroScreenTagsDetail

void HeroScreenTagItem::Describe(Engine::Fields<HeroScreenTagItem>& fields) {
    fields.Add("_transform", &HeroScreenTagItem::_transform).Add("_text", &HeroScreenTagItem::_text);
}

Engine::RectTransform* HeroScreenTagItem::Rect() const {
    if (auto* rect = _transform.Get()) {
        return rect;
    }
    return GetComponent<Engine::RectTransform>();
}

void HeroScreenTagItem::Initialize(float startAngle) {
    if (auto* rect = Rect()) {
        Origin = rect->AnchoredPosition;
    }
    Angle = startAngle;
}

void HeroScreenTagItem::SetText(const std::string& text) {
    if (auto* label = _text.Get()) {
        label->Text = text;
    }
}

float HeroScreenTagItem::PopEase(float progress) {
    // The amplitude of 0.5 is below one, which an elastic ease treats as one: the curve overshoots by its own swing.
    if (progress <= 0.0f) {
        return 0.0f;
    }
    if (progress >= 1.0f) {
        return 1.0f;
    }
    // With a period of 0.25 seconds and a shift of 0.0625, the curve first reaches 1 at progress
    // 0.25, and progress 0.5 gives 1 + 2^-5 = 1.03125, a slight overshoot that dies away towards
    // the end.
    const float seconds = progress * POP_DURATION;
    const float shift = HeroScreenTagsDetail::PopPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * progress) *
               std::sin((seconds - shift) * glm::two_pi<float>() / HeroScreenTagsDetail::PopPeriod) +
           1.0f;
}

void HeroScreenTagItem::SetScale(float scale) {
    GetTransform().LocalScale = glm::vec3(scale, scale, 1.0f);
}

void HeroScreenTagItem::Show(float targetX, float delay) {
    // With targetX 300, a tag whose Origin.x is -200 goes to -300 and one at 200 goes to 300; the
    // sign survives, so later calls keep the side.
    Origin = glm::vec2(IsInvertedPosition(Origin.x, targetX) ? -targetX : targetX, Origin.y);
    // A zero step writes the orbit position for the current Angle without advancing it, so the pop
    // aims at a point on the ellipse rather than at its centre.
    UpdateAnimation(0.0f);
    auto* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    const glm::vec2 placed = rect->AnchoredPosition;
    _pop.Kill();
    SetScale(0.0f);
    rect->AnchoredPosition = glm::vec2(0.0f);
    Engine::Handle<Engine::RectTransform> handle(*rect);
    _pop = Engine::Tweens::Value(0.0f, 1.0f, POP_DURATION,
                                 [this, handle, placed](float progress) {
                                     const float eased = PopEase(progress);
                                     if (auto* target = handle.Get()) {
                                         target->AnchoredPosition = placed * eased;
                                     }
                                     SetScale(eased);
                                 })
               .SetDelay(delay)
               .SetLink(*this);
}

void HeroScreenTagItem::UpdateAnimation(float deltaSeconds) {
    if (auto* rect = Rect()) {
        const float radians = glm::radians(Angle);
        rect->AnchoredPosition = Origin + glm::vec2(HeroScreenTagsDetail::OrbitWidth * std::sin(radians),
                                                    HeroScreenTagsDetail::OrbitHeight * std::cos(radians));
    }
    Angle += deltaSeconds * ROTATION_SPEED_FACTOR;
    if (Angle > 360.0f) {
        Angle -= 360.0f;
    }
}

void HeroScreenTagItem::Hide() {
    // Finishing the pop leaves the tag at full scale, so the scale must be cleared after it, not
    // before.
    _pop.Kill(true);
    SetScale(0.0f);
}

HeroScreenTags::~HeroScreenTags() {
    // The delayed callback captures this and the tween is not linked to a component, so it has to
    // be stopped here.
    _startAnimating.Kill();
}

void HeroScreenTags::Initialize(std::vector<HeroScreenTagItem*> items) {
    _tags.clear();
    for (auto* item : items) {
        if (item != nullptr) {
            _tags.emplace_back(*item);
        }
    }
    _animateTags = false;
    // Null items were dropped above, so the spacing counts only the kept ones: two tags start at 0
    // and 180 degrees.
    const float step = _tags.empty() ? 0.0f : 360.0f / static_cast<float>(_tags.size());
    for (std::size_t index = 0; index < _tags.size(); ++index) {
        _tags[index]->Initialize(step * static_cast<float>(index));
    }
}

float HeroScreenTags::CalculateTargetX(float radius) {
    // A radius of 0.435 is half of MAX_RADIUS and gives 305; the clamp keeps negative or larger
    // radii within 270 to 340.
    const float fraction = std::clamp(radius / MAX_RADIUS, 0.0f, 1.0f);
    return MIN_TARGET_X + (MAX_TARGET_X - MIN_TARGET_X) * fraction;
}

void HeroScreenTags::Show(float heroColliderRadius) {
    _animateTags = false;
    const float targetX = CalculateTargetX(heroColliderRadius);
    for (std::size_t index = 0; index < _tags.size(); ++index) {
        if (auto* tag = _tags[index].Get()) {
            tag->Show(targetX, FIRST_DELAY + DELAY_STEP * static_cast<float>(index));
        }
    }
    // A timer left from an earlier Show would otherwise set the flag too early for this one.
    _startAnimating.Kill();
    _startAnimating = Engine::Tweens::Delayed(FIRST_DELAY + DELAY_STEP * static_cast<float>(_tags.size()),
                                              [this] { _animateTags = true; });
}

void HeroScreenTags::UpdateAnimations(float deltaSeconds) {
    if (!_animateTags) {
        return;
    }
    for (const auto& tag : _tags) {
        if (auto* item = tag.Get()) {
            item->UpdateAnimation(deltaSeconds);
        }
    }
}

void HeroScreenTags::Hide() {
    _animateTags = false;
    _startAnimating.Kill();
    for (const auto& tag : _tags) {
        if (auto* item = tag.Get()) {
            item->Hide();
        }
    }
}

}  // namespace Zentor::Tidereach::Game
