// The three tags that orbit the hero on the hero screen (power, race, role). Each pops out of the model's centre to a
// spot beside it that depends on how wide the model is, then drifts round a small ellipse.
//
//     tags.Initialize({power, race, role});     // start angles 0, 120 and 240 degrees
//     tags.Show(view.Data().Radius);             // pops in; orbiting starts once the last tag has landed
//     tags.UpdateAnimations(deltaSeconds);       // every frame
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class HeroScreenTagItem : public Engine::Component {
public:
    /// Degrees a second a tag travels round its orbit.
    static constexpr float ROTATION_SPEED_FACTOR = 70.0f;
    static constexpr float POP_DURATION = 0.25f;

    /// "_transform" (the tag's rectangle; the one on this object when not set), "_text".
    static void Describe(Engine::Fields<HeroScreenTagItem>& fields);

    /// Takes the position the layout placed the tag at as its resting point.
    void Initialize(float startAngle);
    void SetText(const std::string& text);
    /// Moves the resting point to targetX on the tag's own side of the model and pops the tag there after delay.
    void Show(float targetX, float delay);
    /// Places the tag on its orbit round the resting point, then advances its angle by deltaSeconds of travel.
    void UpdateAnimation(float deltaSeconds);
    /// Finishes a running pop at once and shrinks the tag away.
    void Hide();

    /// A tag laid out left of the model stays on the left.
    static bool IsInvertedPosition(float originX, float targetX) { return originX < 0.0f && targetX > 0.0f; }
    /// An elastic ease-out of amplitude 0.5 and period 0.25 seconds over a pop, for progress 0 to 1.
    static float PopEase(float progress);

    /// The resting anchored position.
    glm::vec2 Origin{0.0f};
    /// Degrees; the phase of the orbit.
    float Angle = 0.0f;

    Engine::RectTransform* Rect() const;
    Engine::Label* Text() const { return _text.Get(); }

private:
    void SetScale(float scale);

    Engine::Handle<Engine::RectTransform> _transform;
    Engine::Handle<Engine::Label> _text;
    Engine::Tween _pop;
};

/// The screen's set of tags; a plain object the screen owns.
class HeroScreenTags {
public:
    static constexpr float MIN_TARGET_X = 270.0f;
    static constexpr float MAX_TARGET_X = 340.0f;
    /// A model this wide (its radius) or wider puts the tags at the far spot.
    static constexpr float MAX_RADIUS = 0.87f;
    static constexpr float FIRST_DELAY = 0.25f;
    static constexpr float DELAY_STEP = 0.05f;

    HeroScreenTags() = default;
    ~HeroScreenTags();
    HeroScreenTags(const HeroScreenTags&) = delete;
    HeroScreenTags& operator=(const HeroScreenTags&) = delete;

    /// Item i starts at 360 / count x i degrees.
    void Initialize(std::vector<HeroScreenTagItem*> items);
    /// Pops the tags in, one after the other, at the distance the model's radius asks for.
    void Show(float heroColliderRadius);
    void UpdateAnimations(float deltaSeconds);
    void Hide();

    /// From 270 to 340 as the radius goes from 0 to 0.87.
    static float CalculateTargetX(float radius);
    bool IsAnimating() const { return _animateTags; }

private:
    std::vector<Engine::Handle<HeroScreenTagItem>> _tags;
    bool _animateTags = false;
    Engine::Tween _startAnimating;
};

}  // namespace Zentor::Tidereach::Game
