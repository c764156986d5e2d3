// Components on spawned effects: the recolourable root of every effect, projectiles that fly from a spawn point to
// a target and land their hit as a damage cue, and the ribbons effects draw (a beam's line, a trail behind a bolt).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "domain/characters/Character.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/Fields.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/render/Lines.h"
#include "engine/scene/Component.h"
#include "presentation/effects/EffectTargets.h"

namespace Zentor::Tidereach::Game {

/// The root of an effect that a clip spawns: recolours the effect's recolourable parts to the caster's element.
class InstantiatableEffect : public Engine::Component {
public:
    /// Finds the recolourable parts below the effect on first use (inactive ones too) and sets them all up; then
    /// gives each the colour.
    void SetColor(CharacterColor characterColor);
    CharacterColor Color() const { return _color; }

private:
    void FindAndSetupEffects();

    bool _effectsFound = false;
    CharacterColor _color = CharacterColor::None;
};

/// A projectile: _projectile flies from _fromPosition to _toPosition as its own timeline's projectile-control clip
/// moves it, and lands its hit (a damage cue with its target index) when that clip says so.
class ProjectileEffect : public InstantiatableEffect {
public:
    /// "_projectile", "_fromPosition", "_toPosition", "_rotateTowards".
    static void Describe(Engine::Fields<ProjectileEffect>& fields) { DescribeProjectile(fields); }
    template <class T>
    static void DescribeProjectile(Engine::Fields<T>& fields) {
        fields.Add("_projectile", &ProjectileEffect::_projectile)
            .Add("_fromPosition", &ProjectileEffect::_fromPosition)
            .Add("_toPosition", &ProjectileEffect::_toPosition)
            .Add("_rotateTowards", &ProjectileEffect::_rotateTowards);
    }

    /// Puts the from point at spawnPosition and the to point at aimPoint, and keeps the spawn point, the target and
    /// the index its hit will name.
    virtual void Setup(Engine::GameObject* spawnPosition, Engine::GameObject* aimPoint, const EffectTarget& target,
                       std::int32_t index);
    /// Moves the projectile to lerp of the way (unclamped) from the from point to the to point, plus extraOffset;
    /// snapFrom and snapTo first move those points to the spawn point and the target's hit position.
    void UpdateLerping(float lerp, const glm::vec3& extraOffset, bool snapFrom, bool snapTo);
    /// Publishes the hit once on each rising edge of triggerDamage, in the running game only.
    void UpdateDamage(bool triggerDamage, bool running = true);

    std::int32_t Index() const { return _index; }
    const EffectTarget& Target() const { return _target; }

    Engine::Handle<Engine::GameObject> _projectile;
    Engine::Handle<Engine::GameObject> _fromPosition;
    Engine::Handle<Engine::GameObject> _toPosition;
    bool _rotateTowards = true;

private:
    Engine::Handle<Engine::GameObject> _spawnPosition;
    EffectTarget _target;
    std::int32_t _index = 0;
    bool _hasSentDamage = false;
};

/// A projectile whose flight differs by its index: the director on the instance plays the index's variation.
class VariedProjectile : public ProjectileEffect {
public:
    /// ProjectileEffect's fields, "_timelineDirector" and "_variations" (timeline names, one per index).
    static void Describe(Engine::Fields<VariedProjectile>& fields);

    void Setup(Engine::GameObject* spawnPosition, Engine::GameObject* aimPoint, const EffectTarget& target,
               std::int32_t index) override;

    Engine::Handle<Engine::PlayableDirector> _timelineDirector;
    std::vector<std::string> _variations;
};

/// A camera-facing ribbon through points given in world space, drawn by the MeshRenderer on the same object (give
/// it a material that doesn't cull: the "Line" shader).
class LineRenderer : public Engine::Component {
public:
    /// "Positions", "Width", "Color".
    static void Describe(Engine::Fields<LineRenderer>& fields);

    void SetPositions(std::span<const glm::vec3> positions);
    const std::vector<glm::vec3>& Positions() const { return _positions; }

    float Width = 0.2f;
    Engine::Color Color{1.0f};

protected:
    void AfterAnimation() override;

private:
    std::vector<glm::vec3> _positions;
};

/// The fading ribbon its object leaves behind as it moves, drawn by the MeshRenderer on the same object.
class TrailRenderer : public Engine::Component {
public:
    /// "Lifetime", "MinimumDistance", "StartWidth", "EndWidth", "StartColor", "EndColor".
    static void Describe(Engine::Fields<TrailRenderer>& fields);

    /// Forgets every point: the next one starts a new trail.
    void Clear() { _trail.Clear(); }
    std::size_t PointCount() const { return _trail.PointCount(); }

    Engine::Trail& Settings() { return _trail; }

protected:
    void AfterAnimation() override;

private:
    Engine::Trail _trail;
};

/// Clears its trail in the first frame after it is switched on, so that an effect taken again from its pool draws
/// no streak from where it was last.
class TrailRendererClear : public Engine::Component {
public:
    /// "_trailRenderer".
    static void Describe(Engine::Fields<TrailRendererClear>& fields);

    Engine::Handle<TrailRenderer> _trailRenderer;

protected:
    void OnEnabled() override { _cleared = false; }
    void AfterAnimation() override;

private:
    bool _cleared = false;
};

/// Builds a camera-facing ribbon through world points into the object's MeshRenderer, in the object's own space.
void DrawRibbonInto(Engine::GameObject& object, std::span<const Engine::LinePoint> worldPoints);

}  // namespace Zentor::Tidereach::Game
